// The two presence and request windows driven as a user does, on a meeting written by the
// core: the same table of cases runs against the families' and the teachers' window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>
#include <filesystem>
#include <sstream>

#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"
#include "requests/fiche_rdv_parents.h"
#include "requests/fiche_rdv_professeurs.h"
#include "requests/grille_horaires.h"
#include "requests/horaires_presence.h"
#include "requests/sauvegarde_demandes.h"
#include "requests/source_demandes.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"
#include "temps/date_heure.h"
#include "widgets/grille_saisie.h"

namespace qlm {
using S = SourceDemandes;
namespace {

// One step of the mouse wheel over a control: up for a positive step.
void Roulette(QWidget* controle, int pas)
{
    // The event is placed inside the control. A vertical angle of 120 is one notch of the wheel.
    const QPointF point(5, 5);
    // The global position is mapped from the same local point, so both coordinates describe one
    // place.
    QWheelEvent roue(point, controle->mapToGlobal(point), QPoint(), QPoint(0, pas), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(controle, &roue);
}

// Opens the list of a cell of the grid and takes the item at that place.
void ChoisitDansLaListe(TGrilleSaisie* grille, int ligne, int colonne, int index)
{
    test::CliqueCellule(grille, ligne, colonne);
    QComboBox* liste = grille->EditeurListeChoix();
    ASSERT_TRUE(liste->isVisible());
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice. The
    // signal is therefore emitted by hand, as a user's pick would emit it.
    liste->setCurrentIndex(index);
    emit liste->activated(index);
}

// The request window of that side on the current meeting.
std::unique_ptr<TFiche_Demandes> FicheDuCote(CoteDemandes cote)
{
    // Parents gets the families' window; every other value gets the teachers' window.
    if (cote == CoteDemandes::Parents) return std::make_unique<TFiche_RdvParents>(nullptr, G.ReunionCourante.get());
    return std::make_unique<TFiche_RdvProfesseurs>(nullptr, G.ReunionCourante.get());
}

class FichesDemandes : public ::testing::TestWithParam<CoteDemandes> {
protected:
    void SetUp() override
    {
        // Set before the save, so the file and the window both start with priorite_auto on.
        ecole.reunion().priorite_auto = true;
        ASSERT_TRUE(ecole.Sauve());
        fichier = CheminReunion(1);
        // The file's bytes before any test action, used to show that cancelling or an OK with no
        // change writes nothing.
        avant = test::LitOctets(fichier);
        // The journal is cleared so that the checks read only entries made by the test's own
        // actions.
        G.Journal.clear();
        OuvreFiche();
    }
    void OuvreFiche()
    {
        fiche = FicheDuCote(GetParam());
        // finished fires both on accept and on reject, so fermee records any closing of the
        // window.
        QObject::connect(fiche.get(), &QDialog::finished, [this] { fermee = true; });
        test::Active(fiche.get());
    }

    bool Parents() const { return GetParam() == CoteDemandes::Parents; }
    TGrilleSaisie* Grille() const { return fiche->GrilleRdv(); }
    std::string Texte(int ligne, int colonne) const { return Grille()->Texte(ligne, colonne).toStdString(); }
    // The participant whose requests the window is editing, in memory.
    RIndividu& Participant() const { return *fiche->Edition().Participant(); }
    QComboBox* Participants() const
    {
        // The participant list is a different box on each side: the pupils for families, the
        // teachers for teachers.
        return Parents() ? static_cast<TFiche_RdvParents*>(fiche.get())->CBEleves()
                         : static_cast<TFiche_RdvProfesseurs*>(fiche.get())->CBProfesseurs();
    }
    // Opens the list of a cell and takes the item at that place.
    void Choisit(int ligne, int colonne, int index) { ChoisitDansLaListe(Grille(), ligne, colonne, index); }
    std::vector<std::string> ChoixOuverts(int ligne)
    {
        // Clicking the fixed-time cell opens its list. Abandoning the edit afterwards leaves the
        // cell's value as it was.
        test::CliqueCellule(Grille(), ligne, S::ColonneHoraire);
        std::vector<std::string> textes;
        QComboBox* liste = Grille()->EditeurListeChoix();
        for (int i = 0; i < liste->count(); ++i) textes.push_back(liste->itemText(i).toStdString());
        Grille()->AbandonneEdition();
        return textes;
    }
    // The sixth value of the file's line 12: the request count.
    int DemandesDuFichier() const
    {
        std::istringstream ligne(test::LignesCrLf(test::LitOctets(fichier)).at(11));
        int valeur = 0;
        // Six values are read in turn and only the last one is kept.
        for (int i = 0; i < 6; ++i) ligne >> valeur;
        return valeur;
    }
    // The participant's requests as the file holds them.
    std::vector<RRdv_dem> DemandesRelues(int32_t id) const
    {
        // A copy of the current meeting is reloaded from the file, so the check shows what was
        // written rather than what is in memory.
        RReunion relue = *G.ReunionCourante;
        EXPECT_TRUE(OuvreEtChargeReunion(relue, false));
        // The cast gives both branches of the conditional a common type.
        const RIndividu* personne = Parents() ? static_cast<const RIndividu*>(RechercheEleve(relue, id))
                                              : RechercheProf(relue, id);
        return personne ? personne->rdv_dem : std::vector<RRdv_dem>{};
    }

    test::InterfaceScripteeInstallee iu;
    // One session of 8 slots. Its presence times (17:00 to 18:20) give ten minutes a slot, which
    // the slot counts in the presence tests rely on.
    test::ReunionPlacement ecole{{8}, 4, 3};
    std::string fichier;
    std::string avant;
    std::unique_ptr<TFiche_Demandes> fiche;
    bool fermee = false;
};

TEST_P(FichesDemandes, LigneCocheePuisOkEnregistreeDansLeBlocDeLaPersonneEtLeCompte)
{
    const int32_t id = Participant().id;
    // Clicking the name checks the row. It gets priority 7 and no fixed time.
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    EXPECT_EQ(Texte(0, S::ColonnePriorite), "7");
    EXPECT_EQ(Texte(0, S::ColonneHoraire), "Non");
    fiche->BoutonOK()->click();
    EXPECT_TRUE(fermee);
    EXPECT_EQ(DemandesDuFichier(), 1);
    const std::vector<RRdv_dem> demandes = DemandesRelues(id);
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].priorite, 7);
    EXPECT_EQ(demandes[0].creneau_fixe, RDV_LIBRE);
    ASSERT_FALSE(G.Journal.empty());
    EXPECT_NE(G.Journal[0].find(Parents() ? JournalDemandesParents : JournalDemandesProfs), std::string::npos);
}

TEST_P(FichesDemandes, HoraireFixeDonneHuitNonProposeAUneAutreLigneEtNonRendSept)
{
    test::CliqueCellule(Grille(), 0, S::ColonneRdv);
    test::CliqueCellule(Grille(), 1, S::ColonneRdv);
    Choisit(0, S::ColonneHoraire, 2);  // "Non", slot 0, slot 1
    const std::string horaire = Texte(0, S::ColonneHoraire);
    // Fixing a time raises the row's priority from 7 to 8.
    EXPECT_EQ(Texte(0, S::ColonnePriorite), "8");
    const std::vector<std::string> autres = ChoixOuverts(1);
    // A slot fixed on one row is no longer offered on another row, but it stays in its own row's
    // list.
    EXPECT_EQ(std::count(autres.begin(), autres.end(), horaire), 0);
    const std::vector<std::string> propres = ChoixOuverts(0);
    EXPECT_EQ(std::count(propres.begin(), propres.end(), horaire), 1);
    Choisit(0, S::ColonneHoraire, 0);
    EXPECT_EQ(Texte(0, S::ColonneHoraire), "Non");
    EXPECT_EQ(Texte(0, S::ColonnePriorite), "7");
}

TEST_P(FichesDemandes, HoraireFixeSurLeMiroirDUnRendezVousPlaceLAnnuleDesDeuxCotes)
{
    // The participant's request is the mirror of the partner's one, placed at slot 2.
    REleve& eleve = ecole.E(0);
    RProf& prof = ecole.P(0);
    RReunion& r = ecole.reunion();
    // Marks the meeting as placed, so the request on the other side already holds a slot.
    r.etat_placement = 1;
    RRdv_dem& d_eleve = ecole.Demande(eleve, prof, 5);
    RRdv_dem& d_prof = ecole.DemandeProf(prof, eleve, 7);
    RRdv_dem& placee = Parents() ? d_prof : d_eleve;
    placee.statut = RDV_PLACE;
    placee.creneau = 2;
    (Parents() ? d_eleve : d_prof).statut = RDV_DOUBLON;
    // The actual timetables of both sides point at each other at slot 2, as a placed appointment
    // does.
    eleve.rdv_eff[2] = prof.id;
    prof.rdv_eff[2] = eleve.id;
    eleve.nb_rdv_places = prof.nb_rdv_places = 1;
    ASSERT_TRUE(ecole.Sauve());
    OuvreFiche();
    ASSERT_EQ(Participant().id, Parents() ? eleve.id : prof.id);

    // The fixed time chosen from the keyboard: Enter drops the list, Down five times, Enter.
    Grille()->setCurrentCell(0, S::ColonneHoraire);
    Grille()->setFocus();
    test::Touche(Grille(), Qt::Key_Return);
    QComboBox* liste = Grille()->EditeurListeChoix();
    ASSERT_TRUE(liste->view()->isVisible());
    // The list starts on "Non". Five Downs pass slots 0 to 3 and stop on slot 4, which is why the
    // cell shows debut_creneaux[4].
    for (int i = 0; i < 5; ++i) test::ToucheAuFocus(Qt::Key_Down);
    test::ToucheAuFocus(Qt::Key_Return);
    EXPECT_EQ(Texte(0, S::ColonneHoraire), FormateDateHeure("t - dd/mm", r.debut_creneaux[4]));
    fiche->BoutonOK()->click();
    ASSERT_TRUE(fermee);

    RReunion relue = *G.ReunionCourante;
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    const REleve* e = RechercheEleve(relue, eleve.id);
    const RProf* p = RechercheProf(relue, prof.id);
    ASSERT_TRUE(e && p);
    ASSERT_EQ(e->rdv_dem.size(), 1u);
    ASSERT_EQ(p->rdv_dem.size(), 1u);
    const RRdv_dem& editee = Parents() ? e->rdv_dem[0] : p->rdv_dem[0];
    const RRdv_dem& miroir = Parents() ? p->rdv_dem[0] : e->rdv_dem[0];
    // The edited request now fixes slot 4 and its mirror's fixed slot is freed. Both requests go
    // back to unplaced, and slot 2 is freed on both timetables.
    EXPECT_EQ(editee.creneau_fixe, 4);
    EXPECT_EQ(miroir.creneau_fixe, RDV_LIBRE);
    for (const RRdv_dem* demande : {&editee, &miroir}) {
        EXPECT_EQ(demande->statut, RDV_NON_PLACE);
        EXPECT_EQ(demande->creneau, RDV_NON_PLACE);
    }
    EXPECT_EQ(e->rdv_eff.at(2), RDV_LIBRE);
    EXPECT_EQ(p->rdv_eff.at(2), RDV_LIBRE);
}

TEST_P(FichesDemandes, PrioriteDUneLigneAHoraireFixeRefuseeAvecLeMessage)
{
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // Index 1 is slot 0, so the row now has a fixed time.
    Choisit(0, S::ColonneHoraire, 1);
    test::CliqueCellule(Grille(), 0, S::ColonnePriorite);
    // The priority cell does not open for editing. A single warning explains why.
    EXPECT_FALSE(Grille()->EditionEnCours());
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].texte, MessagePrioriteHoraireFixe);
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Avertissement);
}

