/*
 * Tests the main window: the commands enabled with and without a meeting, opening, closing,
 * creating, renaming and deleting meetings, the password prompts for meetings and for the
 * configuration, and the switch to and from the example folder. It also covers the display font
 * limits, the mouse wheel over the person list, the window menu and the background image. Each
 * fixture test gets a base folder with one meeting and a new main window. Modal windows are
 * answered by callbacks registered with QuandOuverte before the command that opens them runs.
 * Message boxes take their answers from q.ui.iu.reponses and are recorded in q.ui.iu.messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QStatusBar>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QTimeEdit>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/meeting/bilan_reunion.h"
#include "data/meeting/chargement_reunion.h"
#include "data/passwords/mot_de_passe.h"
#include "admin/fiche_etablissement.h"
#include "shell/fenetre_principale.h"
#include "base/fiche_mot_de_passe.h"
#include "meeting/fiche_reunion.h"
#include "widgets/grille_saisie.h"
#include "meeting/fiche_selection_reunion.h"
#include "base/fin_programme.h"
#include "base/notificateur.h"
#include "shell/zone_client.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::QuelmoDemarre;

class FenetrePrincipale : public testing::Test {
protected:
    void SetUp() override { fenetre = std::make_unique<TFiche_FenetrePrincipale>(); }
    void TearDown() override { fenetre.reset(); }

    // Finds a child by object name among the window's descendants; the result is null when no such
    // child exists.
    QAction* Action(const char* nom) const { return fenetre->findChild<QAction*>(nom); }
    QComboBox* Combo(const char* nom) const { return fenetre->findChild<QComboBox*>(nom); }
    // Uses isHidden rather than isVisible, because many tests never show the window and isVisible
    // would then be false for every child.
    bool BarreVisible() const { return !fenetre->findChild<QToolBar*>("TBReunion")->isHidden(); }
    // Only the texts of the recorded messages, in order, for comparing the whole list at once.
    std::vector<std::string> Textes() const
    {
        std::vector<std::string> textes;
        for (const test::MessageRecu& m : q.ui.iu.messages) textes.push_back(m.texte);
        return textes;
    }

    // Declared before fenetre, so the folder exists when SetUp builds the window, and TearDown
    // destroys the window before the fixture destroys q.
    QuelmoDemarre q;
    std::unique_ptr<TFiche_FenetrePrincipale> fenetre;
};

TEST_F(FenetrePrincipale, SansReunionPuisAvecReunion)
{
    // Commands that need a meeting, and commands that never depend on one.
    const char* avec_reunion[] = {"MIFermerReunion", "MIModifierReunion", "MIDemandesParents", "MIDemandesProfs",
                                  "MIPlacement", "MIImprimer", "MIGrilleRdv", "MIInfosReu"};
    const char* toujours[] = {"MIConfigImprimante", "MIQuitter", "MIPolice", "MIMosaique",
                              "MICascade", "MIExplorateurWindows", "MenuAideSommaire",
                              "MIPresentationGenerale", "MIExemple"};

    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
    EXPECT_FALSE(BarreVisible());
    EXPECT_EQ(fenetre->PanneauEtat()->text(), "");
    for (const char* nom : avec_reunion) EXPECT_FALSE(Action(nom)->isEnabled()) << nom;
    for (const char* nom : toujours) EXPECT_TRUE(Action(nom)->isEnabled()) << nom;
    Action("MIPolice")->showStatusText();  // the mouse over the item
    EXPECT_EQ(fenetre->PanneauConseil()->text(), "Changement de la police de caractères pour l'affichage");

    ASSERT_EQ(G.Reunions.size(), 1u);
    // Bytes of the meeting file before opening, kept to compare after the close.
    const std::string avant = LitOctets(q.FichierReunion());
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    ASSERT_NE(G.ReunionCourante, nullptr);
    EXPECT_EQ(G.ReunionCourante->nom, QuelmoDemarre::NomReunion);
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Quelmo - " + QuelmoDemarre::NomReunion);
    EXPECT_TRUE(BarreVisible());
    // With a meeting open the background image is cleared; after closing it is set again.
    EXPECT_TRUE(fenetre->Zone()->ImageFond().isNull());
    EXPECT_EQ(fenetre->PanneauEtat()->text().toStdString(), TexteEtatReunion(G.ReunionCourante.get()));
    EXPECT_NE(fenetre->PanneauEtat()->text(), "");
    for (const char* nom : avec_reunion) EXPECT_TRUE(Action(nom)->isEnabled()) << nom;
    for (const char* nom : toujours) EXPECT_TRUE(Action(nom)->isEnabled()) << nom;
    EXPECT_EQ(Combo("CBNiveaux")->itemText(0), "Tous niveaux");
    EXPECT_GT(Combo("CBClasses")->count(), 0);
    // Loading shows one wait notice, recorded by the test interface.
    EXPECT_EQ(q.ui.iu.attentes, std::vector<std::string>{"Chargement de la réunion"});

    Action("MIFermerReunion")->trigger();
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
    EXPECT_FALSE(BarreVisible());
    for (const char* nom : avec_reunion) EXPECT_FALSE(Action(nom)->isEnabled()) << nom;
    EXPECT_FALSE(fenetre->Zone()->ImageFond().isNull());
    EXPECT_EQ(LitOctets(q.FichierReunion()), avant);  // closing writes nothing
}

// The state text ends a few pixels before the window's right edge.
TEST_F(FenetrePrincipale, EtatALEcartDuBord)
{
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    fenetre->show();
    QApplication::processEvents();
    QLabel* etat = fenetre->PanneauEtat();
    QStatusBar* barre = fenetre->statusBar();
    // Maps the label's content right edge into status-bar coordinates; for a bar 800 wide the text
    // must end at x 794 or less.
    const int fin_texte = etat->mapTo(barre, etat->contentsRect().topRight()).x();
    EXPECT_LE(fin_texte, barre->width() - 6);
    fenetre->close();
}

TEST_F(FenetrePrincipale, ReunionIllisibleNonOuverte)
{
    // A header with another version makes loading fail with the version message, and the window
    // stays in its no-meeting state.
    test::EcritOctets(q.FichierReunion(), "QUELMO 0.9\r\n");
    EXPECT_FALSE(fenetre->OuvreReunion(G.Reunions[0]));
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
    EXPECT_FALSE(BarreVisible());
    EXPECT_FALSE(Action("MIFermerReunion")->isEnabled());
    EXPECT_EQ(Textes(), std::vector<std::string>{"Erreur dans la version du fichier. \nLa réunion ne peut être chargée. "});
}

TEST_F(FenetrePrincipale, MotsDePasseDesReunionsInactifsLeMotDePasseReste)
{
    G.PrefQlm.mdp_reunions = false;
    // With meeting passwords switched off, opening asks for nothing, and saving keeps the stored
    // password: the re-read file still matches it.
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    EXPECT_TRUE(q.ui.iu.messages.empty());
    ASSERT_TRUE(SauvegardeReunion(*G.ReunionCourante, false));
    // An empty meeting to read the saved file into.
    RReunion relue(RReunion::Vide{});
    ASSERT_TRUE(OuvreFichierReunion(relue, q.FichierReunion()));
    EXPECT_TRUE(MotDePasseCorrespond(QuelmoDemarre::MotDePasseReunion, relue.mot_de_passe));
}

// The deletion itself is the core's; the window follows it: the open meeting deleted, it
// shows no meeting, a deletion refused leaves it as it was.
TEST_F(FenetrePrincipale, SuppressionDeLaReunionOuverte)
{
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));

    // The answer No refuses the deletion: the file stays and the window keeps the meeting.
    q.ui.iu.reponses = {Reponse::Non};
    EXPECT_FALSE(fenetre->SupprimeReunion(0));
    EXPECT_TRUE(fs::exists(q.FichierReunion()));
    EXPECT_EQ(fenetre->windowTitle().toStdString(), "Quelmo - " + QuelmoDemarre::NomReunion);
    EXPECT_TRUE(BarreVisible());

    q.ui.iu.reponses = {Reponse::Oui};
    EXPECT_TRUE(fenetre->SupprimeReunion(0));
    EXPECT_FALSE(fs::exists(q.FichierReunion()));
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
    EXPECT_FALSE(BarreVisible());
    EXPECT_FALSE(Action("MIFermerReunion")->isEnabled());
}

TEST_F(FenetrePrincipale, ModeExempleAllerEtRetour)
{
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    // Two round trips, to check that a second switch works after a return.
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        q.ui.iu.messages.clear();
        EcritJournal("Fin du passage dans Data");
        // An unsaved preference change; the switch must write it to the folder being left, as the
        // check on the preferences file below shows.
        G.PrefQlm.largeur_colonne = 37;  // changed, not saved yet
        G.PreferencesModifiees = true;

        Action("MIExemple")->trigger();
        EXPECT_EQ(Textes(), std::vector<std::string>{"Accès à la configuration d'exemple."});
        EXPECT_EQ(G.ReunionCourante, nullptr);
        EXPECT_TRUE(fenetre->ModeExemple());
        EXPECT_TRUE(Action("MIExemple")->isChecked());
        EXPECT_EQ(Action("MIExemple")->statusTip(), "Sortie du mode exemple");
        EXPECT_EQ(fenetre->windowTitle(), "Quelmo - Exemple - [Aucune réunion]");
        // The example folder is the base folder's Exemple/ subfolder.
        EXPECT_EQ(G.PrefQlm.dossier_donnees, q.base() + "Exemple/");
        // The folder left got the journal and the preferences.
        EXPECT_NE(LitOctets(q.Donnees() + "Journal.log").find("Fin du passage dans Data"), std::string::npos);
        // The preferences file holds one value per CRLF line, so the width appears as a line of
        // its own.
        EXPECT_NE(LitOctets(q.Donnees() + "Preferences.cfg").find("\r\n37\r\n"), std::string::npos);
        // The example configuration is the one read.
        ASSERT_EQ(G.Reunions.size(), 1u);
        EXPECT_EQ(G.Reunions[0].nom, "Rencontres parents-professeurs du premier trimestre");
        EXPECT_TRUE(fs::exists(q.base() + "Exemple/Etab.cfg"));

        q.ui.iu.messages.clear();
        EcritJournal("Fin du passage dans Exemple");
        Action("MIExemple")->trigger();
        EXPECT_EQ(Textes(), std::vector<std::string>{"Sortie de la configuration d'exemple."});
        EXPECT_FALSE(fenetre->ModeExemple());
        EXPECT_FALSE(Action("MIExemple")->isChecked());
        EXPECT_EQ(Action("MIExemple")->statusTip(), "Passage en mode exemple (configuration pré-enregistrée)");
        EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
        EXPECT_EQ(G.PrefQlm.dossier_donnees, q.Donnees());
        EXPECT_NE(LitOctets(q.base() + "Exemple/Journal.log").find("Fin du passage dans Exemple"), std::string::npos);
        ASSERT_EQ(G.Reunions.size(), 1u);
        EXPECT_EQ(G.Reunions[0].nom, QuelmoDemarre::NomReunion);
        // The value written on leaving Data is read back on return.
        EXPECT_EQ(G.PrefQlm.largeur_colonne, 37);  // read back from Data
    }
}

TEST_F(FenetrePrincipale, ModeExempleImpossibleResteDansLeDossier)
{
    // A plain file named Exemple blocks creating the folder, so the switch fails and the window
    // stays in Data.
    test::EcritOctets(q.base() + "Exemple", "un fichier, pas un dossier");
    // As a click delivers it: through the event loop, whose error display shows what failed.
    QMetaObject::invokeMethod(Action("MIExemple"), &QAction::trigger, Qt::QueuedConnection);
    // processEvents delivers the queued trigger.
    QCoreApplication::processEvents();
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(q.ui.iu.messages[0].texte,
              "Impossible de créer le dossier " + q.base() + "Exemple/ \nindispensable au programme.\nFin du programme");
    EXPECT_FALSE(fenetre->ModeExemple());
    EXPECT_FALSE(Action("MIExemple")->isChecked());
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
}

TEST_F(FenetrePrincipale, ConfigurationSansMotDePasseToujoursAccessible)
{
    G.PrefQlm.mdp_config_actif = false;
    // With the configuration password off, access is granted on each call, with no prompt and no
    // message.
    EXPECT_TRUE(fenetre->AccesConfiguration());
    EXPECT_TRUE(fenetre->AccesConfiguration());
    EXPECT_TRUE(q.ui.iu.messages.empty());
}

// A window opened from the menu bar with the keyboard, then closed with Escape: the bar has
// left its keyboard mode, and letters typed in the main window are no menu commands.
TEST_F(FenetrePrincipale, LesLettresApresUneCommandeAuClavierNeSontPasDesCommandes)
{
    G.PrefQlm.mdp_config_actif = false;
    // As the keyboard does: to the open menu, else to the main window's focus control (the
    // one that gets the keys when the window is active again), else to the window.
    auto clavier = [this](Qt::Key touche, Qt::KeyboardModifiers modificateurs, const QString& texte) {
        QWidget* cible = QApplication::activePopupWidget();
        if (!cible) cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre.get();
        // keyClick for a key without text; sendKeyEvent with an explicit text for a typed letter,
        // since Key_unknown carries no text of its own.
        if (texte.isEmpty()) QTest::keyClick(cible, touche, modificateurs);
        else QTest::sendKeyEvent(QTest::Click, cible, touche, texte, modificateurs);
    };
    auto tape = [&clavier](const char* lettre) { clavier(Qt::Key_unknown, Qt::NoModifier, lettre); };
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        test::Active(fenetre.get());
        test::AttenteFenetre etablissement = test::QuandOuverte<TFiche_Etablissement>(
            [](TFiche_Etablissement* fiche) { test::Touche(fiche, Qt::Key_Escape); });
        // Alt+C opens the Configuration menu, whose letter e opens the establishment window; the
        // watcher closes it with Escape from inside its own loop.
        clavier(Qt::Key_C, Qt::AltModifier, {});
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);  // the Configuration menu
        tape("e");
        etablissement.Arrete();
        EXPECT_TRUE(etablissement.Vue());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // Once that window has closed, a and e must neither open a menu nor run a command such as
        // the example mode, which would change the data folder.
        tape("a");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no "Aide" menu
        tape("e");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // Closes any menu opened after all, so the next round and later tests start without one.
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        EXPECT_FALSE(fenetre->ModeExemple());
        EXPECT_EQ(G.PrefQlm.dossier_donnees, q.Donnees());
        EXPECT_TRUE(q.ui.iu.messages.empty());
        // The second time with a meeting open and its display shown.
        if (tour == 0) { ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0])); }
    }
}

// The selection window picks the first meeting and confirms (open or delete mode).
void ChoisitPremiereReunion()
{
    // Row 0 is the first meeting; a visible delete button marks the deletion mode, so the same
    // callback serves both commands.
    test::QuandOuverte<TFiche_SelectionReunion>([](TFiche_SelectionReunion* fiche) {
        test::Controle<QListWidget>(fiche, "LBReunions")->setCurrentRow(0);
        (fiche->BoutonSupprimer()->isVisible() ? fiche->BoutonSupprimer() : fiche->BoutonOK())->click();
    });
}

// The password window gets these texts one after the other ("" cancels it).
void DonneMotsDePasse(std::vector<std::string> textes, std::string* invite = nullptr)
{
    // The prompt label is read before any input; the texts are tried in order in the same window,
    // and an empty text clicks Cancel and stops there.
    test::QuandOuverte<TFiche_MotDePasse>([textes, invite](TFiche_MotDePasse* fiche) {
        if (invite) *invite = test::Controle<QLabel>(fiche, "LInfo")->text().toStdString();
        for (const std::string& texte : textes) {
            if (texte.empty()) {
                fiche->BoutonAnnuler()->click();
                return;
            }
            test::Controle<QLineEdit>(fiche, "MEPass")->setText(QString::fromStdString(texte));
            fiche->BoutonOK()->click();
        }
    });
}

TEST_F(FenetrePrincipale, OuvrirUneReunionProtegee)
{
    const struct {
        const char* cas;
        std::vector<std::string> saisies;
        bool ouverte;
    } cas[] = {
        {"son mot de passe", {QuelmoDemarre::MotDePasseReunion}, true},
        {"celui de la configuration", {"Secret1"}, true},
        {"abandon", {""}, false},
        {"casse différente puis abandon", {"clé", ""}, false},
    };
    // Meeting passwords are on, and the configuration password Secret1 also opens a protected
    // meeting; a text differing only in letter case is refused and the window waits for the next
    // text.
    G.PrefQlm.mdp_reunions = true;
    G.PrefQlm.mdp_config = "Secret1";
    G.PrefQlm.mdp_config_actif = true;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        std::string invite;
        ChoisitPremiereReunion();
        DonneMotsDePasse(c.saisies, &invite);
        // The watchers are registered before the trigger because the selection and password
        // windows run their own loops inside it.
        Action("MIOuvrirReunion")->trigger();
        EXPECT_EQ(invite, "Indiquez le mot de passe de la réunion");
        EXPECT_EQ(G.ReunionCourante != nullptr, c.ouverte);
        EXPECT_EQ(fenetre->windowTitle().toStdString(),
                  c.ouverte ? "Quelmo - " + QuelmoDemarre::NomReunion : "Quelmo - [Aucune réunion]");
        // Closes even when nothing opened, so each case starts with no meeting.
        Action("MIFermerReunion")->trigger();
    }
    // Cancelling a meeting password does not ask the program to end.
    EXPECT_FALSE(FinProgrammeDemandee());
}

TEST_F(FenetrePrincipale, SupprimerParLeMenu)
{
    G.PrefQlm.mdp_reunions = true;
    q.ui.iu.reponses = {Reponse::Oui};
    ChoisitPremiereReunion();
    // Yes is ready for the confirmation, but the cancelled password stops the deletion.
    DonneMotsDePasse({""});  // the password is refused: nothing is deleted
    Action("MISupprimerReunion")->trigger();
    EXPECT_TRUE(fs::exists(q.FichierReunion()));
    EXPECT_EQ(G.Reunions.size(), 1u);

    q.ui.iu.reponses = {Reponse::Oui};
    ChoisitPremiereReunion();
    DonneMotsDePasse({QuelmoDemarre::MotDePasseReunion});
    Action("MISupprimerReunion")->trigger();
    EXPECT_FALSE(fs::exists(q.FichierReunion()));
    EXPECT_TRUE(G.Reunions.empty());
}

TEST_F(FenetrePrincipale, ConfigurationProtegee)
{
    G.PrefQlm.mdp_config = "Secret1";
    G.PrefQlm.mdp_config_actif = true;
    std::string invite;
    DonneMotsDePasse({""}, &invite);
    // Cancelling the prompt refuses access without any message.
    EXPECT_FALSE(fenetre->AccesConfiguration());
    EXPECT_EQ(invite, "Indiquez le code d'accès (mot de passe) à la configuration :");
    EXPECT_TRUE(Textes().empty());

    // The password switched off: the menu is open, whatever was refused before.
    G.PrefQlm.mdp_config_actif = false;
    EXPECT_TRUE(fenetre->AccesConfiguration());

    G.PrefQlm.mdp_config_actif = true;
    DonneMotsDePasse({"Secret1"});
    EXPECT_TRUE(fenetre->AccesConfiguration());
    EXPECT_EQ(Textes(), std::vector<std::string>{
                            "Accès autorisé : vous pouvez maintenant accéder à la configuration de l'établissement."});
    // Given once: not asked again in the run (a window would block here).
    EXPECT_TRUE(fenetre->AccesConfiguration());
    // Still one message: the third call neither prompted nor showed the granted notice again.
    EXPECT_EQ(q.ui.iu.messages.size(), 1u);
}

// The definition window gets a name, every class and one evening, then OK; or is cancelled.
void DefinitReunion(const std::string& nom)
{
    test::QuandOuverte<TFiche_Reunion>([nom](TFiche_Reunion* fiche) {
        if (nom.empty()) {
            fiche->BoutonAnnuler()->click();
            return;
        }
        test::Controle<QLineEdit>(fiche, "LNomReunion")->setText(QString::fromStdString(nom));
        // Puts every class in the meeting.
        test::Controle<QPushButton>(fiche, "BtnIncludeAll")->click();
        // The session's start and end, through the date and time pickers of its cells.
        for (const auto& [colonne, heure] : {std::pair{1, QTime(17, 0)}, std::pair{2, QTime(19, 0)}}) {
            fiche->GridSeances()->setCurrentCell(0, colonne);
            test::CliqueCellule(fiche->GridSeances(), 0, colonne);
            test::Controle<QDateEdit>(fiche, "DTPDate")->setDate(QDate(2099, 6, 15));
            test::Controle<QTimeEdit>(fiche, "DTPHeure")->setTime(heure);
            test::Touche(test::Controle<QDateEdit>(fiche, "DTPDate"), Qt::Key_Return);
        }
        fiche->BoutonOK()->click();
    });
}

const char* const MessageCreation =
    "Création d'une réunion : \n\nVérifiez avant de créer une réunion, que la configuration de l'établissement "
    "est complète \n(classes, élèves, enseignants, classes et disciplines de chaque enseignant).";

TEST_F(FenetrePrincipale, NouvelleReunionAbandonnee)
{
    // Counts the entries in the data folder, to show that a cancelled creation writes no file.
    const auto fichiers = [&] { return std::distance(fs::directory_iterator(q.Donnees()), fs::directory_iterator()); };
    const auto avant = fichiers();
    DefinitReunion("");
    Action("MINouvelleReunion")->trigger();
    ASSERT_FALSE(q.ui.iu.messages.empty());
    EXPECT_EQ(q.ui.iu.messages[0].texte, MessageCreation);
    // The creation notice is the first message and is shown without an icon.
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Aucune);
    EXPECT_EQ(fichiers(), avant);
    EXPECT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.ReunionCourante, nullptr);
}

TEST_F(FenetrePrincipale, ModifierLaReunionMetAJourLeTitre)
{
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    ASSERT_TRUE(Action("MIModifierReunion")->isEnabled());
    test::QuandOuverte<TFiche_Reunion>([](TFiche_Reunion* fiche) {
        test::Controle<QLineEdit>(fiche, "LNomReunion")->setText("Réunion renommée");
        fiche->BoutonOK()->click();
    });
    Action("MIModifierReunion")->trigger();
    EXPECT_EQ(G.ReunionCourante->nom, "Réunion renommée");
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - Réunion renommée");
}

TEST_F(FenetrePrincipale, SuitLesChangementsAnnonces)
{
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions[0]));
    // Each of the two signals alone must refresh the title from the current meeting's name; the
    // title is blanked first so a stale title cannot pass.
    for (auto signale : {&Notificateur::SignaleReunion, &Notificateur::SignaleStructure}) {
        G.ReunionCourante->nom = "Nom changé ailleurs";
        fenetre->setWindowTitle("");
        (Notificateur::Instance().*signale)();
        EXPECT_EQ(fenetre->windowTitle(), "Quelmo - Nom changé ailleurs");
    }
}

TEST(FenetrePrincipaleCreation, NouvelleReunionAuPremierNumeroLibre)
{
    // Meetings 1 and 3 exist: the new one takes 2.
    QuelmoDemarre q(QuelmoDemarre::Options{.demarrer = false});
    // The copy is made before Demarre so that start-up reads both meeting files.
    fs::copy_file(q.FichierReunion(), q.Donnees() + "Qlm00003.reu");
    q.Demarre();
    ASSERT_EQ(G.Reunions.size(), 2u);
    TFiche_FenetrePrincipale fenetre;
    DefinitReunion("Réunion des 6èmes");
    fenetre.findChild<QAction*>("MINouvelleReunion")->trigger();
    ASSERT_NE(G.ReunionCourante, nullptr);
    EXPECT_EQ(G.ReunionCourante->numero, 2);
    EXPECT_EQ(G.ReunionCourante->nom, "Réunion des 6èmes");
    EXPECT_FALSE(G.ReunionCourante->classes.empty());
    EXPECT_TRUE(fs::exists(q.Donnees() + "Qlm00002.reu"));
    ASSERT_EQ(G.Reunions.size(), 3u);
    EXPECT_EQ(G.Reunions.back().numero, 2);
    EXPECT_EQ(fenetre.windowTitle(), "Quelmo - Réunion des 6èmes");
}

// Chooses this font in the font dialog once it shows, and confirms it.
void ConfirmePolice(const QFont& police)
{
    // The zero-delay timer runs once the font dialog's own loop is running; it confirms the
    // visible QFontDialog found among the top-level widgets.
    QTimer::singleShot(0, [police] {
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (auto* dialogue = qobject_cast<QFontDialog*>(fenetre); dialogue && dialogue->isVisible()) {
                dialogue->setCurrentFont(police);
                dialogue->accept();
            }
        }
    });
}

TEST_F(FenetrePrincipale, PoliceDAffichageBornee)
{
    const struct {
        int choisie;
        int gardee;
    } cas[] = {{72, 50}, {4, 6}, {12, 12}};
    for (const auto& c : cas) {
        // Cleared first, so each case shows that the choice marks the preferences as changed.
        G.PreferencesModifiees = false;
        QFont police("DejaVu Sans");
        police.setPointSize(c.choisie);
        police.setBold(true);
        ConfirmePolice(police);
        Action("MIPolice")->trigger();
        // The chosen size and bold flag are stored in entry 13 of the print fonts.
        EXPECT_EQ(G.PolicesImpression[13].taille, c.gardee) << c.choisie;
        EXPECT_TRUE(G.PolicesImpression[13].gras);
        EXPECT_TRUE(G.PreferencesModifiees);
    }
}

TEST_F(FenetrePrincipale, LaMoletteParcourtLesPersonnes)
{
    QComboBox* individus = Combo("CBIndividus");
    individus->addItems({"A", "B", "C"});
    individus->setCurrentIndex(0);
    const struct {
        int pas;
        int index;
    } suite[] = {{120, 0}, {-120, 1}, {-120, 2}, {-120, 2}, {120, 1}, {0, 0}};
    for (const auto& s : suite) {
        EXPECT_TRUE(fenetre->FormMouseWheel(Qt::NoModifier, Qt::NoButton, s.pas));
        EXPECT_EQ(individus->currentIndex(), s.index);
    }
    // With Ctrl held or a mouse button down the wheel is not handled, and the index does not move.
    EXPECT_FALSE(fenetre->FormMouseWheel(Qt::ControlModifier, Qt::NoButton, -120));
    EXPECT_FALSE(fenetre->FormMouseWheel(Qt::NoModifier, Qt::LeftButton, -120));
    EXPECT_EQ(individus->currentIndex(), 0);
}

TEST_F(FenetrePrincipale, FenetresCoteACoteEtListeDesFenetres)
{
    fenetre->resize(800, 600);
    QMdiSubWindow* a = fenetre->Zone()->addSubWindow(new QWidget);
    QMdiSubWindow* b = fenetre->Zone()->addSubWindow(new QWidget);
    a->setWindowTitle("Première");
    b->setWindowTitle("Seconde");
    fenetre->show();
    a->show();
    b->show();
    Action("MIMosaique")->trigger();
    // Side by side, each window takes half the viewport's width and its full height; for a
    // viewport 780 wide the second starts at x 390.
    const QSize zone = fenetre->Zone()->viewport()->size();
    EXPECT_EQ(a->geometry(), QRect(0, 0, zone.width() / 2, zone.height()));
    EXPECT_EQ(b->geometry(), QRect(zone.width() / 2, 0, zone.width() / 2, zone.height()));

    fenetre->Zone()->setActiveSubWindow(b);
    QMenu* menu = fenetre->findChild<QMenu*>("MenuFenetre");
    // Emitting aboutToShow rebuilds the window list without opening the menu.
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 5);  // Mosaïque, Cascade, separator, the two windows
    EXPECT_TRUE(actions[2]->isSeparator());
    // Window entries are numbered with an & shortcut in creation order, and the active one is
    // checked.
    EXPECT_EQ(actions[3]->text(), "&1 Première");
    EXPECT_EQ(actions[4]->text(), "&2 Seconde");
    EXPECT_TRUE(actions[4]->isChecked());
    actions[3]->trigger();
    EXPECT_EQ(fenetre->Zone()->activeSubWindow(), a);
    emit menu->aboutToShow();  // rebuilt, not appended
    EXPECT_EQ(menu->actions().size(), 5);
}

TEST(FenetrePrincipaleImage, ImageDuDossierCentreeSansReunion)
{
    QuelmoDemarre q;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(q.base() + "Quelmo.bmp"), "BMP"));
    TFiche_FenetrePrincipale fenetre;
    fenetre.resize(700, 500);
    fenetre.show();
    ZoneClient* zone = fenetre.Zone();
    ASSERT_EQ(zone->ImageFond().size(), QSize(40, 20));
    const QSize taille = zone->viewport()->size();
    // The image is centred in the viewport: a viewport of 680 by 400 would put its corner at (320,
    // 190).
    const QPoint coin((taille.width() - 40) / 2, (taille.height() - 20) / 2);
    EXPECT_EQ(zone->PositionImageFond(), coin);
    const QImage vue = zone->viewport()->grab().toImage();
    const qreal echelle = vue.devicePixelRatio();
    // The grab is in device pixels, so logical points are scaled by the device pixel ratio.
    auto Pixel = [&](QPoint p) { return vue.pixelColor((p * echelle)); };
    EXPECT_EQ(Pixel(coin + QPoint(1, 1)), QColor(Qt::red));
    EXPECT_EQ(Pixel(coin + QPoint(38, 18)), QColor(Qt::red));
    // Two pixels left of the image and two past its right edge, the colour is no longer red.
    EXPECT_NE(Pixel(coin + QPoint(-2, 10)), QColor(Qt::red));
    EXPECT_NE(Pixel(coin + QPoint(42, 10)), QColor(Qt::red));
}

TEST(FenetrePrincipaleFermeture, SauveLesPreferencesModifiees)
{
    QuelmoDemarre q;
    TFiche_FenetrePrincipale fenetre;
    ASSERT_TRUE(fenetre.OuvreReunion(G.Reunions[0]));
    G.PrefQlm.largeur_colonne = 41;
    G.PreferencesModifiees = true;
    // Closing the window closes the meeting and writes the changed preferences, which clears the
    // flag.
    fenetre.close();
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_FALSE(G.PreferencesModifiees);
    EXPECT_NE(LitOctets(q.Donnees() + "Preferences.cfg").find("\r\n41\r\n"), std::string::npos);
}

} // namespace
} // namespace qlm
