/*
 * Checks the meeting selection window, which lists the meetings in G.Reunions and reports the
 * chosen one's number through the optional it is given, in its opening mode and in its deletion
 * mode. Each test finds the list LBReunions by name and reads the summary of the current row
 * through MInfos. Meetings come from the shared fixture loaded by JeuReunion, with a copied second
 * meeting where two rows are needed. The scripted interface collects every message box, and tests
 * that count messages clear them after loading, so only the window's own warnings are checked.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "data/base/globales.h"
#include "support/fenetres/saisie_fenetres.h"
#include "base/aide.h"
#include "meeting/fiche_selection_reunion.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

// Built once when the tests load; each test that needs meetings loads this fixture again through
// JeuReunion.
const std::string Fixture = test::FixtureReunion();

// A second meeting after the fixture's own.
void AjouteSecondeReunion()
{
    // A copy of the first meeting, so everything but the name and the number matches. Pushed at
    // the back, it becomes row 1 of the list.
    RReunion autre = G.Reunions[0];
    autre.nom = "Réunion des cinquièmes";
    autre.numero = 2;
    G.Reunions.push_back(autre);
}

TEST(FicheSelectionReunion, AucuneReunionEnregistree)
{
    // Only a temporary folder, with no meeting loaded, so the list has nothing real to show.
    test::DossierTemporaire dossier;
    for (const bool ouverture : {true, false}) {
        // Preset to 1, so the test can see the window reset the choice to nullopt when there is
        // nothing to choose.
        std::optional<int32_t> choisie = 1;
        TFiche_SelectionReunion fiche(nullptr, ouverture, &choisie);
        EXPECT_EQ(choisie, std::nullopt);
        // The single row is a placeholder text, not a meeting, which is why the list and both
        // buttons must be disabled.
        ASSERT_EQ(test::Controle<QListWidget>(&fiche, "LBReunions")->count(), 1);
        EXPECT_EQ(test::Controle<QListWidget>(&fiche, "LBReunions")->item(0)->text(), "Aucune réunion enregistrée");
        EXPECT_FALSE(test::Controle<QListWidget>(&fiche, "LBReunions")->isEnabled());
        EXPECT_FALSE(fiche.BoutonOK()->isEnabled());
        EXPECT_FALSE(fiche.BoutonSupprimer()->isEnabled());
    }
}

TEST(FicheSelectionReunion, OuvertureEtSuppression)
{
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu(Fixture);
    AjouteSecondeReunion();
    // Loading may raise messages of its own; clearing them here leaves only what the window shows.
    interface.iu.messages.clear();

    // One closing path per case. attendue is what the window must leave in choisie, and
    // avertissement says whether the "select a meeting" warning is expected.
    struct Cas {
        const char* cas;
        bool ouverture;
        int ligne;  // -1: none chosen
        std::function<void(TFiche_SelectionReunion&)> ferme;
        std::optional<int32_t> attendue;
        bool avertissement = false;
    };
    // The numbers are read after AjouteSecondeReunion has run, so they match the loaded meetings.
    // In the "supprimer" case, the meeting to delete is also reported through choisie.
    const std::vector<Cas> cas = {
        {"ouvrir", true, 1, [](TFiche_SelectionReunion& f) { f.BoutonOK()->click(); }, G.Reunions[1].numero},
        {"double-clic", true, 0,
         [](TFiche_SelectionReunion& f) { emit test::Controle<QListWidget>(&f, "LBReunions")->itemDoubleClicked(test::Controle<QListWidget>(&f, "LBReunions")->item(0)); },
         G.Reunions[0].numero},
        {"ouvrir sans choix", true, -1, [](TFiche_SelectionReunion& f) { f.BoutonOK()->click(); }, std::nullopt, true},
        {"annuler", true, 0, [](TFiche_SelectionReunion& f) { f.BoutonAnnuler()->click(); }, std::nullopt},
        {"supprimer", false, 0, [](TFiche_SelectionReunion& f) { f.BoutonSupprimer()->click(); }, G.Reunions[0].numero},
    };
    for (const Cas& c : cas) {
        // Cleared for each case, so a warning is counted against the case that raised it.
        interface.iu.messages.clear();
        std::optional<int32_t> choisie;
        TFiche_SelectionReunion fiche(nullptr, c.ouverture, &choisie);
        fiche.show();
        EXPECT_EQ(fiche.windowTitle(), c.ouverture ? "Ouverture d'une réunion" : "Suppression d'une réunion");
        EXPECT_EQ(fiche.BoutonOK()->isVisible(), c.ouverture);
        EXPECT_EQ(fiche.BoutonSupprimer()->isVisible(), !c.ouverture);
        // The OK button keeps the text "Ouvrir" in both modes; only its visibility changes with
        // the mode.
        EXPECT_EQ(fiche.BoutonOK()->text(), "Ouvrir");
        ASSERT_EQ(test::Controle<QListWidget>(&fiche, "LBReunions")->count(), 2);
        EXPECT_EQ(test::Controle<QListWidget>(&fiche, "LBReunions")->item(1)->text(), "Réunion des cinquièmes");
        // With -1 the list keeps no current row, so "ouvrir sans choix" clicks OK with nothing
        // chosen. The window still closes, leaves nullopt and warns once.
        if (c.ligne >= 0) {
            test::Controle<QListWidget>(&fiche, "LBReunions")->setCurrentRow(c.ligne);
            // Selecting a row fills the summary, which begins with that meeting's name, before any
            // button is pressed.
            EXPECT_TRUE(fiche.MInfos()->toPlainText().startsWith(
                QString::fromStdString(G.Reunions[size_t(c.ligne)].nom)))
                << c.cas;
        }
        c.ferme(fiche);
        // Every case, the warning one included, ends with the window hidden.
        EXPECT_FALSE(fiche.isVisible()) << c.cas;
        EXPECT_EQ(choisie, c.attendue) << c.cas;
        if (c.avertissement) {
            ASSERT_EQ(interface.iu.messages.size(), 1u) << c.cas;
            EXPECT_EQ(interface.iu.messages[0].texte, "Sélectionnez une réunion dans la liste. ");
            EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo");
        } else {
            EXPECT_TRUE(interface.iu.messages.empty()) << c.cas;
        }
    }
}

TEST(FicheSelectionReunion, LaListeQuiPrendLeFocusNeChoisitRien)
{
    // On screen the list takes the focus as the window opens: that shows no meeting as
    // chosen, so "Ouvrir" still asks for a choice.
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu(Fixture);
    interface.iu.messages.clear();
    std::optional<int32_t> choisie;
    TFiche_SelectionReunion fiche(nullptr, true, &choisie);
    // The window is made active so that setFocus really moves the focus and hasFocus can report
    // it.
    test::Active(&fiche);
    test::Controle<QListWidget>(&fiche, "LBReunions")->setFocus();
    // Lets the focus events reach the list before the checks.
    QApplication::processEvents();
    ASSERT_TRUE(test::Controle<QListWidget>(&fiche, "LBReunions")->hasFocus());
    // Focus alone must not make a row current. Otherwise the first item would be reported as
    // chosen without the user picking it.
    EXPECT_EQ(choisie, std::nullopt);
    EXPECT_TRUE(fiche.MInfos()->toPlainText().isEmpty());
    fiche.BoutonOK()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_EQ(choisie, std::nullopt);
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].texte, "Sélectionnez une réunion dans la liste. ");
}

// From the keyboard: the window opens with the focus in the list, the first Down selects the
// first line as a click does, the next one the second, and Enter presses the window's
// button, "Ouvrir" or "Supprimer".
TEST(FicheSelectionReunion, AuClavier)
{
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu(Fixture);
    AjouteSecondeReunion();
    interface.iu.messages.clear();

    for (const bool ouverture : {true, false}) {
        SCOPED_TRACE(ouverture ? "ouverture" : "suppression");
        std::optional<int32_t> choisie;
        TFiche_SelectionReunion fiche(nullptr, ouverture, &choisie);
        test::Active(&fiche);
        QListWidget* liste = test::Controle<QListWidget>(&fiche, "LBReunions");
        // Opening puts the focus in the list with no row current, so the first Down lands on row
        // 0.
        ASSERT_TRUE(liste->hasFocus());
        for (const int ligne : {0, 1}) {
            test::Touche(liste, Qt::Key_Down);
            EXPECT_EQ(liste->currentRow(), ligne);
            // The choice follows each selection change, not just the button: after the first Down
            // choisie holds row 0's number, after the second row 1's.
            EXPECT_EQ(choisie, G.Reunions[size_t(ligne)].numero);
            EXPECT_TRUE(fiche.MInfos()->toPlainText().startsWith(QString::fromStdString(G.Reunions[size_t(ligne)].nom)));
        }
        // Return presses the window's default button, "Ouvrir" or "Supprimer" by mode. Both accept
        // the dialog and keep row 1's number.
        test::Touche(liste, Qt::Key_Return);
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_EQ(fiche.result(), QDialog::Accepted);
        EXPECT_EQ(choisie, G.Reunions[1].numero);
    }
    // Neither mode raises a message on this path.
    EXPECT_TRUE(interface.iu.messages.empty());
}

// A long name is shown whole: no horizontal scroll bar, the line taller instead.
TEST(FicheSelectionReunion, NomLongEntier)
{
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu(Fixture);
    // A name far wider than the list, to force word wrap.
    G.Reunions[0].nom = "Rencontres parents-professeurs du premier trimestre des classes de sixième";
    std::optional<int32_t> choisie;
    TFiche_SelectionReunion fiche(nullptr, true, &choisie);
    test::Active(&fiche);
    QListWidget* liste = test::Controle<QListWidget>(&fiche, "LBReunions");
    const QRect ligne = liste->visualItemRect(liste->item(0));
    // The row fits inside the viewport's width, so the name is not cut or scrolled.
    EXPECT_LE(ligne.right(), liste->viewport()->width());
    // The row is taller than about two text lines, with two pixels of slack, which shows the name
    // wrapped instead of overflowing.
    EXPECT_GT(ligne.height(), 2 * liste->fontMetrics().height() - 2);
    EXPECT_FALSE(liste->horizontalScrollBar()->isVisible());
}

TEST(FicheSelectionReunion, LAideOuvreLeSommaire)
{
    // The help needs no meeting, only a folder to work in.
    test::DossierTemporaire dossier;
    std::optional<int32_t> choisie;
    TFiche_SelectionReunion fiche(nullptr, true, &choisie);
    fiche.show();
    fiche.BoutonAide()->click();
    ASSERT_NE(TFiche_Aide::Ouverte(), nullptr);
    // The help window is expected on the page 1005.html.
    EXPECT_EQ(QFileInfo(test::Controle<QTextBrowser>(TFiche_Aide::Ouverte(), "TBAide")->source().toLocalFile()).fileName(), "1005.html");
    // TFiche_Aide::Ouverte is shared, so the help window is closed here to keep it out of later
    // tests.
    TFiche_Aide::Ouverte()->close();
}

} // namespace
} // namespace qlm
