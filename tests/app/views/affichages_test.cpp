/*
 * Exercises the appointment display windows of the main window. The fixture shows a 1000×700 main
 * window and opens the first meeting in G.Reunions, which the QuelmoDemarre member must have
 * provided before SetUp runs. Tests open and close displays through tool-bar actions and right
 * clicks, and move between people with the wheel and Ctrl+arrow keys. Other tests print to PDF,
 * bound saved positions after the meeting changes, and zoom one window only. Open displays are
 * reached through global pointers such as AffRdvDemParents, which are null while closed. The last
 * test builds one display alone to check its header layout.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QScrollArea>
#include <QWheelEvent>
#include <filesystem>

#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/reunion_affichee.h"
#include "support/sortie_commande.h"
#include "data/base/globales.h"
#include "printing/fichier_pdf.h"
#include "printing/imprimantes.h"
#include "shell/fenetre_principale.h"
#include "base/notificateur.h"
#include "base/remplissage_listes.h"
#include "shell/zone_client.h"
#include "views/fiche_fenetre_affichage.h"

namespace qlm {
namespace {

using test::QuelmoDemarre;

class Affichages : public testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<TFiche_FenetrePrincipale>();
        fenetre->resize(1000, 700);
        fenetre->show();
        // Stops every test early if no meeting could be opened, since later checks read
        // G.ReunionCourante.
        ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    }
    void TearDown() override { fenetre.reset(); }

    QAction* Action(const char* nom) const { return fenetre->findChild<QAction*>(nom); }
    QComboBox* Combo(const char* nom) const { return fenetre->findChild<QComboBox*>(nom); }
    // isHidden reports only the combo's own hidden flag, so the check does not depend on whether
    // its ancestors are visible.
    bool ComboVisible(const char* nom) const { return !Combo(nom)->isHidden(); }
    // Sends a right-button press and then a release at (5, 5); the release lists no buttons held,
    // since none remains down.
    void CliqueDroit(const char* bouton)
    {
        QWidget* widget = fenetre->findChild<QWidget*>(bouton);
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &appui);
        QApplication::sendEvent(widget, &relache);
    }

    // Declared before the window, so it is built before the window and destroyed after it.
    QuelmoDemarre q;
    std::unique_ptr<TFiche_FenetrePrincipale> fenetre;
};

TEST_F(Affichages, OuvertureMontreLesDemandesDesParents)
{
    // Opening the meeting alone opens the parents' requests display, with its button checked.
    ASSERT_NE(AffRdvDemParents, nullptr);
    EXPECT_TRUE(Action("TBRdvDemPar")->isChecked());
    EXPECT_TRUE(Action("TBRdvDemPar")->isEnabled());
    EXPECT_EQ(AffRdvDemParents->windowTitle(), "Parents : rendez-vous demandés");
    // The person shown is the one of the tool bar's list.
    const REleve* eleve = RechercheEleve(*G.ReunionCourante, IdElement(Combo("CBIndividus")));
    ASSERT_NE(eleve, nullptr);
    EXPECT_EQ(AffRdvDemParents->Contenu().nom, eleve->nom);
    EXPECT_EQ(AffRdvDemParents->Contenu().classe_salle, Combo("CBClasses")->currentText().toStdString());
    EXPECT_TRUE(ComboVisible("CBNiveaux"));
    EXPECT_EQ(Combo("CBIndividus")->toolTip(), "Elèves de la classe");
}

TEST_F(Affichages, ImpressionDeLaFicheActive)
{
    Action("TBRdvDemProf")->trigger();
    ASSERT_NE(AffRdvDemProfs, nullptr);
    const RProf* prof = RechercheProf(*G.ReunionCourante, IdElement(Combo("CBIndividus")));
    ASSERT_NE(prof, nullptr);
    // The printer writes PDF files into the data folder.
    ASSERT_NE(ImprimanteChoisie, nullptr);
    ImprimanteChoisie->setOutputFormat(QPrinter::PdfFormat);
    // Created first because printing writes into this folder.
    std::filesystem::create_directories(DossierImpressions());

    Action("TBImprimeFiche")->trigger();

    // The file name is built from the teacher's name plus a fixed suffix.
    const std::string pdf = DossierImpressions() + "Quelmo - " + prof->nom + " (demandes de rendez-vous).pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string texte = test::SortieCommande("pdftotext '" + pdf + "' - 2>/dev/null");
    // pdftotext prints nothing when it is absent (errors are discarded), so empty output skips the
    // content checks instead of failing them.
    if (texte.empty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_NE(texte.find(prof->nom), std::string::npos) << texte;
    EXPECT_NE(texte.find("demandé"), std::string::npos) << texte;
}

TEST_F(Affichages, BoutonsOuvrentFermentEtSuiventLaFenetreActive)
{
    Action("TBRdvEffProf")->trigger();
    ASSERT_NE(AffRdvEffProfs, nullptr);
    // A newly opened display becomes the active sub-window, and the tool bar follows it.
    EXPECT_EQ(fenetre->Zone()->activeSubWindow()->widget(), AffRdvEffProfs);
    EXPECT_FALSE(ComboVisible("CBNiveaux"));
    EXPECT_FALSE(ComboVisible("CBClasses"));
    EXPECT_EQ(Combo("CBIndividus")->toolTip(), "Enseignants de la réunion");
    // For a teachers' display, the people list holds every teacher of the meeting, starting at the
    // first.
    EXPECT_EQ(Combo("CBIndividus")->count(), int(G.ReunionCourante->profs.size()));
    EXPECT_EQ(AffRdvEffProfs->Contenu().nom, G.ReunionCourante->profs[0].nom);

    // The next teacher through the wheel, then Ctrl+Down from the display itself.
    fenetre->FormMouseWheel(Qt::NoModifier, Qt::NoButton, -120);
    EXPECT_EQ(AffRdvEffProfs->Contenu().nom, G.ReunionCourante->profs[1].nom);
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    QApplication::sendEvent(AffRdvEffProfs, &bas);
    EXPECT_EQ(AffRdvEffProfs->Contenu().nom, G.ReunionCourante->profs[2].nom);
    // Two steps from index 0 leave the display's saved index at 2.
    EXPECT_EQ(AffRdvEffProfs->IndexProf, 2);

    // Back to the families' display: its lists come back as it left them.
    Action("TBRdvDemPar")->trigger();
    EXPECT_EQ(fenetre->Zone()->activeSubWindow()->widget(), AffRdvDemParents);
    EXPECT_TRUE(ComboVisible("CBClasses"));

    // A right click on the button closes its display, clears the global pointer and unchecks the
    // action.
    CliqueDroit("TBRdvEffProf");
    EXPECT_EQ(AffRdvEffProfs, nullptr);
    EXPECT_FALSE(Action("TBRdvEffProf")->isChecked());

    Action("MIFermerReunion")->trigger();
    // Closing the meeting closes every kind of display.
    for (GenreAffichage genre : GenresAffichage) EXPECT_EQ(FenetreAffichage(genre), nullptr);
}

// A teachers' display hides the level and class lists but keeps their room: a second click
// where the first one opened the display finds the same button.
TEST_F(Affichages, LesBoutonsDeLaBarreRestentEnPlace)
{
    QToolBar* barre = fenetre->findChild<QToolBar*>("TBReunion");
    // Processes pending events first so the tool bar's layout is applied, then collects each tool
    // button's top-left corner in window coordinates.
    const auto positions = [&] {
        QApplication::processEvents();
        std::vector<QPoint> coins;
        for (QAction* action : barre->actions())
            if (auto* bouton = qobject_cast<QToolButton*>(barre->widgetForAction(action)))
                coins.push_back(bouton->mapTo(fenetre.get(), QPoint(0, 0)));
        return coins;
    };
    const std::vector<QPoint> avant = positions();
    QWidget* bouton = barre->widgetForAction(Action("TBRdvEffProf"));
    const QPoint point = bouton->mapTo(fenetre.get(), bouton->rect().center());
    // Precondition: the centre point really lands on the button before the first click.
    ASSERT_EQ(fenetre->childAt(point), bouton);

    test::Clique(bouton);
    ASSERT_NE(AffRdvEffProfs, nullptr);
    EXPECT_FALSE(ComboVisible("CBNiveaux"));
    EXPECT_FALSE(ComboVisible("CBClasses"));
    EXPECT_EQ(positions(), avant);
    const qsizetype fenetres = fenetre->Zone()->subWindowList().size();
    QWidget* sous_la_souris = fenetre->childAt(point);
    ASSERT_NE(sous_la_souris, nullptr);
    // Clicks whatever widget now lies under the same point, with the point mapped into that
    // widget's coordinates. It must be the same button, so the sub-window count stays unchanged
    // and the display remains active.
    test::Clique(sous_la_souris, sous_la_souris->mapFrom(fenetre.get(), point));
    EXPECT_EQ(fenetre->Zone()->subWindowList().size(), fenetres);
    EXPECT_EQ(fenetre->Zone()->activeSubWindow()->widget(), AffRdvEffProfs);
}

// The wheel over a display reaches the main window: without a modifier it chooses the
// next person there; with Ctrl the main window leaves it and the person stays.
TEST_F(Affichages, LaRoueSurUnAffichageChoisitLaPersonneDansLaFenetrePrincipale)
{
    Action("TBRdvEffProf")->trigger();
    ASSERT_NE(AffRdvEffProfs, nullptr);
    auto* defilement = AffRdvEffProfs->findChild<QScrollArea*>("SBAff");
    ASSERT_NE(defilement, nullptr);
    // The event goes to the scroll area's viewport, the widget the pointer would actually be over.
    QWidget* liste = defilement->viewport();
    const auto roue = [&](Qt::KeyboardModifiers touches) {
        // An angle delta of (0, -120) is one notch downwards; the modifiers are the only thing
        // that changes between calls.
        QWheelEvent evenement(QPointF(10, 10), liste->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(liste, &evenement);
    };
    roue(Qt::NoModifier);
    EXPECT_EQ(AffRdvEffProfs->Contenu().nom, G.ReunionCourante->profs[1].nom);
    // The main window's combo moves with the display.
    EXPECT_EQ(Combo("CBIndividus")->currentIndex(), 1);
    // With Ctrl, both the display and the combo stay on the second teacher.
    roue(Qt::ControlModifier);
    EXPECT_EQ(AffRdvEffProfs->Contenu().nom, G.ReunionCourante->profs[1].nom);
    EXPECT_EQ(Combo("CBIndividus")->currentIndex(), 1);
}

TEST_F(Affichages, DeuxCtrlBasDeSuiteAvancentDeDeuxPersonnes)
{
    Action("TBRdvDemProf")->trigger();
    ASSERT_NE(AffRdvDemProfs, nullptr);
    fenetre->activateWindow();
    // The window must be active for setFocus to take effect; the ASSERT checks that the display
    // really holds the focus.
    QApplication::setActiveWindow(fenetre.get());
    AffRdvDemProfs->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), AffRdvDemProfs);
    // As from the keyboard: each key goes to the control that has the focus then.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
        // Each key is sent to whichever widget has the focus at that moment, in case the first key
        // moved the focus.
        QApplication::sendEvent(QApplication::focusWidget(), &bas);
    }
    // Two steps down from index 0 reach teacher 2, and one step up comes back to teacher 1.
    EXPECT_EQ(AffRdvDemProfs->Contenu().nom, G.ReunionCourante->profs[2].nom);
    QKeyEvent haut(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &haut);
    EXPECT_EQ(AffRdvDemProfs->Contenu().nom, G.ReunionCourante->profs[1].nom);
}

TEST_F(Affichages, PositionsGardeesBorneesApresUnChangementDeLaReunion)
{
    Action("TBRdvDemProf")->trigger();
    ASSERT_NE(AffRdvDemProfs, nullptr);
    const int dernier = int(G.ReunionCourante->profs.size()) - 1;
    AffRdvDemProfs->IndexProf = dernier;
    // Places the saved position on the last teacher and applies it by activating the display.
    AffRdvDemProfs->FormActivate();
    // The meeting loses its last teachers: the saved position is brought within the list.
    G.ReunionCourante->profs.resize(2);
    // Announces the meeting change: the combo is rebuilt with two entries, and the saved position
    // is clamped to the last one, index 1.
    Notificateur::Instance().SignaleReunion();
    EXPECT_EQ(Combo("CBIndividus")->count(), 2);
    EXPECT_EQ(Combo("CBIndividus")->currentIndex(), 1);
    EXPECT_EQ(AffRdvDemProfs->Contenu().nom, G.ReunionCourante->profs[1].nom);
}

TEST_F(Affichages, LeZoomNeChangeQueSaFenetre)
{
    Action("TBRdvEffPar")->trigger();
    ASSERT_NE(AffRdvEffParents, nullptr);
    // The other display's measures are kept so the test can prove they are left alone.
    const BlocMesures autre = AffRdvDemParents->Mesures();
    const BlocMesures avant = AffRdvEffParents->Mesures();
    const int largeur_avant = AffRdvEffParents->SGAffichage()->columnWidth(0);
    // Five Shift+wheel-up events sent to this display only.
    QWheelEvent roue(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                     Qt::NoScrollPhase, false);
    for (int i = 0; i < 5; ++i) QApplication::sendEvent(AffRdvEffParents, &roue);
    // An entry of the display's measures and its first column's width both grow.
    EXPECT_GT(AffRdvEffParents->Mesures()[13], avant[13]);
    EXPECT_GT(AffRdvEffParents->SGAffichage()->columnWidth(0), largeur_avant);
    EXPECT_EQ(AffRdvDemParents->Mesures(), autre);
}

// The placed appointments' header with an impossible request: the count takes a second line,
// the presence lines come under it.
TEST(FenetreAffichage, LaLigneDesImpossiblesNeCouvrePasLesHoraires)
{
    test::ReunionAffichee jeu;
    // The sample meeting becomes the current one; no fixture opens a window here.
    G.ReunionCourante = std::make_unique<RReunion>(std::move(jeu.reunion));
    // Turns on the display of requests that cannot be placed.
    G.PrefQlm.aff_rdv_impossibles = true;
    const struct {
        GenreAffichage genre;
        int32_t personne;  // Léa, who asked the absent Mr LEROY; Mr LEROY
    } cas[] = {{GenreAffichage::RdvParents, 10}, {GenreAffichage::RdvProfesseurs, 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.genre));
        auto fiche = std::make_unique<TFiche_FenetreAffichage>(nullptr, c.genre);
        // Both ids get the same number, and each kind of display reads only its own.
        fiche->EleveAffiche = fiche->ProfAffiche = c.personne;
        fiche->ClasseAffichee = "6A";
        fiche->Remplit(G.ReunionCourante.get());
        fiche->resize(700, 300);
        fiche->show();
        const auto* nombre = test::Controle<QLabel>(fiche.get(), "LNbreRdv");
        const auto* horaires = test::Controle<QLabel>(fiche.get(), "LabelHoraires");
        // The count label gets a second line for the request that cannot be placed.
        ASSERT_NE(nombre->text().indexOf("\n1 rendez-vous impossible(s)"), -1) << nombre->text().toStdString();
        ASSERT_FALSE(horaires->text().isEmpty());
        // Below the count's two lines, however wide the presence lines are.
        EXPECT_GT(horaires->geometry().top(), nombre->geometry().bottom());
        EXPECT_FALSE(test::Controle<QLabel>(fiche.get(), "STNom")->geometry().intersects(horaires->geometry()));
        // The header holds all three.
        EXPECT_LE(horaires->geometry().bottom(), test::Controle<QWidget>(fiche.get(), "TPNom")->height());
    }
    // Global state set by this test is reset by hand, since no fixture does it.
    G.ReunionCourante.reset();
    ReinitialiseDonneesGlobales();
}

} // namespace
} // namespace qlm