TEST_P(FichesDemandes, AnnulerAvecOuiLaisseLeFichierIntact)
{
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // The scripted answer to the cancel question.
    iu.iu.reponses = {Reponse::Oui};
    fiche->BoutonAnnuler()->click();
    EXPECT_TRUE(fermee);
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].texte, Parents() ? QuestionAnnulationParents : QuestionAnnulationProfesseurs);
    // The file keeps its bytes, and in memory the participant's requests are gone again.
    EXPECT_EQ(test::LitOctets(fichier), avant);
    EXPECT_TRUE(Participant().rdv_dem.empty());
}

TEST_P(FichesDemandes, AnnulerAvecNonGardeLaFenetreEtLaModification)
{
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // Answering no keeps the window open and the checked row in memory.
    iu.iu.reponses = {Reponse::Non};
    fiche->BoutonAnnuler()->click();
    EXPECT_FALSE(fermee);
    EXPECT_EQ(Participant().rdv_dem.size(), 1u);
}

// A reload that fails closes the meeting and the window lets go of it: taking the window apart
// later leaves alone a meeting opened in the meantime (here the same one, its file put back).
TEST_P(FichesDemandes, AnnulerDontLeRechargementEchoueLacheLaReunion)
{
    ecole.DemandeProf(ecole.P(0), ecole.E(0), 5, 1, 3);  // the family's partner slot 3
    ASSERT_TRUE(ecole.Sauve());
    // The file's bytes and a copy of the meeting are kept, so the same meeting can be opened again
    // once the failure is over.
    const std::string sauve = test::LitOctets(fichier);
    const RReunion entete = *G.ReunionCourante;
    const int32_t id_eleve = ecole.E(0).id;
    OuvreFiche();
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // The file is replaced by text that is not a meeting, so the reload after the cancel fails.
    test::EcritOctets(fichier, "pas une réunion\r\n");
    iu.iu.reponses = {Reponse::Oui};
    fiche->BoutonAnnuler()->click();
    EXPECT_TRUE(fermee);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    // The old window no longer holds the meeting it was opened on.
    EXPECT_FALSE(fiche->ReunionTenue());
    ASSERT_EQ(iu.iu.messages.size(), 2u);  // the question, then the file refused
    EXPECT_EQ(iu.iu.messages[1].icone, Icone::Erreur);

    test::EcritOctets(fichier, sauve);
    ASSERT_TRUE(ChargeReunionCourante(entete, false));
    // A new families' window on the reopened meeting. The pupil's partner slots must read {3}
    // while it is open.
    TFiche_RdvParents autre(nullptr, G.ReunionCourante.get());
    const REleve* eleve = RechercheEleve(*G.ReunionCourante, id_eleve);
    ASSERT_NE(eleve, nullptr);
    ASSERT_EQ(eleve->creneaux_partenaires, std::vector<int32_t>{3});
    // Destroying the old window must leave the newly opened meeting's data as it is.
    fiche.reset();
    EXPECT_EQ(eleve->creneaux_partenaires, std::vector<int32_t>{3});
}

