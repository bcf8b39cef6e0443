// Every import and every load of qlm-batch, on the generated schools S and M and on the
// small hand-made fixtures, writes the very files it wrote when the fingerprints were
// recorded: the fixture holds, per case, the SHA-256 of each file of the data folder after
// the run (the journal aside). A faster import or check must leave them byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "data/base/aleatoire.h"
#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/files/fichier_structure.h"
#include "data/meeting/chargement_reunion.h"
#include "generateur/exports.h"
#include "generateur/generateur.h"
#include "imports/champs_gep.h"
#include "placement/moteur_placement.h"
#include "support/empreinte_sha256.h"
#include "support/exports_sconet.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"
#include "support/reunion_placement.h"
#include "support/tables_dbf.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

const std::string Source = QUELMO_SOURCE_DIR;
const std::string FichierEmpreintes = Source + "/tests/fixtures/imports/empreintes.txt";
constexpr uint32_t Graine = 1;

// "case file" -> SHA-256, as recorded.
std::map<std::string, std::string> EmpreintesEnregistrees()
{
    std::ifstream fichier(FichierEmpreintes);
    std::map<std::string, std::string> empreintes;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        std::istringstream champs(ligne);
        std::string cas, nom, sha;
        if (ligne.rfind('#', 0) == 0 || !(champs >> cas >> nom >> sha)) continue;
        empreintes[cas + " " + nom] = sha;
    }
    return empreintes;
}

class IdentiteImports : public test::EssaiQlmBatch {
protected:
    const std::string exports = dossier.chemin() + "exports/";

    // The school of that size in the global containers, written as `donnees` when asked.
    void GenereEcole(const char* taille, bool dossier_donnees)
    {
        const auto dimensions = gen::TailleParNom(taille);
        ASSERT_TRUE(dimensions.has_value());
        gen::GenereInstance(Graine, *dimensions);
        if (dossier_donnees) { ASSERT_TRUE(gen::EcritDossierDonnees(donnees)); }
    }
    std::vector<champGEP> ChampsEnVigueur() const { return ChargeChampsGEP(Source + "/resources", ""); }

    // qlm-batch run on the base folder; then every file of the data folder but the journal
    // compared with the fingerprints of the case.
    void LanceEtCompare(const std::string& cas, const std::string& commande)
    {
        fs::create_directories(donnees);
        const Resultat resultat = Lance(commande);
        ASSERT_EQ(resultat.code, 0) << cas << '\n' << resultat.sortie << resultat.erreurs;
        std::map<std::string, std::string> obtenues;
        for (const auto& entree : fs::directory_iterator(donnees))
            if (entree.path().filename() != NomFichierJournal)
                obtenues[cas + " " + entree.path().filename().string()] =
                    test::Sha256Hexa(test::LitOctets(entree.path().string()));
        std::map<std::string, std::string> attendues;
        for (const auto& [cle, sha] : EmpreintesEnregistrees())
            if (cle.rfind(cas + " ", 0) == 0) attendues[cle] = sha;
        std::string lignes;
        for (const auto& [cle, sha] : obtenues) lignes += cle + " " + sha + "\n";
        if (attendues.empty()) ADD_FAILURE() << "empreintes absentes, obtenues :\n" << lignes;
        else EXPECT_EQ(obtenues, attendues) << "obtenues :\n" << lignes;
    }

    // The generated meeting placed in full (seed fixed, placement date zero) and saved.
    void PlaceReunion()
    {
        ReinitialiseDonneesGlobales();
        InitialiseDonneesGlobales(base);
        ASSERT_EQ(G.Reunions.size(), 1u);
        RReunion reunion = G.Reunions.front();
        test::InterfaceScripteeInstallee iu;
        ASSERT_TRUE(OuvreEtChargeReunion(reunion, false));
        SuiviPlacementMuet suivi;
        MoteurPlacement moteur(reunion, suivi);
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        FixeGraineAleatoire(Graine);
        moteur.PlacementComplet();
        OublieGraineFixe();
        reunion.date_placement_complet = 0;
        ASSERT_TRUE(SauvegardeReunion(reunion, false));
    }
};

