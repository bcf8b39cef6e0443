/*
 * Tests the coloured appointment grid window: the colours drawn in its cells, the hint that
 * follows the mouse, the layout buttons, help and close, and how the main window opens, tracks and
 * refills it. The GrilleCouleurs fixture moves a placed meeting into the global current meeting
 * and builds the window on a pointer to it. Its TearDown destroys the window before resetting the
 * globals, because the window still points at that meeting. The second fixture goes through the
 * main window's menu action instead. Its QuelmoDemarre member records the messages shown to the
 * user.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "support/fenetres/saisie_fenetres.h"
#include "support/fenetres/quelmo_demarre.h"
#include "data/base/globales.h"
#include "base/aide.h"
#include "shell/fenetre_principale.h"
#include "base/notificateur.h"
#include "support/reunion_affichee.h"
#include "views/fiche_grille_rdv_couleurs.h"
#include "views/grille_creneaux.h"
#include "views/hint_form_rdv.h"

namespace qlm {
namespace {

using test::QuelmoDemarre;

// The small placed meeting as the current one.
class GrilleCouleurs : public testing::Test {
protected:
    void SetUp() override
    {
        test::ReunionAffichee jeu;
        // The meeting is moved into G.ReunionCourante, so the global owns it and the window only
        // gets its raw pointer.
        G.ReunionCourante = std::make_unique<RReunion>(std::move(jeu.reunion));
        fiche = std::make_unique<TFiche_GrilleRdvCouleurs>(nullptr, G.ReunionCourante.get());
        // A fixed size and a shown window give the grids a laid-out viewport, which CouleurCellule
        // needs to grab pixels from.
        fiche->resize(780, 580);
        fiche->show();
    }
    void TearDown() override
    {
        // The window is destroyed first: ReinitialiseDonneesGlobales would otherwise free the
        // meeting it still points to.
        fiche.reset();
        ReinitialiseDonneesGlobales();
    }

    // The colour of a cell, read on the drawn grid near its bottom-right corner, away from
    // its text.
    static QColor CouleurCellule(GrilleCreneaux* grille, int colonne, int ligne)
    {
        // RectCellule is in logical viewport coordinates while the grabbed image is in device
        // pixels. The sampled point is therefore scaled: with a ratio of 2 and a bottom-right
        // corner of (100, 40), the point read is (98, 38) * 2 = (196, 76).
        const QImage image = grille->viewport()->grab().toImage();
        const QRect cadre = grille->RectCellule(colonne, ligne);
        return image.pixelColor((cadre.bottomRight() - QPoint(2, 2)) * image.devicePixelRatio());
    }

    std::unique_ptr<TFiche_GrilleRdvCouleurs> fiche;
};

// Each case gives a slot index and a row. Row 0 is the header, so rows 1 and up are the
// participants' lines.
TEST_F(GrilleCouleurs, CouleursDesCellulesDessinees)
{
    struct Cas {
        GrilleCreneaux* grille;
        int creneau, ligne;
        QRgb couleur;
    };
    const std::vector<Cas> cas = {
        {fiche->SGEleves(), 1, 1, qRgb(0xB6, 0xD1, 0xF3)},  // Rdv
        {fiche->SGEleves(), 3, 2, qRgb(0xFF, 0xB0, 0x62)},  // Fixe
        {fiche->SGEleves(), 3, 1, qRgb(0xD2, 0xFF, 0xCC)},  // Libre
        {fiche->SGEleves(), 0, 3, qRgb(0x80, 0x80, 0x80)},  // Absent
        {fiche->SGEleves(), 0, 1, qRgb(0xFF, 0xFB, 0xF0)},  // Deplac.
        {fiche->SGEleves(), 5, 2, qRgb(0xFF, 0x00, 0x00)},  // Rés.
        {fiche->SGProfs(), 4, 1, qRgb(0xFF, 0xFF, 0x00)},   // Pause
        {fiche->SGProfs(), 3, 1, qRgb(0xFF, 0xB0, 0x62)},   // the fixed appointment in both grids
    };
    // Slots are drawn after two leading columns, so slot n is looked up in column n + 2; slot 3,
    // for example, is column 5.
    for (const Cas& c : cas)
        EXPECT_EQ(CouleurCellule(c.grille, c.creneau + 2, c.ligne).rgb(), c.couleur)
            << c.grille->objectName().toStdString() << " " << c.creneau << ", " << c.ligne;
    // The first columns keep their places while the slots scroll.
    EXPECT_EQ(fiche->SGEleves()->RectCellule(1, 1).left(), fiche->SGEleves()->LargeurClasse());
    // The teachers' name column must be as wide as the pupils' class and name columns together,
    // plus one.
    EXPECT_EQ(fiche->SGProfs()->LargeurNom(), fiche->SGEleves()->LargeurClasse() + fiche->SGEleves()->LargeurNom() + 1);
}

TEST_F(GrilleCouleurs, HintSuitLaSourisDeCelluleEnCellule)
{
    GrilleCreneaux* grille = fiche->SGEleves();
    THintFormRdv* hint = fiche->HintFormRdv();
    auto Centre = [&](int c, int r) { return grille->RectCellule(c, r).center(); };
    // The hint pause over Léa's appointment.
    QHelpEvent pause(QEvent::ToolTip, Centre(3, 1), grille->viewport()->mapToGlobal(Centre(3, 1)));
    QApplication::sendEvent(grille->viewport(), &pause);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->STTitreHint()->text(), "08:20 - 14/03/24");
    EXPECT_EQ(hint->MmContenuHint()->toPlainText(), "DURAND Léa - Mme DUPONT");

    // Plain moves with no button pressed, sent straight to the viewport where the grid reads the
    // cursor position.
    auto Bouge = [&](QPoint point) {
        QMouseEvent mouvement(QEvent::MouseMove, point, grille->viewport()->mapToGlobal(point), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grille->viewport(), &mouvement);
    };
    // Over the header row, the title gives the slot's time and its number of appointments.
    Bouge(Centre(3, 0));  // the slot's header
    EXPECT_EQ(hint->STTitreHint()->text(), "08:20 :  1 rendez-vous");
    Bouge(Centre(1, 3));  // an absent family's name
    EXPECT_EQ(hint->STTitreHint()->text(), "MARTIN Zoé");
    EXPECT_EQ(hint->MmContenuHint()->toPlainText(), "Parents absents");
    // Column 2 is slot 0, which is empty here. The hint hides, but the mode stays on, as the next
    // move shows it again.
    Bouge(Centre(2, 1));  // an empty slot: no hint
    EXPECT_FALSE(hint->isVisible());
    Bouge(Centre(1, 1));
    EXPECT_TRUE(hint->isVisible());
    // Leaving the viewport both hides the hint and ends hint mode, as the move after it checks.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(grille->viewport(), &sortie);
    EXPECT_FALSE(hint->isVisible());
    // Hint mode is off again until the next hint pause.
    Bouge(Centre(3, 1));
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(GrilleCouleurs, BoutonsDeDisposition)
{
    auto* parents = fiche->findChild<QAbstractButton*>("SBParentsPleinEcran");
    auto* profs = fiche->findChild<QAbstractButton*>("SBProfsPleinEcran");
    // The parents' button gives the whole height to the pupils' grid. A second click brings back a
    // split where both grids are within 8 pixels of each other.
    parents->click();
    EXPECT_EQ(fiche->SGProfs()->height(), 0);
    parents->click();
    EXPECT_GT(fiche->SGProfs()->height(), 0);
    EXPECT_NEAR(fiche->SGProfs()->height(), fiche->SGEleves()->height(), 8);
    profs->click();
    EXPECT_EQ(fiche->SGEleves()->height(), 0);
    // The two buttons exclude each other: checking the parents' one unchecks the teachers' one and
    // switches the full height over.
    parents->click();
    EXPECT_FALSE(profs->isChecked());
    EXPECT_EQ(fiche->SGProfs()->height(), 0);
}

TEST_F(GrilleCouleurs, AideEtFermer)
{
    // The help window opens on the page chosen for this window, checked by the file name of the
    // browser's source.
    fiche->BoutonAide()->click();
    ASSERT_NE(TFiche_Aide::Ouverte(), nullptr);
    EXPECT_EQ(QFileInfo(test::Controle<QTextBrowser>(TFiche_Aide::Ouverte(), "TBAide")->source().toLocalFile()).fileName(), "1006.html");
    TFiche_Aide::Ouverte()->close();
    // The window has nothing to save, so OK reads "Fermer", Cancel is hidden and OK just hides the
    // window.
    EXPECT_EQ(fiche->BoutonOK()->text(), "Fermer");
    EXPECT_FALSE(fiche->BoutonAnnuler()->isVisible());
    fiche->BoutonOK()->click();
    EXPECT_FALSE(fiche->isVisible());
}

TEST(GrilleCouleursSansReunion, Erreur)
{
    // Building the window without a meeting must throw instead of working on a null pointer.
    EXPECT_THROW(TFiche_GrilleRdvCouleurs(nullptr, nullptr), std::exception);
}

// From the main window on the fixture's meeting.
class GrilleDepuisLaFenetrePrincipale : public testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<TFiche_FenetrePrincipale>();
        // The main window opens the first meeting of the data loaded by q. That member is declared
        // first, so it is constructed before the window and destroyed after it.
        ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
        menu = fenetre->findChild<QAction*>("MIGrilleRdv");
    }
    void TearDown() override { fenetre.reset(); }

    QuelmoDemarre q;
    std::unique_ptr<TFiche_FenetrePrincipale> fenetre;
    QAction* menu = nullptr;
};

TEST_F(GrilleDepuisLaFenetrePrincipale, LaCocheSuitLaFenetre)
{
    // With etat_placement at 0 there is no placement yet. The action only shows one message,
    // creates no window and leaves the action unchecked.
    G.ReunionCourante->etat_placement = 0;
    menu->trigger();
    EXPECT_EQ(fenetre->GrilleRdv(), nullptr);
    EXPECT_FALSE(menu->isChecked());
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].texte,
              "Il n'y a pas de rendez-vous effectifs pour cette réunion.\nLancez d'abord un placement des rendez-vous.");

    G.ReunionCourante->etat_placement = 1;
    menu->trigger();
    ASSERT_NE(fenetre->GrilleRdv(), nullptr);
    EXPECT_TRUE(fenetre->GrilleRdv()->isVisible());
    EXPECT_TRUE(menu->isChecked());
    // The check mark follows the window's visibility, not just the action's own toggling.
    fenetre->GrilleRdv()->hide();
    EXPECT_FALSE(menu->isChecked());
    fenetre->GrilleRdv()->show();
    EXPECT_TRUE(menu->isChecked());
    // Triggering the action while the window exists destroys it; GrilleRdv goes back to null.
    menu->trigger();
    EXPECT_EQ(fenetre->GrilleRdv(), nullptr);
    EXPECT_FALSE(menu->isChecked());

    // Closing the meeting frees it.
    menu->trigger();
    ASSERT_NE(fenetre->GrilleRdv(), nullptr);
    // Closing the meeting destroys the grid window and unchecks the action.
    fenetre->findChild<QAction*>("MIFermerReunion")->trigger();
    EXPECT_EQ(fenetre->GrilleRdv(), nullptr);
    EXPECT_FALSE(menu->isChecked());
}

TEST_F(GrilleDepuisLaFenetrePrincipale, RempliDeNouveauApresUnRechargement)
{
    G.ReunionCourante->etat_placement = 1;
    menu->trigger();
    TFiche_GrilleRdvCouleurs* grille = fenetre->GrilleRdv();
    ASSERT_NE(grille, nullptr);
    ASSERT_GE(G.ReunionCourante->classes.size(), 2u);
    const std::string ancien = G.ReunionCourante->classes[0].eleves.at(0).nom;
    EXPECT_EQ(grille->Parents().Ligne(0).nom, ancien);

    // The meeting is replaced by another record (as a reload does) without its first class.
    auto rechargee = std::make_unique<RReunion>(*G.ReunionCourante);
    rechargee->classes.erase(rechargee->classes.begin());
    G.ReunionCourante = std::move(rechargee);
    Notificateur::Instance().SignaleReunion();

    ASSERT_EQ(fenetre->GrilleRdv(), grille);
    int lignes = 0;
    // The expected row count is the sum of the pupils of every class left.
    for (const RClasse& classe : G.ReunionCourante->classes) lignes += int(classe.eleves.size());
    ASSERT_EQ(grille->Parents().NbLignes(), lignes);
    for (int r = 0; r < lignes; ++r) EXPECT_NE(grille->Parents().Ligne(r).nom, ancien);
    EXPECT_EQ(HintCellule(grille->Parents(), *G.ReunionCourante, 1, 1).titre,
              G.ReunionCourante->classes[0].eleves.at(0).nom);
}

} // namespace
} // namespace qlm