TEST_P(FichesDemandes, OkSansModificationNEcritRien)
{
    // OK with no change shows no message, writes no bytes and adds no journal entry.
    fiche->BoutonOK()->click();
    EXPECT_TRUE(fermee);
    EXPECT_TRUE(iu.iu.messages.empty());
    EXPECT_EQ(test::LitOctets(fichier), avant);
    EXPECT_TRUE(G.Journal.empty());
}

TEST_P(FichesDemandes, SauvegardeEchoueeGardeLaFenetreOuverte)
{
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // A folder now stands at the file's path, so writing the meeting there fails.
    std::filesystem::remove(fichier);
    std::filesystem::create_directory(fichier);  // the new file cannot take its place
    fiche->BoutonOK()->click();
    EXPECT_FALSE(fermee);
    EXPECT_FALSE(iu.iu.messages.empty());
    // The meeting stays marked as modified, so the edit is not lost.
    EXPECT_TRUE(G.ReunionCourante->modifiee);
}

TEST_P(FichesDemandes, PrecedentEtSuivantBouclentEtValidentDAbord)
{
    QComboBox* participants = Participants();
    const int32_t premier = Participant().id;
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // Ctrl+Up from the first participant wraps round to the last one.
    test::Touche(Grille(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(participants->currentIndex(), participants->count() - 1);
    EXPECT_NE(Participant().id, premier);
    // The same cast as in DemandesRelues gives both branches a common type.
    const RIndividu* ancien = Parents() ? static_cast<RIndividu*>(RechercheEleve(*G.ReunionCourante, premier))
                                        : RechercheProf(*G.ReunionCourante, premier);
    // Moving away committed the first participant's checked row to memory.
    EXPECT_EQ(ancien->rdv_dem.size(), 1u);
    // Suivant from the last participant wraps round to the first. Row 0 shows priority 7 again
    // because the request was kept.
    fiche->Suivant();
    EXPECT_EQ(participants->currentIndex(), 0);
    EXPECT_EQ(Texte(0, S::ColonnePriorite), "7");
}

TEST_P(FichesDemandes, HorairesDePresenceBornesEtValidesALaFermetureDeLEditeur)
{
    GrilleHoraires* horaires = fiche->GridHoraires();
    // Column 2 holds the departure; row 2 is passed as given.
    horaires->OuvreEditeur(2, 0);  // departure of the only session (17:00 - 18:20)
    ASSERT_TRUE(horaires->PDateHeure()->isVisible());
    EXPECT_FALSE(horaires->DTPDate()->isEnabled());  // a one-day session
    // 21:00 lies after the session. The notice appears and the departure stays at the session's
    // end.
    horaires->DTPHeure()->setTime(QTime(21, 0));
    EXPECT_TRUE(horaires->STDepassHoraire()->isVisible());
    EXPECT_EQ(horaires->STDepassHoraire()->text().toStdString(), TexteDepassementHoraire);
    EXPECT_DOUBLE_EQ(Participant().presences[0].fin, G.ReunionCourante->seances[0].fin);
    // 17:30 gives (17:30 − 17:00) / 10 min = 3 slots.
    horaires->DTPHeure()->setTime(QTime(17, 30));
    EXPECT_EQ(Participant().presences[0].nb_creneaux, 3);
    // Nothing is committed while the editor is open; closing it commits the value.
    EXPECT_FALSE(G.ReunionCourante->modifiee);
    horaires->FermeEditeur();
    EXPECT_TRUE(G.ReunionCourante->modifiee);
    // Column 3 shows the participant's slot count.
    EXPECT_EQ(horaires->item(0, 3)->text(), "3");
}

TEST_P(FichesDemandes, UneHeureDeLaListeDevientLArriveeOuLeDepartEtEstValidee)
{
    GrilleHoraires* horaires = fiche->GridHoraires();
    // List mode: hours are picked from a list beside the grid instead of being typed.
    horaires->TMIListe()->setChecked(true);
    QListWidget* liste = horaires->LBListeHeures();
    const RReunion& r = *G.ReunionCourante;
    const int32_t id = Participant().id;
    // Hovering over a cell opens the editor, the list taking the focus.
    const auto Survole = [&](int colonne) {
        // The mouse is moved over the centre of the cell in row 0 of the given column.
        const QPoint centre = horaires->visualRect(horaires->model()->index(0, colonne)).center();
        QMouseEvent deplacement(QEvent::MouseMove, QPointF(centre), horaires->viewport()->mapToGlobal(QPointF(centre)),
                                Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(horaires->viewport(), &deplacement);
        ASSERT_TRUE(liste->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), liste);
    };

    // The arrival: a click on the fourth hour (17:30).
    Survole(1);
    // The fourth item, index 3, is debut_creneaux[3], that is 17:30.
    test::Clique(liste->viewport(), liste->visualItemRect(liste->item(3)).center());
    EXPECT_DOUBLE_EQ(Participant().presences[0].debut, r.debut_creneaux[3]);
    EXPECT_FALSE(horaires->EditeurOuvert());
    EXPECT_FALSE(liste->isVisible());
    EXPECT_TRUE(r.modifiee);  // committed as the editor closed
    // From 17:30 to the 18:20 departure is 50 min, which is 5 slots.
    EXPECT_EQ(horaires->item(0, 3)->text(), "5");

    // The departure: Down five times from the first hour, then Enter.
    horaires->FermeEditeur();
    // Focus goes back to the grid before the next hover over the departure column.
    horaires->viewport()->setFocus();
    Survole(2);
    // Row 5 is debut_creneaux[5], that is 17:50.
    for (int i = 0; i < 5; ++i) test::ToucheAuFocus(Qt::Key_Down);
    ASSERT_EQ(liste->currentRow(), 5);
    test::ToucheAuFocus(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Participant().presences[0].fin, r.debut_creneaux[5]);
    EXPECT_FALSE(horaires->EditeurOuvert());
    // From 17:30 to 17:50 is 2 slots.
    EXPECT_EQ(horaires->item(0, 3)->text(), "2");
    // Choosing from the list never closes the window.
    EXPECT_FALSE(fermee);

    fiche->BoutonOK()->click();
    ASSERT_TRUE(fermee);
    RReunion relue = *G.ReunionCourante;
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    const RIndividu* personne = Parents() ? static_cast<const RIndividu*>(RechercheEleve(relue, id))
                                          : RechercheProf(relue, id);
    ASSERT_NE(personne, nullptr);
    // Both choices were committed in memory and then written to the file by OK.
    EXPECT_DOUBLE_EQ(personne->presences[0].debut, r.debut_creneaux[3]);
    EXPECT_DOUBLE_EQ(personne->presences[0].fin, r.debut_creneaux[5]);
}

TEST_P(FichesDemandes, EditeurDePresenceOuvertAuClavier)
{
    GrilleHoraires* horaires = fiche->GridHoraires();
    horaires->setCurrentCell(0, 2);
    horaires->setFocus();
    // F2 opens the editor of the current cell, here the departure, set to 18:20.
    test::Touche(horaires, Qt::Key_F2);
    ASSERT_TRUE(horaires->EditeurOuvert());
    EXPECT_TRUE(horaires->PDateHeure()->isVisible());
    EXPECT_EQ(horaires->DTPHeure()->time(), QTime(18, 20));  // the departure of the only session
    // Escape closes only the editor, not the window.
    test::Touche(horaires->DTPHeure(), Qt::Key_Escape);
    EXPECT_FALSE(horaires->EditeurOuvert());
    EXPECT_FALSE(fermee);
}

// Enter in the presence editor takes the hour typed and closes the editor; the window stays
// open and nothing is written until OK.
TEST_P(FichesDemandes, EntreeDansLEditeurDePresenceNeFermeQueLEditeur)
{
    GrilleHoraires* horaires = fiche->GridHoraires();
    horaires->TMIListe()->setChecked(false);
    horaires->setCurrentCell(0, 2);
    horaires->setFocus();
    test::ToucheAuFocus(Qt::Key_F2);
    // Without the list, F2 puts the focus in the time field.
    ASSERT_EQ(QApplication::focusWidget(), horaires->DTPHeure());
    // Home moves to the first section of the field, so the typed text replaces the hour from its
    // start.
    test::ToucheAuFocus(Qt::Key_Home);
    test::TapeAuFocus("17:40");
    test::ToucheAuFocus(Qt::Key_Return);
    EXPECT_FALSE(horaires->EditeurOuvert());
    EXPECT_FALSE(fermee);
    EXPECT_EQ(QApplication::focusWidget(), horaires);
    // The day of the session's end, at 17 h 40.
    EXPECT_DOUBLE_EQ(Participant().presences[0].fin, AjouteMinutes(JourDe(G.ReunionCourante->seances[0].fin), 17 * 60 + 40));
    // From 17:00 to 17:40 is 40 min, which is 4 slots.
    EXPECT_EQ(horaires->item(0, 3)->text(), "4");
    EXPECT_EQ(test::LitOctets(fichier), avant);
    // OK writes it.
    test::Touche(fiche->CBPresence(), Qt::Key_Return);
    EXPECT_TRUE(fermee);
    EXPECT_NE(test::LitOctets(fichier), avant);
}

TEST_P(FichesDemandes, ClicSurLaGrilleFermeLEditeurDePresencePuisAgit)
{
    // As on screen: the press first takes the focus from the editor, which closes it; then the
    // press acts on the cell under the mouse, here a request made.
    fiche->GridHoraires()->OuvreEditeur(1, 0);
    const QPoint centre = Grille()->visualRect(Grille()->model()->index(0, S::ColonneNom)).center();
    QTest::mouseClick(Grille()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_FALSE(fiche->GridHoraires()->EditeurOuvert());
    // The row was checked, so it has a priority.
    EXPECT_FALSE(Texte(0, S::ColonnePriorite).empty());
    // The same when the press reaches the grid with the editor still open (focus left alone).
    fiche->GridHoraires()->OuvreEditeur(1, 0);
    test::CliqueCellule(Grille(), 1, S::ColonneNom);
    EXPECT_FALSE(fiche->GridHoraires()->EditeurOuvert());
    EXPECT_FALSE(Texte(1, S::ColonnePriorite).empty());
}

TEST_P(FichesDemandes, AbsenceGriseLaGrilleEtEffaceLesDemandes)
{
    test::CliqueCellule(Grille(), 0, S::ColonneNom);
    // The click unchecks presence. The participant's requests are dropped and the request grid is
    // greyed out.
    fiche->CBPresence()->click();
    EXPECT_FALSE(Grille()->isEnabled());
    EXPECT_TRUE(Participant().rdv_dem.empty());
    EXPECT_FALSE(Participant().present);
}

TEST_P(FichesDemandes, LaRouletteChangeDeParticipantSaufDansLaListeDesHeures)
{
    QComboBox* participants = Participants();
    ASSERT_GE(participants->count(), 2);
    // A notch down (−120) moves to the next participant. A notch up over the presence box from
    // index 0 wraps round to the last one.
    Roulette(Grille()->viewport(), -120);
    EXPECT_EQ(participants->currentIndex(), 1);
    Roulette(Grille()->viewport(), 120);
    EXPECT_EQ(participants->currentIndex(), 0);
    Roulette(fiche->CBPresence(), 120);
    EXPECT_EQ(participants->currentIndex(), participants->count() - 1);
    // The list of hours beside the presence editor scrolls itself.
    GrilleHoraires* horaires = fiche->GridHoraires();
    horaires->TMIListe()->setChecked(true);
    horaires->OuvreEditeur(1, 0);
    ASSERT_EQ(QApplication::focusWidget(), horaires->LBListeHeures());
    // Inside the hour list the wheel scrolls the list, and the participant stays the same.
    Roulette(horaires->LBListeHeures()->viewport(), -120);
    EXPECT_EQ(participants->currentIndex(), participants->count() - 1);
}

TEST_P(FichesDemandes, FermerLesEditeursLaisseLeFocusChezLesProfesseursLEnleveChezLesParents)
{
    fiche->CBPresence()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), fiche->CBPresence());
    fiche->GridHoraires()->OuvreEditeur(1, 0);
    // The focus is moved back to the box before closing, so the check sees only what
    // FermeEditeursGrille does to the focus.
    fiche->CBPresence()->setFocus();
    fiche->FermeEditeursGrille();
    EXPECT_FALSE(fiche->GridHoraires()->EditeurOuvert());
    EXPECT_EQ(QApplication::focusWidget(), Parents() ? nullptr : fiche->CBPresence());
}

TEST_P(FichesDemandes, EntreeDansUneListeDerouleeChoisitSansFermerLaFenetre)
{
    QComboBox* niveaux = test::Controle<QComboBox>(fiche.get(), "CBNiveau");
    ASSERT_GE(niveaux->count(), 2);
    // The level list is dropped, and Down then Enter take its second item.
    niveaux->showPopup();
    test::Touche(niveaux->view(), Qt::Key_Down);
    test::Touche(niveaux->view(), Qt::Key_Return);
    EXPECT_FALSE(fermee);
    EXPECT_EQ(niveaux->currentIndex(), 1);
    // Once the list is closed, Enter reaches OK as usual and closes the window.
    test::Touche(fiche->CBPresence(), Qt::Key_Return);
    EXPECT_TRUE(fermee);
}

// Names each instance after its side in the test output.
std::string NomDuCote(const ::testing::TestParamInfo<CoteDemandes>& info)
{
    return info.param == CoteDemandes::Parents ? "Parents" : "Professeurs";
}

INSTANTIATE_TEST_SUITE_P(Cotes, FichesDemandes, ::testing::Values(CoteDemandes::Parents, CoteDemandes::Professeurs),
                         NomDuCote);

// A session over three weeks (11/03/2024 17:00 to 02/04/2024 05:40): the date picker of the
// presence editor takes dates typed as people write them.
class PresenceSurPlusieursJours : public ::testing::TestWithParam<CoteDemandes> {
protected:
    void SetUp() override
    {
        fiche = FicheDuCote(GetParam());
        test::Active(fiche.get());
    }
    test::InterfaceScripteeInstallee iu;
    // 3100 slots of ten minutes make 21 days 12 h 40, which carries the session from 11/03 17:00
    // to 02/04 05:40.
    test::ReunionPlacement ecole{{3100}, 2, 1};
    std::unique_ptr<TFiche_Demandes> fiche;
};

TEST_P(PresenceSurPlusieursJours, DateDArriveeTapeeAvecSesSeparateurs)
{
    struct Cas {
        QStringList parties;  // typed one after the other with Right between them
        double arrivee;
        bool depassement;
    };
    // Separators may be typed or left out, and the month may have one digit. The time of arrival
    // stays at 17:00.
    const Cas cas[] = {
        {{"12/03/2024"}, EncodeDateHeure(2024, 3, 12, 17, 0), false},
        {{"12", "03", "2024"}, EncodeDateHeure(2024, 3, 12, 17, 0), false},
        {{"13/3/2024"}, EncodeDateHeure(2024, 3, 13, 17, 0), false},
        {{"12032024"}, EncodeDateHeure(2024, 3, 12, 17, 0), false},
        // On the way, 01/03 lies before the session: the date typed still comes whole.
        {{"01/04/2024"}, EncodeDateHeure(2024, 4, 1, 17, 0), false},
        // After the session: the window's departure, and the notice says so.
        {{"15/04/2024"}, EncodeDateHeure(2024, 4, 2, 5, 40), true},
    };
    GrilleHoraires* horaires = fiche->GridHoraires();
    horaires->TMIListe()->setChecked(false);
    RIndividu& participant = *fiche->Edition().Participant();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.parties.join(" ").toStdString());
        // The arrival is reset to the session's start, so every case begins from the same date.
        participant.presences[0].debut = ecole.reunion().seances[0].debut;
        // Column 1 is the arrival; F2 opens its editor.
        horaires->setCurrentCell(0, 1);
        horaires->setFocus();
        test::Touche(horaires, Qt::Key_F2);
        ASSERT_TRUE(horaires->EditeurOuvert());
        // The date picker is enabled only because the session spans several days.
        ASSERT_TRUE(horaires->DTPDate()->isEnabled());
        // A click on the day (which gives the focus, as a click of the mouse does), then the keys.
        QDateEdit* date = horaires->DTPDate();
        date->setFocus(Qt::MouseFocusReason);
        // A point 6 px from the left edge, at mid height, lies on the day section of the picker.
        const QPoint jour(6, date->height() / 2);
        QWidget* zone = date->childAt(jour);  // the text of the picker
        ASSERT_NE(zone, nullptr);
        test::Clique(zone, zone->mapFrom(date, jour));
        ASSERT_EQ(QApplication::focusWidget(), date);
        for (int i = 0; i < c.parties.size(); ++i) {
            // Right moves to the next section between the typed parts.
            if (i > 0) test::ToucheAuFocus(Qt::Key_Right);
            test::TapeAuFocus(c.parties[i]);
        }
        // The arrival follows the typing before the editor closes.
        EXPECT_DOUBLE_EQ(participant.presences[0].debut, c.arrivee);
        EXPECT_EQ(horaires->STDepassHoraire()->isVisible(), c.depassement);
        // Cleared so that the check after FermeEditeur shows that closing the editor commits the
        // date.
        G.ReunionCourante->modifiee = false;
        horaires->FermeEditeur();
        EXPECT_TRUE(G.ReunionCourante->modifiee);  // committed
        EXPECT_DOUBLE_EQ(participant.presences[0].debut, c.arrivee);
    }
}

