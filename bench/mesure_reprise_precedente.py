#!/usr/bin/env python3
"""Kills the program's former version in the middle of a restore and starts this version on
the folder it left, as a user who upgrades after a power cut would.

The former version's qlm-batch is built from a commit of this repository (12e40cb by default,
whose journals head "Quelmo changement 2"), in a folder under /tmp kept between runs. A school
S is generated with this build's qlm-gen, and a backup is made of another school of the same
establishment (Etablissement.cfg and Preferences.cfg byte for byte the same, its class files
and Etab.cfg other, and no meeting: the restore deletes S's meeting). Then, for each of the
calls rename, unlink, unlinkat and link and for K = 1, 2, ... until the command ends unkilled,
the former `qlm-batch <base> restaure <backup>` is killed on entry to its K-th call of that
kind (strace's fault injection, SIGKILL), in two scenarios: a plain restore, and a restore
whose first deletion of a data file fails (a small library preloaded into qlm-batch, built
with cc, makes that unlink(2) fail with an input/output error), so that the program undoes
the change and the kills reach its undo.

Each killed folder is copied whole (cp -a: the former version kept its former files in
anciens/ as hard links of the data files) and taken up by `qlm-batch <base> config`: with its
journal files as written ("v2"), and reecrit as the oldest version wrote them ("v1": header
"Quelmo changement 1", no check sum after "FIN <n>"); each by this build and, for reference,
by the former build. An outcome is "avant" (the data files as before the restore), "après"
(as in the backup), "arrêt" (the start refused, exit 1, the folder untouched, the message
naming it), "mélange" (some files of each school) or anything else; the start's message must
say what the folder holds ("terminée" for après; "annulée" or "rien changé" for avant; no
message at all is taken as no lie). Journal.log, the lock and the program's temporaries are
left out of every comparison.

The expected outcome of a state is what the former build does with it when that is "avant"
or "après": this build must do the same (with copies, "avant" or "après" is enough: see
below). Where the former build does anything else, this build must give "avant", "après" or
"arrêt". Prints a line per state and journal version that is not as expected, then the counts
per scenario and journal version for both builds.

Each sweep runs twice: on the file system as it is (the former version keeps its former files
as hard links), and as on one that refuses hard links (FAT, some shares): a second small
library, preloaded into every run of both builds, makes link(2) and linkat(2) fail with
"Operation not permitted", so that the former version keeps copies.

Then each killed folder (journal "v2") is damaged and started by this build alone: each file of
the change lost (from nouveaux/, from anciens/, and once the journal has its name, the data
file itself), each name lost from both nouveaux/ and anciens/, and every pair of those files
lost. Each must end "avant", "après" or "arrêt", never a mix, with a true message. One loss
such journals cannot tell is counted apart ("indiscernable"): a former file lost from anciens/
while the former version was undoing its change, its new file in the folder, reads as moved
back, and the undo ends with that file as after the change.

Last, this build's own start is killed on each of those folders (journal "v2"), since a start
that takes up such a change writes the way it chose in the working folder ("reprise") before it
moves anything, and the next start must follow it only while that is safe. For each call of
APPELS_PRISE (the *at() calls it makes on the folder, the opens and writes, the plain calls of
the lock and of the single-file writes, setting a folder aside) and K = 1, 2, ... until it ends
unkilled, `qlm-batch <base> config` is killed on entry to its K-th call of that kind (links
refused as in the rest of the sweep). Each folder so killed is started again by this build:
as it is, it must end as the unkilled start of the same folder ended (the same outcome, with a
true message); then, while it still holds the working folder, with each single loss of a file
of the change (from nouveaux/, from anciens/, each name from both, the data file once the
journal has its name), it must end "avant", "après" or "arrêt", never a mix, with a true
message. A killed folder with the same bytes and hard links as one already tried in the same
scenario is not tried again. "indiscernable" is counted there too, but only while the folder
holds no way written down by this build (no "reprise", or one created and still empty): with
it, that loss can be told.

    bench/mesure_reprise_precedente.py <build folder> [--precedente <commit>] [--garde liens|copies]
                                       [--taches <n>]

Needs git, cmake, ninja, strace and cc (apt-get install -y strace).
"""
import argparse
import collections
import concurrent.futures
import hashlib
import itertools
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile

