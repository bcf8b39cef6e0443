/*
 * Tests how the school's coordinates are saved and loaded. SauveEtablissement writes the name and
 * address to Etablissement.cfg in the data folder, and ChargeEtablissement reads them back.
 * EnregistreCoordonnees applies an edited copy and rewrites only the file whose fields changed:
 * Etablissement.cfg for name and address, G.PrefQlm.fichier_etab for the others. Each test gets a
 * fresh temporary folder and a scripted interface whose iu.messages records what the user would
 * have been shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"

#include <filesystem>
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "text/texte_virgules.h"

namespace qlm {
namespace {

class FichierEtablissement : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    // Records user messages in iu.messages; tests expect it empty on success and to hold exactly
    // one entry on a failed write.
    test::InterfaceScripteeInstallee interface;

    // Fills the G.PrefQlm paths (dossier_donnees, fichier_etab) that every path below is built
    // from.
    void SetUp() override { InitDossiers(G.PrefQlm, SousDossierDonnees); }
};

TEST_F(FichierEtablissement, EcritPuisRelitNomEtAdresse)
{
    // JoinTexteVirgules packs fields into one line: the address's two fields become the quoted,
    // comma-separated fourth line expected below.
    const std::string nom = JoinTexteVirgules({"Collège Évariste Galois"});
    const std::string adresse = JoinTexteVirgules({"12, rue des Écoles", "75005 Paris"});
    G.Structure.EtabCoordonnees.nom = nom;
    G.Structure.EtabCoordonnees.adresse = adresse;

    ASSERT_TRUE(SauveEtablissement());
    // Expected layout: version line, warning line, name line, address line, each ending in CRLF,
    // with each accented letter stored as a single byte.
    EXPECT_EQ(test::LitOctets(G.PrefQlm.dossier_donnees + "Etablissement.cfg"),
              "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\n"
              "\"Coll\xE8ge \xC9variste Galois\"\r\n"
              "\"12, rue des \xC9" "coles\",\"75005 Paris\"\r\n");

    // Resets to a default value so the reload has to fill both fields by itself.
    G.Structure.EtabCoordonnees = REtabCoordonnees{};
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, nom);
    EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, adresse);
    EXPECT_TRUE(G.Structure.EtabCoordonnees.telephone.empty());  // Etab.cfg keeps the other lines
}

// A missing file clears both fields instead of keeping stale values, and shows no message.
TEST_F(FichierEtablissement, FichierAbsentLaisseNomEtAdresseVides)
{
    G.Structure.EtabCoordonnees.nom = "Ancien dossier";
    G.Structure.EtabCoordonnees.adresse = "Ancienne adresse";
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, "");
    EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, "");
    EXPECT_TRUE(interface.iu.messages.empty());
}

TEST_F(FichierEtablissement, FichierTronqueSignaleSaLigne)
{
    const std::string chemin = G.PrefQlm.dossier_donnees + "Etablissement.cfg";
    // The file has its header and a name but no address line.
    test::EcritOctets(chemin, "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\nLyc\xE9" "e\r\n");
    try {
        ChargeEtablissement(G.Structure.EtabCoordonnees);
        ADD_FAILURE() << "pas d'erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.chemin(), chemin);
        EXPECT_EQ(e.ligne(), 4);
    }
}

} // namespace
} // namespace qlm

namespace qlm {
namespace {

// Saves both files from one full set of coordinates, then keeps their bytes for later comparison.
class CoordonneesEtablissement : public FichierEtablissement {
protected:
    void SetUp() override
    {
        FichierEtablissement::SetUp();
        REtabCoordonnees& etab = G.Structure.EtabCoordonnees;
        etab = {"01 02 03 04 05", "01 02 03 04 06", "www.college.example", "Divers", false, "Collège", "Rue"};
        // Both files must exist before the tests overwrite them with marker bytes.
        ASSERT_TRUE(SauveStructurePedagogique());
        ASSERT_TRUE(SauveEtablissement());
        etab_cfg = test::LitOctets(G.PrefQlm.fichier_etab);
        etablissement_cfg = test::LitOctets(CheminEtablissement());
    }

    // Reference bytes that the failed-write test compares against.
    std::string etab_cfg, etablissement_cfg;
};

TEST_F(CoordonneesEtablissement, ChaqueFichierEcritSeulementQuandSesChampsChangent)
{
    // Each case edits a copy and states which of the two files must be rewritten. Changing the
    // address and the fax rewrites both files.
    const struct {
        const char* cas;
        void (*change)(REtabCoordonnees&);
        bool etab, etablissement;
    } cas[] = {
        {"rien", [](REtabCoordonnees&) {}, false, false},
        {"téléphone", [](REtabCoordonnees& e) { e.telephone = "09 00 00 00 00"; }, true, false},
        {"divers", [](REtabCoordonnees& e) { e.divers = JoinTexteVirgules({"a, b", "\"c\""}); }, true, false},
        {"nom", [](REtabCoordonnees& e) { e.nom = "Lycée"; }, false, true},
        {"adresse et fax", [](REtabCoordonnees& e) { e.adresse = "Place"; e.fax = "1"; }, true, true},
    };
    for (const auto& c : cas) {
        const REtabCoordonnees avant = G.Structure.EtabCoordonnees;
        REtabCoordonnees saisies = avant;
        c.change(saisies);
        // Marks the copy as edited. After saving, the global copy must come back with modifie
        // cleared.
        saisies.modifie = true;
        // A file that is not rewritten keeps these bytes.
        test::EcritOctets(G.PrefQlm.fichier_etab, "témoin");
        test::EcritOctets(CheminEtablissement(), "témoin");
        // Both files hold the marker, so a changed byte proves that file was rewritten.
        ASSERT_TRUE(EnregistreCoordonnees(saisies)) << c.cas;
        EXPECT_EQ(test::LitOctets(G.PrefQlm.fichier_etab) != "témoin", c.etab) << c.cas;
        EXPECT_EQ(test::LitOctets(CheminEtablissement()) != "témoin", c.etablissement) << c.cas;
        EXPECT_EQ(G.Structure.EtabCoordonnees.divers, saisies.divers) << c.cas;
        EXPECT_EQ(G.Structure.EtabCoordonnees.nom, saisies.nom) << c.cas;
        EXPECT_FALSE(G.Structure.EtabCoordonnees.modifie) << c.cas;
    }
}

// Puts a folder at one target path, then the other. Saving must return false, show one message and
// keep the old values in memory.
TEST_F(CoordonneesEtablissement, EcritureEchoueeRendLesAnciennesValeurs)
{
    const REtabCoordonnees avant = G.Structure.EtabCoordonnees;
    REtabCoordonnees saisies = avant;
    saisies.nom = "Lycée";
    saisies.telephone = "09";
    // Both paths take the same edit, because nom and telephone belong to different files.
    for (const std::string& bloque : {CheminEtablissement(), G.PrefQlm.fichier_etab}) {
        // A folder in the way of the new file makes its rename fail.
        const std::string octets = test::LitOctets(bloque);
        std::filesystem::remove(bloque);
        std::filesystem::create_directory(bloque);
        interface.iu.messages.clear();
        EXPECT_FALSE(EnregistreCoordonnees(saisies)) << bloque;
        EXPECT_EQ(interface.iu.messages.size(), 1u) << bloque;
        EXPECT_EQ(G.Structure.EtabCoordonnees.nom, avant.nom);
        EXPECT_EQ(G.Structure.EtabCoordonnees.telephone, avant.telephone);
        std::filesystem::remove(bloque);
        // Restores the original bytes so the next pass starts from the same state.
        test::EcritOctets(bloque, octets);
        // Both files are checked: a failure on one target must not leave the other one rewritten.
        EXPECT_EQ(test::LitOctets(G.PrefQlm.fichier_etab), etab_cfg) << bloque;
        EXPECT_EQ(test::LitOctets(CheminEtablissement()), etablissement_cfg) << bloque;
    }
}

} // namespace
} // namespace qlm
