#!/usr/bin/env python3
"""Kills each writing qlm-batch command on entry to its K-th call of one system call (strace's
fault injection), for K = 1, 2, ... until the command ends, starts the program again
(qlm-batch config) and sorts the folder that the command changes: all as before, all as
after, as between two steps of a command of several steps (the folder found when the run
stopped just before a write began), refused by a restore as incomplete (a backup), or
anything else. Journal.log is left out of the comparison.

    bench/mesure_interruptions.py <build folder> <size: S|L> [syscall ...]

Needs strace. Prints one line per command and system call, and the totals per command.
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
TAILLE = sys.argv[2]
APPELS = sys.argv[3:] or ["rename", "unlink", "unlinkat", "fsync", "mkdir", "link", "rmdir"]
BATCH = os.path.join(BUILD, "tools", "qlm-batch")
GEN = os.path.join(BUILD, "tools", "qlm-gen")
ETAPE = ".quelmo-changement"


def batch(base, *mots, env=None, strace=None):
    commande = [BATCH, base, *mots]
    if strace:
        commande = ["strace", "-f", "-o", strace[0], "-e", "trace=" + strace[1],
                    "-e", "inject=%s:signal=SIGKILL:when=%d" % (strace[1], strace[2])] + commande
    return subprocess.run(commande, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          env=env, text=True, errors="replace")


def empreinte(dossier, sans_etape=False):
    """The files directly in the folder with their digests, Journal.log aside."""
    etat = []
    for nom in sorted(os.listdir(dossier)):
        chemin = os.path.join(dossier, nom)
        if nom == "Journal.log" or (sans_etape and nom == ETAPE):
            continue
        if os.path.isdir(chemin):
            etat.append((nom, "<dossier>"))
        else:
            with open(chemin, "rb") as f:
                etat.append((nom, hashlib.sha256(f.read()).hexdigest()))
    return tuple(etat)


travail = tempfile.mkdtemp(prefix="quelmo-interruptions-")
M = os.path.join(travail, "modele")
try:
    subprocess.run([GEN, M + "/ecole/Data", TAILLE, "11", M + "/exports"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([GEN, "--liste-eleves", M + "/eleves.txt", "40"], check=True)
    batch(M + "/ecole", "config")
    shutil.copytree(M + "/ecole", M + "/sans_reunion")
    for nom in os.listdir(M + "/sans_reunion/Data"):
        if nom.endswith(".reu"):
            os.remove(M + "/sans_reunion/Data/" + nom)
    batch(M + "/sans_reunion", "config")
    shutil.copytree(M + "/sans_reunion", M + "/importee")
    batch(M + "/importee", "import-gep", M + "/exports/gep")
    batch(M + "/ecole", "sauvegarde", M + "/sauvegarde_ecole")
    batch(M + "/importee", "sauvegarde", M + "/sauvegarde_importee")
    with open(M + "/ecole/Data/Etab.cfg", encoding="cp1252") as f:
        lignes = f.read().split("\n")
    classe = next(l.strip() for l in lignes if re.fullmatch(r"\dème [A-Z]", l.strip()))

    CAS = {  # model base folder, folder compared, command words ("@" stands for the copy)
        "restaure": ("importee", "base/Data", ["restaure", M + "/sauvegarde_ecole"]),
        "sauvegarde": ("ecole", "cible", ["sauvegarde", "@/cible"]),
        "import-gep": ("sans_reunion", "base/Data", ["import-gep", M + "/exports/gep"]),
        "import-sconet": ("sans_reunion", "base/Data", ["import-sconet", M + "/exports/sconet"]),
        "import-eleves": ("ecole", "base/Data", ["import-eleves", classe, M + "/eleves.txt"]),
    }
    E = os.path.join(travail, "essai")

    def copie(base):
        shutil.rmtree(E, ignore_errors=True)
        os.makedirs(E)
        shutil.copytree(M + "/" + base, E + "/base")
        shutil.copytree(M + "/sauvegarde_importee", E + "/cible")

    for nom, (base, compare, mots) in CAS.items():
        mots = [m.replace("@", E) for m in mots]
        cible = compare == "cible"
        copie(base)
        avant = empreinte(E + "/" + compare)
        batch(E + "/base", *mots)
        batch(E + "/base", "config")
        apres = empreinte(E + "/" + compare)
        # The folders between two steps: the run stopped by the program's own probe just
        # before each write began.
        etapes = set()
        k = 1
        while True:
            copie(base)
            r = batch(E + "/base", *mots, env=dict(os.environ, QUELMO_ARRET_OPERATION=str(k)))
            if "Arrêt : " not in r.stderr:
                break
            batch(E + "/base", "config")
            if "Arrêt : mkstemp" in r.stderr or ("Arrêt : mkdir" in r.stderr and ETAPE in r.stderr):
                etapes.add(empreinte(E + "/" + compare, cible))
            k += 1
        totaux = [0, 0, 0, 0, 0]
        for appel in APPELS:
            compte = [0, 0, 0, 0, 0]  # runs, before, after, step or refused, other
            k = 1
            while True:
                copie(base)
                trace = travail + "/trace"
                batch(E + "/base", *mots, strace=(trace, appel, k))
                with open(trace, errors="replace") as f:
                    if "killed by SIGKILL" not in f.read():
                        break
                compte[0] += 1
                batch(E + "/base", "config")
                etat = empreinte(E + "/" + compare, cible)
                if etat == avant:
                    compte[1] += 1
                elif etat == apres:
                    compte[2] += 1
                elif etat in etapes:
                    compte[3] += 1
                elif cible:
                    # A backup left half done: a restore must refuse it, naming why.
                    r = batch(E + "/base", "restaure", E + "/cible")
                    refusee = r.returncode == 1 and "incomplète" in r.stderr and "restaurée" not in r.stderr
                    compte[3 if refusee else 4] += 1
                else:
                    compte[4] += 1
                k += 1
            print("%-14s %-2s %-9s runs %4d  avant %4d  après %4d  étape/refusée %4d  autre %4d"
                  % (nom, TAILLE, appel, *compte), flush=True)
            totaux = [a + b for a, b in zip(totaux, compte)]
        print("%-14s %-2s %-9s runs %4d  avant %4d  après %4d  étape/refusée %4d  autre %4d"
              % (nom, TAILLE, "TOTAL", *totaux), flush=True)
finally:
    shutil.rmtree(travail, ignore_errors=True)
