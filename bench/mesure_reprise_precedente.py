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
or "après": this build must do the same. Where the former build does anything else, this
build must give "avant", "après" or "arrêt". Prints a line per state and journal version
that is not as expected, then the counts per scenario and journal version for both builds.

    bench/mesure_reprise_precedente.py <build folder> [--precedente <commit>]

Needs git, cmake, ninja, strace and cc (apt-get install -y strace).
"""
import argparse
import collections
import hashlib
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


def copie(source, cible):
    """The folder copied whole, its hard links kept."""
    shutil.rmtree(cible, ignore_errors=True)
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


def reprise(batch, etat, travail, avant, apres):
    """The killed folder `etat` started on a copy: (outcome, message, the message is true)."""
    base = os.path.join(travail, "reprise")
    copie(etat, base)
    avant_reprise = arbre(base)
    r = lance([batch, base, "config"])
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
        mesure(travail, builds, gen)
    finally:
        shutil.rmtree(travail, ignore_errors=True)


def mesure(travail, builds, gen):
    precedente = builds["précédente"]
    M = os.path.join(travail, "modele")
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
        r = lance([precedente, *commande])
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

    with open(travail + "/echec.c", "w") as f:
        f.write(ECHEC_C)
    echec_so = travail + "/echec.so"
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", echec_so, travail + "/echec.c", "-ldl"], check=True)

    E = os.path.join(travail, "essai")
    base, sauvegarde = E + "/base", E + "/sauvegarde"

    def restaure(en_echec, strace=None):
        """The former restore on fresh copies; with `strace` (call, K), killed on entry to its
        K-th call of that kind: whether it was killed."""
        shutil.rmtree(E, ignore_errors=True)
        os.makedirs(E)
        copie(M + "/ecole", base)
        copie(M + "/sauvegarde", sauvegarde)
        commande = [precedente, base, "restaure", sauvegarde]
        env = dict(os.environ)
        if en_echec:
            env.update(LD_PRELOAD=echec_so, QUELMO_ECHEC_DOSSIER=os.path.realpath(base + "/Data"))
        if strace:
            trace = travail + "/trace"
            # The library goes to qlm-batch only (-E), not to strace.
            commande = ["strace", "-f", "-o", trace, "-e", "trace=" + strace[0],
                        "-e", "inject=%s:signal=KILL:when=%d" % strace] + \
                       sum((["-E", "%s=%s" % (v, env.pop(v))] for v in ("LD_PRELOAD", "QUELMO_ECHEC_DOSSIER")
                            if v in env), []) + commande
        r = lance(commande, env=env)
        if en_echec and not strace and ECHEC_SIGNALE not in r.stderr:
            raise SystemExit("aucune suppression d'un fichier de données n'a échoué : " + r.stderr)
        if not strace:
            return r
        with open(trace, errors="replace") as f:
            return "killed by SIGKILL" in f.read()

    # Unkilled, the plain restore leaves the backup's files, the failing one S's.
    for en_echec, attendu in ((False, "après"), (True, "avant")):
        r = restaure(en_echec)
        for batch in builds.values():
            lance([batch, base, "config"])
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
                    resultats = {nom: reprise(batch, dossier, travail, avant, apres) for nom, batch in builds.items()}
                    for nom, (issue, _, vrai) in resultats.items():
                        # The table counts the mixes together; the lines above tell them apart.
                        comptes[cle][nom]["mélange" if issue.startswith("mélange") else issue] += 1
                        if not vrai:
                            comptes[cle][nom]["message faux"] += 1
                    reference = resultats["précédente"][0]
                    issue, dit, vrai = resultats["nouvelle"]
                    conforme = vrai and (issue == reference if reference in ("avant", "après") else issue in ISSUES)
                    if not conforme:
                        comptes[cle]["nouvelle"]["écart"] += 1
                        print("%-14s %-8s K=%-3d %s : nouvelle %s « %s », précédente %s « %s » ; dossier tué : %s"
                              % (scenario, appel, k, version, issue, dit or "sans message", reference,
                                 resultats["précédente"][1] or "sans message", decrit(etat, avant, apres)),
                              flush=True)
                k += 1
            print("%-14s %-8s %d états" % (scenario, appel, k - 1), flush=True)

    print()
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


if __name__ == "__main__":
    principal()