ETAPE = ".quelmo-changement"
VERROU = "Quelmo.verrou"
JOURNAUX = ("journal", "journal.copie", "journal.provisoire", "retour", "retour.copie")
APPELS = ("rename", "unlink", "unlinkat", "link")
# The calls of this build's start that touch the folder: the change's moves, deletions, links and
# flushes (the *at() forms), the opens and writes (the way written down, the lock, the reads),
# the lock and the single-file writes after the change (the plain forms), setting a folder aside.
APPELS_PRISE = ("renameat", "unlinkat", "linkat", "fsync", "openat", "write", "renameat2", "mkdirat", "rename",
                "unlink", "link")
# What is preloaded into qlm-batch, passed to it alone under strace.
PRECHARGES = ("LD_PRELOAD", "QUELMO_ECHEC_DOSSIER")
# The temporary files of the program's single-file writes: ".<name.ext>.XXXXXX".
TEMPORAIRE = re.compile(r"^\.[^.][^/]*\.[^./]+\.[A-Za-z0-9]{6}$")

# Preloaded into the former qlm-batch: fails with EIO its first unlink(2) of a file directly
# in the folder $QUELMO_ECHEC_DOSSIER (the lock and the names starting with a dot left out),
# and says so on standard error.
ECHEC_C = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int unlink(const char* chemin)
{
    static int fait;
    int (*suivant)(const char*) = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    const char* cible = getenv("QUELMO_ECHEC_DOSSIER");
    const char* barre = strrchr(chemin, '/');
    if (!fait && cible && barre && barre[1] != '.' && strncmp(barre + 1, "Quelmo.verrou", 13) != 0 &&
        (size_t)(barre - chemin) < PATH_MAX) {
        char dossier[PATH_MAX], reel[PATH_MAX];
        memcpy(dossier, chemin, (size_t)(barre - chemin));
        dossier[barre - chemin] = 0;
        if (realpath(dossier, reel) && strcmp(reel, cible) == 0) {
            fait = 1;
            dprintf(2, "Échec injecté : unlink %s\n", chemin);
            errno = EIO;
            return -1;
        }
    }
    return suivant(chemin);
}
"""
ECHEC_SIGNALE = "Échec injecté : unlink "

# Preloaded into every run for a file system that refuses hard links.
LIENS_C = r"""
#define _GNU_SOURCE
#include <errno.h>

int link(const char* existant, const char* nouveau)
{
    (void)existant, (void)nouveau;
    errno = EPERM;
    return -1;
}