INSTANTIATE_TEST_SUITE_P(Cotes, PresenceSurPlusieursJours,
                         ::testing::Values(CoteDemandes::Parents, CoteDemandes::Professeurs), NomDuCote);

} // namespace
} // namespace qlm

namespace qlm {
namespace {

// What only the teachers' window has: pauses, and the class and subject kept for the same
// teacher.
// The teachers' window on a meeting of one session of that many slots.
template <int Creneaux>
class FicheProfesseursSur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ecole.Sauve());
        // The meeting is saved before the window opens, as in the shared fixture.
        fiche = std::make_unique<TFiche_RdvProfesseurs>(nullptr, G.ReunionCourante.get());
        test::Active(fiche.get());
    }
    // The first row requested and its time fixed at slot 2 from the grid.
    void FixePremiereLigneAuCreneau2()
    {
        test::CliqueCellule(fiche->GrilleRdv(), 0, S::ColonneNom);
        ChoisitDansLaListe(fiche->GrilleRdv(), 0, S::ColonneHoraire, 3);  // "Non", then slots 0, 1, 2
    }
    test::InterfaceScripteeInstallee iu;
    // The slot count comes from the template argument. The long form, with 60 slots, gives the
    // pause list enough items to overflow.
    test::ReunionPlacement ecole{{Creneaux}, 4, 2};
    std::unique_ptr<TFiche_RdvProfesseurs> fiche;
};
using FicheProfesseurs = FicheProfesseursSur<8>;
using FicheProfesseursLongue = FicheProfesseursSur<60>;

