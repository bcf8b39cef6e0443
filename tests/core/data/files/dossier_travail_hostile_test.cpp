// A working folder of a change written by someone else: names that lead out of the data
// folder, pipes, devices, links and folders under the names of its files, links under the
// names of its folders. The start ends (no wait on a pipe, no endless read), touches no file
// outside the data folder, and leaves it all as before, all as after, or stops naming the
// odd entry.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/base/erreurs.h"
#include "data/files/changement_dossier.h"
#include "support/dossier_temporaire.h"
#include "support/execution_surveillee.h"
#include "support/interface_scriptee.h"
#include "support/journal_precedent.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::EcritOctets;

const std::map<std::string, std::string> Avant = {{"Etab.cfg", "ancienne structure\r\n"},
                                                  {"Qlm00001.cla", "classe 1\r\n"}};
const std::map<std::string, std::string> Apres = {{"Etab.cfg", "nouvelle structure\r\n"},
                                                  {"Qlm00001.cla", "classe 1\r\n"},
                                                  {"Qlm00003.cla", "nouvelle 3\r\n"}};

// A journal as the former version wrote it, or in the format before it.
std::string Journal(const std::vector<std::string>& lignes, bool format_precedent = false)
{
    return test::JournalVersionPrecedente(lignes, format_precedent);
}

const std::vector<std::string> LignesChangement = {"N Qlm00003.cla", "N Etab.cfg", "A Etab.cfg"};

struct Resultat {
    bool fini = false;  // before the hang guard
    bool arret = false;
    std::string texte;  // the message of a stop, or what was done
};

// The start in a child, stopped should it hang.
Resultat Demarre(const std::string& donnees)
{
    const test::FinSurveillee fin = test::ExecuteSousGarde([&] {
        try {
            const BilanRetablissement bilan = RetablitDossierDonnees(donnees);
            return "bilan " + std::to_string(int(bilan.changement));
        } catch (const ErreurQuelmo& erreur) {
            return std::string("arrêt ") + erreur.what();
        }
    });
    return {fin.finie, fin.texte.rfind("arrêt ", 0) == 0, fin.texte};
}

class DossierTravailHostile : public testing::Test {
protected:
    test::DossierTemporaire base;
    test::InterfaceScripteeInstallee ui;
    std::string donnees = base.chemin() + "Data/";
    std::string etape = donnees + NomDossierChangement + "/";
    // Outside the data folder: what no start may touch.
    std::string dehors = base.chemin() + "dehors/";

    void SetUp() override
    {
        fs::create_directories(dehors);
        EcritOctets(dehors + "x", "hors du dossier\n");
        EcritOctets(dehors + "Etab.cfg", "structure d'ailleurs\r\n");
        EcritOctets(base.chemin() + "x", "à côté du dossier\n");
    }

    // A change of Etab.cfg and an added class, its journal in place, nothing moved yet.
    void ChangementEngage()
    {
        fs::create_directories(etape + "nouveaux");
        fs::create_directories(etape + "anciens");
        for (const auto& [nom, octets] : Avant) EcritOctets(donnees + nom, octets);
        EcritOctets(etape + "nouveaux/Etab.cfg", Apres.at("Etab.cfg"));
        EcritOctets(etape + "nouveaux/Qlm00003.cla", Apres.at("Qlm00003.cla"));
        fs::create_hard_link(donnees + "Etab.cfg", etape + "anciens/Etab.cfg");
        for (const char* nom : {"journal.copie", "journal"}) EcritOctets(etape + nom, Journal(LignesChangement));
        EcritOctets(etape + "engage", "");
    }

    // The start ended, left the outside alone, and the data folder all before, all
    // after, or stopped naming `nom_attendu` with the tree unchanged.
    void Verifie(const std::string& cas, const std::string& nom_attendu = "")
    {
        SCOPED_TRACE(cas);
        const auto dehors_avant = test::Arborescence(base.chemin() + "dehors");
        const auto arbre_avant = test::Arborescence(donnees);
        const Resultat resultat = Demarre(donnees);
        EXPECT_TRUE(resultat.fini) << "pas fini : " << resultat.texte;
        EXPECT_EQ(test::Arborescence(base.chemin() + "dehors"), dehors_avant);
        EXPECT_EQ(test::LitOctets(base.chemin() + "x"), "à côté du dossier\n");
        if (resultat.arret) {
            EXPECT_EQ(test::Arborescence(donnees), arbre_avant) << resultat.texte;
            if (!nom_attendu.empty()) {
                EXPECT_NE(resultat.texte.find(nom_attendu), std::string::npos) << resultat.texte;
            }
            return;
        }
        EXPECT_TRUE(nom_attendu.empty()) << "aurait dû s'arrêter : " << resultat.texte;
        const auto arbre = test::Arborescence(donnees);
        EXPECT_FALSE(arbre.count(NomDossierChangement)) << resultat.texte;
        std::map<std::string, std::string> fichiers(arbre.begin(), arbre.end());
        fichiers.erase(NomFichierVerrou);  // not the folder's data
        EXPECT_TRUE(fichiers == Avant || fichiers == Apres) << resultat.texte;
    }
};

