/*
 * Tests the meeting definition window TFiche_Reunion on a meeting opened by JeuReunion from the
 * fixture, with messages recorded by the scripted interface and questions answered from its
 * reponses queue in order. They cover checks and saving on OK, confirmation and reloading from the
 * file on cancel, the sessions grid with its date and time pickers, the appointment length field,
 * the class lists filtered by level, the per-class texts, the options that drop the placement,
 * locking and passwords. Tests share global state in G: they change G.Structure and
 * G.PrefQlm.dossier_donnees and restore the folder themselves. StructureSansPlanning checks that a
 * window, once closed or failed, left no planning data in the school structure.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <cmath>
#include <filesystem>
#include <regex>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_lignes.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"
#include "data/passwords/mot_de_passe.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "meeting/fiche_definir_mot_de_passe.h"
#include "base/fiche_mot_de_passe.h"
#include "meeting/fiche_reunion.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"
#include "temps/date_heure.h"
#include "widgets/grille_saisie.h"

namespace qlm {
namespace {

using test::LitOctets;

// Computed once when the program starts; every fixture in this file builds its meeting set from
// it.
const std::string Fixture = test::FixtureReunion();
const std::string NomFixture = "Réunion parents-professeurs 6ème";
// Text of the warning expected, verbatim, when the pickers open on a session time while the
// schedule protection option is checked.
const std::string Protection =
    "Le changement des horaires de la réunion peut entrainer une modification des horaires \nde présence des "
    "participants (enseignants et parents). \nTous les rendez-vous effectifs de la réunion seront supprimés, un "
    "nouveau placement \ndevra être lancé. \nPour éviter cet avertissement décochez l'option 'Protection des "
    "horaires'. ";

// The fixture's school and its meeting (6A and 6B, placed, sessions "Lundi" and "Mardi",
// 10-minute slots), with messages answered by the test.
class FicheReunion : public ::testing::Test {
protected:
    // Declared before jeu, so the scripted interface is installed before the meeting set is built
    // and removed after it is torn down.
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu{Fixture};

    // Discards any message produced while the fixture was being built, so each test sees only its
    // own messages.
    void SetUp() override { Messages().clear(); }

    std::vector<test::MessageRecu>& Messages() { return interface.iu.messages; }
    // Copies only the texts, so a whole sequence of messages can be compared in a single
    // expectation.
    std::vector<std::string> Textes() const
    {
        std::vector<std::string> textes;
        for (const test::MessageRecu& m : interface.iu.messages) textes.push_back(m.texte);
        return textes;
    }

    static QStringList Elements(const QListWidget* liste)
    {
        QStringList noms;
        for (int i = 0; i < liste->count(); ++i) noms << liste->item(i)->text();
        return noms;
    }

    // Selects every item with that text and keeps existing selections. A name that is not in the
    // list selects nothing.
    static void Selectionne(QListWidget* liste, const QString& nom)
    {
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->text() == nom) liste->item(i)->setSelected(true);
    }

    static QString Cellule(const TFiche_Reunion& fiche, int ligne, int colonne)
    {
        return fiche.GridSeances()->Texte(ligne, colonne);
    }

    // Opens the pickers over a start or end cell, sets them and leaves them with Enter.
    static void SaisitHoraire(TFiche_Reunion& fiche, int ligne, int colonne, QDate date, QTime heure)
    {
        // Makes the cell current first: a click on a cell that is not current only chooses it, and
        // only a click on the current cell opens the pickers.
        fiche.GridSeances()->setCurrentCell(ligne, colonne);
        test::CliqueCellule(fiche.GridSeances(), ligne, colonne);
        // In a void helper, a failing ASSERT returns from this helper only. The calling test goes
        // on and its own checks then fail.
        ASSERT_FALSE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
        test::Controle<QDateEdit>(&fiche, "DTPDate")->setDate(date);
        test::Controle<QTimeEdit>(&fiche, "DTPHeure")->setTime(heure);
        // Enter in the date editor takes the date and the time together and hides the pickers.
        test::Touche(test::Controle<QDateEdit>(&fiche, "DTPDate"), Qt::Key_Return);
        EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    }

    // Reads the saved file line by line. Tests read the meeting name at index 2 and the stored
    // password at index 3.
    static std::vector<std::string> LignesFichier(const std::string& chemin)
    {
        ListeLignes lignes;
        lignes.Charge(chemin);
        return lignes.lignes;
    }

    // Returns false as soon as any teacher or pupil in G.Structure holds requested appointments or
    // presences. It is true when a window has copied no planning data there, or has taken it back
    // out.
    static bool StructureSansPlanning()
    {
        for (const RProf& prof : G.Structure.Professeurs)
            if (!prof.rdv_dem.empty() || !prof.presences.empty()) return false;
        for (const RClasse& classe : G.Structure.ClassesEtab)
            for (const REleve& eleve : classe.eleves)
                if (!eleve.rdv_dem.empty() || !eleve.presences.empty()) return false;
        return true;
    }
};

TEST_F(FicheReunion, NouvelleReunionEnregistreeAvecOK)
{
    RReunion nouvelle = NouvelleReunion();
    // The fixture holds one meeting, so the new one gets number 2.
    ASSERT_EQ(nouvelle.numero, 2);
    TFiche_Reunion fiche(nullptr, &nouvelle);
    test::Active(&fiche);
    EXPECT_EQ(fiche.windowTitle(), "Définition d'une réunion");
    EXPECT_FALSE(test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")->isEnabled());
    EXPECT_FALSE(test::Controle<QCheckBox>(&fiche, "CBAvertCH")->isChecked());
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaEtab")), (QStringList{"6A", "6B"}));
    EXPECT_TRUE(Elements(test::Controle<QListWidget>(&fiche, "LBClaReu")).isEmpty());
    EXPECT_FALSE(test::Controle<QPushButton>(&fiche, "BtnExclude")->isEnabled());
    // One session plus the empty row used for adding a session.
    ASSERT_EQ(fiche.GridSeances()->rowCount(), 2);
    EXPECT_EQ(Cellule(fiche, 0, 0), "Séance 1");
    EXPECT_EQ(Cellule(fiche, 0, 3), "0");

    // OK with nothing filled in lists every fault in a single error message and keeps the window
    // open.
    fiche.BoutonOK()->click();
    EXPECT_TRUE(fiche.isVisible());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].texte,
              "Certains paramètres de cette réunion sont incorrects : \n  - la réunion n'a pas de nom. "
              "\n  - aucune classe n'est inscrite à la réunion. \n  - incohérence des horaires ou de la durée d'un "
              "rendez-vous.\n\nCorrigez ces paramètres.");
    EXPECT_EQ(Messages()[0].icone, Icone::Erreur);
    Messages().clear();

    // The leading and trailing blanks are trimmed on save, as the stored name shows further down.
    test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("  Réunion de juin ");
    Selectionne(test::Controle<QListWidget>(&fiche, "LBClaEtab"), "6A");
    test::Controle<QPushButton>(&fiche, "BtnInclude")->click();
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaReu")), QStringList{"6A"});
    EXPECT_EQ(test::Controle<QLabel>(&fiche, "LNbCla")->text(), "1");
    EXPECT_EQ(test::Controle<QComboBox>(&fiche, "CBClasseI")->currentText(), "6A");
    SaisitHoraire(fiche, 0, 1, QDate(2099, 6, 15), QTime(17, 0));
    SaisitHoraire(fiche, 0, 2, QDate(2099, 6, 15), QTime(18, 0));
    // The count column is updated as soon as the end time is entered.
    EXPECT_EQ(Cellule(fiche, 0, 3), "12");
    test::Controle<QLineEdit>(&fiche, "LEDureeRdv")->setText("10");
    test::Controle<QPlainTextEdit>(&fiche, "MInfoReunion")->insertPlainText("Bienvenue à tous\nMerci");

    fiche.BoutonOK()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_EQ(fiche.result(), QDialog::Accepted);
    EXPECT_TRUE(Textes().empty());
    // Saving creates the file for meeting 2 and clears the modified flag.
    EXPECT_TRUE(std::filesystem::exists(jeu.Fichier(2)));
    EXPECT_FALSE(nouvelle.modifiee);
    EXPECT_EQ(nouvelle.nom, "Réunion de juin");
    // A journal line is expected: the time, two blanks, then the action and the meeting name.
    const std::regex ligne_journal("[0-9]{2}:[0-9]{2}:[0-9]{2}  Création/Modification de la réunion : Réunion de juin");
    EXPECT_TRUE(std::any_of(G.Journal.begin(), G.Journal.end(),
                            [&](const std::string& l) { return std::regex_match(l, ligne_journal); }));
    EXPECT_TRUE(StructureSansPlanning());

    // Reloading the list and then the meeting from disk proves that the file itself holds every
    // value entered in the window.
    ChargeListeReunions();
    ASSERT_EQ(G.Reunions.size(), 2u);
    RReunion relue = G.Reunions[1];
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    EXPECT_EQ(relue.nom, "Réunion de juin");
    ASSERT_EQ(relue.classes.size(), 1u);
    EXPECT_EQ(relue.classes[0].nom, "6A");
    EXPECT_EQ(relue.duree_rdv, 10);
    // 17:00 to 18:00 with 10-minute appointments: 60 / 10 = 6 slots.
    EXPECT_EQ(relue.nb_creneaux, 6);
    // The text is stored as comma text, so the line that contains a blank is quoted.
    EXPECT_EQ(relue.informations, "\"Bienvenue à tous\",Merci");
    EXPECT_EQ(FormateDateHeure("dd/mm/yyyy hh:nn", relue.seances[0].debut), "15/06/2099 17:00");
    for (const REleve& eleve : relue.classes[0].eleves)
        EXPECT_EQ(eleve.rdv_eff, std::vector<int32_t>(6, RDV_LIBRE));
}

TEST_F(FicheReunion, AnnulerApresDesModificationsRelitLeFichier)
{
    RReunion& r = jeu.Ouvre();
    const std::string avant = LitOctets(jeu.Fichier());
    // Answers used in order: Oui to delete "Mardi", Non to the first cancel, Oui to the second
    // cancel.
    interface.iu.reponses = {Reponse::Oui, Reponse::Non, Reponse::Oui};
    {
        TFiche_Reunion fiche(nullptr, &r);
        test::Active(&fiche);
        EXPECT_TRUE(test::Controle<QCheckBox>(&fiche, "CBAvertCH")->isChecked());
        test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("Autre nom");
        Selectionne(test::Controle<QListWidget>(&fiche, "LBClaReu"), "6B");
        test::Controle<QPushButton>(&fiche, "BtnExclude")->click();
        test::Controle<QCheckBox>(&fiche, "CBIntervalle")->click();
        fiche.GridSeances()->setCurrentCell(1, 0);
        test::Controle<QPushButton>(&fiche, "Btn_Supprimer_Seance")->click();
        // Deleting a session changes the meeting object at once, so cancelling has to restore it
        // from the file.
        EXPECT_EQ(r.seances.size(), 1u);
        EXPECT_EQ(fiche.GridSeances()->rowCount(), 2);

        fiche.BoutonAnnuler()->click();  // "Non": the window stays
        EXPECT_TRUE(fiche.isVisible());
        fiche.BoutonAnnuler()->click();
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_EQ(fiche.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Textes(), (std::vector<std::string>{
                            "Etes-vous sûr de vouloir supprimer la Séance \"Mardi\" ? \nTous les rendez-vous de la "
                            "réunion seront supprimés, un nouveau placement devra être lancé. ",
                            "Vous avez modifié cette réunion.\nEtes-vous certain de vouloir annuler ces modifications ?",
                            "Vous avez modifié cette réunion.\nEtes-vous certain de vouloir annuler ces modifications ?"}));
    // Cancelling neither rewrote nor removed the file; the meeting object below is reloaded from
    // it.
    EXPECT_EQ(LitOctets(jeu.Fichier()), avant);
    EXPECT_EQ(r.nom, NomFixture);
    EXPECT_EQ(r.seances.size(), 2u);
    EXPECT_EQ(r.classes.size(), 2u);
    // The placement survives the cancel: state 1 and 3 placed appointments, as in the fixture.
    EXPECT_EQ(r.etat_placement, 1);
    EXPECT_EQ(r.nb_rdv_places, 3);
    EXPECT_FALSE(r.modifiee);
    EXPECT_TRUE(StructureSansPlanning());
}

TEST_F(FicheReunion, AnnulerSansFichierFermeLaReunion)
{
    RReunion& r = jeu.Ouvre();
    // Oui deletes the session, Oui confirms the cancel.
    interface.iu.reponses = {Reponse::Oui, Reponse::Oui};
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    fiche.GridSeances()->setCurrentCell(0, 0);
    test::Controle<QPushButton>(&fiche, "Btn_Supprimer_Seance")->click();
    ASSERT_EQ(r.seances.size(), 1u);
    // With the file gone, the cancel cannot reload the meeting and reports it instead.
    std::filesystem::remove(jeu.Fichier());
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_NE(Textes().back().find("La réunion ne peut être chargée"), std::string::npos);
    // Neither the edits nor a copy stay open to be saved later: no meeting is open.
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_TRUE(StructureSansPlanning());
    EXPECT_FALSE(std::filesystem::exists(jeu.Fichier()));
}

TEST_F(FicheReunion, AnnulerSansModificationFermeSansVerifier)
{
    RReunion& r = jeu.Ouvre();
    // FixeDureeRdv marks the meeting as modified, so the flag is reset to check that an untouched
    // window performs no check.
    FixeDureeRdv(r, 45);  // "Mardi" (30 minutes) would no longer hold an appointment
    r.modifiee = false;
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_TRUE(Messages().empty());
    // No reload occurred, since the length set before the window opened stays.
    EXPECT_EQ(r.duree_rdv, 45);
}

TEST_F(FicheReunion, AnnulerApresAvoirTapeUnNomDemandeConfirmation)
{
    RReunion& r = jeu.Ouvre();
    const std::string avant = LitOctets(jeu.Fichier());
    // Non keeps the window open, Oui then confirms the cancel.
    interface.iu.reponses = {Reponse::Non, Reponse::Oui};
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("Autre nom");
    fiche.BoutonAnnuler()->click();  // "Non": the name typed stays to be kept
    EXPECT_TRUE(fiche.isVisible());
    EXPECT_EQ(test::Controle<QLineEdit>(&fiche, "LNomReunion")->text(), "Autre nom");
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_EQ(Textes(), (std::vector<std::string>(
                            2, "Vous avez modifié cette réunion.\nEtes-vous certain de vouloir annuler ces modifications ?")));
    EXPECT_EQ(r.nom, NomFixture);
    EXPECT_EQ(LitOctets(jeu.Fichier()), avant);
}

TEST_F(FicheReunion, UneSauvegardeEchoueeGardeLaFenetreOuverte)
{
    RReunion& r = jeu.Ouvre();
    const std::string donnees = G.PrefQlm.dossier_donnees;
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("Réunion renommée");
    // A folder that does not exist makes the save fail; the data folder is restored below before
    // the second OK.
    G.PrefQlm.dossier_donnees = donnees + "absent/";
    fiche.BoutonOK()->click();
    EXPECT_TRUE(fiche.isVisible());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].texte.find("La réunion n'a pas été sauvegardée"), std::string::npos);

    G.PrefQlm.dossier_donnees = donnees;
    fiche.BoutonOK()->click();
    EXPECT_FALSE(fiche.isVisible());
    EXPECT_EQ(LignesFichier(jeu.Fichier()).at(2), "Réunion renommée");
}

TEST_F(FicheReunion, DefinitTientLaListeDesReunionsAJour)
{
    // A new meeting whose file cannot be written is never listed.
    const std::string donnees = G.PrefQlm.dossier_donnees;
    // The folder is changed so that saving the new meeting fails. The single Oui answers the
    // cancel confirmation.
    G.PrefQlm.dossier_donnees = donnees + "absent/";
    RReunion nouvelle = NouvelleReunion();
    interface.iu.reponses = {Reponse::Oui};
    const bool vue = test::RepondFenetreModale<TFiche_Reunion>(
        [&] { EXPECT_FALSE(TFiche_Reunion::Definit(nullptr, nouvelle)); },
        [&](TFiche_Reunion& fiche) {
            test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("Réunion de juin");
            Selectionne(test::Controle<QListWidget>(&fiche, "LBClaEtab"), "6A");
            test::Controle<QPushButton>(&fiche, "BtnInclude")->click();
            // The end is set on the meeting object itself, which the window edits directly, making
            // the session 60 minutes long so that only the save can fail.
            FixeFinSeance(nouvelle.seances[0], AjouteMinutes(nouvelle.seances[0].debut, 60));
            fiche.BoutonOK()->click();
            EXPECT_TRUE(fiche.isVisible());
            fiche.BoutonAnnuler()->click();
        });
    EXPECT_TRUE(vue);
    // Only the fixture's meeting is listed: the unsaved one was never added.
    EXPECT_EQ(G.Reunions.size(), 1u);
    EXPECT_TRUE(StructureSansPlanning());

    // A meeting renamed: its entry takes the new name.
    G.PrefQlm.dossier_donnees = donnees;
    RReunion& r = jeu.Ouvre();
    test::RepondFenetreModale<TFiche_Reunion>([&] { EXPECT_TRUE(TFiche_Reunion::Definit(nullptr, r)); },
                                              [&](TFiche_Reunion& fiche) {
                                                  test::Controle<QLineEdit>(&fiche, "LNomReunion")->setText("Réunion renommée");
                                                  fiche.BoutonOK()->click();
                                              });
    ASSERT_EQ(G.Reunions.size(), 1u);
    // After a successful Definit, the meeting's entry in G.Reunions carries the new name.
    EXPECT_EQ(G.Reunions[0].nom, "Réunion renommée");
}

TEST_F(FicheReunion, DureeDUnRendezVousEnQuittantLeChamp)
{
    RReunion& r = jeu.Ouvre();
    TFiche_Reunion fiche(nullptr, &r);
    test::Active(&fiche);
    struct Cas {
        QString texte;
        std::string message;
        int32_t duree;
        int32_t etat_placement;
    };
    // "1O" has a letter O instead of a zero; "0" is below the 1 to 999 range. Both are refused and
    // the length stays at 10. A valid change such as 15 resets the placement state to 0.
    const std::vector<Cas> cas = {
        {"10", "", 10, 1},
        {"1O", "'1O' n'est pas une valeur entière correcte", 10, 1},
        {"0", "La durée d'un rendez-vous doit être comprise entre 1 et 999 mn. \nRecommencez la saisie.", 10, 1},
        {"15", "", 15, 0},
    };
    for (const Cas& c : cas) {
        Messages().clear();
        test::Controle<QLineEdit>(&fiche, "LEDureeRdv")->setFocus();
        test::Controle<QLineEdit>(&fiche, "LEDureeRdv")->setText(c.texte);
        test::Touche(test::Controle<QLineEdit>(&fiche, "LEDureeRdv"), Qt::Key_Return);  // moves on to the sessions
        EXPECT_EQ(r.duree_rdv, c.duree) << c.texte.toStdString();
        EXPECT_EQ(r.etat_placement, c.etat_placement) << c.texte.toStdString();
        // On a refusal, the field shows the value that was kept again.
        EXPECT_EQ(test::Controle<QLineEdit>(&fiche, "LEDureeRdv")->text(), QString::number(c.duree));
        if (c.message.empty()) {
            EXPECT_TRUE(Messages().empty()) << c.texte.toStdString();
            EXPECT_TRUE(fiche.GridSeances()->hasFocus());
        } else {
            ASSERT_EQ(Messages().size(), 1u) << c.texte.toStdString();
            EXPECT_EQ(Messages()[0].texte, c.message);
            // After a refusal, the focus returns to the field so it can be entered again.
            EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "LEDureeRdv")->hasFocus());
        }
        EXPECT_TRUE(fiche.isVisible());
    }
    EXPECT_EQ(Cellule(fiche, 0, 3), "4");  // "Lundi": 60 minutes of 15
}

TEST_F(FicheReunion, GrilleDesSeances)
{
    RReunion& r = jeu.Ouvre();
    TFiche_Reunion fiche(nullptr, &r);
    test::Active(&fiche);
    TGrilleSaisie* grille = fiche.GridSeances();
    // Two sessions plus the empty row.
    ASSERT_EQ(grille->rowCount(), 3);
    EXPECT_EQ(Cellule(fiche, 0, 0), "Lundi");
    EXPECT_EQ(Cellule(fiche, 0, 1), "mer. 15/03/2023 - 18:00");
    // "Mardi" lasts 30 minutes, so 30 / 10 = 3 slots.
    EXPECT_EQ(Cellule(fiche, 1, 3), "3");

    // The count column and, in the empty row, the times are never chosen.
    grille->setCurrentCell(0, 2);
    // The count column cannot be chosen, so the current cell stays on column 2.
    grille->setCurrentCell(0, 3);
    EXPECT_EQ(grille->currentColumn(), 2);
    // The times of the empty row cannot be chosen, so the current row stays 0.
    grille->setCurrentCell(2, 1);
    EXPECT_EQ(grille->currentRow(), 0);

    // A first click chooses the cell, a second one opens the pickers after the warning.
    grille->setCurrentCell(1, 0);
    // The current cell was (1, 0), so this first click only moves to the end of "Mardi".
    test::CliqueCellule(grille, 1, 2);
    EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    test::CliqueCellule(grille, 1, 2);
    EXPECT_FALSE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    EXPECT_EQ(Textes(), std::vector<std::string>{Protection});
    // The pickers open on the end of "Mardi", and the date picker is bounded by 31/12/2099.
    EXPECT_EQ(test::Controle<QDateEdit>(&fiche, "DTPDate")->date(), QDate(2023, 3, 16));
    EXPECT_EQ(test::Controle<QTimeEdit>(&fiche, "DTPHeure")->time(), QTime(18, 30));
    EXPECT_EQ(test::Controle<QDateEdit>(&fiche, "DTPDate")->maximumDate(), QDate(2099, 12, 31));
    test::Controle<QTimeEdit>(&fiche, "DTPHeure")->setTime(QTime(19, 0));
    grille->setFocus();  // leaving the pickers takes their value
    EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    EXPECT_EQ(Cellule(fiche, 1, 2), "jeu. 16/03/2023 - 19:00");
    // The end moved from 18:30 to 19:00, so the session now lasts 60 minutes: 60 / 10 = 6 slots.
    EXPECT_EQ(Cellule(fiche, 1, 3), "6");
    // A time change drops the placement and flags the session's times as changed.
    EXPECT_EQ(r.etat_placement, 0);
    EXPECT_TRUE(r.seances[1].horaires_modifies);

    // Without the protection, no warning.
    Messages().clear();
    // Unchecks the schedule protection, so the pickers open without the warning.
    test::Controle<QCheckBox>(&fiche, "CBAvertCH")->click();
    test::CliqueCellule(grille, 1, 2);
    EXPECT_FALSE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    EXPECT_TRUE(Messages().empty());
    // Escape only hides the pickers.
    test::Touche(test::Controle<QDateEdit>(&fiche, "DTPDate"), Qt::Key_Escape);
    EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());

    // Names: typing in the empty row adds a session; a name in use is refused.
    grille->setCurrentCell(2, 0);
    grille->setFocus();
    // A letter typed on the empty row opens the name editor with that letter, so the name becomes
    // "Lundi", which is already taken.
    test::Tape(grille, "L");
    ASSERT_FALSE(fiche.EditeurSeance()->isHidden());
    test::Tape(fiche.EditeurSeance(), "undi");
    test::Touche(fiche.EditeurSeance(), Qt::Key_Return);
    EXPECT_EQ(Textes(), std::vector<std::string>{"Ce nom est déjà utilisé.\nLe nom de chaque séance doit-être unique."});
    EXPECT_TRUE(fiche.EditeurSeance()->isHidden());
    // The refused name added no row.
    EXPECT_EQ(grille->rowCount(), 3);

    Messages().clear();
    test::Controle<QPushButton>(&fiche, "Btn_Ajouter_Seance")->click();
    ASSERT_FALSE(fiche.EditeurSeance()->isHidden());
    test::Tape(fiche.EditeurSeance(), "Vendredi");
    test::Touche(fiche.EditeurSeance(), Qt::Key_Return);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(grille->rowCount(), 4);
    EXPECT_EQ(Cellule(fiche, 2, 0), "Vendredi");
    EXPECT_EQ(Cellule(fiche, 2, 1), Cellule(fiche, 1, 2));  // starts where the last one ends
    // After the addition, the current row is the new empty row, below "Vendredi".
    EXPECT_EQ(grille->currentRow(), 3);

    // Escape gives the name back.
    grille->setCurrentCell(0, 0);
    // F2 opens the name editor on the current session. Emptying the name and pressing Escape keeps
    // the old name.
    test::Touche(grille, Qt::Key_F2);
    fiche.EditeurSeance()->setText("");
    test::Touche(fiche.EditeurSeance(), Qt::Key_Escape);
    EXPECT_EQ(r.seances[0].nom, "Lundi");
    EXPECT_TRUE(fiche.isVisible());

    // Deleting down to the last session.
    interface.iu.reponses = {Reponse::Oui, Reponse::Oui};
    for (int fois = 0; fois < 3; ++fois) {
        grille->setCurrentCell(0, 0);
        test::Controle<QPushButton>(&fiche, "Btn_Supprimer_Seance")->click();
    }
    EXPECT_EQ(r.seances.size(), 1u);
    EXPECT_EQ(Textes().back(), "Cette séance ne peut être supprimée. \nLa réunion doit posséder au moins une séance. ");
    EXPECT_EQ(grille->rowCount(), 2);
}

TEST_F(FicheReunion, DateDeDebutTapeeCommeOnLEcrit)
{
    struct Cas {
        // Each case shows a different way a date can be typed in the date editor.
        QStringList parties;  // typed one after the other with Right between them
        int jour, mois;       // of 2023
    };
    const Cas cas[] = {
        {{"20/02/2023"}, 20, 2},
        {{"21", "02", "2023"}, 21, 2},
        {{"22022023"}, 22, 2},
        {{"3/3/2023"}, 3, 3},
    };
    RReunion& r = jeu.Ouvre();
    // Fractional part of the day count, that is, the time of day, which must be kept when only the
    // date is typed.
    const double heure = r.seances[0].debut - std::floor(r.seances[0].debut);
    TFiche_Reunion fiche(nullptr, &r);
    test::Active(&fiche);
    TGrilleSaisie* grille = fiche.GridSeances();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.parties.join(" ").toStdString());
        // Enter on the start of the first session opens the pickers, after the warning.
        grille->setCurrentCell(0, 1);
        grille->setFocus();
        test::Touche(grille, Qt::Key_Return);
        // Enter on a start cell puts the keyboard focus straight into the date editor.
        ASSERT_EQ(QApplication::focusWidget(), test::Controle<QDateEdit>(&fiche, "DTPDate"));
        for (int i = 0; i < c.parties.size(); ++i) {
            // Right moves to the next section of the date editor between typed parts.
            if (i > 0) test::ToucheAuFocus(Qt::Key_Right);
            test::TapeAuFocus(c.parties[i]);
        }
        test::ToucheAuFocus(Qt::Key_Return);
        EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
        // Only the day changes: the expected start is the typed date plus the original time of
        // day.
        const double debut = EncodeDateHeure(2023, c.mois, c.jour) + heure;
        EXPECT_NEAR(r.seances[0].debut, debut, 1e-6);
        EXPECT_TRUE(r.seances[0].horaires_modifies);
        EXPECT_EQ(Cellule(fiche, 0, 1).toStdString(), FormateDateHeure("ddd ddddd - t", debut));
    }
}

TEST_F(FicheReunion, HorairesSaisisAuClavier)
{
    RReunion& r = jeu.Ouvre();
    TFiche_Reunion fiche(nullptr, &r);
    test::Active(&fiche);
    TGrilleSaisie* grille = fiche.GridSeances();
    grille->setCurrentCell(0, 0);
    grille->setFocus();
    test::Touche(grille, Qt::Key_Right);
    ASSERT_EQ(grille->currentColumn(), 1);

    // Enter opens the pickers on the current start, after the warning; Enter in them takes the value.
    test::Touche(grille, Qt::Key_Return);
    ASSERT_FALSE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    EXPECT_EQ(Textes(), std::vector<std::string>{Protection});
    EXPECT_EQ(test::Controle<QDateEdit>(&fiche, "DTPDate")->date(), QDate(2023, 3, 15));
    test::Controle<QTimeEdit>(&fiche, "DTPHeure")->setTime(QTime(17, 30));
    test::Touche(test::Controle<QDateEdit>(&fiche, "DTPDate"), Qt::Key_Return);
    EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
    EXPECT_EQ(Cellule(fiche, 0, 1), "mer. 15/03/2023 - 17:30");

    // F2 opens them on the end as well.
    test::Touche(grille, Qt::Key_Right);
    test::Touche(grille, Qt::Key_F2);
    EXPECT_FALSE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
}

// The pickers of a session's start driven from the keyboard alone: Tab goes from the date to
// the time, Shift+Tab back, Home starts the time again from its hour, and Tab out of the time
// takes both and comes back to the grid. Nothing typed reaches another field.
TEST_F(FicheReunion, DateEtHeureDUneSeanceAuClavier)
{
    struct Pas {
        Qt::Key touche;  // Qt::Key_unknown: the text is typed
        QString texte;
    };
    // tab and retour move between the date and the time editors, debut goes back to the hour, and
    // entree takes the value.
    const Pas tab{Qt::Key_Tab, {}}, retour{Qt::Key_Backtab, {}}, debut{Qt::Key_Home, {}}, entree{Qt::Key_Return, {}};
    auto tape = [](const char* texte) { return Pas{Qt::Key_unknown, texte}; };
    const struct {
        std::vector<Pas> pas;
        QDate date;
        QTime heure;
    } cas[] = {
        {{tape("16/03/2023"), tab, tape("19:00"), entree}, QDate(2023, 3, 16), QTime(19, 0)},
        {{tab, debut, tape("17:05"), entree}, QDate(2023, 3, 15), QTime(17, 5)},
        {{tab, tape("18:45"), tab, tape("19:00")}, QDate(2023, 3, 15), QTime(18, 45)},
        {{tab, tape("18:50"), retour, tape("17/03/2023"), entree}, QDate(2023, 3, 17), QTime(18, 50)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date.toString().toStdString() + " " + c.heure.toString().toStdString());
        // Each case starts again from a freshly opened meeting, so earlier cases leave no trace.
        RReunion& r = jeu.Ouvre();
        // The start hour is not 17, so a start at 17:05 can only come from the typed text.
        ASSERT_NE(DecodeDateHeure(r.seances[0].debut).heure, 17);
        const int duree = r.duree_rdv;
        TFiche_Reunion fiche(nullptr, &r);
        test::Active(&fiche);
        TGrilleSaisie* grille = fiche.GridSeances();
        auto* champ_duree = test::Controle<QLineEdit>(&fiche, "LEDureeRdv");
        const QString texte_duree = champ_duree->text();
        grille->setCurrentCell(0, 1);
        grille->setFocus();
        test::Touche(grille, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), test::Controle<QDateEdit>(&fiche, "DTPDate"));
        for (const Pas& p : c.pas) {
            if (p.touche == Qt::Key_unknown) test::TapeAuFocus(p.texte);
            else test::ToucheAuFocus(p.touche);
        }
        EXPECT_TRUE(test::Controle<QFrame>(&fiche, "PDateHeure")->isHidden());
        // Leaving the pickers brings the focus back to the grid.
        EXPECT_EQ(QApplication::focusWidget(), grille);
        const double attendu = EncodeDateHeure(c.date.year(), c.date.month(), c.date.day(), c.heure.hour(), c.heure.minute());
        EXPECT_NEAR(r.seances[0].debut, attendu, 1e-6);
        EXPECT_EQ(Cellule(fiche, 0, 1).toStdString(), FormateDateHeure("ddd ddddd - t", attendu));
        // The length field and the length are unchanged, so none of the typed text reached them.
        EXPECT_EQ(champ_duree->text(), texte_duree);
        EXPECT_EQ(r.duree_rdv, duree);
        fiche.GridSeances()->AbandonneEdition();
    }
}

TEST_F(FicheReunion, NiveauxClassesEtInformations)
{
    RClasse cinquieme;
    cinquieme.nom = "5A";
    cinquieme.abrege = "5A";
    cinquieme.niveau = "5ème";
    cinquieme.numero = 3;
    // 5A has one pupil and 5B none, so only 5A should be offered among the school's classes.
    cinquieme.eleves.emplace_back(std::string(), "NOEL Zoé", 105, 0, 1);
    G.Structure.ClassesEtab.push_back(cinquieme);
    RClasse vide = cinquieme;
    vide.nom = "5B";
    vide.numero = 4;
    vide.eleves.clear();
    G.Structure.ClassesEtab.push_back(vide);
    G.Structure.Niveaux.push_back("5ème");
    RReunion& r = jeu.Ouvre();

    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    EXPECT_EQ(test::Controle<QComboBox>(&fiche, "CBNiveau")->itemText(0), "Tous niveaux");
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaEtab")), QStringList{"5A"});  // 5B has no pupil
    // At level 5ème, the meeting's list is empty: both of its classes are 6ème.
    test::Controle<QComboBox>(&fiche, "CBNiveau")->setCurrentText("5ème");
    EXPECT_TRUE(Elements(test::Controle<QListWidget>(&fiche, "LBClaReu")).isEmpty());
    // Double-clicks an item while nothing is selected.
    emit test::Controle<QListWidget>(&fiche, "LBClaEtab")->itemDoubleClicked(test::Controle<QListWidget>(&fiche, "LBClaEtab")->item(0));
    // A double-click moves the selected names only.
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaEtab")), QStringList{"5A"});
    Selectionne(test::Controle<QListWidget>(&fiche, "LBClaEtab"), "5A");
    emit test::Controle<QListWidget>(&fiche, "LBClaEtab")->itemDoubleClicked(test::Controle<QListWidget>(&fiche, "LBClaEtab")->item(0));
    // Once 5A is selected, the double-click moves it into the meeting's list.
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaReu")), QStringList{"5A"});
    test::Controle<QComboBox>(&fiche, "CBNiveau")->setCurrentText("6ème");
    EXPECT_EQ(Elements(test::Controle<QListWidget>(&fiche, "LBClaReu")), (QStringList{"6A", "6B"}));
    EXPECT_EQ(test::Controle<QLabel>(&fiche, "LNbCla")->text(), "2");

    // Each class keeps its own text; at most 1000 characters.
    test::Controle<QComboBox>(&fiche, "CBClasseI")->setCurrentText("6B");
    test::Controle<QPlainTextEdit>(&fiche, "MInfoclasse")->insertPlainText("Salle 14, 1er étage");
    test::Controle<QComboBox>(&fiche, "CBClasseI")->setCurrentText("6A");
    EXPECT_EQ(fiche.InfosClasses().at("6B"), "\"Salle 14, 1er étage\"");
    // The file's text read as comma text: blanks outside quotes separate lines.
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MInfoclasse")->toPlainText(), "Réunion\ndes\n6A\nsalle 12");
    // The meeting text is cut to 1000 characters.
    test::Controle<QPlainTextEdit>(&fiche, "MInfoReunion")->insertPlainText(QString(1200, 'x'));
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MInfoReunion")->toPlainText().size(), 1000);

    fiche.BoutonOK()->click();
    ASSERT_FALSE(fiche.isVisible());
    std::vector<std::string> noms;
    for (const RClasse& classe : r.classes) noms.push_back(classe.nom);
    // 5A, added last, comes first in the saved meeting's classes.
    EXPECT_EQ(noms, (std::vector<std::string>{"5A", "6A", "6B"}));
    EXPECT_EQ(r.classes[2].informations, "\"Salle 14, 1er étage\"");
    // Adding a class drops the placement.
    EXPECT_EQ(r.etat_placement, 0);
}

TEST_F(FicheReunion, OptionsEtPlacement)
{
    struct Cas {
        const char* option;
        std::function<void(TFiche_Reunion&)> change;
        // supprime tells whether the option must drop the placement. Of these options, only the
        // interval does.
        bool supprime;
    };
    const std::vector<Cas> cas = {
        {"priorité automatique", [](TFiche_Reunion& f) { test::Controle<QCheckBox>(&f, "CBPriorAuto")->click(); }, false},
        {"enseignant absent", [](TFiche_Reunion& f) { test::Controle<QCheckBox>(&f, "CBprofabsentpriorzero")->click(); }, false},
        {"informations imprimées", [](TFiche_Reunion& f) { test::Controle<QCheckBox>(&f, "CBImprimeInfos")->click(); }, false},
        {"dates", [](TFiche_Reunion& f) { f.BoutonsAffDates()->button(2)->click(); }, false},
        {"intervalle", [](TFiche_Reunion& f) { test::Controle<QCheckBox>(&f, "CBIntervalle")->click(); }, true},
    };
    for (const Cas& c : cas) {
        // Each option is tested on a freshly opened meeting that starts unmodified.
        RReunion& r = jeu.Ouvre();
        TFiche_Reunion fiche(nullptr, &r);
        fiche.show();
        ASSERT_FALSE(r.modifiee) << c.option;
        c.change(fiche);
        // Every option marks the meeting as modified, whether or not it drops the placement.
        EXPECT_TRUE(r.modifiee) << c.option;
        fiche.BoutonOK()->click();
        ASSERT_FALSE(fiche.isVisible()) << c.option;
        EXPECT_EQ(r.etat_placement == 0, c.supprime) << c.option;
    }
}

TEST_F(FicheReunion, ReinitialisationDesHorairesDemandeConfirmation)
{
    RReunion& r = jeu.Ouvre();
    // Non refuses the first click and Oui accepts the second.
    interface.iu.reponses = {Reponse::Non, Reponse::Oui};
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")->click();
    EXPECT_FALSE(test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")->isChecked());
    // A refused confirmation leaves the box unchecked and the meeting unmodified.
    EXPECT_FALSE(r.modifiee);
    test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")->click();
    EXPECT_TRUE(test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")->isChecked());
    // Each click asked a question, and both used the warning title.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].titre, "Quelmo - Avertissement");
    fiche.BoutonOK()->click();
    ASSERT_FALSE(fiche.isVisible());
    const REleve& chloe = *RechercheEleve(r, 103);  // was present for part of "Lundi" only
    EXPECT_EQ(chloe.presences[0].debut, r.seances[0].debut);
    // After reset, the pupil is present from the start of the first session to the end of the
    // second.
    EXPECT_EQ(chloe.presences[1].fin, r.seances[1].fin);
    // Resetting the presence times keeps the placement state at 1.
    EXPECT_EQ(r.etat_placement, 1);
}

// "Lundi" (18:00-19:00) cut to 18:10: OK warns how many participants are left without any
// time on it, and names the option that gives them the whole meeting back.
TEST_F(FicheReunion, UneSeanceRaccourcieDitCombienDeParticipantsPerdentLeurPresence)
{
    RReunion& r = jeu.Ouvre();
    // The new end of "Lundi", 18:10, ten minutes after its start.
    const TDateTime fin_courte = AjouteMinutes(r.seances[0].debut, 10);
    int sans_presence = 0;
    // Counts those present on "Lundi" whose presence starts at or after 18:10: the shorter session
    // leaves them no time.
    auto compte = [&](const RIndividu& individu) {
        const RSeance& lundi = individu.presences.at(0);
        if (lundi.debut < lundi.fin && !(lundi.debut < fin_courte)) ++sans_presence;
    };
    for (const RProf& prof : r.profs) compte(prof);
    for (const RClasse& classe : r.classes)
        for (const REleve& eleve : classe.eleves) compte(eleve);
    ASSERT_GT(sans_presence, 0);

    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    // Unchecks the protection so the pickers open without the warning.
    test::Controle<QCheckBox>(&fiche, "CBAvertCH")->click();
    SaisitHoraire(fiche, 0, 2, QDate(2023, 3, 15), QTime(18, 10));
    EXPECT_EQ(Cellule(fiche, 0, 2), "mer. 15/03/2023 - 18:10");
    Messages().clear();
    fiche.BoutonOK()->click();
    ASSERT_FALSE(fiche.isVisible());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].titre, "Quelmo - Avertissement");
    EXPECT_EQ(Messages()[0].texte, MessageParticipantsSansPresence(sans_presence));
    EXPECT_NE(Messages()[0].texte.find("\"Ré-initialiser tous les horaires de présence\""), std::string::npos);
}

TEST_F(FicheReunion, ReunionTotalementVerrouillee)
{
    // Password protection of meetings is turned on in the preferences.
    G.PrefQlm.mdp_reunions = true;
    RReunion& r = jeu.Ouvre();
    r.verrou = Verrouillage::Total;
    TFiche_Reunion fiche(nullptr, &r);
    fiche.show();
    // The lock image is shown for a fully locked meeting.
    EXPECT_FALSE(fiche.ImgVerrouillage()->isHidden());
    for (QWidget* bloque : std::initializer_list<QWidget*>{
             fiche.GridSeances(), test::Controle<QLineEdit>(&fiche, "LEDureeRdv"), test::Controle<QComboBox>(&fiche, "CBNiveau"), test::Controle<QPushButton>(&fiche, "BtnInclude"), test::Controle<QPushButton>(&fiche, "BtnIncludeAll"),
             test::Controle<QPushButton>(&fiche, "BtnExclude"), test::Controle<QPushButton>(&fiche, "BtnExcludeAll"), test::Controle<QListWidget>(&fiche, "LBClaEtab"), test::Controle<QListWidget>(&fiche, "LBClaReu"),
             test::Controle<QPushButton>(&fiche, "Btn_Ajouter_Seance"), test::Controle<QPushButton>(&fiche, "Btn_Supprimer_Seance"), test::Controle<QCheckBox>(&fiche, "CBAvertCH"), test::Controle<QCheckBox>(&fiche, "CBIntervalle"),
             test::Controle<QCheckBox>(&fiche, "CBReinitHoraires")})
        EXPECT_FALSE(bloque->isEnabled()) << bloque->objectName().toStdString();
    // The name, the password button, the automatic priority option, the meeting text and the class
    // text chooser stay usable.
    for (QWidget* libre : std::initializer_list<QWidget*>{test::Controle<QLineEdit>(&fiche, "LNomReunion"), test::Controle<QPushButton>(&fiche, "BtnMotPasse"), test::Controle<QCheckBox>(&fiche, "CBPriorAuto"),
                                                           test::Controle<QPlainTextEdit>(&fiche, "MInfoReunion"), test::Controle<QComboBox>(&fiche, "CBClasseI")})
        EXPECT_TRUE(libre->isEnabled()) << libre->objectName().toStdString();

    r.verrou = Verrouillage::Aucun;
    G.PrefQlm.mdp_reunions = false;
    TFiche_Reunion libre(nullptr, &r);
    EXPECT_TRUE(libre.ImgVerrouillage()->isHidden());
    // Without the preference, the password button is disabled.
    EXPECT_FALSE(test::Controle<QPushButton>(&libre, "BtnMotPasse")->isEnabled());
}

TEST_F(FicheReunion, MotDePasseDefiniPuisDemandeALOuverture)
{
    G.PrefQlm.mdp_reunions = true;
    RReunion& r = jeu.Ouvre();
    // The stored password line before the change, for comparison.
    const std::string ancien = LignesFichier(jeu.Fichier()).at(3);
    {
        TFiche_Reunion fiche(nullptr, &r);
        test::Active(&fiche);
        const bool vue = test::RepondFenetreModale<TFiche_DefinirMotDePasse>(
            [&] { test::Controle<QPushButton>(&fiche, "BtnMotPasse")->click(); },
            [](TFiche_DefinirMotDePasse& definition) {
                EXPECT_TRUE(test::Controle<QCheckBox>(&definition, "CBPass")->isChecked());
                // The stored password is not shown when the window opens.
                EXPECT_TRUE(test::Controle<QLineEdit>(&definition, "MEPass")->text().isEmpty());  // the stored form is not shown
                test::Tape(test::Controle<QLineEdit>(&definition, "MEPass"), "Soleil24");
                test::Tape(test::Controle<QLineEdit>(&definition, "MEConfirmation"), "Soleil24");
                definition.BoutonOK()->click();
            });
        ASSERT_TRUE(vue);
        EXPECT_EQ(r.mot_de_passe, "Soleil24");
        // The password is held in clear on the meeting and marks it as modified until it is saved.
        EXPECT_TRUE(r.modifiee);
        fiche.BoutonOK()->click();
        ASSERT_FALSE(fiche.isVisible());
    }
    const std::string ligne = LignesFichier(jeu.Fichier()).at(3);
    EXPECT_EQ(ligne.size(), 97u);
    EXPECT_TRUE(EstFormeSalee(ligne));
    EXPECT_NE(ligne, ancien);

    ChargeListeReunions();
    ASSERT_EQ(G.Reunions.size(), 1u);
    RReunion& entete = G.Reunions[0];
    // The list header keeps the salted form read from the file.
    EXPECT_EQ(entete.mot_de_passe, ligne);
    // The password prompt now goes through the real window, answered below.
    test::MotsDePasseParLaFenetre(interface.iu);
    // The wrong case comes first and must be refused with one message; the exact password must
    // then be accepted.
    for (const QString& saisie : {QString("soleil24"), QString("Soleil24")}) {
        bool ouvert = false;
        test::RepondFenetreModale<TFiche_MotDePasse>([&] { ouvert = AutoriseAccesReunion(entete); },
                                                    [&](TFiche_MotDePasse& demande) {
                                                        test::Controle<QLineEdit>(&demande, "MEPass")->setText(saisie);
                                                        demande.BoutonOK()->click();
                                                        // A refused password leaves the prompt open, so
                                                        // Annuler ends the modal call.
                                                        if (demande.isVisible()) demande.BoutonAnnuler()->click();
                                                    });
        EXPECT_EQ(ouvert, saisie == "Soleil24");
    }
    RReunion ouverte = entete;
    EXPECT_TRUE(OuvreEtChargeReunion(ouverte, false));

    // Only the refusal produced a message, and the journal never holds the password.
    EXPECT_EQ(Textes(), std::vector<std::string>{"Mot de passe incorrect. Recommencez. "});
    for (const std::string& ligne_journal : G.Journal) EXPECT_EQ(ligne_journal.find("oleil24"), std::string::npos);
}

TEST_F(FicheReunion, UneReunionNulleEstRefusee)
{
    try {
        TFiche_Reunion fiche(nullptr, nullptr);
        // Reached only if the constructor returns instead of throwing.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Erreur : réunion non définie dans TFiche_Reunion::TFiche_Reunion");
    }
}

TEST_F(FicheReunion, UneConstructionQuiEchoueLaisseLaStructurePropre)
{
    RReunion& r = jeu.Ouvre();
    // An unknown teacher name makes the constructor throw partway through building the window.
    r.profs.back().nom = "INCONNU";
    EXPECT_THROW(TFiche_Reunion(nullptr, &r), ErreurQuelmo);
    // Even after a failed construction, nothing the constructor copied stays in G.Structure.
    EXPECT_TRUE(StructureSansPlanning());
}

// The example meeting's information texts show as the sentences they are, one per line.
TEST(FicheReunionExemple, LesInformationsSontDesPhrasesEntieres)
{
    test::InterfaceScripteeInstallee interface;
    // Uses the example meeting shipped in the project's resources instead of the test fixture.
    test::JeuReunion exemple(std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple/");
    RReunion& r = exemple.Ouvre();
    TFiche_Reunion fiche(nullptr, &r);
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MInfoReunion")->toPlainText(),
              "Chaque rendez-vous dure 10 minutes.\nMerci de vous présenter quelques minutes avant l'heure "
              "indiquée.");
    // Opening the example meeting produced no message.
    EXPECT_TRUE(interface.iu.messages.empty());
}

} // namespace
} // namespace qlm
