/*
 * Tests the session log. EcritJournal appends lines to G.Journal with or without a time prefix, or
 * not at all. SauvegardeJournal writes the lines to Journal.log in the data folder and reports
 * failure through the installed user interface. InitialiseSession clears the state left by an
 * earlier start. The fixture points the data folder at a Data/ subfolder of a temporary folder and
 * installs a scripted interface that records messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "data/base/globales.h"
#include "data/base/journal.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "temps/date_heure.h"

namespace qlm {
namespace {

class Journal : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee iu;

    void SetUp() override
    {
        G.PrefQlm.dossier_donnees = dossier.chemin() + "Data/";
        // The folder must already exist: once it is removed, the save fails instead of recreating
        // it.
        std::filesystem::create_directory(G.PrefQlm.dossier_donnees);
    }
};

TEST_F(Journal, LignesAvecEtSansHeure)
{
    // The time is read before and after writing, so the check holds even if the clock moves on to
    // the next second in between.
    const std::string avant = FormateDateHeure("hh:mm:ss", Maintenant());
    EcritJournal("Chargement de la réunion");
    const std::string apres = FormateDateHeure("hh:mm:ss", Maintenant());
    EcritJournal("    Chargement des données élèves : OK", true, false);
    // A false second argument keeps the line out of the log whatever the third says, so only two
    // lines remain.
    EcritJournal("jamais écrit", false);
    EcritJournal("jamais écrit non plus", false, false);

    ASSERT_EQ(G.Journal.size(), 2u);
    std::smatch m;
    // The timed form is the hh:mm:ss time, then two spaces, then the text.
    const std::regex forme("(\\d\\d:\\d\\d:\\d\\d)  Chargement de la réunion");
    ASSERT_TRUE(std::regex_match(G.Journal[0], m, forme)) << G.Journal[0];
    EXPECT_TRUE(m[1] == avant || m[1] == apres) << m[1] << " not between " << avant << " and " << apres;
    EXPECT_EQ(G.Journal[1], "    Chargement des données élèves : OK");
}

TEST_F(Journal, SauvegardeDansLeDossierDeDonnees)
{
    EcritJournal("Début", true, false);
    EcritJournal("    Réunion vérifiée", true, false);
    EXPECT_TRUE(SauvegardeJournal());
    // Lines are saved with CR LF endings, and the accented letters come out as one byte each.
    EXPECT_EQ(test::LitOctets(G.PrefQlm.dossier_donnees + "Journal.log"),
              "D\xE9" "but\r\n    R\xE9union v\xE9rifi\xE9" "e\r\n");
    EXPECT_TRUE(iu.iu.messages.empty());
}

TEST_F(Journal, EchecDeSauvegardeSignale)
{
    EcritJournal("Début");
    std::filesystem::remove(G.PrefQlm.dossier_donnees);
    EXPECT_FALSE(SauvegardeJournal());
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Erreur");
    EXPECT_NE(iu.iu.messages[0].texte.find(G.PrefQlm.dossier_donnees + "Journal.log"), std::string::npos);
    // The failed save reports the full file path in an error message and does not create the
    // folder again.
    EXPECT_FALSE(std::filesystem::exists(G.PrefQlm.dossier_donnees));

    // No data folder known: nothing is written to the current directory.
    G.PrefQlm.dossier_donnees.clear();
    EXPECT_FALSE(SauvegardeJournal());
    EXPECT_FALSE(std::filesystem::exists("Journal.log"));
}

class InterfaceDelais : public test::InterfaceScriptee {
public:
    int premier = -1, suivant = -1;
    void FixeDelaisConseils(int delai_premier_ms, int delai_suivant_ms) override
    {
        premier = delai_premier_ms;
        suivant = delai_suivant_ms;
    }
};

TEST_F(Journal, InitialiseSessionRemetLEtatDuLancementAZero)
{
    InterfaceDelais delais;
    // Installed so the test can see the hint delays that InitialiseSession sets.
    InstalleInterfaceUtilisateur(&delais);
    G.Structure.IdEleveMax = 120;
    G.Structure.IdProfMax = 14;
    G.ReunionCourante = std::make_unique<RReunion>();
    EcritJournal("ancienne ligne");

    InitialiseSession();

    // The fixture's interface is put back before delais, a local object, is destroyed, so no
    // destroyed interface stays installed.
    InstalleInterfaceUtilisateur(&iu.iu);
    EXPECT_EQ(G.Structure.IdEleveMax, 0);
    EXPECT_EQ(G.Structure.IdProfMax, 0);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_TRUE(G.Journal.empty());
    EXPECT_EQ(delais.premier, 1000);
    EXPECT_EQ(delais.suivant, 500);
}

} // namespace
} // namespace qlm
