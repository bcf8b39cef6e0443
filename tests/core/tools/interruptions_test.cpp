// Each command that changes several files of a folder, killed on entry to its first, second,
// ... file-system call, then the program started again: the folder holds all the files as
// before the command or all as after it, byte for byte (the journal aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/base/ressources.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "generateur/exports.h"
#include "generateur/generateur.h"
#include "imports/champs_gep.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using Contenu = std::map<std::string, std::string>;

// The folders every case starts from, made once: a generated school, the same without its
// meeting, the same after an import, their exports, a pupil list and two backups.
struct Modele {
    test::DossierTemporaire dossier;
    std::string racine = dossier.chemin();
    std::string classe;  // a class of the school, for the pupil list
};

Modele* LeModele = nullptr;

test::ResultatQlmBatch Lance(const std::string& base, const std::string& commande)
{
    return test::LanceQlmBatch(base, commande, LeModele->racine);
}

void FaitModele()
{
    LeModele = new Modele;
    const std::string& m = LeModele->racine;
    gen::GenereInstance(11, *gen::TailleParNom("S"));
    LeModele->classe = G.Structure.ClassesEtab.at(1).nom;
    ASSERT_TRUE(gen::EcritDossierDonnees(m + "ecole/Data"));
    gen::EcritExportGEP(m + "exports/gep", ChargeChampsGEP(DossierRessources(), ""));
    gen::EcritExportSconet(m + "exports/sconet");
    gen::EcritListeEleves(m + "eleves.txt", 40);
    // What a start writes back is written once here, so that every copy starts the same.
    ASSERT_EQ(Lance(m + "ecole/", "config").code, 0);
    fs::copy(m + "ecole", m + "sans_reunion", fs::copy_options::recursive);
    for (const auto& entree : fs::directory_iterator(m + "sans_reunion/Data"))
        if (entree.path().extension() == ".reu") fs::remove(entree.path());
    ASSERT_EQ(Lance(m + "sans_reunion/", "config").code, 0);
    fs::copy(m + "sans_reunion", m + "importee", fs::copy_options::recursive);
    ASSERT_EQ(Lance(m + "importee/", "import-gep " + m + "exports/gep").code, 0);
    ASSERT_EQ(Lance(m + "ecole/", "sauvegarde " + m + "sauvegarde_ecole").code, 0);
    ASSERT_EQ(Lance(m + "importee/", "sauvegarde " + m + "sauvegarde_importee").code, 0);
}

// The files that differ between two states, for the failure messages.
std::string Ecarts(const Contenu& a, const Contenu& b)
{
    std::string noms;
    for (const auto& [nom, octets] : a)
        if (!b.count(nom) || b.at(nom) != octets) noms += " " + nom;
    for (const auto& [nom, octets] : b)
        if (!a.count(nom)) noms += " " + nom + " (absent)";
    return noms;
}

// The exit code of a run killed by SIGKILL, as the shell that started it reports it.
constexpr int CodeTue = 128 + 9;

struct Cas {
    const char* nom;
    const char* base;  // the folder of the model copied as the base folder
    std::function<std::string(const std::string& essai)> commande;
    const char* verifie;  // the folder compared, in the copy
};

class Interruptions : public testing::TestWithParam<Cas> {
protected:
    static void SetUpTestSuite()
    {
        if (!LeModele) FaitModele();
    }
    static void TearDownTestSuite()
    {
        delete LeModele;
        LeModele = nullptr;
    }

    test::DossierTemporaire essais;
    int numero_ = 0;

    // A fresh copy of the model's base folder (and of the earlier backup), with its path.
    std::string Copie()
    {
        const std::string essai = essais.chemin() + std::to_string(++numero_) + "/";
        fs::create_directories(essai);
        fs::copy(LeModele->racine + GetParam().base, essai + "base", fs::copy_options::recursive);
        fs::copy(LeModele->racine + "sauvegarde_importee", essai + "cible");
        return essai;
    }
    // The folder's files, its journal aside, and its lock with what taking it leaves beside
    // it: a backup killed leaves them in the target, for the next program that uses it.
    Contenu Etat(const std::string& essai) const
    {
        Contenu contenu = test::ContenuDossier(essai + GetParam().verifie, "Journal.log");
        std::erase_if(contenu, [](const auto& fichier) { return fichier.first.rfind(NomFichierVerrou, 0) == 0; });
        return contenu;
    }
};

