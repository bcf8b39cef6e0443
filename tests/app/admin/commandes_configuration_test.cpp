/*
 * Exercises the main window's configuration commands. These are the backup and restore window
 * opened from its menu action, the configuration password in front of the preferences,
 * establishment and structure windows, the access once granted, and the about window. Each test
 * gets the started test environment and a fresh main window. Windows are driven by handlers
 * registered with QuandOuverte before the action is triggered, or with RepondFenetreModale, which
 * also reports whether the window appeared at all. Answers to the application's questions are
 * queued in q.ui.iu.reponses, and the questions asked are recorded in q.ui.iu.messages.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <filesystem>

#include "admin/fiche_apropos.h"
#include "admin/fiche_etablissement.h"
#include "admin/fiche_preferences.h"
#include "admin/fiche_sauvegarde_restauration.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "shell/fenetre_principale.h"
#include "base/fiche_mot_de_passe.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

class CommandesConfiguration : public testing::Test {
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<TFiche_FenetrePrincipale>();
        // Recorded messages are cleared so that each test sees only the messages from its own
        // steps.
        q.ui.iu.messages.clear();
    }
    // The window is destroyed before the fixture members, so it goes while the environment in q is
    // still alive.
    void TearDown() override { fenetre.reset(); }

    // This finds the menu action by its object name; findChild gives null if no such action
    // exists.
    QAction* Action(const char* nom) const { return fenetre->findChild<QAction*>(nom); }

    // q is declared before fenetre, so it is built first and destroyed last.
    test::QuelmoDemarre q;
    std::unique_ptr<TFiche_FenetrePrincipale> fenetre;
};

TEST_F(CommandesConfiguration, SauvegardePuisRestaurationDepuisLeMenu)
{
    const std::string dossier = q.base() + "Sauvegardes/";
    // A meeting is opened first, to check that the backup window closes it.
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions.at(0)));
    std::string info_avant, info_apres;
    bool reunion_fermee_avant = false;
    // The handler runs when the window opens, which happens during the trigger below, so the
    // captured values are read only after that trigger.
    test::QuandOuverte<TFiche_SauvegardeRestauration>([&](TFiche_SauvegardeRestauration* fiche) {
        // This records whether the current meeting was already closed when the window showed.
        reunion_fermee_avant = G.ReunionCourante == nullptr;
        EXPECT_EQ(fiche->windowTitle(), "Sauvegarde - Restauration");
        // The folder field starts on the base folder of the test environment.
        EXPECT_EQ(test::Controle<QLineEdit>(fiche, "LRepertoire")->text().toStdString(), q.base());
        fiche->ChoisitDossier(dossier);
        info_avant = test::Controle<QLabel>(fiche, "STInfo")->text().toStdString();
        // One "Oui" is queued as the answer to the next question the application asks.
        q.ui.iu.reponses = {Reponse::Oui};
        test::Controle<QPushButton>(fiche, "BtnSauveRestore")->click();
        info_apres = test::Controle<QLabel>(fiche, "STInfo")->text().toStdString();
        fiche->BoutonOK()->click();
    });
    Action("MISauvegardeRestauration")->trigger();
    EXPECT_TRUE(reunion_fermee_avant);
    EXPECT_EQ(info_avant, "Aucune sauvegarde n'est présente dans ce répertoire");
    // After the save, the info label must read exactly "Sauvegarde du dd/mm/yyyy hh:mm:ss".
    EXPECT_TRUE(QString::fromStdString(info_apres)
                    .contains(QRegularExpression("^Sauvegarde du \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")))
        << info_apres;
    // The backup copy in the chosen folder must be byte-for-byte the meeting file.
    EXPECT_EQ(test::LitOctets(dossier + "Qlm00001.reu"), test::LitOctets(q.FichierReunion()));

    // The meeting deleted, then brought back by the restore.
    std::filesystem::remove(q.FichierReunion());
    // Both the file and the in-memory list are emptied, so the meeting can only come back through
    // the restore.
    G.Reunions.clear();
    std::string bouton;
    test::QuandOuverte<TFiche_SauvegardeRestauration>([&](TFiche_SauvegardeRestauration* fiche) {
        // The folder chosen in the first session is offered again.
        EXPECT_EQ(test::Controle<QLineEdit>(fiche, "LRepertoire")->text().toStdString(), dossier);
        test::Controle<QRadioButton>(fiche, "RBRestauration")->click();
        bouton = test::Controle<QPushButton>(fiche, "BtnSauveRestore")->text().toStdString();
        q.ui.iu.reponses = {Reponse::Oui};
        test::Controle<QPushButton>(fiche, "BtnSauveRestore")->click();
        info_apres = test::Controle<QLabel>(fiche, "STInfo")->text().toStdString();
        fiche->BoutonOK()->click();
    });
    Action("MISauvegardeRestauration")->trigger();
    EXPECT_EQ(bouton, "Restauration");
    // The folder stays chosen after the reload: the backup is still shown.
    EXPECT_EQ(info_apres.rfind("Sauvegarde du ", 0), 0u) << info_apres;
    EXPECT_EQ(q.ui.iu.messages.back().texte, "La configuration a été restaurée.");
    // After the restore, the list holds the one meeting again, no meeting is open, and the title
    // says so.
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].nom, test::QuelmoDemarre::NomReunion);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(fenetre->windowTitle(), "Quelmo - [Aucune réunion]");
}

TEST_F(CommandesConfiguration, DepuisLEditeurDeStructureSauvegardeSeulement)
{
    // When the window is built with false as its second argument, the restore choice is hidden and
    // the button offers only the backup.
    TFiche_SauvegardeRestauration fiche(nullptr, false);
    fiche.show();
    EXPECT_FALSE(test::Controle<QRadioButton>(&fiche, "RBRestauration")->isVisible());
    EXPECT_EQ(test::Controle<QPushButton>(&fiche, "BtnSauveRestore")->text(), "Sauvegarde");
}

TEST_F(CommandesConfiguration, F9AvecMotDePasseLeDemande)
{
    // Without a password, all four configuration actions are enabled.
    EXPECT_EQ(Action("MIPreferences")->shortcut(), QKeySequence(Qt::Key_F9));
    for (const char* nom : {"MIEtablissement", "MISauvegardeRestauration", "MIPreferences", "MenuAideApropos"})
        EXPECT_TRUE(Action(nom)->isEnabled()) << nom;

    // With the password set and active, each configuration command must first ask for it.
    G.PrefQlm.mdp_config = "Secret1";
    G.PrefQlm.mdp_config_actif = true;
    std::string invite;
    bool preferences_ouvertes = false;
    // This handler would mark the preferences as opened. Since the password is refused, it must
    // never run.
    test::QuandOuverte<TFiche_Preferences>([&](TFiche_Preferences* fiche) {
        preferences_ouvertes = true;
        fiche->BoutonAnnuler()->click();
    });
    // RepondFenetreModale returns true when the password window did appear; here it is cancelled.
    EXPECT_TRUE(test::RepondFenetreModale<TFiche_MotDePasse>(
        [&] { Action("MIPreferences")->trigger(); },
        [&](TFiche_MotDePasse& fiche) {
            invite = test::Controle<QLabel>(&fiche, "LInfo")->text().toStdString();
            fiche.BoutonAnnuler()->click();
        }));
    EXPECT_EQ(invite, "Indiquez le code d'accès (mot de passe) à la configuration :");
    EXPECT_FALSE(preferences_ouvertes);

    // This time the right password is typed, so the establishment window opens behind it.
    test::QuandOuverte<TFiche_MotDePasse>([&](TFiche_MotDePasse* fiche) {
        test::Controle<QLineEdit>(fiche, "MEPass")->setText("Secret1");
        fiche->BoutonOK()->click();
    });
    bool etablissement_ouvert = false;
    test::QuandOuverte<TFiche_Etablissement>([&](TFiche_Etablissement* fiche) {
        etablissement_ouvert = true;
        fiche->BoutonOK()->click();
    });
    Action("MIEtablissement")->trigger();
    EXPECT_TRUE(etablissement_ouvert);
}

TEST_F(CommandesConfiguration, F8OuvreLaStructureDerriereLeMotDePasseApresAvoirFermeLaReunion)
{
    EXPECT_EQ(Action("MIStructPedagogique")->shortcut(), QKeySequence(Qt::Key_F8));
    // The meeting is opened so that the test can check when the structure command closes it.
    ASSERT_TRUE(fenetre->OuvreReunion(G.Reunions.at(0)));
    G.PrefQlm.mdp_config = "Secret1";
    G.PrefQlm.mdp_config_actif = true;
    int ouvertures = 0;
    bool reunion_fermee = false;
    test::QuandOuverte<TFiche_StructurePedagogique>([&](TFiche_StructurePedagogique* fiche) {
        ++ouvertures;
        // This records whether the meeting had already been closed by the time the structure
        // window showed.
        reunion_fermee = G.ReunionCourante == nullptr;
        fiche->BoutonAnnuler()->click();
    });
    // Refused: nothing opens, the meeting stays open.
    EXPECT_TRUE(test::RepondFenetreModale<TFiche_MotDePasse>([&] { Action("MIStructPedagogique")->trigger(); },
                                                             [&](TFiche_MotDePasse& fiche) { fiche.BoutonAnnuler()->click(); }));
    EXPECT_EQ(ouvertures, 0);
    EXPECT_NE(G.ReunionCourante, nullptr);

    test::QuandOuverte<TFiche_MotDePasse>([&](TFiche_MotDePasse* fiche) {
        test::Controle<QLineEdit>(fiche, "MEPass")->setText("Secret1");
        fiche->BoutonOK()->click();
    });
    // After the right password the structure window opens once, and the meeting is closed before
    // that.
    Action("MIStructPedagogique")->trigger();
    EXPECT_EQ(ouvertures, 1);
    EXPECT_TRUE(reunion_fermee);
}

TEST_F(CommandesConfiguration, AccesAccordeSansMotDePasseResteAccorde)
{
    G.PrefQlm.mdp_config_actif = false;
    // With the protection off, access is granted without any window.
    ASSERT_TRUE(fenetre->AccesConfiguration());
    // A password defined in the preferences afterwards does not close the menu again.
    G.PrefQlm.mdp_config = "Secret1";
    G.PrefQlm.mdp_config_actif = true;
    bool acces = false;
    // Once access has been granted, turning the password on later does not ask for it again.
    // demande is false because no password window showed, and no message was recorded.
    const bool demande = test::RepondFenetreModale<TFiche_MotDePasse>(
        [&] { acces = fenetre->AccesConfiguration(); },
        [](TFiche_MotDePasse& fiche) { fiche.BoutonAnnuler()->click(); });
    EXPECT_FALSE(demande);
    EXPECT_TRUE(acces);
    EXPECT_TRUE(q.ui.iu.messages.empty());
}

TEST_F(CommandesConfiguration, AProposMontreLaVersion)
{
    TFiche_Apropos fiche;
    fiche.show();
    EXPECT_EQ(fiche.windowTitle(), "A propos de Quelmo");
    // The version label must begin with digits, a dot and more digits.
    EXPECT_TRUE(test::Controle<QLabel>(&fiche, "LVersionInfo")->text().contains(QRegularExpression("^\\d+\\.\\d+")));
    // The web site label is shown only when LienSiteWeb is not empty.
    EXPECT_EQ(test::Controle<QLabel>(&fiche, "LSiteWeb")->isVisible(), !LienSiteWeb().isEmpty());
}

} // namespace
} // namespace qlm
