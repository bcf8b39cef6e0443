/*
 * Drives the backup and restore form from the keyboard inside a started program, then checks the
 * messages recorded by the scripted interface, the folders on disk and the form's labels. The
 * fixture clears those messages before each test, and each test scripts its answers in
 * q.ui.iu.reponses before pressing. Presse activates the form, focuses a named button and presses
 * Space, so the press goes through focus and key handling as a user's would. The tests cover
 * choosing a missing folder, backing up into it, restoring from a folder that has vanished, and
 * restoring from an unreadable backup.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "admin/fiche_sauvegarde_restauration.h"
#include "data/base/globales.h"
#include "support/autre_utilisateur.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/saisie_fenetres.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

class ChoixDossierSauvegarde : public testing::Test {
protected:
    // Each test then counts only the messages its own steps produce.
    void SetUp() override { q.ui.iu.messages.clear(); }

    // The button given the focus and pressed from the keyboard.
    void Presse(const char* bouton)
    {
        // Without activation the form would not take focus, and the Space press would reach no
        // button.
        test::Active(&fiche);
        test::Controle<QPushButton>(&fiche, bouton)->setFocus();
        test::Appuie(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Reads back the shown folder and the info label as std::string, so they compare directly with
    // paths and expected texts.
    std::string Repertoire() const { return test::Controle<QLineEdit>(&fiche, "LRepertoire")->text().toStdString(); }
    std::string Info() const { return test::Controle<QLabel>(&fiche, "STInfo")->text().toStdString(); }

    // Declared before fiche, so the started program exists before the form is built and is
    // destroyed after it.
    test::QuelmoDemarre q;
    TFiche_SauvegardeRestauration fiche;
};

TEST_F(ChoixDossierSauvegarde, DossierSaisiAbsentCreeSurOui)
{
    // A two-level path under the test base that does not exist yet, with a space and an accented
    // letter in it.
    const std::string dossier = q.base() + "Clé USB/Sauvegardes";
    // Non comes first, so the folder is still missing when the Oui case runs.
    const struct {
        Reponse reponse;
        bool cree;
    } cas[] = {{Reponse::Non, false}, {Reponse::Oui, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cree);
        // The preference before the choice, which a Non answer must leave as it is.
        const std::string avant = G.PrefQlm.dossier_sauvegarde;
        q.ui.iu.messages.clear();
        // One answer only, for the program's question about creating the folder.
        q.ui.iu.reponses = {c.reponse};
        std::string titre;
        bool ouvert_apres_entree = false;
        // No box of the dialog's own ("Dossier introuvable"): only the program's question.
        test::AttenteFenetre boite_qt =
            test::QuandOuverte<QMessageBox>([](QMessageBox* boite) { boite->reject(); });
        // The press opens the file dialog modally; the second lambda runs while it is open, and vu
        // reports whether it opened at all.
        const bool vu = test::RepondFenetreModale<QFileDialog>([&] { Presse("BtnParcourir"); }, [&](QFileDialog& dialogue) {
            test::Active(&dialogue);
            titre = dialogue.windowTitle().toStdString();
            // Types the missing path into the focused field and confirms it with Return, which is
            // what makes the program ask its question.
            test::Tape(QApplication::focusWidget(), QString::fromStdString(dossier));
            test::Touche(QApplication::focusWidget(), Qt::Key_Return);
            // Escape closes a dialog left open after Non, so the modal call can return and the
            // loop can go on.
            ouvert_apres_entree = dialogue.isVisible();
            if (ouvert_apres_entree) test::Touche(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // Stops watching for Qt's own message box before checking whether one appeared.
        boite_qt.Arrete();
        ASSERT_TRUE(vu);
        EXPECT_FALSE(boite_qt.Vue());
        EXPECT_EQ(titre, "Répertoire de Sauvegarde - Restauration");
        ASSERT_EQ(q.ui.iu.messages.size(), 1u);
        EXPECT_EQ(q.ui.iu.messages[0].titre, "Quelmo");
        EXPECT_EQ(q.ui.iu.messages[0].texte, "Le répertoire \n  " + dossier + " \nn'existe pas. \n\nVoulez-vous le créer ?");
        EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Question);
        EXPECT_EQ(q.ui.iu.messages[0].boutons, Boutons::OuiNon);
        EXPECT_EQ(fs::is_directory(dossier), c.cree);
        // "Non" leaves the dialog open with nothing made; "Oui" chooses the new folder.
        EXPECT_EQ(ouvert_apres_entree, !c.cree);
        // On Oui the stored and shown folder gains a trailing slash: base + "Clé USB/Sauvegardes"
        // becomes base + "Clé USB/Sauvegardes/".
        const std::string attendu = c.cree ? dossier + "/" : avant;
        EXPECT_EQ(G.PrefQlm.dossier_sauvegarde, attendu);
        EXPECT_EQ(Repertoire(), attendu);
        EXPECT_EQ(Info(), "Aucune sauvegarde n'est présente dans ce répertoire");
    }

    // The new folder then takes the backup.
    q.ui.iu.reponses = {Reponse::Oui};
    // Runs the default mode of the form, which is backup, with the new folder chosen.
    Presse("BtnSauveRestore");
    EXPECT_EQ(q.ui.iu.messages.back().texte, "La configuration a été sauvegardée.");
    // The backup copy must match the meeting file byte for byte.
    EXPECT_EQ(test::LitOctets(dossier + "/Qlm00001.reu"), test::LitOctets(q.FichierReunion()));
    // rfind with position 0 tests for the prefix only, so the date that follows it does not
    // matter.
    EXPECT_EQ(Info().rfind("Sauvegarde du ", 0), 0u) << Info();
}

// The folder chosen, then gone (the key pulled out): the restore says that it holds no
// backup, and nothing about a lock.
TEST_F(ChoixDossierSauvegarde, RestaurationDUnDossierDisparu)
{
    const std::string dossier = q.base() + "Clé USB/";
    fs::create_directories(dossier);
    fiche.ChoisitDossier(dossier);
    // Removing works because the folder is empty, and it leaves the form still pointing at the
    // chosen path.
    fs::remove(dossier);
    // A snapshot of the data folder, used to show that the failed restore changed nothing.
    const auto donnees = test::ContenuDossier(q.Donnees());
    q.ui.iu.messages.clear();

    // Switches the form to restore before the same button is pressed.
    test::Controle<QRadioButton>(&fiche, "RBRestauration")->click();
    Presse("BtnSauveRestore");
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(q.ui.iu.messages[0].texte, "Restauration impossible : aucune sauvegarde n'est présente dans ce répertoire.");
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(Info(), "Aucune sauvegarde n'est présente dans ce répertoire");
    EXPECT_EQ(test::ContenuDossier(q.Donnees()), donnees);
    // The failed restore does not re-create the vanished folder.
    EXPECT_FALSE(fs::exists(dossier));
}

// A backup whose class file this user may not read (another account's): the restore shows the
// error, naming the file in the backup, and asks nothing; the data folder as it was.
TEST_F(ChoixDossierSauvegarde, RestaurationDUnFichierIllisibleRefuseeSansQuestion)
{
    const std::string dossier = q.base() + "Clé USB/";
    const std::string classe = dossier + "Qlm00002.cla";
    fiche.ChoisitDossier(dossier);
    q.ui.iu.reponses = {Reponse::Oui};
    // A first backup fills the folder, so a backup class file exists to be restored.
    Presse("BtnSauveRestore");
    ASSERT_EQ(q.ui.iu.messages.back().texte, "La configuration a été sauvegardée.");
    // Changes one line of the data folder's class file after the backup, so that any restore would
    // show in the tree compared below.
    test::RemplaceDansFichier(q.Donnees() + "Qlm00002.cla", "\r\n104\r\n", "\r\n105\r\n");
    const auto donnees = test::Arborescence(q.Donnees());
    q.ui.iu.messages.clear();
    // Only one message is expected, so this Oui is never consumed: no question is asked.
    q.ui.iu.reponses = {Reponse::Oui};

    test::Controle<QRadioButton>(&fiche, "RBRestauration")->click();
    {
        // Scoped so that the data folder and the backup's class file are owned by the other
        // account only while the button is pressed; the checks run after the block has ended.
        const test::AutreUtilisateur autre(q.base(), {q.Donnees()}, dossier, {classe});
        Presse("BtnSauveRestore");
    }
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(q.ui.iu.messages[0].texte,
              "Restauration impossible : Le fichier \"" + classe + "\" n'a pas pu être lu.");
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(test::Arborescence(q.Donnees()), donnees);
}

} // namespace
} // namespace qlm
