/*
 * Tests the program's start and end: a meeting named on the command line, a start without an
 * establishment file, the end routine writing the journal once, and whole runs of ExecuteQuelmo.
 * Each test builds a QuelmoDemarre base folder holding one meeting, whose test interface records
 * the message boxes. ExecutionComplete also points QUELMO_DOSSIER at that folder so the whole run
 * reads it. Actions that must happen inside the run's event loop are scheduled beforehand with
 * zero-delay timers or modal-window watchers.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "support/fenetres/saisie_fenetres.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/quelmo_demarre.h"
#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/files/preferences.h"
#include "shell/demarrage.h"
#include "shell/fenetre_principale.h"
#include "base/fiche_mot_de_passe.h"
#include "base/fin_programme.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::QuelmoDemarre;

// Tail of the expected error text; the test builds the full message as the opening words with a
// quote, then the parameter, then this text.
const char* const ReunionInconnue =
    "\" fournie comme paramètre du lancement de Quelmo, n'existe pas. \n"
    "Vérifier son nom ou sa présence dans la liste des réunions. ";

// The parameter must match a meeting name exactly: a lowercase, an uppercase or a shortened
// variant each gives one error message, and an empty parameter opens nothing and shows nothing.
TEST(Demarrage, ReunionDeLaLigneDeCommande)
{
    const struct {
        std::string parametre;
        bool ouverte;
        bool message;
    } cas[] = {
        {QuelmoDemarre::NomReunion, true, false},
        {"réunion parents-professeurs 6ème", false, true},  // letter case counts
        {"RÉUNION PARENTS-PROFESSEURS 6ÈME", false, true},
        {"Réunion parents-professeurs", false, true},
        {"", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.parametre);
        // Built inside the loop, so each case has its own set-up and its own main window, and the
        // message count is per case.
        QuelmoDemarre q;
        TFiche_FenetrePrincipale fenetre;
        LanceReunionParametre(&fenetre, c.parametre);
        EXPECT_EQ(G.ReunionCourante != nullptr, c.ouverte);
        if (c.message) {
            ASSERT_EQ(q.ui.iu.messages.size(), 1u);
            EXPECT_EQ(q.ui.iu.messages[0].titre, "Quelmo - Erreur");
            EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
            EXPECT_EQ(q.ui.iu.messages[0].texte, "La réunion \"" + c.parametre + ReunionInconnue);
        } else {
            EXPECT_TRUE(q.ui.iu.messages.empty());
        }
    }
}

TEST(Demarrage, SansEtabLesReunionsNeSontPasLues)
{
    // With no establishment file, start-up writes a default one and leaves the meeting list empty,
    // even though a meeting file is present in the folder.
    QuelmoDemarre q(QuelmoDemarre::Options{.avec_etab = false});
    EXPECT_TRUE(fs::exists(q.Donnees() + "Etab.cfg"));  // a default one was written
    EXPECT_TRUE(fs::exists(q.FichierReunion()));
    EXPECT_TRUE(G.Reunions.empty());
}

TEST(Demarrage, LaFinEcritLeJournalUneFois)
{
    QuelmoDemarre q;
    EcritJournal("Ligne de la session");
    TermineApplication();
    const std::string journal = LitOctets(q.Donnees() + "Journal.log");
    EXPECT_NE(journal.find("Ligne de la session"), std::string::npos);
    // The end routine also clears the print fonts.
    EXPECT_TRUE(G.PolicesImpression.empty());
    // A second run of the end routine writes nothing over it.
    EcritJournal("Ligne tardive");
    TermineApplication();
    EXPECT_EQ(LitOctets(q.Donnees() + "Journal.log"), journal);
}

// The whole run with QUELMO_DOSSIER set to the test's base folder.
class ExecutionComplete : public testing::Test {
protected:
    // The last argument 1 overwrites any value already set; TearDown removes the variable so later
    // tests do not read this folder.
    void SetUp() override { setenv("QUELMO_DOSSIER", q.base().c_str(), 1); }
    void TearDown() override { unsetenv("QUELMO_DOSSIER"); }

    // demarrer = false leaves the whole start to ExecuteQuelmo itself.
    QuelmoDemarre q{QuelmoDemarre::Options{.demarrer = false}};
};

TEST_F(ExecutionComplete, FermerLaFenetreTermineLeProgramme)
{
    // A zero-delay timer fires only once ExecuteQuelmo's event loop runs, so these checks see the
    // live main window; closing it ends the loop, and the run returns 0.
    QTimer::singleShot(0, [] {
        ASSERT_NE(Fiche_FenetrePrincipale, nullptr);
        EXPECT_EQ(Fiche_FenetrePrincipale->windowTitle(), "Quelmo - [Aucune réunion]");
        EcritJournal("Pendant la boucle");
        Fiche_FenetrePrincipale->close();
    });
    EXPECT_EQ(ExecuteQuelmo(""), 0);
    // After the run the global main-window pointer has been cleared.
    EXPECT_EQ(Fiche_FenetrePrincipale, nullptr);
    // No meeting was opened: the journal holds what the run wrote.
    EXPECT_NE(LitOctets(q.Donnees() + "Journal.log").find("Pendant la boucle"), std::string::npos);
}

TEST_F(ExecutionComplete, UneErreurEstMontreeEtLaFinAQuandMemeLieu)
{
    // The preferences hold a word where a number must stand.
    const std::string preferences = "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\nvrai\r\n";
    test::EcritOctets(q.Donnees() + "Preferences.cfg", preferences);
    // The bad value makes the start fail, so the run returns non-zero after one error message.
    EXPECT_NE(ExecuteQuelmo(""), 0);
    ASSERT_FALSE(q.ui.iu.messages.empty());
    EXPECT_EQ(q.ui.iu.messages.back().titre, "Quelmo - Erreur");
    EXPECT_EQ(q.ui.iu.messages.back().icone, Icone::Erreur);
    // A refused start writes nothing: no journal, the damaged file as it was.
    EXPECT_FALSE(fs::exists(q.Donnees() + "Journal.log"));
    EXPECT_EQ(LitOctets(q.Donnees() + "Preferences.cfg"), preferences);
}

TEST_F(ExecutionComplete, TroisMauvaisMotsDePasseFinissentAvantLaBoucle)
{
    // Meeting passwords allowed in this folder's preferences.
    InitialiseDonneesGlobales(q.base());
    G.PrefQlm.mdp_reunions = true;
    G.PreferencesModifiees = true;
    ASSERT_TRUE(SauvegardePreferences(G.PrefQlm));

    // Three wrong passwords in the one password window end the program with a message before the
    // main window's loop starts.
    test::QuandOuverte<TFiche_MotDePasse>([](TFiche_MotDePasse* fiche) {
        for (int essai = 0; essai < 3; ++essai) {
            test::Controle<QLineEdit>(fiche, "MEPass")->setText("Faux");
            fiche->BoutonOK()->click();
        }
    });
    // Should the event loop run after all, this ends it and tells.
    bool boucle_lancee = false;
    // The guard fires after 3000 ms only if the event loop runs; it records that and closes the
    // window so the test cannot hang.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] {
        boucle_lancee = true;
        if (Fiche_FenetrePrincipale) Fiche_FenetrePrincipale->close();
    });
    garde.start(3000);

    EXPECT_EQ(ExecuteQuelmo(QuelmoDemarre::NomReunion), 0);
    garde.stop();
    EXPECT_FALSE(boucle_lancee);
    EXPECT_TRUE(FinProgrammeDemandee());
    EXPECT_EQ(G.ReunionCourante, nullptr);
    ASSERT_FALSE(q.ui.iu.messages.empty());
    EXPECT_EQ(q.ui.iu.messages.back().texte, "Mot de passe toujours incorrect. \nFin du programme.");
    EXPECT_TRUE(fs::exists(q.Donnees() + "Journal.log"));
    // Resets the end request checked above, for later tests in the same process.
    OublieFinProgramme();
}

} // namespace
} // namespace qlm
