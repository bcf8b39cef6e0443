// Every state in which a stop can leave a change of files (this version's, and the former
// version's, which had no `engage` and an empty undo mark), times the damages of every file of
// the working folder that recovery reads: the next start leaves the folder all as before or all
// as after the change, or stops with nothing touched, and it stops only where a file exists
// nowhere but in the working folder, naming the folder that holds it. A start that is itself
// stopped at any of its steps is followed by one more.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/base/erreurs.h"
#include "data/files/changement_dossier.h"
#include "support/arret_au_rang.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/journal_precedent.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::EcritOctets;

// A folder's whole tree, by relative path: a regular file's bytes, test::MarqueDossier for a
// folder, MarqueLien and its target for a symbolic link, MarqueTube for a named pipe.
using Arbre = std::map<std::string, std::string>;
const std::string MarqueLien = "<lien> ";
const std::string MarqueTube = "<tube>";

bool EstLien(const std::string& octets) { return octets.rfind(MarqueLien, 0) == 0; }

Arbre LitArbre(const std::string& racine)
{
    Arbre arbre;
    std::error_code ec;
    // Each path below the root starts with it: cut, not resolved (thousands of states read).
    const size_t debut = (fs::path(racine) / "").string().size();
    for (auto it = fs::recursive_directory_iterator(racine, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nom = it->path().string().substr(debut);
        const fs::file_status etat = it->symlink_status();
        if (fs::is_symlink(etat)) arbre[nom] = MarqueLien + fs::read_symlink(it->path()).string();
        else if (fs::is_fifo(etat)) arbre[nom] = MarqueTube;
        else if (fs::is_directory(etat)) arbre[nom] = test::MarqueDossier;
        else arbre[nom] = test::LitOctets(it->path().string());
    }
    return arbre;
}

void Reconstitue(const Arbre& arbre, const std::string& racine)
{
    fs::remove_all(racine);
    fs::create_directories(racine);
    for (const auto& [nom, octets] : arbre)
        if (octets == test::MarqueDossier) fs::create_directories(racine + nom);
    for (const auto& [nom, octets] : arbre) {
        if (octets == test::MarqueDossier) continue;
        if (EstLien(octets)) fs::create_symlink(octets.substr(MarqueLien.size()), racine + nom);
        else if (octets == MarqueTube) mkfifo((racine + nom).c_str(), 0644);
        else EcritOctets(racine + nom, octets);
    }
}

const std::string Etape = std::string(NomDossierChangement) + "/";

// The data files directly in the folder, the working folder left out.
std::map<std::string, std::string> Donnees(const Arbre& arbre)
{
    std::map<std::string, std::string> donnees;
    for (const auto& [nom, octets] : arbre)
        if (nom.find('/') == std::string::npos && octets != test::MarqueDossier) donnees[nom] = octets;
    return donnees;
}

// A file of the working folder that the folder itself does not hold: dropping the working
// folder would lose it.
bool FichierSeulementDansLeTravail(const Arbre& arbre)
{
    for (const char* sous_dossier : {"anciens/", "nouveaux/"}) {
        const std::string prefixe = Etape + sous_dossier;
        for (const auto& [nom, octets] : arbre) {
            if (nom.rfind(prefixe, 0) != 0) continue;
            const auto dans_le_dossier = arbre.find(nom.substr(prefixe.size()));
            if (dans_le_dossier == arbre.end() || dans_le_dossier->second != octets) return true;
        }
    }
    return false;
}

bool ContientFichiers(const Arbre& arbre, const std::string& sous_dossier)
{
    const auto suivant = arbre.upper_bound(Etape + sous_dossier);
    return suivant != arbre.end() && suivant->first.rfind(Etape + sous_dossier, 0) == 0;
}

const std::map<std::string, std::string> Avant = {{"Etab.cfg", "ancienne structure\r\n"},
                                                  {"Qlm00001.cla", "classe 1\r\n"},
                                                  {"Qlm00002.cla", "classe 2\r\n"},
                                                  {"Qlm00004.cla", "classe 4\r\n"},
                                                  {"Qlm00005.cla", "classe 5\r\n"}};
// One file added (first, so that it moves before any replacement), three replaced, one
// deleted, one left alone.
const std::map<std::string, std::string> Apres = {{"Etab.cfg", "nouvelle structure\r\n"},
                                                  {"Qlm00001.cla", "nouvelle 1\r\n"},
                                                  {"Qlm00003.cla", "nouvelle 3\r\n"},
                                                  {"Qlm00004.cla", "nouvelle 4\r\n"},
                                                  {"Qlm00005.cla", "classe 5\r\n"}};

// The change; true when it was made.
bool Change(const std::string& dossier)
{
    ChangementDossier changement(dossier);
    if (changement.Ouvre()) return false;
    for (const char* nom : {"Qlm00003.cla", "Qlm00001.cla", "Etab.cfg", "Qlm00004.cla"})
        if (changement.AjouteOctets(nom, Apres.at(nom))) return false;
    changement.Supprime("Qlm00002.cla");
    if (changement.Installe()) return false;
    changement.Valide();
    return true;
}

struct Scenario {
    const char* nom;
    std::function<void(const std::string&)> execute;
    const std::map<std::string, std::string>* issue;  // where it ends when nothing stops it
};

const Scenario Scenarios[] = {
    {"réussi", [](const std::string& dossier) { Change(dossier); }, &Apres},
    // The third file fails to take its place: the program undoes what it had done.
    {"défait après un échec",
     [](const std::string& dossier) {
         int renommages = 0;
         FixeRenommeurFichier([&](const std::string&, const std::string& nouveau, const Renommage& renomme) {
             if (nouveau.find(NomDossierChangement) == std::string::npos && ++renommages == 3)
                 return std::make_error_code(std::errc::io_error);
             return renomme();
         });
         Change(dossier);
     },
     &Avant},
};

using test::ArreteAuRang;

// The folder's tree at each file-system call of `action`, just before the call ("rename
// <path>" and the tree): what a stop there would leave, every byte written before it being on
// disk. The action runs once, to its end.
std::vector<std::pair<std::string, Arbre>> EtatsAChaqueAppel(const std::function<void()>& action,
                                                              const std::string& dossier)
{
    std::vector<std::pair<std::string, Arbre>> etats;
    FixeSondeOperations([&](const char* operation, const std::string& chemin) {
        etats.emplace_back(std::string(operation) + " " + chemin, LitArbre(dossier));
    });
    try {
        action();
    } catch (...) {
        FixeSondeOperations(nullptr);
        throw;
    }
    FixeSondeOperations(nullptr);
    return etats;
}

// ---- Damages of one file of the tree

enum class Dommage { TelQuel, Supprime, Coupe, Vide, OctetChange };
const Dommage Dommages[] = {Dommage::TelQuel, Dommage::Supprime, Dommage::Coupe, Dommage::Vide, Dommage::OctetChange};
const char* const NomsDommages[] = {"tel quel", "supprimé", "coupé", "vidé", "un octet changé"};

void Endommage(Arbre& arbre, const std::string& nom, Dommage dommage)
{
    const auto fichier = arbre.find(nom);
    if (fichier == arbre.end()) return;
    std::string& octets = fichier->second;
    switch (dommage) {
    case Dommage::TelQuel: break;
    case Dommage::Supprime: arbre.erase(fichier); break;
    case Dommage::Coupe: octets.resize(octets.size() / 2); break;
    case Dommage::Vide: octets.clear(); break;
    case Dommage::OctetChange:
        if (!octets.empty()) octets[octets.size() / 2] ^= 0x04;
        break;
    }
}

// The files of the working folder that recovery reads or looks for, in two groups that stand
// in for each other: the journal's three, and the marks.
const char* const FichiersJournal[] = {"journal", "journal.provisoire", "journal.copie"};
const char* const FichiersMarques[] = {"engage", "retour", "retour.copie"};

// The damages tried on a state: every combination on the journal's three files; every single
// damage of a mark; and each mark paired with another file of the working folder, each lost or
// present and unreadable (the two ways recovery sees a damaged file). The two undo marks are
// never both damaged: they are the two copies of the one sign that an undo began, as the
// journal's copies are of the journal's.
struct Endommagement {
    std::vector<std::pair<std::string, Dommage>> dommages;
    // Some file whose name begins so is damaged.
    bool Touche(const std::string& debut) const
    {
        for (const auto& dommage : dommages)
            if (dommage.first.rfind(debut, 0) == 0) return true;
        return false;
    }
    std::string Decrit() const
    {
        std::string texte;
        for (const auto& [nom, dommage] : dommages) texte += ", " + nom + " " + NomsDommages[int(dommage)];
        return texte;
    }
};

std::vector<Endommagement> Endommagements()
{
    const std::vector<Dommage> reels(std::begin(Dommages) + 1, std::end(Dommages));
    std::vector<Endommagement> liste;
    for (Dommage a : Dommages)
        for (Dommage b : Dommages)
            for (Dommage c : Dommages) {
                Endommagement e;
                const Dommage choix[] = {a, b, c};
                for (int i = 0; i < 3; ++i)
                    if (choix[i] != Dommage::TelQuel) e.dommages.emplace_back(FichiersJournal[i], choix[i]);
                liste.push_back(e);
            }
    const Dommage lu_ou_perdu[] = {Dommage::Supprime, Dommage::OctetChange};
    std::vector<std::string> autres(std::begin(FichiersJournal), std::end(FichiersJournal));
    for (const char* marque : FichiersMarques) {
        for (Dommage d : reels) liste.push_back({{{marque, d}}});
        for (const std::string& autre : autres)
            for (Dommage d : lu_ou_perdu)
                for (Dommage e : lu_ou_perdu) liste.push_back({{{autre, e}, {marque, d}}});
        if (std::string(marque) == "engage") autres.push_back(marque);
    }
    return liste;
}

// The state in which the former version's change would have stopped where this one did: no
// `engage`, an empty undo mark alone, kept until the working folder was removed whole.
Arbre EnVersionPrecedente(Arbre etat)
{
    for (const char* nom : {"engage", "retour.copie"}) etat.erase(Etape + nom);
    if (const auto retour = etat.find(Etape + "retour"); retour != etat.end()) retour->second.clear();
    return etat;
}

// The states the former version left while removing its working folder after an undo:
// its prepared files, then its folders, gone before its mark.
std::vector<Arbre> RetraitsVersionPrecedente(const Arbre& etat)
{
    if (!etat.count(Etape + "retour") || etat.count(Etape + "journal") || etat.count(Etape + "journal.copie")) return {};
    Arbre sans_prepares = etat;
    std::erase_if(sans_prepares, [](const auto& entree) { return entree.first.rfind(Etape + "nouveaux/", 0) == 0; });
    Arbre sans_dossiers = sans_prepares;
    sans_dossiers.erase(Etape + "nouveaux");
    sans_dossiers.erase(Etape + "anciens");
    return {sans_prepares, sans_dossiers};
}

// ---- Damages of the prepared and the former files

// A file put where a prepared or former file was: a link to a file outside the data folder,
// or a named pipe; or nothing.
enum class DommageFichier { Perdu, LienDehors, Tube };
const DommageFichier DommagesFichiers[] = {DommageFichier::Perdu, DommageFichier::LienDehors, DommageFichier::Tube};
const char* const NomsDommagesFichiers[] = {"perdu", "lien vers un fichier hors du dossier", "tube nommé"};

// The first, a middle and the last file of each of the working folder's two folders.
std::vector<std::string> FichiersAEndommager(const Arbre& etat)
{
    std::vector<std::string> choisis;
    for (const char* sous_dossier : {"nouveaux/", "anciens/"}) {
        std::vector<std::string> noms;
        for (const auto& [nom, octets] : etat)
            if (nom.rfind(Etape + sous_dossier, 0) == 0) noms.push_back(nom);
        if (noms.empty()) continue;
        for (const size_t i : {size_t(0), noms.size() / 2, noms.size() - 1})
            if (std::find(choisis.begin(), choisis.end(), noms[i]) == choisis.end()) choisis.push_back(noms[i]);
    }
    return choisis;
}

// The folder can be brought to `cible` with the files at hand: each file that the change
// touches already holds what it should, or stands whole in the working folder's `source`
// (a file that `cible` lacks can always be deleted).
bool Atteignable(const Arbre& etat, const std::map<std::string, std::string>& cible, const std::string& source)
{
    std::set<std::string> noms;
    for (const auto* cote : {&Avant, &Apres})
        for (const auto& entree : *cote) noms.insert(entree.first);
    for (const std::string& nom : noms) {
        const auto voulu = cible.find(nom);
        if (voulu == cible.end()) continue;
        const auto present = etat.find(nom);
        const auto garde = etat.find(Etape + source + nom);
        if ((present == etat.end() || present->second != voulu->second) &&
            (garde == etat.end() || garde->second != voulu->second))
            return false;
    }
    return true;
}

// ---- What a start made of a state

enum class Issue { Avant, Apres, Arret };

struct Constat {
    Issue issue = Issue::Arret;
    std::string defaut;  // empty when the start kept its promise
    BilanRetablissement::Issue annonce = BilanRetablissement::Issue::Aucune;  // what it said it did
};

// A stop is justified when some file exists nowhere but in the working folder.
Constat Demarre(const std::string& dossier, const Arbre& etat, bool arret_justifie)
{
    Constat constat;
    std::optional<BilanRetablissement> bilan;
    std::string message;
    try {
        bilan = RetablitDossierDonnees(dossier);
    } catch (const ErreurQuelmo& erreur) {
        message = erreur.what();
    }
    const Arbre resultat = LitArbre(dossier);
    if (!bilan) {
        if (resultat != etat) constat.defaut = "arrêt, mais le dossier a changé";
        else if (!arret_justifie)
            constat.defaut = "arrêt alors que le dossier pouvait être remis avant ou après";
        else if (message.find(Etape + (ContientFichiers(etat, "anciens/") ? "anciens" : "nouveaux")) == std::string::npos)
            constat.defaut = "arrêt sans nommer le dossier qui garde les fichiers : " + message;
        return constat;
    }
    if (resultat.count(NomDossierChangement)) {
        constat.defaut = "dossier de travail resté";
        return constat;
    }
    const auto donnees = Donnees(resultat);
    for (const auto& [nom, octets] : donnees)
        if (EstLien(octets) || octets == MarqueTube) {
            constat.defaut = nom + " n'est pas un fichier ordinaire";
            return constat;
        }
    if (donnees == Avant) constat.issue = Issue::Avant;
    else if (donnees == Apres) constat.issue = Issue::Apres;
    else {
        constat.defaut = "ni avant ni après";
        return constat;
    }
    using Bilan = BilanRetablissement::Issue;
    const Bilan annonce = constat.annonce = bilan->changement;
    if ((annonce == Bilan::Terminee && constat.issue != Issue::Apres) ||
        ((annonce == Bilan::Annulee || annonce == Bilan::Abandonnee) && constat.issue != Issue::Avant))
        constat.defaut = "le message ne dit pas ce qui a été fait";
    return constat;
}

// QUELMO_ETATS_ECHANTILLON=N in the environment: one state in N tried (the slow builds:
// sanitizers).
int Echantillon()
{
    const char* texte = getenv("QUELMO_ETATS_ECHANTILLON");
    return texte ? std::max(1, atoi(texte)) : 1;
}

class EtatsChangement : public testing::Test {
protected:
    void TearDown() override
    {
        FixeRenommeurFichier(nullptr);
        FixeLieurFichier(nullptr);
        FixeSondeOperations(nullptr);
    }

    test::DossierTemporaire base;
    test::InterfaceScripteeInstallee ui;
    // Thousands of starts, each flushing its steps: in memory where the machine has a shared
    // memory folder, so that the flushes cost nothing.
    std::string memoire_ = DossierEnMemoire();
    std::string donnees = (memoire_.empty() ? base.chemin() : memoire_) + "Data/";

    static std::string DossierEnMemoire()
    {
        std::string modele = "/dev/shm/quelmo-etats-XXXXXX";
        return fs::is_directory("/dev/shm") && mkdtemp(modele.data()) ? modele + "/" : "";
    }
    ~EtatsChangement() override
    {
        std::error_code ec;
        if (!memoire_.empty()) fs::remove_all(memoire_, ec);
    }
    std::vector<std::string> defauts;

    void Note(const std::string& ou, const std::string& defaut)
    {
        if (!defaut.empty()) defauts.push_back(ou + " : " + defaut);
    }
};

TEST_F(EtatsChangement, ChaqueArretEtChaqueDommageDonnentAvantApresOuUnArretJustifie)
{
    const std::vector<Endommagement> endommagements = Endommagements();
    // A file outside the data folder, that links put in the working folder lead to: never
    // touched.
    const std::string dehors = base.chemin() + "dehors.cla";
    EcritOctets(dehors, "hors du dossier\r\n");
    // QUELMO_ETATS_ECHANTILLON=N in the environment tries one damaged state in N (the slow
    // builds: sanitizers), each stop's undamaged state always.
    const int echantillon = Echantillon();
    int etats = 0, arrets = 0, reprises = 0, candidats = 0;
    // One state started, then started again after a start stopped at each of its steps
    // (`reprises_essayees`): the same outcome, never a stop. The outcome.
    const auto demarre = [&](const std::string& ou, const Arbre& etat, bool arret_justifie, bool reprises_essayees) {
        ++etats;
        Reconstitue(etat, donnees);
        const Constat constat = Demarre(donnees, etat, arret_justifie);
        Note(ou, constat.defaut);
        if (test::LitOctets(dehors) != "hors du dossier\r\n") Note(ou, "fichier hors du dossier modifié");
        if (!constat.defaut.empty()) return constat;
        if (constat.issue == Issue::Arret) ++arrets;
        if (!reprises_essayees || constat.issue == Issue::Arret) return constat;
        Reconstitue(etat, donnees);
        const auto arrets_reprise = EtatsAChaqueAppel([&] { RetablitDossierDonnees(donnees); }, donnees);
        for (size_t rang_reprise = 0; rang_reprise < arrets_reprise.size(); ++rang_reprise) {
            const auto& [appel_reprise, reprise] = arrets_reprise[rang_reprise];
            ++reprises;
            Reconstitue(reprise, donnees);
            const Constat apres_reprise = Demarre(donnees, reprise, FichierSeulementDansLeTravail(reprise));
            const std::string ou_reprise =
                ou + ", démarrage arrêté " + std::to_string(rang_reprise + 1) + " (" + appel_reprise + ")";
            Note(ou_reprise, apres_reprise.defaut);
            if (apres_reprise.defaut.empty() && apres_reprise.issue != constat.issue)
                Note(ou_reprise, "pas ce que le démarrage interrompu faisait");
        }
        return constat;
    };
    // Whether this damaged state is tried; the states already seen (`vus`) are not.
    const auto retenu = [&](std::set<Arbre>& vus, const Arbre& etat) {
        return vus.insert(etat).second && candidats++ % echantillon == 0;
    };
    // Every damage of one stop's state (of the journal's files alone for the former version,
    // whose one empty mark had no copy; of the prepared and former files for this version).
    const auto essaie = [&](const std::string& ou_arret, const Arbre& arret, std::set<Arbre>& vus, bool precedente) {
        vus.insert(arret);
        const Constat sans_dommage = demarre(ou_arret + ", journal intact", arret, FichierSeulementDansLeTravail(arret), false);
        const bool rien_change = Donnees(arret) == Avant;
        // An undo moves nothing before both its marks are written: until then, losing its mark
        // may turn it into a finish.
        const bool retour_engage = arret.count(Etape + "retour") && arret.count(Etape + "retour.copie");
        for (const Endommagement& endommagement : endommagements) {
            if (precedente && (endommagement.dommages.size() > 1 || endommagement.Touche("engage") ||
                               endommagement.Touche("retour")))
                continue;
            Arbre etat = arret;
            for (const auto& [nom, dommage] : endommagement.dommages) Endommage(etat, Etape + nom, dommage);
            if (!retenu(vus, etat)) continue;
            const std::string ou = ou_arret + endommagement.Decrit();
            // The start's steps depend neither on the other files nor on how a file is damaged:
            // its interruptions are tried for one file at most lost or unreadable.
            const bool reprises_essayees =
                endommagement.dommages.empty() ||
                (endommagement.dommages.size() == 1 && (endommagement.dommages[0].second == Dommage::Supprime ||
                                                        endommagement.dommages[0].second == Dommage::OctetChange));
            const Constat constat = demarre(ou, etat, FichierSeulementDansLeTravail(etat), reprises_essayees);
            // Once a file has moved, whatever copy of the journal reads does what the journal
            // would have done.
            const bool marque_perdue = endommagement.Touche("retour") && !retour_engage;
            if (constat.defaut.empty() && constat.issue != Issue::Arret && !rien_change && !marque_perdue &&
                sans_dommage.issue != Issue::Arret && constat.issue != sans_dommage.issue)
                Note(ou, "pas ce que le journal intact aurait fait");
        }
        if (precedente) return;
        // A prepared or former file lost or replaced: the start brings the folder to whichever
        // side the files at hand reach, and stops only where neither is reached.
        for (const std::string& nom : FichiersAEndommager(arret))
            for (const DommageFichier dommage : DommagesFichiers) {
                Arbre etat = arret;
                switch (dommage) {
                case DommageFichier::Perdu: etat.erase(nom); break;
                case DommageFichier::LienDehors: etat[nom] = MarqueLien + dehors; break;
                case DommageFichier::Tube: etat[nom] = MarqueTube; break;
                }
                if (!retenu(vus, etat)) continue;
                const bool justifie = !Atteignable(etat, Avant, "anciens/") && !Atteignable(etat, Apres, "nouveaux/");
                // A file lost or replaced by anything but a regular file leads the start the same
                // way: its interruptions are tried for the loss.
                demarre(ou_arret + ", " + nom + " " + NomsDommagesFichiers[int(dommage)], etat, justifie,
                        dommage == DommageFichier::Perdu);
            }
    };
    for (const Scenario& scenario : Scenarios) {
        Reconstitue(Avant, donnees);
        const auto arrets_scenario = EtatsAChaqueAppel([&] { scenario.execute(donnees); }, donnees);
        FixeRenommeurFichier(nullptr);
        // Run to its end: no working folder, the expected files.
        EXPECT_EQ(LitArbre(donnees), *scenario.issue) << scenario.nom;
        for (size_t rang = 0; rang < arrets_scenario.size(); ++rang) {
            const auto& [appel, arret] = arrets_scenario[rang];
            const std::string ou_arret =
                std::string(scenario.nom) + ", arrêt " + std::to_string(rang + 1) + " (" + appel + ")";
            std::set<Arbre> vus;
            essaie(ou_arret, arret, vus, false);
            const Arbre precedente = EnVersionPrecedente(arret);
            essaie(ou_arret + ", version précédente", precedente, vus, true);
            for (const Arbre& retrait : RetraitsVersionPrecedente(precedente))
                essaie(ou_arret + ", version précédente, dossier de travail en cours de retrait", retrait, vus, true);
        }
    }
    std::ostringstream texte;
    for (size_t i = 0; i < defauts.size() && i < 25; ++i) texte << defauts[i] << '\n';
    // QUELMO_TOUS_LES_DEFAUTS in the environment lists every fault, not the first 25 only.
    if (getenv("QUELMO_TOUS_LES_DEFAUTS"))
        for (size_t i = 25; i < defauts.size(); ++i) texte << defauts[i] << '\n';
    std::cout << etats << " états, " << arrets << " arrêts, " << reprises << " démarrages arrêtés\n";
    EXPECT_TRUE(defauts.empty()) << defauts.size() << " défauts sur " << etats << " états :\n" << texte.str();
    // The table reached states of every kind: some that must stop, many recovered.
    EXPECT_GT(arrets, 0);
    EXPECT_LT(arrets, etats);
    EXPECT_GT(reprises, 0);
}


// ---- The changes of the former version, as it left them

// One step of the former version's change, on the data folder.
struct PasPrecedent {
    std::string nom;
    std::function<void(const std::string&)> fait;
};

// How the former version kept its former files: second names (hard links), or copies where
// the file system refused links.
enum class GardePrecedente { Liens, Copies };

// The former version's change from Avant to Apres as its restore made it: every file of Apres
// prepared (Qlm00005.cla holding its former bytes), Qlm00002.cla deleted, each file replaced
// or deleted kept in anciens/, a journal without prints (`sans_somme`: the format before,
// without its check sum either). `echec`: the third move fails, and the change is undone.
// Then the working folder removed, its former files first, then its prepared ones.
std::vector<PasPrecedent> ChangementPrecedent(bool echec, bool sans_somme, GardePrecedente garde)
{
    // Qlm00005.cla, whose bytes stay, before the last file to move in: that one, lost before it
    // moved, reads the same as moved in only through the way its former file was kept.
    const std::vector<std::string> nouveaux = {"Etab.cfg", "Qlm00001.cla", "Qlm00003.cla", "Qlm00005.cla", "Qlm00004.cla"};
    const std::vector<std::string> anciens = {"Etab.cfg", "Qlm00001.cla", "Qlm00005.cla", "Qlm00004.cla", "Qlm00002.cla"};
    std::vector<std::string> lignes;
    for (const std::string& nom : nouveaux) lignes.push_back("N " + nom);
    lignes.push_back("S Qlm00002.cla");
    for (const std::string& nom : anciens) lignes.push_back("A " + nom);
    const std::string journal = test::JournalVersionPrecedente(lignes, sans_somme);
    const auto etape = [](const std::string& dossier, const std::string& nom) { return dossier + Etape + nom; };
    const auto ecrit = [=](const std::string& nom, const std::string& octets) {
        return PasPrecedent{nom + " écrit", [=](const std::string& d) { EcritOctets(etape(d, nom), octets); }};
    };
    const auto renomme = [](const std::string& quoi, const std::string& de, const std::string& vers) {
        return PasPrecedent{quoi, [=](const std::string& d) {
                                if (rename((d + de).c_str(), (d + vers).c_str()) != 0) throw std::runtime_error(de);
                            }};
    };
    const auto retire = [=](const std::string& nom) {
        return PasPrecedent{nom + " retiré", [=](const std::string& d) { fs::remove(etape(d, nom)); }};
    };
    std::vector<PasPrecedent> pas = {{"dossiers de travail créés", [=](const std::string& d) {
                                          fs::create_directories(etape(d, "nouveaux"));
                                          fs::create_directories(etape(d, "anciens"));
                                      }}};
    for (const std::string& nom : nouveaux) pas.push_back(ecrit("nouveaux/" + nom, Apres.at(nom)));
    for (const std::string& nom : anciens) {
        if (garde == GardePrecedente::Liens) {
            pas.push_back({"anciens/" + nom + " lié", [=](const std::string& d) {
                               if (link((d + nom).c_str(), etape(d, "anciens/" + nom).c_str()) != 0)
                                   throw std::runtime_error(nom);
                           }});
            continue;
        }
        pas.push_back({"ancien.partiel copié de " + nom, [=](const std::string& d) {
                           EcritOctets(etape(d, "ancien.partiel"), test::LitOctets(d + nom));
                       }});
        pas.push_back(renomme("anciens/" + nom + " copié", Etape + "ancien.partiel", Etape + "anciens/" + nom));
    }
    pas.push_back(ecrit("journal.copie", journal));
    pas.push_back(ecrit("journal.provisoire", journal));
    pas.push_back(renomme("journal nommé", Etape + "journal.provisoire", Etape + "journal"));
    pas.push_back(ecrit("engage", ""));
    const size_t installes = echec ? 2 : nouveaux.size();
    for (size_t i = 0; i < installes; ++i)
        pas.push_back(renomme(nouveaux[i] + " installé", Etape + "nouveaux/" + nouveaux[i], nouveaux[i]));
    std::vector<std::string> restes;  // what the end removes
    if (!echec) {
        pas.push_back({"Qlm00002.cla supprimé", [](const std::string& d) { fs::remove(d + "Qlm00002.cla"); }});
        for (const std::string& nom : anciens) restes.push_back("anciens/" + nom);
    } else {
        pas.push_back(ecrit("retour", journal));
        pas.push_back(ecrit("retour.copie", journal));
        // Moved back; with links, a file never replaced is the same file under both names,
        // which a rename leaves as it is.
        for (const std::string& nom : anciens) {
            pas.push_back(renomme(nom + " remis", Etape + "anciens/" + nom, nom));
            if (garde == GardePrecedente::Liens &&
                std::find(nouveaux.begin(), nouveaux.begin() + installes, nom) == nouveaux.begin() + installes)
                restes.push_back("anciens/" + nom);
        }
        pas.push_back({"Qlm00003.cla supprimé", [](const std::string& d) { fs::remove(d + "Qlm00003.cla"); }});
        for (size_t i = installes; i < nouveaux.size(); ++i) restes.push_back("nouveaux/" + nouveaux[i]);
    }
    for (const char* nom : {"journal.copie", "journal", "engage"}) restes.push_back(nom);
    if (echec) restes.insert(restes.end(), {"retour", "retour.copie"});
    for (const std::string& nom : restes) pas.push_back(retire(nom));
    return pas;
}

// Where the former version itself ended what it left after `faits` steps: after once its
// journal had its name, before once an undo was marked, or when nothing had moved.
Issue IssuePrecedente(const std::vector<PasPrecedent>& pas, size_t faits)
{
    Issue issue = Issue::Avant;
    for (size_t i = 0; i < faits; ++i) {
        if (pas[i].nom == "journal nommé") issue = Issue::Apres;
        if (pas[i].nom == "retour écrit") issue = Issue::Avant;
    }
    return issue;
}

// A state told apart from another by its bytes and by which of its paths are one file (the
// former version's hard links).
Arbre AvecLiensDurs(const std::string& racine, Arbre arbre)
{
    std::map<std::pair<dev_t, ino_t>, std::string> premiers;
    for (const auto& [nom, octets] : Arbre(arbre)) {
        struct stat etat {};
        if (octets == test::MarqueDossier || lstat((racine + nom).c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) continue;
        const auto [premier, nouveau] = premiers.emplace(std::pair{etat.st_dev, etat.st_ino}, nom);
        if (!nouveau) arbre["<lien dur> " + nom] = premier->second;
    }
    return arbre;
}

// The losses tried on a state: each file of the change lost alone (prepared, former, or, once
// the journal has its name, the folder's own), each name lost from both nouveaux/ and
// anciens/, and, with `paires`, each pair of files lost.
std::vector<std::vector<std::string>> Pertes(const Arbre& etat, bool paires = true)
{
    const bool engage = etat.count(Etape + "journal") != 0;
    std::set<std::string> noms;
    for (const auto* cote : {&Avant, &Apres})
        for (const auto& entree : *cote) noms.insert(entree.first);
    std::vector<std::string> fichiers;
    std::vector<std::vector<std::string>> pertes;
    for (const std::string& nom : noms) {
        const std::string prepare = Etape + "nouveaux/" + nom, ancien = Etape + "anciens/" + nom;
        for (const std::string& fichier : {prepare, ancien, nom})
            if (etat.count(fichier) && (engage || fichier != nom)) fichiers.push_back(fichier);
        if (etat.count(prepare) && etat.count(ancien)) pertes.push_back({prepare, ancien});
    }
    for (size_t i = 0; i < fichiers.size(); ++i) {
        pertes.push_back({fichiers[i]});
        for (size_t j = i + 1; paires && j < fichiers.size(); ++j) pertes.push_back({fichiers[i], fichiers[j]});
    }
    return pertes;
}

// The folder copied whole, its hard links kept (the former version's states hold some).
void CopieAvecLiens(const std::string& source, const std::string& cible)
{
    fs::remove_all(cible);
    fs::create_directories(cible);
    std::map<std::pair<dev_t, ino_t>, fs::path> copies;
    for (const auto& entree : fs::recursive_directory_iterator(source)) {
        const fs::path vers = fs::path(cible) / entree.path().lexically_relative(source);
        struct stat etat {};
        if (lstat(entree.path().c_str(), &etat) != 0) throw std::runtime_error(entree.path().string());
        if (S_ISDIR(etat.st_mode)) fs::create_directories(vers);
        else if (S_ISLNK(etat.st_mode)) fs::copy_symlink(entree.path(), vers);
        else if (const auto [premiere, nouvelle] = copies.emplace(std::pair{etat.st_dev, etat.st_ino}, vers); nouvelle)
            fs::copy_file(entree.path(), vers);
        else fs::create_hard_link(premiere->second, vers);
    }
}

// What a journal without prints cannot tell: a former file lost from anciens/ while the former
// version was undoing its change, its new file in the folder, reads as moved back; the undo
// ends with each such file as after the change, every other as before.
bool PerteIndiscernable(const Arbre& etat, const std::vector<std::string>& perdus, const Arbre& resultat)
{
    const std::string anciens = Etape + "anciens/";
    if (!etat.count(Etape + "retour")) return false;
    std::map<std::string, std::string> attendu = Avant;
    for (const std::string& perdu : perdus) {
        if (perdu.rfind(anciens, 0) != 0) continue;
        const std::string nom = perdu.substr(anciens.size());
        if (etat.count(nom) && Apres.count(nom) && etat.at(nom) == Apres.at(nom)) attendu[nom] = Apres.at(nom);
    }
    return attendu != Avant && Donnees(resultat) == attendu;
}

// The former version's change, its former files kept as links or as copies, ended or undone
// after a failed move: four tables, each of its two journal formats.
class EtatsVersionPrecedente : public EtatsChangement,
                               public testing::WithParamInterface<std::tuple<GardePrecedente, bool>> {};

TEST_P(EtatsVersionPrecedente, ChangementsRepris)
{
    const auto [garde, echec] = GetParam();
    int etats = 0, arrets = 0, reprises = 0, indiscernables = 0, autrement = 0, pertes_apres_reprise = 0;
    std::map<Issue, int> issues;
    // A start's interrupted state, kept while its losses are tried.
    const std::string instantane = (fs::path(donnees).parent_path().parent_path() / "Instantane").string();
    // Each state the former version leaves is tried; its interruptions and its losses, one
    // state in QUELMO_ETATS_ECHANTILLON.
    const int echantillon = Echantillon();
    int candidats = 0, pertes_simples = 0;
    for (const bool sans_somme : {false, true}) {
        const std::vector<PasPrecedent> pas = ChangementPrecedent(echec, sans_somme, garde);
        const bool liens = garde == GardePrecedente::Liens;
        const std::string scenario = std::string(echec ? "défait après un échec" : "réussi") +
                                     (sans_somme ? ", journal sans somme" : ", journal sans empreintes") +
                                     (liens ? "" : ", anciens copiés");
        // A file system without hard links: this version's starts are refused them too.
        if (liens) FixeLieurFichier(nullptr);
        else
            FixeLieurFichier([](const std::string&, const std::string&, const Liaison&) {
                return std::make_error_code(std::errc::operation_not_permitted);
            });
        // The folder as the former version left it after `faits` steps, files of its
        // working folder or of the folder lost.
        const auto etat = [&](size_t faits, const std::vector<std::string>& perdus) {
            Reconstitue(Avant, donnees);
            for (size_t i = 0; i < faits; ++i) pas[i].fait(donnees);
            for (const std::string& perdu : perdus) fs::remove(donnees + perdu);
            return LitArbre(donnees);
        };
        std::set<Arbre> vus, pertes_vues, reprises_vues;
        // A start of this version on the state after `faits` steps, `perdus` lost, stopped at
        // each of its steps, then started again: as the start that was not stopped (`constat`),
        // in what it does and, unless the stopped one had left nothing to tell, in what it says.
        // With `suites`, each stopped start's state once the way is written down is also tried
        // with that way alone, and with each file lost.
        const auto reprises_arretees = [&](size_t faits, const std::vector<std::string>& perdus, const std::string& ou,
                                           const Constat& constat, bool suites) {
            for (int rang = 1;; ++rang) {
                etat(faits, perdus);
                const auto appel = ArreteAuRang([&] { RetablitDossierDonnees(donnees); }, rang);
                if (!appel) break;
                ++reprises;
                const Arbre reprise = LitArbre(donnees);
                const bool voie_ecrite = reprise.count(Etape + "reprise") != 0;
                if (voie_ecrite) CopieAvecLiens(donnees, instantane);
                const std::string ou_reprise =
                    ou + ", démarrage arrêté " + std::to_string(rang) + " (" + *appel + ")";
                const Constat apres = Demarre(donnees, reprise, false);
                Note(ou_reprise, apres.defaut);
                if (apres.defaut.empty() && (apres.issue != constat.issue ||
                                             (apres.annonce != BilanRetablissement::Issue::Aucune &&
                                              apres.annonce != constat.annonce)))
                    Note(ou_reprise, "pas ce que le démarrage interrompu faisait");
                // The journal's format changes nothing of what a start does after it read
                // it: the rest, for one format.
                if (!voie_ecrite || sans_somme || !suites) continue;
                // The way alone, as the version just before wrote it in place: all before,
                // all after, or a stop that touches nothing.
                CopieAvecLiens(instantane, donnees);
                fs::remove(donnees + Etape + "reprise.provisoire");
                const std::string voie = test::LitOctets(donnees + Etape + "reprise");
                EcritOctets(donnees + Etape + "reprise", voie.substr(0, voie.find('\n') + 1));
                Note(ou_reprise + ", la voie seule", Demarre(donnees, LitArbre(donnees), false).defaut);
                // The way written down, then a file lost: a prepared or kept file, the
                // folder's own, or a name from both nouveaux/ and anciens/. All before, all
                // after, or a stop that touches nothing.
                for (const std::vector<std::string>& perdus_ensuite : Pertes(reprise, false)) {
                    CopieAvecLiens(instantane, donnees);
                    for (const std::string& perdu : perdus_ensuite) fs::remove(donnees + perdu);
                    const Arbre perte = LitArbre(donnees);
                    if (!reprises_vues.insert(AvecLiensDurs(donnees, perte)).second) continue;
                    ++pertes_apres_reprise;
                    std::string ou_perte = ou_reprise;
                    for (const std::string& perdu : perdus_ensuite) ou_perte += ", " + perdu + " perdu";
                    Note(ou_perte, Demarre(donnees, perte, true).defaut);
                }
            }
        };
        for (size_t faits = 1; faits < pas.size(); ++faits) {
            const std::string ou = scenario + ", arrêt après " + pas[faits - 1].nom;
            const Issue attendue = IssuePrecedente(pas, faits);
            const Arbre arret = etat(faits, {});
            if (!vus.insert(AvecLiensDurs(donnees, arret)).second) continue;
            ++etats;
            const Constat constat = Demarre(donnees, arret, false);
            Note(ou, constat.defaut);
            // With links, as the former version ended it; with copies, a way that is
            // sound whichever new file the bytes hide.
            if (constat.defaut.empty() && liens && constat.issue != attendue)
                Note(ou, "pas ce que la version précédente faisait");
            if (constat.defaut.empty() && constat.issue != attendue) ++autrement;
            if (constat.defaut.empty()) ++issues[constat.issue];
            if (candidats++ % echantillon != 0) continue;
            reprises_arretees(faits, {}, ou, constat, true);
            // Its losses: all before, all after, or a stop that touches nothing, never a
            // mix, and a message that says what was done.
            for (const std::vector<std::string>& perdus : Pertes(arret)) {
                const Arbre perte = etat(faits, perdus);
                const Arbre cle = AvecLiensDurs(donnees, perte);
                if (vus.count(cle) || !pertes_vues.insert(cle).second) continue;
                ++etats;
                const Constat apres_perte = Demarre(donnees, perte, true);
                std::string ou_perte = ou;
                for (const std::string& perdu : perdus) ou_perte += ", " + perdu + " perdu";
                if (!apres_perte.defaut.empty() && PerteIndiscernable(perte, perdus, LitArbre(donnees)))
                    ++indiscernables;
                else Note(ou_perte, apres_perte.defaut);
                if (apres_perte.defaut.empty()) ++issues[apres_perte.issue];
                if (apres_perte.defaut.empty() && apres_perte.issue == Issue::Arret) ++arrets;
                // A way taken on a folder that lost one file is followed the same after a stop:
                // tried on one such folder in six (each costs a child per step).
                if (apres_perte.defaut.empty() && apres_perte.issue != Issue::Arret && perdus.size() == 1 &&
                    pertes_simples++ % 6 == 0)
                    reprises_arretees(faits, perdus, ou_perte, apres_perte, false);
            }
        }
    }
    FixeLieurFichier(nullptr);
    std::ostringstream texte;
    for (size_t i = 0; i < defauts.size() && i < 25; ++i) texte << defauts[i] << '\n';
    if (getenv("QUELMO_TOUS_LES_DEFAUTS"))
        for (size_t i = 25; i < defauts.size(); ++i) texte << defauts[i] << '\n';
    std::cout << etats << " états de la version précédente (" << issues[Issue::Avant] << " avant, "
              << issues[Issue::Apres] << " après, " << arrets << " arrêts), " << reprises << " démarrages arrêtés, "
              << pertes_apres_reprise << " pertes après un démarrage arrêté, "
              << indiscernables << " pertes indiscernables d'un fichier remis, " << autrement
              << " états sans dommage finis autrement que par la version précédente (anciens copiés)\n";
    EXPECT_TRUE(defauts.empty()) << defauts.size() << " défauts sur " << etats << " états :\n" << texte.str();
    EXPECT_GT(reprises, 0);
    EXPECT_GT(pertes_apres_reprise, 0);
}

INSTANTIATE_TEST_SUITE_P(, EtatsVersionPrecedente,
                         testing::Combine(testing::Values(GardePrecedente::Liens, GardePrecedente::Copies),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<EtatsVersionPrecedente::ParamType>& info) {
                             return std::string(std::get<0>(info.param) == GardePrecedente::Liens ? "Liens" : "Copies") +
                                    (std::get<1>(info.param) ? "DefaitApresUnEchec" : "Reussi");
                         });

} // namespace
} // namespace qlm