TEST_F(FicheProfesseurs, PauseCocheeSurUnCreneauFixeRemetLaLigneASept)
{
    TGrilleSaisie* grille = fiche->GrilleRdv();
    FixePremiereLigneAuCreneau2();
    ASSERT_EQ(grille->Texte(0, S::ColonnePriorite).toStdString(), "8");
    // Item 2 of the pause list is slot 2, the slot fixed on row 0.
    QListWidgetItem* pause = fiche->CLBPauses()->item(2);
    pause->setCheckState(Qt::Checked);
    // Taking slot 2 as a pause clears the row's fixed time and brings its priority back from 8 to
    // 7.
    EXPECT_EQ(grille->Texte(0, S::ColonneHoraire).toStdString(), "Non");
    EXPECT_EQ(grille->Texte(0, S::ColonnePriorite).toStdString(), "7");
    // Valide commits to memory. The teacher gets the row's request plus a pause request that fixes
    // slot 2.
    fiche->Valide();
    const RProf& prof = *RechercheProf(*G.ReunionCourante, fiche->Edition().IdParticipant());
    ASSERT_EQ(prof.rdv_dem.size(), 2u);
    EXPECT_EQ(prof.rdv_dem[1].partenaire, RDV_PAUSE);
    EXPECT_EQ(prof.rdv_dem[1].creneau_fixe, 2);
}

