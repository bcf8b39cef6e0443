#!/usr/bin/env python3
"""Kills each writing qlm-batch command on entry to its K-th call of one system call (strace's
fault injection), for K = 1, 2, ... until the command ends, starts the program again
(qlm-batch config, which must succeed) and sorts the folder that the command changes: all as
before, all as after, as between two steps of a command of several steps (the folder found
when the run stopped just before a write began), refused by a restore as incomplete (a
backup), or anything else. Journal.log is left out of the comparison. "fin" counts, among the
runs, those killed while a change was finishing (a file or folder of its working folder being
removed: its former files, its journal's copies, its marks), told from the call killed (traced
with its descriptors' paths, `strace -y`). "restaure-échec" is a restore whose first deletion
of a data file (an `unlinkat` in the data folder) fails with an input/output error: the
program undoes the change, so that the kills reach the undo: "avant" is then the right
outcome of a run killed after the failure, "après" of one killed before it. The failure comes
from a small library preloaded into qlm-batch (built with cc), not from strace, which keeps
one injection per system call: so `unlinkat` is killed there too.

    bench/mesure_interruptions.py <build folder> <size: S|L> [syscall ...]
    bench/mesure_interruptions.py <build folder> <size: S|L> --hasard N
    bench/mesure_interruptions.py <build folder> <size: S|L> --ensemble N

Needs strace and cc. Prints one line per command and system call, and the totals per command. With
--hasard, each command is instead killed N times at a random moment of its run (SIGKILL after
a delay drawn between 0 and its whole duration), without strace. With --ensemble, two
programs are started at once on one data folder, N times each: two `import-eleves`, then
`place` and `supprime` of the meeting; one must be refused (exit 1, nothing changed) or run
after the other, no pupil id may be held twice, and the folder must be what one command, or
the one and then the other, leaves.
"""
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
TAILLE = sys.argv[2]
HASARD = int(sys.argv[4]) if sys.argv[3:4] == ["--hasard"] else 0
ENSEMBLE = int(sys.argv[4]) if sys.argv[3:4] == ["--ensemble"] else 0
APPELS = [] if HASARD or ENSEMBLE else (
    # The changes of several files go through the folders' descriptors (renameat, linkat,
    # unlinkat, mkdirat, fsync); the single-file writes (rename), the lock (link, unlink) and
    # the folders made or removed by path (mkdir, rmdir) by their paths.
    sys.argv[3:] or ["renameat", "linkat", "unlinkat", "mkdirat", "fsync", "rename", "link", "unlink",
                     "mkdir", "rmdir"])
BATCH = os.path.join(BUILD, "tools", "qlm-batch")
GEN = os.path.join(BUILD, "tools", "qlm-gen")
ETAPE = ".quelmo-changement"
# The call killed (strace writes "= ?" for it) removed a file or folder of the working folder,
# by a name relative to it or to one of its folders (strace -y writes the path of the
# descriptor in brackets), or the working folder itself from the data folder: the change was
# finishing.
FIN = re.compile(r'^\d+\s+unlinkat\(\d+<(?:[^>]*/' + re.escape(ETAPE) + r'(?:/[^>]*)?>, "[^"]+"'
                 r'|[^>]*>, "' + re.escape(ETAPE) + r'").*= \?$', re.M)