TEST_P(Interruptions, ToutAvantOuToutApres)
{
    ASSERT_FALSE(HasFatalFailure());
    const Cas& cas = GetParam();
    const std::string premier = Copie();
    const Contenu avant = Etat(premier);
    const test::ResultatQlmBatch entier = Lance(premier + "base/", cas.commande(premier));
    ASSERT_EQ(entier.code, 0) << entier.erreurs;
    ASSERT_EQ(Lance(premier + "base/", "config").code, 0);
    const Contenu apres = Etat(premier);
    ASSERT_FALSE(avant == apres);

    // The folder after each stop and the start that followed; the folders found when a
    // stop came just before a write began (a command of several steps, each one change or
    // one file).
    std::vector<Contenu> etats;
    std::vector<Contenu> entre_etapes;
    for (int rang = 1; rang < 2000; ++rang) {
        SCOPED_TRACE("arrêt à l'appel " + std::to_string(rang));
        const std::string essai = Copie();
        setenv("QUELMO_ARRET_OPERATION", std::to_string(rang).c_str(), 1);
        const test::ResultatQlmBatch resultat = Lance(essai + "base/", cas.commande(essai));
        unsetenv("QUELMO_ARRET_OPERATION");
        if (resultat.code != CodeTue) {  // the command ended before that call
            EXPECT_EQ(resultat.code, 0) << resultat.erreurs;
            EXPECT_TRUE(Etat(essai) == apres) << Ecarts(Etat(essai), apres);
            break;
        }
        const test::ResultatQlmBatch demarrage = Lance(essai + "base/", "config");
        ASSERT_EQ(demarrage.code, 0) << demarrage.erreurs;
        if (std::string(cas.verifie) == "cible/") {
            // No start puts a backup right: a restore refuses it, the next backup finishes it.
            const std::string cible = essai + "cible";
            Contenu fichiers = Etat(essai);
            fichiers.erase(NomDossierChangement);  // a copy prepared inside, not yet in place
            if (fichiers != avant && fichiers != apres) {
                EXPECT_TRUE(ChangementInacheve(cible));
                const test::ResultatQlmBatch restaure = Lance(essai + "base/", "restaure " + cible);
                EXPECT_EQ(restaure.code, 1);
                EXPECT_NE(restaure.erreurs.find("est incomplète"), std::string::npos) << restaure.erreurs;
                EXPECT_EQ(restaure.erreurs.find("restaurée"), std::string::npos) << restaure.erreurs;
            }
            RetablitDossier(cible);
        }
        etats.push_back(Etat(essai));
        const bool debut_changement = resultat.erreurs.find("Arrêt : mkstemp ") != std::string::npos ||
                                      (resultat.erreurs.find("Arrêt : mkdir ") != std::string::npos &&
                                       resultat.erreurs.find(NomDossierChangement) != std::string::npos);
        if (debut_changement) entre_etapes.push_back(etats.back());
    }
    int restes_avant = 0, passes_apres = 0;
    for (size_t i = 0; i < etats.size(); ++i) {
        if (etats[i] == avant) ++restes_avant;
        else if (etats[i] == apres) ++passes_apres;
        else if (std::find(entre_etapes.begin(), entre_etapes.end(), etats[i]) == entre_etapes.end())
            ADD_FAILURE() << "arrêt à l'appel " << i + 1 << " : ni avant ni après ; écarts avec avant :"
                          << Ecarts(etats[i], avant) << " ; avec après :" << Ecarts(etats[i], apres);
    }
    EXPECT_GT(restes_avant, 0);
    EXPECT_GT(passes_apres, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, Interruptions,
    testing::Values(
        Cas{"restaure", "importee",
            [](const std::string&) { return "restaure " + LeModele->racine + "sauvegarde_ecole"; }, "base/Data/"},
        Cas{"sauvegarde", "ecole", [](const std::string& essai) { return "sauvegarde " + essai + "cible"; }, "cible/"},
        Cas{"import_gep", "sans_reunion",
            [](const std::string&) { return "import-gep " + LeModele->racine + "exports/gep divisions"; },
            "base/Data/"},
        Cas{"import_sconet", "sans_reunion",
            [](const std::string&) { return "import-sconet " + LeModele->racine + "exports/sconet divisions"; },
            "base/Data/"},
        Cas{"import_eleves", "ecole",
            [](const std::string&) {
                return "import-eleves '" + LeModele->classe + "' " + LeModele->racine + "eleves.txt";
            },
            "base/Data/"}),
    [](const testing::TestParamInfo<Cas>& info) { return std::string(info.param.nom); });

} // namespace
} // namespace qlm