TEST_F(FicheProfesseurs, PauseDecocheeAvantOkRendLHoraireFixeALaLigneEtALaFamille)
{
    // The family of the first pupil shown has fixed its time with the teacher at slot 2.
    const EditionDemandes& edition = fiche->Edition();
    const int32_t id_prof = edition.IdParticipant();
    // The pupil on the first row of the teacher's grid.
    const int32_t id_eleve = edition.Lignes().at(0).partenaire;
    const int32_t discipline = edition.DisciplineCourante();
    // The window is closed before the family's request is added, then opened again, so the new
    // window loads that request.
    fiche.reset();
    RReunion& r = *G.ReunionCourante;
    ecole.Demande(*RechercheEleve(r, id_eleve), *RechercheProf(r, id_prof), PrioriteHoraireFixe, 1, 2, discipline);
    fiche = std::make_unique<TFiche_RdvProfesseurs>(nullptr, G.ReunionCourante.get());
    test::Active(fiche.get());

    TGrilleSaisie* grille = fiche->GrilleRdv();
    FixePremiereLigneAuCreneau2();
    const std::string horaire = grille->Texte(0, S::ColonneHoraire).toStdString();
    QListWidgetItem* pause = fiche->CLBPauses()->item(2);
    pause->setCheckState(Qt::Checked);
    ASSERT_EQ(grille->Texte(0, S::ColonneHoraire).toStdString(), "Non");
    // Unchecking the pause gives back the fixed time, and the priority returns to 8.
    pause->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grille->Texte(0, S::ColonneHoraire).toStdString(), horaire);
    EXPECT_EQ(grille->Texte(0, S::ColonnePriorite).toStdString(), "8");
    fiche->BoutonOK()->click();

    RReunion relue = *G.ReunionCourante;
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    const REleve* famille = RechercheEleve(relue, id_eleve);
    const RProf* prof = RechercheProf(relue, id_prof);
    ASSERT_TRUE(famille && prof);
    ASSERT_EQ(famille->rdv_dem.size(), 1u);
    // After OK, both sides keep slot 2 at the fixed-time priority, and the teacher has no pause
    // request.
    ASSERT_EQ(prof->rdv_dem.size(), 1u);  // no pause
    for (const RRdv_dem* demande : {&famille->rdv_dem[0], &prof->rdv_dem[0]}) {
        EXPECT_EQ(demande->creneau_fixe, 2);
        EXPECT_EQ(demande->priorite, PrioriteHoraireFixe);
    }
}