VERROU = "Quelmo.verrou"
# Preloaded into qlm-batch, fails with EIO its first unlinkat of a file directly in the folder
# $QUELMO_ECHEC_DOSSIER, the lock and the names starting with a dot (its working folder,
# temporary files) left out, and says so on standard error.
ECHEC_C = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int unlinkat(int dossier, const char* nom, int options)
{
    static int fait;
    int (*suivant)(int, const char*, int) = (int (*)(int, const char*, int))dlsym(RTLD_NEXT, "unlinkat");
    const char* cible = getenv("QUELMO_ECHEC_DOSSIER");
    if (!fait && cible && options == 0 && nom[0] != '.' && !strchr(nom, '/') &&
        strncmp(nom, "%s", %d) != 0) {
        char lien[64], chemin[PATH_MAX];
        snprintf(lien, sizeof lien, "/proc/self/fd/%%d", dossier);
        const ssize_t n = readlink(lien, chemin, sizeof chemin - 1);
        if (n > 0) {
            chemin[n] = 0;
            if (strcmp(chemin, cible) == 0) {
                fait = 1;
                dprintf(2, "%s%%s\n", nom);
                errno = EIO;
                return -1;
            }
        }
    }
    return suivant(dossier, nom, options);
}
"""
ECHEC_SIGNALE = "Échec injecté : unlinkat "


def batch(base, *mots, env=None, strace=None, echec=None):
    """Runs qlm-batch; with `strace` (trace file, system call, K) killed on entry to its K-th
    call of that system call, with `echec` (the library built from ECHEC_C, a data folder) its
    first deletion of a file of that folder failing with an input/output error."""
    commande = [BATCH, base, *mots]
    if echec:
        env = dict(env or os.environ, LD_PRELOAD=echec[0], QUELMO_ECHEC_DOSSIER=os.path.realpath(echec[1]))
    if strace:
        commande = ["strace", "-f", "-y", "-o", strace[0], "-e", "trace=" + strace[1],
                    "-e", "inject=%s:signal=SIGKILL:when=%d" % (strace[1], strace[2])] + commande
    return subprocess.run(commande, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          env=env, text=True, errors="replace")


def empreinte(dossier, sans_etape=False, sans_dates=False):
    """The files directly in the folder with their digests, Journal.log aside, and the lock
    with what taking it leaves beside it: a backup killed leaves its lock in the target, for
    the next program that uses it (and with `sans_dates`, the dates of the meeting files,
    such as that of the last placement)."""
    etat = []
    for nom in sorted(os.listdir(dossier)):
        chemin = os.path.join(dossier, nom)
        if nom == "Journal.log" or nom.startswith(VERROU) or (sans_etape and nom == ETAPE):
            continue
        if os.path.isdir(chemin):
            etat.append((nom, "<dossier>"))
        else:
            with open(chemin, "rb") as f:
                octets = f.read()
            if sans_dates and nom.endswith(".reu"):
                octets = re.sub(rb"\b\d{5}\.\d+\b", b"<date>", octets)
            etat.append((nom, hashlib.sha256(octets).hexdigest()))
    return tuple(etat)


def ids_en_double(donnees):
    """The pupil ids held twice over the class files (Qlm*.cla: count, then name and id)."""
    vus, doubles = set(), set()
    for nom in os.listdir(donnees):
        if not nom.endswith(".cla"):
            continue
        with open(os.path.join(donnees, nom), encoding="cp1252", newline="") as f:
            lignes = f.read().split("\r\n")
        for i in range(int(lignes[2])):
            ident = lignes[4 + 2 * i]
            (doubles if ident in vus else vus).add(ident)
    return doubles


def ensemble(base, premier, second):
    """Both commands started at once on a copy of `base`: (exit codes, stderr, folder)."""
    E = os.path.join(travail, "ensemble")
    shutil.rmtree(E, ignore_errors=True)
    shutil.copytree(base, E)
    a = subprocess.Popen([BATCH, E, *premier], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    b = subprocess.Popen([BATCH, E, *second], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    sorties = [p.communicate()[1] for p in (a, b)]
    return (a.returncode, b.returncode), sorties, E + "/Data"


def seul(base, *commandes):
    """The folder after the commands run one after the other on a copy of `base`."""
    E = os.path.join(travail, "seul")
    shutil.rmtree(E, ignore_errors=True)
    shutil.copytree(base, E)
    for mots in commandes:
        batch(E, *mots)
    return empreinte(E + "/Data", sans_dates=True)


def deux_programmes():
    import_eleves = ["import-eleves", classe, M + "/eleves.txt"]
    cas = {
        "import-eleves x2": (import_eleves, import_eleves),
        "place+supprime": (["place", "1", "--normal", "--graine", "1"], ["supprime", "1"]),
    }
    for nom, (premier, second) in cas.items():
        base = M + "/ecole"
        attendus = {seul(base, premier), seul(base, second), seul(base, premier, second), seul(base, second, premier)}
        refus = successifs = autres = doubles = 0
        for _ in range(ENSEMBLE):
            codes, sorties, donnees = ensemble(base, premier, second)
            refuse = sorted(codes) == [0, 1] and any("déjà utilisé" in t for t in sorties)
            if ids_en_double(donnees):
                doubles += 1
            etat = empreinte(donnees, sans_dates=True)
            if refuse and etat in attendus:
                refus += 1
            elif codes == (0, 0) and etat in attendus:
                successifs += 1
            else:
                autres += 1
        print("%-16s %-2s rounds %3d  one refused %3d  one after the other %3d  pupil ids twice %3d  other %3d"
              % (nom, TAILLE, ENSEMBLE, refus, successifs, doubles, autres), flush=True)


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

    if ENSEMBLE:
        deux_programmes()
        sys.exit(0)

    CAS = {  # model base folder, folder compared, command words ("@" stands for the copy),
        # and whether the first deletion of a data file fails
        "restaure": ("importee", "base/Data", ["restaure", M + "/sauvegarde_ecole"], False),
        # A restore that deletes the meeting, its first deletion failing: the program undoes
        # the change, and the kills reach the undo too.
        "restaure-échec": ("ecole", "base/Data", ["restaure", M + "/sauvegarde_importee"], True),
        "sauvegarde": ("ecole", "cible", ["sauvegarde", "@/cible"], False),
        "import-gep": ("sans_reunion", "base/Data", ["import-gep", M + "/exports/gep"], False),
        "import-sconet": ("sans_reunion", "base/Data", ["import-sconet", M + "/exports/sconet"], False),
        "import-eleves": ("ecole", "base/Data", ["import-eleves", classe, M + "/eleves.txt"], False),
    }
    E = os.path.join(travail, "essai")

    def copie(base):
        # A restore killed leaves its lock in its source, which all runs share: the next one
        # would take it over, with calls of its own that shift the ranks counted.
        for sauvegarde in ("sauvegarde_ecole", "sauvegarde_importee"):
            for nom in os.listdir(M + "/" + sauvegarde):
                if nom.startswith(VERROU):
                    os.remove(M + "/" + sauvegarde + "/" + nom)
        shutil.rmtree(E, ignore_errors=True)
        os.makedirs(E)
        shutil.copytree(M + "/" + base, E + "/base")
        shutil.copytree(M + "/sauvegarde_importee", E + "/cible")

    echec_so = None
    if any(cas[3] for cas in CAS.values()):
        with open(travail + "/echec.c", "w") as f:
            f.write(ECHEC_C % (VERROU, len(VERROU), ECHEC_SIGNALE))
        echec_so = travail + "/echec.so"
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", echec_so, travail + "/echec.c", "-ldl"], check=True)

    for nom, (base, compare, mots, en_echec) in CAS.items():
        mots = [m.replace("@", E) for m in mots]
        cible = compare == "cible"
        echec = (echec_so, E + "/base/Data") if en_echec else None
        copie(base)
        avant = empreinte(E + "/" + compare)
        # "après" is where the command leaves the folder when nothing fails: a run killed
        # before the failing call is finished there.
        batch(E + "/base", *mots)
        batch(E + "/base", "config")
        apres = empreinte(E + "/" + compare)
        if echec:
            copie(base)
            r = batch(E + "/base", *mots, echec=echec)
            if ECHEC_SIGNALE not in r.stderr:
                raise SystemExit("%s: aucune suppression d'un fichier de données n'a échoué" % nom)
            batch(E + "/base", "config")
            if empreinte(E + "/" + compare) != avant:
                print("%s: the failing run was not undone whole" % nom, flush=True)
        # The folders between two steps: the run stopped by the program's own probe just
        # before each write began.
        etapes = set()
        k = 1
        while True:
            copie(base)
            r = batch(E + "/base", *mots, env=dict(os.environ, QUELMO_ARRET_OPERATION=str(k)), echec=echec)
            if "Arrêt : " not in r.stderr:
                break
            batch(E + "/base", "config")
            if "Arrêt : mkstemp" in r.stderr or ("Arrêt : mkdir" in r.stderr and ETAPE in r.stderr):
                etapes.add(empreinte(E + "/" + compare, cible))
            k += 1
        def classe(compte):
            """Starts the program again and counts how it found the folder."""
            compte[0] += 1
            if batch(E + "/base", "config").returncode != 0:  # the next start refused or failed
                compte[4] += 1
                return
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

        def ligne(quoi, compte):
            # "fin" is told from the call strace killed: not with --hasard.
            fin = "" if HASARD else "  (fin %4d)" % compte[5]
            print("%-14s %-2s %-9s runs %4d  avant %4d  après %4d  étape/refusée %4d  autre %4d%s"
                  % (nom, TAILLE, quoi, *compte[:5], fin), flush=True)

        totaux = [0, 0, 0, 0, 0, 0]
        for appel in APPELS:
            # runs, before, after, step or refused, other; and among the runs, those killed
            # while a change finished (removing its working folder's files)
            compte = [0, 0, 0, 0, 0, 0]
            k = 1
            while True:
                copie(base)
                trace = travail + "/trace"
                batch(E + "/base", *mots, strace=(trace, appel, k), echec=echec)
                with open(trace, errors="replace") as f:
                    texte = f.read()
                if "killed by SIGKILL" not in texte:
                    break
                if FIN.search(texte):
                    compte[5] += 1
                classe(compte)
                k += 1
            ligne(appel, compte)
            totaux = [a + b for a, b in zip(totaux, compte)]
        if HASARD and echec:
            pass  # swept with strace only
        elif HASARD:
            copie(base)
            debut = time.monotonic()
            batch(E + "/base", *mots)
            duree = time.monotonic() - debut
            tirage = random.Random(11)
            acheves = 0
            for _ in range(HASARD):
                copie(base)
                p = subprocess.Popen([BATCH, E + "/base", *mots], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
                time.sleep(tirage.uniform(0, duree))
                p.kill()
                if p.wait() != -9:
                    acheves += 1  # ended before the kill
                classe(totaux)
            ligne("hasard (%.0f ms, %d achevés)" % (duree * 1000, acheves), totaux)
        else:
            ligne("TOTAL", totaux)
finally:
    shutil.rmtree(travail, ignore_errors=True)