TEST_F(DossierTravailHostile, UnNomQuiSortDuDossierRendLeJournalIllisible)
{
    const std::string absolu = dehors + "x";
    const struct {
        const char* nom;
        std::vector<std::string> lignes;
    } noms[] = {
        {"../", {"S ../x"}},
        {"../ dans un sous-dossier", {"S ../dehors/x"}},
        {"chemin absolu", {"S " + absolu}},
        {"nom vide", {"S "}},
        {"remplacement vers l'extérieur", {"N ../dehors/Etab.cfg", "A ../dehors/Etab.cfg"}},
        {"le verrou", {"S Quelmo.verrou"}},
    };
    for (const auto& cas : noms)
        for (const char* fichier : {"journal", "retour"})
            for (const bool precedent : {false, true}) {
                fs::remove_all(donnees);
                fs::create_directories(etape + "nouveaux");
                fs::create_directories(etape + "anciens");
                for (const auto& [nom, octets] : Avant) EcritOctets(donnees + nom, octets);
                EcritOctets(donnees + "Quelmo.verrou", "verrou\n");
                const std::string texte = Journal(cas.lignes, precedent);
                EcritOctets(etape + fichier, texte);
                if (std::string(fichier) == "journal") EcritOctets(etape + "journal.copie", texte);
                else EcritOctets(etape + "retour.copie", texte);
                Verifie(std::string(cas.nom) + " dans " + fichier + (precedent ? ", format précédent" : ""));
                EXPECT_EQ(test::LitOctets(donnees + "Quelmo.verrou"), "verrou\n");
                EXPECT_EQ(test::LitOctets(dehors + "Etab.cfg"), "structure d'ailleurs\r\n");
            }
}

TEST_F(DossierTravailHostile, UnFichierSpecialSousLeNomDUnFichierDuTravailNeBloqueRien)
{
    const std::map<std::string, std::function<void(const std::string&)>> sortes = {
        {"tube nommé", [](const std::string& chemin) { ASSERT_EQ(mkfifo(chemin.c_str(), 0644), 0); }},
        {"lien vers /dev/zero", [](const std::string& chemin) { fs::create_symlink("/dev/zero", chemin); }},
        {"dossier", [](const std::string& chemin) { fs::create_directory(chemin); }},
        {"lien mort", [](const std::string& chemin) { fs::create_symlink("/nulle/part", chemin); }},
    };
    for (const char* fichier : {"journal", "journal.copie", "journal.provisoire", "retour", "engage"})
        for (const auto& [sorte, cree] : sortes) {
            fs::remove_all(donnees);
            ChangementEngage();
            fs::remove(etape + fichier);
            cree(etape + fichier);
            Verifie(std::string(fichier) + " : " + sorte);
        }
}

TEST_F(DossierTravailHostile, UnLienALaPlaceDUnDossierDuTravailArreteSansRienToucher)
{
    for (const char* dossier : {"anciens", "nouveaux", ""}) {
        fs::remove_all(donnees);
        ChangementEngage();
        // What the link leads to looks like the folder it replaces.
        fs::remove_all(dehors + "cible");
        fs::create_directories(dehors + "cible");
        EcritOctets(dehors + "cible/Etab.cfg", "à ne pas perdre\r\n");
        EcritOctets(dehors + "cible/journal", Journal(LignesChangement));
        const std::string chemin = etape + dossier;
        const std::string nom = fs::path(chemin).lexically_normal().parent_path().string();
        fs::remove_all(std::string(dossier).empty() ? etape : chemin);
        fs::create_directory_symlink(dehors + "cible", std::string(dossier).empty() ? nom : chemin);
        Verifie(std::string("lien à la place de ") + (*dossier ? dossier : "dossier de travail"),
                std::string(dossier).empty() ? nom : chemin);
    }
}

} // namespace
} // namespace qlm