TEST_F(FicheProfesseurs, PauseCocheePuisDecocheeSansSaisieEntreNeMarqueRienCommeChange)
{
    const int32_t id_prof = fiche->Edition().IdParticipant();
    const int32_t id_eleve = fiche->Edition().Lignes().at(0).partenaire;
    const int32_t discipline = fiche->Edition().DisciplineCourante();
    RReunion& r = *G.ReunionCourante;
    RProf& prof = *RechercheProf(r, id_prof);
    REleve& famille = *RechercheEleve(r, id_eleve);
    const std::string fichier = CheminReunion(r.numero);
    for (const bool saisie_entre : {false, true}) {
        SCOPED_TRACE(saisie_entre);
        // A placed meeting, saved, where the teacher and the family of the first row have
        // fixed their time at slot 2.
        fiche.reset();
        prof.rdv_dem.clear();
        famille.rdv_dem.clear();
        ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 2, discipline);
        ecole.DemandeProf(prof, famille, PrioriteHoraireFixe, 1, 2, discipline);
        // Modification flags are cleared so that only this run's changes show.
        prof.modifs = famille.modifs = 0;
        r.etat_placement = 1;
        // Cleared with the meeting marked as placed, so the check can see whether the edit marks
        // it again.
        r.modifiee_depuis_placement = false;
        ASSERT_TRUE(ecole.Sauve());
        const std::string avant = test::LitOctets(fichier);
        fiche = std::make_unique<TFiche_RdvProfesseurs>(nullptr, G.ReunionCourante.get());
        test::Active(fiche.get());

        QListWidgetItem* pause = fiche->CLBPauses()->item(2);
        pause->setCheckState(Qt::Checked);
        if (saisie_entre) ChoisitDansLaListe(fiche->GrilleRdv(), 0, S::ColonnePriorite, 3);  // "4"
        pause->setCheckState(Qt::Unchecked);
        fiche->BoutonOK()->click();

        // A bare check then uncheck marks nothing and writes nothing. A priority chosen in between
        // marks the meeting, sets bit 0 of the teacher's flags and leaves the family's flags
        // alone.
        EXPECT_EQ(r.modifiee_depuis_placement, saisie_entre);
        EXPECT_EQ(prof.modifs & 1, saisie_entre ? 1 : 0);
        EXPECT_EQ(famille.modifs, 0);
        // The file keeps its bytes exactly when nothing was entered between the check and the
        // uncheck.
        EXPECT_EQ(test::LitOctets(fichier) == avant, !saisie_entre);
        RReunion relue = r;
        ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
        EXPECT_EQ(relue.modifiee_depuis_placement, saisie_entre);
        // The marks written to the file match the ones in memory.
        EXPECT_EQ(RechercheProf(relue, id_prof)->modifs & 1, saisie_entre ? 1 : 0);
    }
}

TEST_F(FicheProfesseurs, DeroulerLeNiveauOuLaDisciplineFermeLesEditeursEtReduitLesPauses)
{
    TGrilleSaisie* grille = fiche->GrilleRdv();
    GrilleHoraires* horaires = fiche->GridHoraires();
    ASSERT_GE(fiche->CBDisc()->count(), 2);
    test::CliqueCellule(grille, 0, S::ColonneNom);
    for (QComboBox* combo : {fiche->CBNiveau(), fiche->CBDisc()}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        // Each trigger toggles the pause list. The menu then offers "Réduire", meaning the list is
        // enlarged.
        fiche->TMIPausesMenu()->trigger();
        ASSERT_EQ(fiche->TMIPausesMenu()->text(), "&Réduire");
        test::CliqueCellule(grille, 0, S::ColonneHoraire);
        ASSERT_TRUE(grille->EditionEnCours());
        horaires->OuvreEditeur(1, 0);
        ASSERT_TRUE(horaires->EditeurOuvert());
        // Dropping the combo's list closes the grid editor and the presence editor. It also brings
        // the pause list back to its reduced height of 85 px.
        combo->showPopup();
        EXPECT_FALSE(horaires->EditeurOuvert());
        EXPECT_FALSE(grille->EditionEnCours());
        EXPECT_EQ(fiche->TMIPausesMenu()->text(), "&Agrandir");
        EXPECT_EQ(fiche->CLBPauses()->height(), 85);
        combo->hidePopup();
    }
}