class IdentiteImportsTaille : public IdentiteImports, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdentiteImportsTaille, ImportGEP)
{
    GenereEcole(GetParam(), false);
    gen::EcritExportGEP(exports + "gep", ChampsEnVigueur());
    fs::copy_file(Source + "/resources/QlmGep.chp", base + "QlmGep.chp");
    LanceEtCompare(std::string("gep-") + GetParam(), "import-gep " + exports + "gep");
}

TEST_P(IdentiteImportsTaille, ImportSconet)
{
    GenereEcole(GetParam(), false);
    const gen::FichiersSconet fichiers = gen::EcritExportSconet(exports + "sconet");
    LanceEtCompare(std::string("sconet-") + GetParam(),
                   "import-sconet " + fichiers.nomenclatures + " " + fichiers.eleves + " " + fichiers.sts);
}

// A long list into a class that had pupils: a few names are theirs in small letters.
TEST_P(IdentiteImportsTaille, ImportEleves)
{
    GenereEcole(GetParam(), true);
    const RClasse& premiere = G.Structure.ClassesEtab.front();
    const std::string classe = premiere.nom;
    fs::create_directories(exports);
    gen::EcritListeEleves(exports + "eleves.txt", std::string(GetParam()) == "S" ? 1500 : 4000);
    std::ofstream liste(exports + "eleves.txt", std::ios::binary | std::ios::app);
    for (size_t e = 0; e < premiere.eleves.size(); e += 4) liste << Utf8VersCp1252(Minuscules(premiere.eleves[e].nom)) << "\r\n";
    liste.close();
    LanceEtCompare(std::string("eleves-") + GetParam(), "import-eleves '" + classe + "' " + exports + "eleves.txt");
}

TEST_P(IdentiteImportsTaille, ResauveReunionPlacee)
{
    GenereEcole(GetParam(), true);
    PlaceReunion();
    LanceEtCompare(std::string("resauve-") + GetParam(), "resauve 1");
}

// A teacher and a pupil of the placed meeting gone from the school: the load drops them,
// frees their partners' slots, checks and writes the meeting again.
TEST_P(IdentiteImportsTaille, OuvreReunionAChanger)
{
    GenereEcole(GetParam(), true);
    PlaceReunion();
    ReinitialiseDonneesGlobales();
    InitialiseDonneesGlobales(base);
    G.Structure.Professeurs.erase(G.Structure.Professeurs.begin() + 1);
    RClasse& classe = G.Structure.ClassesEtab.back();
    classe.eleves.erase(classe.eleves.begin());
    ASSERT_TRUE(SauveStructurePedagogique());
    ASSERT_TRUE(SauvegardeFichierClasse(classe));
    LanceEtCompare(std::string("ouvre-") + GetParam(), "ouvre 1");
}

INSTANTIATE_TEST_SUITE_P(Ecoles, IdentiteImportsTaille, ::testing::Values("S", "M"));

TEST_F(IdentiteImports, FixturesDesImports)
{
    test::EcritExportGEP(exports + "gep/");
    fs::copy_file(Source + "/resources/QlmGep.chp", base + "QlmGep.chp");
    LanceEtCompare("gep-fixture", "import-gep " + exports + "gep/");

    fs::remove_all(base);
    const test::ExportSconet fichiers = test::EcritExportSconet(exports);
    LanceEtCompare("sconet-fixture", "import-sconet " + fichiers.sts + " " + fichiers.eleves + " " +
                                         fichiers.nomenclatures);
}

TEST_F(IdentiteImports, FixtureDeReunion)
{
    for (const char* commande : {"ouvre 1", "resauve 1"}) {
        fs::remove_all(base);
        fs::create_directories(base);
        fs::copy(test::FixtureReunion(), donnees);
        LanceEtCompare(std::string("fixture-") + (commande[0] == 'o' ? "ouvre" : "resauve"), commande);
    }
}

} // namespace
} // namespace qlm