int linkat(int de, const char* existant, int vers, const char* nouveau, int options)
{
    (void)de, (void)existant, (void)vers, (void)nouveau, (void)options;
    errno = EPERM;
    return -1;
}
"""

MESSAGES = {  # what the start says of an interrupted change, as its console prints it
    "terminée": "Elle a été terminée",
    "annulée": "Elle a été annulée",
    "rien changé": "Elle n'avait encore rien changé",
}
VRAIS = {"avant": {"annulée", "rien changé", ""}, "après": {"terminée", ""}}


def lance(commande, **options):
    return subprocess.run(commande, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          errors="replace", **options)


def construit_precedente(depot, commit):
    """The former version's qlm-batch, built once in /tmp/quelmo-precedente-<commit>."""
    sha = lance(["git", "-C", depot, "rev-parse", "--verify", commit + "^{commit}"], check=True).stdout.strip()
    dossier = "/tmp/quelmo-precedente-" + sha[:12]
    source, build = dossier + "/src", dossier + "/build"
    batch = build + "/tools/qlm-batch"
    if not os.path.exists(source + "/.extrait"):
        shutil.rmtree(source, ignore_errors=True)
        os.makedirs(source)
        archive = subprocess.Popen(["git", "-C", depot, "archive", sha], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", source], stdin=archive.stdout, check=True)
        if archive.wait() != 0:
            raise SystemExit("git archive %s a échoué" % sha)
        open(source + "/.extrait", "w").close()
    # Configured and built each time: ninja has nothing to do once built, and a build cut
    # short is finished.
    print("Construction de la version précédente (%s) dans %s" % (sha[:12], build), flush=True)
    for commande in (["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                      "-DQUELMO_APP=OFF", "-DQUELMO_TESTS=OFF", "-DQUELMO_BENCH=OFF"],
                     ["cmake", "--build", build, "--parallel", str(os.cpu_count() or 1), "--target", "qlm-batch"]):
        r = lance(commande)
        if r.returncode != 0:
            raise SystemExit(r.stdout + r.stderr)
    return batch


def tue(commande, env, trace, appel=None):
    """`commande` run with `env`; with `appel` (call, K), under strace, killed on entry to its
    K-th call of that kind: the result, and whether it was killed."""
    env = dict(env)
    if appel:
        # The libraries go to qlm-batch only (-E), not to strace.
        commande = ["strace", "-f", "-o", trace, "-e", "trace=" + appel[0],
                    "-e", "inject=%s:signal=KILL:when=%d" % appel] + \
                   sum((["-E", "%s=%s" % (v, env.pop(v))] for v in PRECHARGES if v in env), []) + commande
    r = lance(commande, env=env)
    if not appel:
        return r, False
    with open(trace, errors="replace") as f:
        return r, "killed by SIGKILL" in f.read()


def copie(source, cible):
    """The folder copied whole, its hard links kept."""
    shutil.rmtree(cible, ignore_errors=True)
    os.makedirs(os.path.dirname(cible), exist_ok=True)
    subprocess.run(["cp", "-a", source, cible], check=True)


def hors_comparaison(relatif):
    nom = os.path.basename(relatif)
    return relatif == "Data/Journal.log" or nom.startswith(VERROU) or \
        (os.path.dirname(relatif) == "Data" and TEMPORAIRE.match(nom) is not None)


def arbre(base):
    """Every entry under the base folder with what it holds (a digest for a file), hard links
    aside, Journal.log, the lock and the temporaries left out."""
    etat = {}
    for dossier, sous_dossiers, fichiers in os.walk(base):
        for nom in sous_dossiers + fichiers:
            chemin = os.path.join(dossier, nom)
            relatif = os.path.relpath(chemin, base)
            if hors_comparaison(relatif):
                continue
            if os.path.islink(chemin):
                etat[relatif] = "lien " + os.readlink(chemin)
            elif os.path.isdir(chemin):
                etat[relatif] = "dossier"
            else:
                with open(chemin, "rb") as f:
                    etat[relatif] = hashlib.sha256(f.read()).hexdigest()
    return etat


def empreinte_dossier(base):
    """A digest of what `arbre` sees of the folder and of which of its files are hard links of
    one another: two killed folders with the same digest end the same way."""
    liens = collections.defaultdict(list)
    for dossier, _, fichiers in os.walk(base):
        for nom in fichiers:
            chemin = os.path.join(dossier, nom)
            etat = os.lstat(chemin)
            if etat.st_nlink > 1 and not hors_comparaison(os.path.relpath(chemin, base)):
                liens[etat.st_ino].append(os.path.relpath(chemin, base))
    texte = repr((sorted(arbre(base).items()), sorted(sorted(groupe) for groupe in liens.values())))
    return hashlib.sha256(texte.encode()).hexdigest()


def donnees(base):
    """The data files (directly in Data/) with their digests, as `arbre` sees them."""
    return {chemin[5:]: valeur for chemin, valeur in arbre(base).items()
            if os.path.dirname(chemin) == "Data" and valeur != "dossier"}


def cote(fichiers, avant, apres):
    """Where the data files stand: "avant", "après", or how many files are of each side."""
    if fichiers == avant:
        return "avant"
    if fichiers == apres:
        return "après"
    compte = collections.Counter()
    for nom in sorted(set(avant) | set(apres) | set(fichiers)):
        ici = fichiers.get(nom)
        de_avant, de_apres = ici == avant.get(nom), ici == apres.get(nom)
        if de_avant and de_apres:
            continue  # the same on both sides, or missing on both
        compte["avant" if de_avant else "après" if de_apres else "ni l'un ni l'autre"] += 1
    return ", ".join("%d %s" % (n, quoi) for quoi, n in sorted(compte.items()))


def en_version_1(base):
    """Every journal file of the working folder reecrit as the oldest version wrote it;
    the number of files reecrit."""
    etape = os.path.join(base, "Data", ETAPE)
    reecrits = 0
    for nom in JOURNAUX:
        chemin = os.path.join(etape, nom)
        if not os.path.isfile(chemin):
            continue
        with open(chemin, "rb") as f:
            texte = f.read()
        forme = re.fullmatch(rb"Quelmo changement 2\n((?:[NSA] [^\n]+\n)*)FIN (\d+) [0-9a-f]{16}\n", texte)
        if not forme:
            raise SystemExit("%s : pas un journal de la version 2 : %r" % (chemin, texte[:200]))
        with open(chemin, "wb") as f:
            f.write(b"Quelmo changement 1\n" + forme.group(1) + b"FIN " + forme.group(2) + b"\n")
        reecrits += 1
    return reecrits


def decrit(base, avant, apres):
    """What a killed folder holds: its data files, and its working folder's files."""
    texte = "Data " + cote(donnees(base), avant, apres)
    etape = os.path.join(base, "Data", ETAPE)
    if not os.path.isdir(etape):
        return texte + "; pas de " + ETAPE
    fichiers = sorted(n for n in os.listdir(etape) if not os.path.isdir(os.path.join(etape, n)))
    dossiers = ["%s/ %d" % (n, len(os.listdir(os.path.join(etape, n))))
                for n in sorted(os.listdir(etape)) if os.path.isdir(os.path.join(etape, n))]
    return texte + "; %s : %s" % (ETAPE, " ".join(fichiers + dossiers) or "vide")


def message(sortie):
    dits = [quoi for quoi, texte in MESSAGES.items() if texte in sortie]
    return " et ".join(dits)


def reprise(batch, etat, travail, avant, apres, env=None, pertes=()):
    """The killed folder `etat` started on a copy, the files `pertes` (relative to the base)
    lost first: (outcome, message, the message is true)."""
    base = os.path.join(travail, "reprise")
    copie(etat, base)
    for perdu in pertes:
        os.remove(os.path.join(base, perdu))
    avant_reprise = arbre(base)
    r = lance([batch, base, "config"], env=env)
    dit = message(r.stderr)
    if r.returncode == 1:
        if arbre(base) != avant_reprise:
            return "arrêt mais modifié", dit, False
        # A refusal names the folder or the file it cannot tell about.
        return "arrêt", dit, os.path.join(base, "Data") in r.stderr and not dit
    if r.returncode != 0:
        return "échec %d" % r.returncode, dit, False
    issue = cote(donnees(base), avant, apres)
    if issue not in ("avant", "après"):
        issue = "mélange (%s)" % issue
    elif os.path.exists(os.path.join(base, "Data", ETAPE)):
        issue += ", " + ETAPE + " laissé"
    return issue, dit, dit in VRAIS.get(issue, ())


def principal():
    parametres = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parametres.add_argument("build", help="dossier de construction de cette version")
    parametres.add_argument("--precedente", default="12e40cb", help="commit de la version précédente")
    parametres.add_argument("--garde", choices=("liens", "copies"), action="append",
                            help="comment la version précédente garde ses anciens fichiers (les deux par défaut)")
    parametres.add_argument("--taches", type=int, default=os.cpu_count() or 1,
                            help="démarrages en parallèle (le nombre de cœurs par défaut)")
    arguments = parametres.parse_args()
    for outil in ("git", "cmake", "ninja", "strace", "cc", "cp"):
        if not shutil.which(outil):
            raise SystemExit("%s manque (Debian : apt-get install -y %s)" % (outil, outil))
    depot = lance(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "rev-parse", "--show-toplevel"],
                  check=True).stdout.strip()
    nouvelle = os.path.join(os.path.abspath(arguments.build), "tools", "qlm-batch")
    gen = os.path.join(os.path.abspath(arguments.build), "tools", "qlm-gen")
    precedente = construit_precedente(depot, arguments.precedente)
    builds = {"nouvelle": nouvelle, "précédente": precedente}

    travail = tempfile.mkdtemp(prefix="quelmo-reprise-")
    try:
        for garde in arguments.garde or ("liens", "copies"):
            print("\n## Anciens fichiers gardés : %s\n" % garde, flush=True)
            mesure(travail, builds, gen, garde, arguments.taches)
    finally:
        shutil.rmtree(travail, ignore_errors=True)


def pertes_a_essayer(etat, paires=True):
    """The losses tried on a killed folder: each file of the change alone, each name from both
    nouveaux/ and anciens/, and with `paires` each pair of files (paths relative to the base)."""
    etape = os.path.join(etat, "Data", ETAPE)
    journal = os.path.join(etape, "journal")
    if not os.path.isfile(journal):
        return []
    with open(journal, "rb") as f:
        noms = sorted({ligne[2:].decode("latin-1") for ligne in f.read().split(b"\n")
                       if ligne[:2] in (b"N ", b"S ", b"A ")})
    fichiers, pertes = [], []
    for nom in noms:
        prepare, ancien, donnee = ("Data/%s/nouveaux/%s" % (ETAPE, nom), "Data/%s/anciens/%s" % (ETAPE, nom),
                                   "Data/" + nom)
        presents = [f for f in (prepare, ancien, donnee) if os.path.isfile(os.path.join(etat, f))]
        fichiers += presents
        if prepare in presents and ancien in presents:
            pertes.append((prepare, ancien))
    pertes += [(f,) for f in fichiers]
    if paires:
        pertes += list(itertools.combinations(fichiers, 2))
    return pertes


def indiscernable(etat, pertes, base, avant, apres):
    """The loss a journal without prints cannot tell: in an undo, a former file lost from
    anciens/ while its new file stands in the folder; the undo ends with each such file as
    after the change, every other as before."""
    etape = os.path.join(etat, "Data", ETAPE)
    if not any(os.path.exists(os.path.join(etape, m)) for m in ("retour", "retour.copie")):
        return False
    attendu = dict(avant)
    for perdu in pertes:
        dossier, nom = os.path.split(perdu)
        if dossier != "Data/%s/anciens" % ETAPE or nom not in apres:
            continue
        if donnees(etat).get(nom) == apres[nom] != avant.get(nom):
            attendu[nom] = apres[nom]
    return attendu != avant and donnees(base) == attendu


def essaie_pertes(batch, etat, travail, avant, apres, env, pertes, indiscernables=True):
    """One worker's share of the losses of a killed folder: a counter of outcomes and the lines
    of those not as expected. Without `indiscernables` (the folder holds the way a start of
    this build wrote down), the loss the former journals cannot tell counts as any other."""
    os.makedirs(travail, exist_ok=True)
    compte, lignes = collections.Counter(), []
    for perdus in pertes:
        issue, dit, vrai = reprise(batch, etat, travail, avant, apres, env, perdus)
        if issue not in ("avant", "après", "arrêt") and indiscernables and \
                indiscernable(etat, perdus, os.path.join(travail, "reprise"), avant, apres):
            issue, vrai = "indiscernable", True
        compte["mélange" if issue.startswith("mélange") else issue] += 1
        if not vrai:
            compte["message faux"] += 1
        if not vrai or issue not in ("avant", "après", "arrêt", "indiscernable"):
            lignes.append("%s : %s « %s »" % (", ".join(perdus), issue, dit or "sans message"))
    return compte, lignes


def prises_tuees(batch, etat, travail, avant, apres, env, reference, vus, origine):
    """This build's start on the killed folder `etat` killed on entry to its K-th call of each
    kind of APPELS_PRISE, K = 1, 2, ... until it ends unkilled. Each folder it leaves is started
    again as it is, and must end as the start unkilled ended (`reference`: outcome, message,
    message true), with a true message; if it still holds the working folder, it is started
    with each single loss of a file of the change, and must end "avant", "après" or "arrêt".
    A folder with the same bytes and hard links as one already tried, here or in another
    worker (`vus`, shared, keyed by the scenario in `origine`), is not tried again. The counters
    of the starts again and of the damaged starts, and the lines of those not as expected."""
    os.makedirs(travail, exist_ok=True)
    tuee = os.path.join(travail, "tuee")
    etape = os.path.join(tuee, "Data", ETAPE)
    relances, dommages, lignes = collections.Counter(), collections.Counter(), []
    scenario = origine.split()[0]
    for appel in APPELS_PRISE:
        k = 1
        while True:
            copie(etat, tuee)
            if not tue([batch, tuee, "config"], env, travail + "/trace", (appel, k))[1]:
                break
            relances["tuées"] += 1
            relances["tuées " + appel] += 1
            lieu = "%s, prise tuée %s K=%d" % (origine, appel, k)
            cle = empreinte_dossier(tuee)
            if vus.setdefault("%s relance %s %s" % (scenario, reference[0], cle), lieu) == lieu:
                issue, dit, vrai = reprise(batch, tuee, travail, avant, apres, env)
                relances["démarrages"] += 1
                relances["mélange" if issue.startswith("mélange") else issue] += 1
                if not vrai:
                    relances["message faux"] += 1
                if issue != reference[0] or not vrai:
                    relances["écart"] += 1
                    lignes.append("%s : relancée %s « %s », sans interruption %s « %s » ; dossier : %s"
                                  % (lieu, issue, dit or "sans message", reference[0],
                                     reference[1] or "sans message", decrit(tuee, avant, apres)))
            if os.path.isdir(etape) and vus.setdefault("%s pertes %s" % (scenario, cle), lieu) == lieu:
                # The former journals' blind spot stays one until this build has written its way
                # down (a file created but not yet written holds none).
                voie = os.path.join(etape, "reprise")
                compte, perdues = essaie_pertes(batch, tuee, travail, avant, apres, env,
                                                pertes_a_essayer(tuee, paires=False),
                                                indiscernables=not os.path.isfile(voie) or os.path.getsize(voie) == 0)
                dommages["dossiers"] += 1
                dommages["démarrages"] += sum(v for c, v in compte.items() if c != "message faux")
                dommages.update(compte)
                lignes += ["%s, pertes %s" % (lieu, ligne) for ligne in perdues]
            k += 1
    shutil.rmtree(travail, ignore_errors=True)
    return relances, dommages, lignes


def mesure(travail, builds, gen, garde, taches):
    precedente = builds["précédente"]
    M = os.path.join(travail, "modele")
    shutil.rmtree(M, ignore_errors=True)
    bibliotheques = {}
    for nom, source in (("echec", ECHEC_C), ("liens", LIENS_C)):
        with open("%s/%s.c" % (travail, nom), "w") as f:
            f.write(source)
        bibliotheques[nom] = "%s/%s.so" % (travail, nom)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", bibliotheques[nom], "%s/%s.c" % (travail, nom), "-ldl"],
                       check=True)
    echec_so = bibliotheques["echec"]
    # Every run of both builds, on a file system that refuses hard links.
    env_garde = dict(os.environ)
    if garde == "copies":
        env_garde["LD_PRELOAD"] = bibliotheques["liens"]
    # S, and another school of the same establishment, without a meeting, saved by the
    # former version.
    for nom, graine in (("ecole", "1"), ("autre", "2")):
        subprocess.run([gen, "%s/%s/Data" % (M, nom), "S", graine], check=True, stdout=subprocess.DEVNULL)
    for nom in ("Etablissement.cfg", "Preferences.cfg"):
        shutil.copyfile("%s/ecole/Data/%s" % (M, nom), "%s/autre/Data/%s" % (M, nom))
    for nom in os.listdir(M + "/autre/Data"):
        if nom.endswith(".reu"):
            os.remove(M + "/autre/Data/" + nom)
    for commande in ([M + "/ecole", "config"], [M + "/autre", "config"],
                     [M + "/autre", "sauvegarde", M + "/sauvegarde"]):
        r = lance([precedente, *commande], env=env_garde)
        if r.returncode != 0:
            raise SystemExit(" ".join(commande) + " : " + r.stderr)
    avant = donnees(M + "/ecole")
    apres = {nom: valeur for nom, valeur in arbre(M + "/sauvegarde").items()
             if not hors_comparaison("Data/" + nom) and valeur != "dossier"}
    communs = sorted(n for n in avant if avant[n] == apres.get(n))
    differents = sorted(n for n in avant if n in apres and avant[n] != apres[n])
    if communs != ["Etablissement.cfg", "Preferences.cfg"] or "Etab.cfg" not in differents or \
            not any(n.endswith(".cla") for n in differents) or not set(avant) - set(apres):
        raise SystemExit("les deux écoles ne sont pas celles attendues : communs %s, différents %s, %s"
                         % (communs, differents, sorted(set(avant) ^ set(apres))))
    print("École S : %d fichiers ; sauvegarde de l'autre école : %d ; mêmes octets : %s ; supprimés par la "
          "restauration : %s" % (len(avant), len(apres), ", ".join(communs), ", ".join(sorted(set(avant) - set(apres)))),
          flush=True)


    E = os.path.join(travail, "essai")
    base, sauvegarde = E + "/base", E + "/sauvegarde"

    def restaure(en_echec, appel=None):
        """The former restore on fresh copies; with `appel` (call, K), killed on entry to its
        K-th call of that kind: whether it was killed."""
        shutil.rmtree(E, ignore_errors=True)
        os.makedirs(E)
        copie(M + "/ecole", base)
        copie(M + "/sauvegarde", sauvegarde)
        env = dict(env_garde)
        if en_echec:
            env.update(LD_PRELOAD=" ".join(filter(None, (env.get("LD_PRELOAD"), echec_so))),
                       QUELMO_ECHEC_DOSSIER=os.path.realpath(base + "/Data"))
        r, tuee = tue([precedente, base, "restaure", sauvegarde], env, travail + "/trace", appel)
        if en_echec and not appel and ECHEC_SIGNALE not in r.stderr:
            raise SystemExit("aucune suppression d'un fichier de données n'a échoué : " + r.stderr)
        return tuee if appel else r

    # Unkilled, the plain restore leaves the backup's files, the failing one S's.
    for en_echec, attendu in ((False, "après"), (True, "avant")):
        r = restaure(en_echec)
        for batch in builds.values():
            lance([batch, base, "config"], env=env_garde)
        obtenu = cote(donnees(base), avant, apres)
        if obtenu != attendu or os.path.exists(base + "/Data/" + ETAPE):
            raise SystemExit("restauration%s non tuée : %s au lieu de %s\n%s"
                             % (" en échec" if en_echec else "", obtenu, attendu, r.stderr))

    ISSUES = ("avant", "après", "arrêt")
    # (scenario, journal version) -> build -> counter of outcomes, "faux" for false messages,
    # "écart" for the states where this build is not as expected
    comptes = collections.defaultdict(lambda: collections.defaultdict(collections.Counter))
    etats = collections.Counter()
    reecrits = collections.Counter()
    etat, etat_v1 = travail + "/etat", travail + "/etat_v1"
    dommages = collections.defaultdict(collections.Counter)  # scenario -> outcomes of the damaged starts
    precedents = []  # (scenario, where killed, copy of the killed folder, this build's start of it) for "v2"
    pool = concurrent.futures.ProcessPoolExecutor(taches)
    for scenario, en_echec in (("restaure", False), ("restaure-échec", True)):
        for appel in APPELS:
            k = 1
            while restaure(en_echec, (appel, k)):
                copie(base, etat)
                copie(etat, etat_v1)
                n = en_version_1(etat_v1)
                for version, dossier in (("v2", etat), ("v1", etat_v1)):
                    cle = (scenario, version)
                    etats[cle] += 1
                    reecrits[cle] += n > 0
                    resultats = {nom: reprise(batch, dossier, travail, avant, apres, env_garde)
                                 for nom, batch in builds.items()}
                    for nom, (issue, _, vrai) in resultats.items():
                        # The table counts the mixes together; the lines above tell them apart.
                        comptes[cle][nom]["mélange" if issue.startswith("mélange") else issue] += 1
                        if not vrai:
                            comptes[cle][nom]["message faux"] += 1
                    reference = resultats["précédente"][0]
                    issue, dit, vrai = resultats["nouvelle"]
                    if version == "v2":
                        precedents.append((scenario, "%s %s K=%d" % (scenario, appel, k),
                                           "%s/precedents/%d" % (travail, len(precedents)), resultats["nouvelle"]))
                        copie(etat, precedents[-1][2])
                    # With copies, the former version's ending where it is sound whatever the bytes
                    # hide: "avant" or "après".
                    attendues = ((reference,) if garde == "liens" else ("avant", "après")) \
                        if reference in ("avant", "après") else ISSUES
                    conforme = vrai and issue in attendues
                    if not conforme:
                        comptes[cle]["nouvelle"]["écart"] += 1
                        print("%-14s %-8s K=%-3d %s : nouvelle %s « %s », précédente %s « %s » ; dossier tué : %s"
                              % (scenario, appel, k, version, issue, dit or "sans message", reference,
                                 resultats["précédente"][1] or "sans message", decrit(etat, avant, apres)),
                              flush=True)
                pertes = pertes_a_essayer(etat)
                if pertes:
                    parts = [pertes[i::taches] for i in range(taches)]
                    futurs = [pool.submit(essaie_pertes, builds["nouvelle"], etat, "%s/pertes%d" % (travail, i), avant,
                                          apres, env_garde, part) for i, part in enumerate(parts) if part]
                    for futur in futurs:
                        compte, lignes = futur.result()
                        dommages[scenario].update(compte)
                        dommages[scenario]["démarrages"] += sum(v for c, v in compte.items() if c != "message faux")
                        for ligne in lignes:
                            print("%-14s %-8s K=%-3d pertes %s" % (scenario, appel, k, ligne), flush=True)
                k += 1
            print("%-14s %-8s %d états" % (scenario, appel, k - 1), flush=True)

    # This build's start killed in turn on each killed folder, a worker per folder.
    print("\nDémarrages de cette version tués (%d dossiers tués de la version précédente)" % len(precedents),
          flush=True)
    prises = collections.defaultdict(lambda: (collections.Counter(), collections.Counter()))
    with multiprocessing.Manager() as gestion:
        vus = gestion.dict()
        futurs = [pool.submit(prises_tuees, builds["nouvelle"], dossier, "%s/prise%d" % (travail, i), avant, apres,
                              env_garde, reference, vus, origine)
                  for i, (_, origine, dossier, reference) in enumerate(precedents)]
        for (scenario, _, dossier, _), futur in zip(precedents, futurs):
            relances, pertes, lignes = futur.result()
            prises[scenario][0].update(relances)
            prises[scenario][1].update(pertes)
            for ligne in lignes:
                print(ligne, flush=True)
            shutil.rmtree(dossier, ignore_errors=True)
    pool.shutdown()
    print()
    print("Anciens fichiers gardés : %s" % garde)
    print("| scénario | journal | états (journal réécrit) | build | avant | après | arrêt | autre | message faux "
          "| non conformes |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for (scenario, version), par_build in sorted(comptes.items(), key=lambda c: (c[0][0], c[0][1] == "v1")):
        for nom in ("nouvelle", "précédente"):
            c = par_build[nom]
            autres = sorted((issue, n) for issue, n in c.items()
                            if issue not in ISSUES and issue not in ("message faux", "écart"))
            autre = ", ".join("%d %s" % (n, issue) for issue, n in autres) or "0"
            ecarts = str(c["écart"]) if nom == "nouvelle" else "–"
            reecrit = " (%d)" % reecrits[(scenario, version)] if version == "v1" else ""
            print("| %s | %s | %d%s | %s | %d | %d | %d | %s | %d | %s |"
                  % (scenario, version, etats[(scenario, version)], reecrit, nom,
                     c["avant"], c["après"], c["arrêt"], autre, c["message faux"], ecarts))
    print()
    print("Pertes (journal v2, cette version) : | scénario | démarrages | avant | après | arrêt | indiscernables "
          "| mélange | autre | message faux |")
    print("|---|---|---|---|---|---|---|---|---|")
    for scenario, c in sorted(dommages.items()):
        autre = sum(n for issue, n in c.items() if issue not in
                    ("démarrages", "avant", "après", "arrêt", "indiscernable", "mélange", "message faux"))
        print("| %s | %d | %d | %d | %d | %d | %d | %d | %d |" % (scenario, c["démarrages"], c["avant"], c["après"],
                                                                c["arrêt"], c["indiscernable"], c["mélange"], autre,
                                                                c["message faux"]))
    print()
    print("Démarrages tués, relancés tels quels (cette version) : | scénario | démarrages tués | relances "
          "| avant | après | arrêt | mélange | autre | message faux | pas comme sans interruption |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for scenario, (c, _) in sorted(prises.items()):
        autre = sum(n for issue, n in c.items() if issue not in ("tuées", "démarrages", "avant", "après", "arrêt",
                                                                 "mélange", "message faux", "écart")
                    and not issue.startswith("tuées "))
        print("| %s | %d | %d | %d | %d | %d | %d | %d | %d | %d |"
              % (scenario, c["tuées"], c["démarrages"], c["avant"], c["après"], c["arrêt"], c["mélange"], autre,
                 c["message faux"], c["écart"]))
        print("  tués à : " + ", ".join("%s %d" % (appel, c["tuées " + appel]) for appel in APPELS_PRISE))
    print()
    print("Démarrages tués, puis une perte (cette version) : | scénario | dossiers | démarrages | avant | après "
          "| arrêt | indiscernables | mélange | autre | message faux |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for scenario, (_, c) in sorted(prises.items()):
        autre = sum(n for issue, n in c.items() if issue not in
                    ("dossiers", "démarrages", "avant", "après", "arrêt", "indiscernable", "mélange", "message faux"))
        print("| %s | %d | %d | %d | %d | %d | %d | %d | %d | %d |"
              % (scenario, c["dossiers"], c["démarrages"], c["avant"], c["après"], c["arrêt"], c["indiscernable"],
                 c["mélange"], autre, c["message faux"]))


if __name__ == "__main__":
    principal()