// Right-click on the pauses, "Agrandir" then "Réduire" in the menu that opens: the list runs
// down over the window to 2 pixels above the bottom panel and back; the window and the
// request grid keep their size.
TEST_F(FicheProfesseursLongue, AgrandirLesPausesLaisseLaFenetreEtLaGrille)
{
    QListWidget* pauses = fiche->CLBPauses();
    TGrilleSaisie* grille = fiche->GrilleRdv();
    const QSize taille = fiche->size();
    const int hauteur_grille = grille->height();
    ASSERT_EQ(pauses->height(), 85);
    const auto choisit_dans_le_menu = [&](const QString& texte) {
        const QPoint point(10, 10);
        // The right-click is sent to the viewport. The menu it opens must be the active popup and
        // hold a single action, with the expected text.
        QContextMenuEvent clic_droit(QContextMenuEvent::Mouse, point, pauses->viewport()->mapToGlobal(point));
        QApplication::sendEvent(pauses->viewport(), &clic_droit);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        QAction* action = menu->actions()[0];
        ASSERT_EQ(action->text(), texte);
        test::Clique(menu, menu->actionGeometry(action).center());
        // Events are processed so that the layout change is applied before the sizes are read.
        QApplication::processEvents();
    };

    choisit_dans_le_menu("&Agrandir");
    // The list's bottom edge, in the window's coordinates.
    const int bas_liste = pauses->mapTo(fiche.get(), QPoint(0, pauses->height())).y();
    EXPECT_EQ(bas_liste, fiche->PanelBas()->mapTo(fiche.get(), QPoint(0, 0)).y() - 2);
    EXPECT_EQ(fiche->size(), taille);
    EXPECT_EQ(grille->height(), hauteur_grille);
    // Over the grid, the list is what the mouse finds.
    const QPoint dessus = pauses->mapTo(fiche.get(), QPoint(pauses->width() / 2, pauses->height() - 5));
    // A point 5 px above the list's bottom lies over the grid. The widget found there belongs to
    // the list, so the list is drawn on top of the grid.
    EXPECT_TRUE(pauses->isAncestorOf(fiche->childAt(dessus)) || fiche->childAt(dessus) == pauses);
    // A taller window: the list still ends above the bottom panel.
    fiche->resize(taille + QSize(0, 100));
    QApplication::processEvents();
    // The gap of 2 px above the bottom panel is kept after the window is resized.
    EXPECT_EQ(pauses->mapTo(fiche.get(), QPoint(0, pauses->height())).y(),
              fiche->PanelBas()->mapTo(fiche.get(), QPoint(0, 0)).y() - 2);
    fiche->resize(taille);
    QApplication::processEvents();

    choisit_dans_le_menu("&Réduire");
    EXPECT_EQ(pauses->height(), 85);
    EXPECT_EQ(fiche->size(), taille);
    EXPECT_EQ(grille->height(), hauteur_grille);
}

TEST_F(FicheProfesseurs, ReunionVerrouilleeToutEstDesactiveSaufLeChoixDuProfesseur)
{
    fiche.reset();
    G.ReunionCourante->verrou = Verrouillage::Total;
    fiche = std::make_unique<TFiche_RdvProfesseurs>(nullptr, G.ReunionCourante.get());
    test::Active(fiche.get());
    EXPECT_TRUE(fiche->ImgVerrouillage()->isVisible());
    for (const char* nom : {"CBPresence", "CBSalles", "BtnSauvegarder", "GridHoraires", "GrilleRdv",
                            "SBHoraireComplet", "SBSuppTsRdv", "CLBPauses"})
        EXPECT_FALSE(test::Controle<QWidget>(fiche.get(), nom)->isEnabled()) << nom;
    for (const char* nom : {"CBProfesseurs", "SBProfPrecedent", "SBProfSuivant", "CBClasse"})
        EXPECT_TRUE(test::Controle<QWidget>(fiche.get(), nom)->isEnabled()) << nom;
    test::CliqueCellule(fiche->GrilleRdv(), 0, S::ColonneNom);
    // On a locked grid, clicking the name creates no request, so the priority stays empty.
    EXPECT_TRUE(fiche->GrilleRdv()->Texte(0, S::ColonnePriorite).isEmpty());
    fiche->Suivant();
    // Moving to the next teacher still works; presence stays disabled for that teacher too.
    EXPECT_EQ(fiche->CBProfesseurs()->currentIndex(), 1);
    EXPECT_FALSE(fiche->CBPresence()->isEnabled());
    // A meeting modified elsewhere is still saved at OK.
    G.ReunionCourante->modifiee = true;
    G.Journal.clear();
    fiche->BoutonOK()->click();
    // OK saves the meeting even though the window itself changed nothing. The save clears modifiee
    // and adds the teachers' journal entry.
    EXPECT_FALSE(G.ReunionCourante->modifiee);
    ASSERT_FALSE(G.Journal.empty());
    EXPECT_NE(G.Journal[0].find(JournalDemandesProfs), std::string::npos);
}

TEST_F(FicheProfesseurs, LaRouletteNeChangePasDeProfesseurDansLaListeDesPauses)
{
    fiche->CLBPauses()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), fiche->CLBPauses());
    // With the pause list focused, the wheel scrolls the list and the teacher stays at index 0.
    Roulette(fiche->CLBPauses()->viewport(), -120);
    EXPECT_EQ(fiche->CBProfesseurs()->currentIndex(), 0);
}

TEST_F(FicheProfesseurs, MemeProfesseurAfficheDeNouveauGardeClasseEtDiscipline)
{
    QComboBox* classes = fiche->CBClasse();
    ASSERT_EQ(classes->count(), 2);
    classes->setCurrentIndex(1);
    // activated is emitted by hand, since setCurrentIndex does not send it.
    emit classes->activated(1);
    fiche->CBDisc()->setCurrentIndex(1);
    emit fiche->CBDisc()->activated(1);
    test::CliqueCellule(fiche->GrilleRdv(), 0, S::ColonneNom);
    // The teacher already shown is chosen again.
    fiche->ChoisitParticipant(fiche->CBProfesseurs()->currentIndex());
    // Class "3B", discipline 1 and the checked row's priority 7 all survive choosing the same
    // teacher again.
    EXPECT_EQ(classes->currentText().toStdString(), "3B");
    EXPECT_EQ(fiche->CBDisc()->currentIndex(), 1);
    EXPECT_EQ(fiche->GrilleRdv()->Texte(0, S::ColonnePriorite).toStdString(), "7");
    // Another teacher starts from the first class.
    fiche->Suivant();
    EXPECT_EQ(classes->currentIndex(), 0);
}

} // namespace
} // namespace qlm
