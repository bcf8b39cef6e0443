// The request windows' decisions without windows: rows, automatic priorities, fixed times,
// pauses, the write-back by request identity and the mends around mirrors and placements.
#include "requests/edition_demandes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/base/globales.h"
#include "data/meeting/creneaux.h"
#include "requests/sauvegarde_demandes.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {

// Linear search; used to check whether a slot appears among those offered to a row.
bool Contient(const std::vector<int32_t>& liste, int32_t valeur)
{
    return std::find(liste.begin(), liste.end(), valeur) != liste.end();
}

// One session of 12 slots; pupils alternate between 3A and 3B; every teacher teaches subjects
// 1 and 2 in both classes, so a family of 3A sees two rows per teacher.
class EditionDemandesTest : public ::testing::Test {
protected:
    // Four pupils and five teachers. The meeting reference r is declared after ecole, so it is
    // bound only once ecole exists.
    test::ReunionPlacement ecole{{12}, 4, 5};
    RReunion& r = ecole.reunion();
    test::InterfaceScripteeInstallee iu;

    // Automatic priorities are on for every test; one test overrides the edition's own switch.
    void SetUp() override { r.priorite_auto = true; }

    // The parents' rows of pupil 0 (class 3A), shown.
    EditionDemandes Parents(int eleve = 0)
    {
        // The rows for the class number 1 are built before a participant is chosen; the edition is
        // then shown. Tests read the rows only after Affiche.
        EditionDemandes edition(r, CoteDemandes::Parents);
        edition.LignesParents(1);
        edition.ChoisitParticipant(ecole.E(eleve).id);
        edition.Affiche();
        return edition;
    }
    // The teacher's rows for class 3A, subject 1, shown.
    EditionDemandes Professeur(int prof = 0)
    {
        // Class 1, subject 1, so each family appears once and only requests of that subject have
        // rows.
        EditionDemandes edition(r, CoteDemandes::Professeurs);
        edition.LignesProfesseur(1, 1);
        edition.ChoisitParticipant(ecole.P(prof).id);
        edition.Affiche();
        return edition;
    }
    // Finds a row by partner and subject. It throws when there is none, so a test aimed at a
    // missing row fails loudly instead of indexing past the end.
    static size_t Ligne(const EditionDemandes& e, int32_t partenaire, int32_t discipline)
    {
        const auto& lignes = e.Lignes();
        for (size_t i = 0; i < lignes.size(); ++i)
            if (lignes[i].partenaire == partenaire && lignes[i].discipline == discipline) return i;
        throw std::logic_error("ligne absente");
    }
};

TEST_F(EditionDemandesTest, LignesDesDeuxCotes)
{
    const EditionDemandes parents = Parents();
    // Rows follow teacher order, two per teacher: rows 0 and 1 belong to P(0) and row 2 to P(1).
    ASSERT_EQ(parents.Lignes().size(), 10u);  // five teachers, two subjects each
    EXPECT_EQ(parents.Lignes()[1].nom, "PROF 1");
    EXPECT_EQ(parents.Lignes()[1].abrege, "FRAN");
    const EditionDemandes prof = Professeur();
    // E(0) and E(2) are the two 3A pupils shown, as rows 0 and 1.
    ASSERT_EQ(prof.Lignes().size(), 2u);  // pupils 1 and 3 are in 3A
    EXPECT_EQ(prof.Lignes()[1].nom, "ELEVE 3");
    EXPECT_EQ(prof.DisciplineCourante(), 1);
}

TEST_F(EditionDemandesTest, LignesDuProfesseurMarquentLesFamillesQuiLeDemandent)
{
    // E(2)'s request to P(0) is for subject 1, so it shows in the teacher's subject-1 view. E(0)'s
    // request is for subject 2 and does not.
    ecole.Demande(ecole.E(2), ecole.P(0), 5, 1, RDV_LIBRE, 1);  // pupil 3, second row of 3A
    ecole.Demande(ecole.E(0), ecole.P(0), 5, 1, RDV_LIBRE, 2);  // another subject
    const EditionDemandes e = Professeur();
    EXPECT_FALSE(e.Lignes()[0].demande_famille);
    EXPECT_TRUE(e.Lignes()[1].demande_famille);
    EXPECT_FALSE(e.Lignes()[1].demandee);  // the teacher's own request is another one
}

TEST_F(EditionDemandesTest, PrioritesAutomatiquesDeSeptEnDescendantEtLibereesRedonnees)
{
    EditionDemandes e = Parents();
    std::vector<int32_t> donnees;
    for (size_t i = 0; i < 3; ++i) {
        // Each row switched on takes the highest priority not yet used by another row.
        e.Bascule(i);
        donnees.push_back(e.Lignes()[i].priorite);
    }
    EXPECT_EQ(donnees, (std::vector<int32_t>{7, 6, 5}));
    // Row 1 is switched off, so the next row switched on gets the 6 it gave back.
    e.Bascule(1);  // the 6 is freed
    e.Bascule(3);
    EXPECT_EQ(e.Lignes()[3].priorite, 6);
    // Rows 4 to 7 take 4, 3, 2 and 1. Rows 0, 2, 3 and 4–7 then hold all of 7 to 1.
    for (size_t i = 4; i < 8; ++i) e.Bascule(i);  // 4, 3, 2, 1
    EXPECT_EQ(e.Lignes()[7].priorite, 1);
    e.Bascule(8);  // the eighth simultaneous request
    // With no priority left, the eighth row gets 0.
    EXPECT_EQ(e.Lignes()[8].priorite, 0);
    // A priority changed by hand from 7 to 3... 3 is taken, 7 is free for the next one.
    e.Bascule(8);
    // Row 5 held 3. Setting row 0 to 3 by hand then gives up its 7, and the next row switched on
    // takes 7.
    e.Bascule(5);  // frees 3
    e.ChoisitPriorite(0, 3);
    e.Bascule(8);
    EXPECT_EQ(e.Lignes()[8].priorite, 7);
}

TEST_F(EditionDemandesTest, CasDePrioriteAutomatiqueDonnantZero)
{
    struct Cas {
        const char* nom;
        bool auto_;
        bool prof_absent;
        bool absent_prio0;
        int32_t attendue;
    };
    for (const Cas& c : {Cas{"automatique", true, false, true, 7}, Cas{"manuelle", false, false, true, 0},
                         Cas{"enseignant absent", true, true, true, 0},
                         Cas{"absent sans option", true, true, false, 7}}) {
        SCOPED_TRACE(c.nom);
        // The fixture is shared across the cases, so the teacher's presence and the meeting option
        // are set again on each pass.
        ecole.P(0).present = c.prof_absent ? 0 : 1;
        r.prof_absent_prio0 = c.absent_prio0;
        EditionDemandes e = Parents();
        // The edition's own switch is set after it is built, and the edition is shown again.
        e.priorite_auto = c.auto_;
        e.Affiche();
        e.Bascule(0);
        // Row 0 belongs to P(0). An absent teacher gets 0 only when both the automatic mode and
        // the option are on; manual rows always start at 0.
        EXPECT_EQ(e.Lignes()[0].priorite, c.attendue);
        // An absent teacher's zero does not use up a priority.
        e.Bascule(2);
        // Row 2 belongs to P(1), who is present. It gets 6 if row 0 used 7, 7 if row 0 got 0 in
        // automatic mode, and 0 in manual mode.
        EXPECT_EQ(e.Lignes()[2].priorite, c.auto_ ? (c.attendue == 7 ? 6 : 7) : 0);
    }
}

TEST_F(EditionDemandesTest, HoraireFixeDonneHuitNonProposeAilleursEtNonRendSept)
{
    EditionDemandes e = Parents();
    e.Bascule(0);
    e.Bascule(1);
    // A fixed time replaces the row's priority with PrioriteHoraireFixe and removes slot 4 from
    // what row 1 is offered.
    e.ChoisitHoraire(0, 4);
    EXPECT_EQ(e.Lignes()[0].priorite, PrioriteHoraireFixe);
    EXPECT_FALSE(Contient(e.CreneauxOfferts(1), 4));
    // The row's own slot is offered to it, at its place in time.
    const std::vector<int32_t> propres = e.CreneauxOfferts(0);
    EXPECT_TRUE(Contient(propres, 4));
    EXPECT_TRUE(std::is_sorted(propres.begin(), propres.end()));
    // Moving to another slot frees the first one.
    e.ChoisitHoraire(0, 6);
    EXPECT_TRUE(Contient(e.CreneauxOfferts(1), 4));
    EXPECT_FALSE(Contient(e.CreneauxOfferts(1), 6));
    // Clearing the fixed time gives the row PrioriteParDefaut and frees slot 6.
    e.ChoisitHoraire(0, RDV_LIBRE);
    EXPECT_EQ(e.Lignes()[0].priorite, PrioriteParDefaut);
    EXPECT_TRUE(Contient(e.CreneauxOfferts(1), 6));
    // A row switched off frees its fixed slot and starts from the defaults when on again.
    e.ChoisitHoraire(1, 9);
    e.Bascule(1);
    EXPECT_TRUE(Contient(e.CreneauxOfferts(0), 9));
    e.Bascule(1);
    EXPECT_EQ(e.Lignes()[1].creneau_fixe, RDV_LIBRE);
}

TEST_F(EditionDemandesTest, PrioriteDUneLigneAHoraireFixeRefuseeAvecLeMessage)
{
    EditionDemandes e = Professeur();
    e.Bascule(0);
    EXPECT_TRUE(e.PrioriteModifiable(0));
    // Once a fixed time is set, asking whether the priority may change shows exactly one message
    // and answers false.
    e.ChoisitHoraire(0, 2);
    EXPECT_FALSE(e.PrioriteModifiable(0));
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].texte, MessagePrioriteHoraireFixe);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo");
    // The change of priority is ignored: the row keeps PrioriteHoraireFixe.
    e.ChoisitPriorite(0, 3);
    EXPECT_EQ(e.Lignes()[0].priorite, PrioriteHoraireFixe);
}

TEST_F(EditionDemandesTest, CreneauxFixesParUnProfesseurAvecLEleveReservesDansLaPresence)
{
    // Teachers 2 and 3 fix appointments with E(0) at slots 3 and 11, and the family is present
    // only at slots 0–9. ListeCreneauxPartenaires runs before the edition is built so the edition
    // sees these slots.
    ecole.DemandeProf(ecole.P(2), ecole.E(0), 8, 1, 3);
    ecole.DemandeProf(ecole.P(3), ecole.E(0), 8, 1, 11);
    ecole.Presence(ecole.E(0), 0, 0, 9);
    ListeCreneauxPartenaires(r);
    EditionDemandes e = Parents();
    e.Bascule(0);
    const std::vector<int32_t> offerts = e.CreneauxOfferts(0);
    EXPECT_FALSE(Contient(offerts, 3));
    EXPECT_FALSE(Contient(offerts, 11));  // outside the family's presence: not offered anyway
    // At slot 11 the family is absent, and the reservation table shows CRENEAU_ABSENT there.
    EXPECT_EQ(e.TableReservation()[11], CRENEAU_ABSENT);
    // VideCreneauxPartenaires empties the family's list again.
    VideCreneauxPartenaires(r);
    EXPECT_TRUE(ecole.E(0).creneaux_partenaires.empty());
}

TEST_F(EditionDemandesTest, ReportParIdentiteGardeLeStatutAjouteEtEfface)
{
    REleve& eleve = ecole.E(0);
    // Placed at slot 2, with priority 5. The save must find it by identity and keep its status and
    // slot even after its priority changes.
    RRdv_dem& placee = ecole.Demande(eleve, ecole.P(0), 5, 1, RDV_LIBRE, 1);
    placee.statut = RDV_PLACE;
    placee.creneau = 2;
    ecole.Demande(eleve, ecole.P(1), 4, 1, RDV_LIBRE, 2);
    EditionDemandes e = Parents();
    e.ChoisitPriorite(Ligne(e, ecole.P(0).id, 1), 3);
    e.Bascule(Ligne(e, ecole.P(1).id, 2));  // erased
    e.Bascule(Ligne(e, ecole.P(4).id, 2));  // appended
    // After the save, the kept request comes first and the appended one follows, unplaced. The
    // meeting is marked changed, while the edition has nothing left pending.
    e.Valide();
    ASSERT_EQ(eleve.rdv_dem.size(), 2u);
    const RRdv_dem& gardee = eleve.rdv_dem[0];
    EXPECT_EQ(gardee.partenaire, ecole.P(0).id);
    EXPECT_EQ(gardee.priorite, 3);
    EXPECT_EQ(gardee.statut, RDV_PLACE);
    EXPECT_EQ(gardee.creneau, 2);
    EXPECT_EQ(eleve.rdv_dem[1].partenaire, ecole.P(4).id);
    EXPECT_EQ(eleve.rdv_dem[1].statut, RDV_NON_PLACE);
    EXPECT_TRUE(r.modifiee);
    EXPECT_FALSE(e.Modifiee());
}

TEST_F(EditionDemandesTest, DemandeEffaceeRendLaDemandeMiroirDuPartenaireNonPlacee)
{
    // Each way of erasing, on each side.
    enum class Facon { Decoche, Absent, ToutSupprimer };
    // The fixture is shared, so each pass clears both sides' requests and restores both presences,
    // which the Absent way changes.
    for (const CoteDemandes cote : {CoteDemandes::Parents, CoteDemandes::Professeurs})
        for (const Facon facon : {Facon::Decoche, Facon::Absent, Facon::ToutSupprimer}) {
            // The trace number is the way of erasing plus ten times the side.
            SCOPED_TRACE(int(facon) + 10 * int(cote));
            REleve& eleve = ecole.E(0);
            RProf& prof = ecole.P(0);
            eleve.rdv_dem.clear();
            prof.rdv_dem.clear();
            eleve.present = prof.present = 1;
            RRdv_dem& d_eleve = ecole.Demande(eleve, prof, 5);
            RRdv_dem& d_prof = ecole.DemandeProf(prof, eleve, 5);
            const bool parents = cote == CoteDemandes::Parents;
            (parents ? d_prof : d_eleve).statut = RDV_DOUBLON;
            EditionDemandes e = parents ? Parents() : Professeur();
            if (facon == Facon::Decoche) e.Bascule(0);
            if (facon == Facon::Absent) e.ChangePresence(false);
            if (facon == Facon::ToutSupprimer) e.SupprimeToutesDemandes();
            e.Valide();
            // The edited side has no request left; the partner's mirror remains but must no longer
            // be RDV_DOUBLON.
            EXPECT_TRUE((parents ? eleve : static_cast<RIndividu&>(prof)).rdv_dem.empty());
            const RIndividu& partenaire = parents ? static_cast<RIndividu&>(prof) : eleve;
            ASSERT_EQ(partenaire.rdv_dem.size(), 1u);
            EXPECT_EQ(partenaire.rdv_dem[0].statut, RDV_NON_PLACE);
        }
}

TEST_F(EditionDemandesTest, NouvelHoraireFixeDUneDemandePlaceeAnnuleLeRendezVous)
{
    REleve& eleve = ecole.E(0);
    RProf& prof = ecole.P(0);
    // A placed meeting. The appointment below is written by hand into both tables and both
    // counters so that the save has something to cancel.
    r.etat_placement = 1;
    RRdv_dem& demande = ecole.Demande(eleve, prof, 5);
    demande.statut = RDV_PLACE;
    demande.creneau = 2;
    eleve.rdv_eff[2] = prof.id;
    prof.rdv_eff[2] = eleve.id;
    eleve.nb_rdv_places = prof.nb_rdv_places = 1;

    // Fixing it at the slot where it already sits keeps it.
    EditionDemandes e = Parents();
    e.ChoisitHoraire(0, 2);
    e.Valide();
    EXPECT_EQ(eleve.rdv_dem[0].statut, RDV_PLACE);
    EXPECT_EQ(eleve.rdv_eff[2], prof.id);

    // The edition is shown again from the saved requests before the second edit.
    e.Affiche();
    e.ChoisitHoraire(0, 7);
    e.Valide();
    // A fixed time at another slot cancels the appointment. The status and the slot both become
    // RDV_NON_PLACE, the new fixed time is kept and both tables free slot 2.
    EXPECT_EQ(eleve.rdv_dem[0].statut, RDV_NON_PLACE);
    EXPECT_EQ(eleve.rdv_dem[0].creneau, RDV_NON_PLACE);
    EXPECT_EQ(eleve.rdv_dem[0].creneau_fixe, 7);
    EXPECT_EQ(eleve.rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(prof.rdv_eff[2], RDV_LIBRE);
}

TEST_F(EditionDemandesTest, PaireDontUnCoteEstPlaceApresUnNouvelHoraireOuUneDemandeDecochee)
{
    // The family's request and the teacher's one for the same subject: one holds the
    // appointment at slot 2, the other is its mirror. Either side is then edited and saved;
    // a pause is ticked on the teacher's side.
    using C = CoteDemandes;
    enum class Action { NouvelHoraire, Decoche, Pause };
    // The expected outcome: whether the appointment survives at slot 2, and whether the edited
    // side's request is gone.
    struct Attendu {
        bool placee_gardee;  // the appointment stays at slot 2
        bool editee_effacee;
    };
    constexpr int32_t Place = 2;
    constexpr int32_t Ailleurs = 7;
    struct Cas {
        C placee;
        C editee;
        Action action;
        // For NouvelHoraire this is the new fixed time, for Pause the ticked slot; Decoche does
        // not use it.
        int32_t creneau_fixe;  // of a new fixed time; of a pause
        Attendu attendu;
        int32_t fixe_avant = RDV_LIBRE;  // the placed request's fixed time before the edit
    };
    const Cas cas[] = {
        {C::Parents, C::Parents, Action::NouvelHoraire, Ailleurs, {false, false}},
        {C::Parents, C::Professeurs, Action::NouvelHoraire, Ailleurs, {false, false}},
        {C::Professeurs, C::Professeurs, Action::NouvelHoraire, Ailleurs, {false, false}},
        {C::Professeurs, C::Parents, Action::NouvelHoraire, Ailleurs, {false, false}},
        // Fixed where it already sits, through the mirror: nothing to move.
        {C::Parents, C::Professeurs, Action::NouvelHoraire, Place, {true, false}},
        {C::Parents, C::Parents, Action::Decoche, RDV_LIBRE, {false, true}},
        {C::Parents, C::Professeurs, Action::Decoche, RDV_LIBRE, {true, true}},
        {C::Professeurs, C::Professeurs, Action::Decoche, RDV_LIBRE, {false, true}},
        {C::Professeurs, C::Parents, Action::Decoche, RDV_LIBRE, {true, true}},
        // A pause on the appointment's slot cancels it, whichever side holds it, and a fixed
        // time at that slot too: the request holding it, the teacher's or the family's, becomes
        // a plain request of priority 7.
        {C::Parents, C::Professeurs, Action::Pause, Place, {false, false}},
        {C::Professeurs, C::Professeurs, Action::Pause, Place, {false, false}},
        {C::Professeurs, C::Professeurs, Action::Pause, Place, {false, false}, Place},
        {C::Parents, C::Professeurs, Action::Pause, Place, {false, false}, Place},
        // A pause elsewhere leaves the appointment.
        {C::Parents, C::Professeurs, Action::Pause, Ailleurs, {true, false}},
    };
    REleve& eleve = ecole.E(0);
    RProf& prof = ecole.P(0);
    // Each case starts afresh: requests are cleared, the slot tables are rebuilt and each side
    // counts the one appointment set below.
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << "placée " << int(c.placee) << ", éditée " << int(c.editee) << ", action "
                                          << int(c.action) << ", créneau " << c.creneau_fixe);
        r.etat_placement = 1;
        for (RIndividu* individu : {static_cast<RIndividu*>(&eleve), static_cast<RIndividu*>(&prof)}) {
            individu->rdv_dem.clear();
            ConstruitTableCreneaux(*individu, r);
            individu->nb_rdv_places = 1;
        }
        // The family asks with priority 5 and the teacher with 7. Whichever holds slot 2, the
        // other is its RDV_DOUBLON mirror.
        RRdv_dem& d_eleve = ecole.Demande(eleve, prof, 5);
        RRdv_dem& d_prof = ecole.DemandeProf(prof, eleve, 7);
        RRdv_dem& placee = c.placee == C::Parents ? d_eleve : d_prof;
        placee.statut = RDV_PLACE;
        placee.creneau = Place;
        // Only the last two pause cases give the placed request a fixed time at slot 2 beforehand.
        if (c.fixe_avant != RDV_LIBRE) {
            placee.creneau_fixe = c.fixe_avant;
            placee.priorite = PrioriteHoraireFixe;
        }
        (c.placee == C::Parents ? d_prof : d_eleve).statut = RDV_DOUBLON;
        eleve.rdv_eff[Place] = prof.id;
        prof.rdv_eff[Place] = eleve.id;

        EditionDemandes e = c.editee == C::Parents ? Parents() : Professeur();
        // The row is the partner's subject-1 row in the edited side's view.
        const size_t ligne = Ligne(e, c.editee == C::Parents ? prof.id : eleve.id, 1);
        if (c.action == Action::NouvelHoraire) e.ChoisitHoraire(ligne, c.creneau_fixe);
        else if (c.action == Action::Pause) e.CochePause(c.creneau_fixe, true);
        else e.Bascule(ligne);
        e.Valide();
        ASSERT_TRUE(SauvegardeDemandes(r, c.editee));

        RIndividu& auteur = c.editee == C::Parents ? static_cast<RIndividu&>(eleve) : prof;
        RIndividu& partenaire = c.editee == C::Parents ? static_cast<RIndividu&>(prof) : eleve;
        // The pause is checked and then removed by hand: request, table slot and counter. What
        // remains then concerns only the pair.
        if (c.action == Action::Pause) {
            // The pause takes its slot at once, so that no run puts an appointment there.
            ASSERT_EQ(prof.rdv_dem.size(), 2u);
            const RRdv_dem& pause = prof.rdv_dem[1];
            EXPECT_EQ(pause.partenaire, RDV_PAUSE);
            EXPECT_EQ(pause.statut, RDV_PLACE);
            EXPECT_EQ(pause.creneau, c.creneau_fixe);
            EXPECT_EQ(prof.rdv_eff[size_t(c.creneau_fixe)], RDV_PAUSE);
            prof.rdv_dem.pop_back();
            prof.rdv_eff[size_t(c.creneau_fixe)] = RDV_LIBRE;
            --prof.nb_rdv_places;
        }
        ASSERT_EQ(auteur.rdv_dem.size(), c.attendu.editee_effacee ? 0u : 1u);
        ASSERT_EQ(partenaire.rdv_dem.size(), 1u);
        // In every case that keeps the appointment, the placed request is on the partner's side of
        // the edit.
        if (c.attendu.placee_gardee) {
            EXPECT_EQ(partenaire.rdv_dem[0].statut, RDV_PLACE);
            EXPECT_EQ(partenaire.rdv_dem[0].creneau, Place);
            EXPECT_EQ(eleve.rdv_eff[Place], prof.id);
            EXPECT_EQ(prof.rdv_eff[Place], eleve.id);
            continue;
        }
        // The appointment is cancelled on both sides; the next run places the pair afresh.
        std::vector<const RRdv_dem*> restantes = {&partenaire.rdv_dem[0]};
        if (!c.attendu.editee_effacee) restantes.push_back(&auteur.rdv_dem[0]);
        for (const RRdv_dem* demande : restantes) {
            EXPECT_EQ(demande->statut, RDV_NON_PLACE);
            EXPECT_EQ(demande->creneau, RDV_NON_PLACE);
        }
        // The pause clears the fixed times of both requests, and a holder that had a fixed time
        // falls back to PrioriteParDefaut.
        if (c.action == Action::Pause) {
            EXPECT_EQ(prof.rdv_dem[0].creneau_fixe, RDV_LIBRE);
            EXPECT_EQ(eleve.rdv_dem[0].creneau_fixe, RDV_LIBRE);
            const RIndividu& detenteur = c.placee == C::Parents ? static_cast<RIndividu&>(eleve) : prof;
            if (c.fixe_avant != RDV_LIBRE) { EXPECT_EQ(detenteur.rdv_dem[0].priorite, PrioriteParDefaut); }
        } else {
            // The new fixed time stays on the edited request only; the partner's request has none.
            if (!c.attendu.editee_effacee) { EXPECT_EQ(auteur.rdv_dem[0].creneau_fixe, c.creneau_fixe); }
            EXPECT_EQ(partenaire.rdv_dem[0].creneau_fixe, RDV_LIBRE);
        }
        EXPECT_EQ(eleve.rdv_eff[Place], RDV_LIBRE);
        EXPECT_EQ(prof.rdv_eff[Place], RDV_LIBRE);
        // Both counters drop to 0, which also shows the pause's count was undone separately.
        EXPECT_EQ(eleve.nb_rdv_places, 0);
        EXPECT_EQ(prof.nb_rdv_places, 0);
    }
}

TEST_F(EditionDemandesTest, PauseCocheeLibereUneDemandeFixeDUneAutreClasse)
{
    RProf& prof = ecole.P(0);
    // E(1) is in 3B, so its request has no row in this view. The pause still reaches it.
    ecole.DemandeProf(prof, ecole.E(1), 8, 1, 5);  // pupil 2 is in 3B, not shown
    EditionDemandes e = Professeur();
    e.CochePause(5, true);
    // Its fixed time at slot 5 is cleared, and the request becomes an ordinary one of priority 7.
    EXPECT_EQ(prof.rdv_dem[0].creneau_fixe, RDV_LIBRE);
    EXPECT_EQ(prof.rdv_dem[0].priorite, 7);
    EXPECT_FALSE(Contient(e.CreneauxOfferts(0), 5));
    e.Valide();
    // Saving appends the pause after the existing request, fixed at 5 with PrioritePause.
    ASSERT_EQ(prof.rdv_dem.size(), 2u);
    EXPECT_EQ(prof.rdv_dem[1].partenaire, RDV_PAUSE);
    EXPECT_EQ(prof.rdv_dem[1].creneau_fixe, 5);
    EXPECT_EQ(prof.rdv_dem[1].priorite, PrioritePause);
}

TEST_F(EditionDemandesTest, PauseDecocheeRendLesHorairesFixesQueSaCocheALiberes)
{
    RProf& prof = ecole.P(0);
    REleve& famille = ecole.E(0);  // in 3A, shown
    r.etat_placement = 1;
    // The family and the teacher both fix slot 5, and the teacher also fixes slot 6 with a 3B
    // pupil.
    const RRdv_dem& choix_famille = ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 5);
    const RRdv_dem& demande_prof = ecole.DemandeProf(prof, famille, PrioriteHoraireFixe, 1, 5);
    const RRdv_dem& autre_classe = ecole.DemandeProf(prof, ecole.E(1), PrioriteHoraireFixe, 1, 6);
    EditionDemandes e = Professeur();
    const size_t ligne = Ligne(e, famille.id, 1);
    auto fixes = [&](int32_t creneau, int32_t priorite) {
        for (const int32_t fixe :
             {choix_famille.creneau_fixe, demande_prof.creneau_fixe, e.Lignes()[ligne].creneau_fixe})
            EXPECT_EQ(fixe, creneau);
        for (const int32_t valeur : {choix_famille.priorite, demande_prof.priorite, e.Lignes()[ligne].priorite})
            EXPECT_EQ(valeur, priorite);
    };
    // Twice, since a second tick frees afresh.
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        e.CochePause(5, true);
        e.CochePause(6, true);
        fixes(RDV_LIBRE, PrioriteParDefaut);
        EXPECT_EQ(autre_classe.creneau_fixe, RDV_LIBRE);
        // Ticking marks the family as changed and unticking sets it back to 0.
        EXPECT_EQ(famille.modifs, 1);
        e.CochePause(5, false);
        e.CochePause(6, false);
        fixes(5, PrioriteHoraireFixe);
        EXPECT_EQ(autre_classe.creneau_fixe, 6);
        EXPECT_EQ(autre_classe.priorite, PrioriteHoraireFixe);
        EXPECT_EQ(famille.modifs, 0);
        // The slot is the row's again, not offered to another one.
        EXPECT_EQ(e.TableReservation()[5], CRENEAU_RESERVE);
        EXPECT_FALSE(Contient(e.CreneauxOfferts(Ligne(e, ecole.E(2).id, 1)), 5));
    }
    e.Valide();
    // No pause is saved, and each request keeps its fixed time: 5 for the family, 6 for the other.
    ASSERT_EQ(prof.rdv_dem.size(), 2u);  // no pause
    for (const RRdv_dem& demande : prof.rdv_dem)
        EXPECT_EQ(demande.creneau_fixe, demande.partenaire == famille.id ? 5 : 6);
}

TEST_F(EditionDemandesTest, PauseDecocheeLaisseCeQuiAChangeDepuisSaCoche)
{
    RProf& prof = ecole.P(0);
    REleve& famille = ecole.E(0);
    r.etat_placement = 1;
    // The family fixes subject 1 at 5 and subject 2 at 7; the teacher fixes subject 1 at 5.
    const RRdv_dem& sujet1 = ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 5, 1);
    const RRdv_dem& sujet2 = ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 7, 2);
    ecole.DemandeProf(prof, famille, PrioriteHoraireFixe, 1, 5);
    EditionDemandes e = Professeur();
    const size_t ligne = Ligne(e, famille.id, 1);
    e.CochePause(5, true);
    e.CochePause(7, true);
    // The teacher's row changes after the tick. Unticking 5 then leaves that row free at priority
    // 4 and the table slot free, but still restores the family's subject-1 time.
    e.ChoisitPriorite(ligne, 4);  // the teacher's row edited since
    e.CochePause(5, false);
    EXPECT_EQ(e.Lignes()[ligne].creneau_fixe, RDV_LIBRE);
    EXPECT_EQ(e.Lignes()[ligne].priorite, 4);
    EXPECT_EQ(e.TableReservation()[5], RDV_LIBRE);
    EXPECT_EQ(sujet1.creneau_fixe, 5);
    // The family's other request, freed by the other pause, keeps it marked changed.
    EXPECT_EQ(sujet2.creneau_fixe, RDV_LIBRE);
    // The family stays marked changed while its subject-2 request is still freed by the pause at
    // 7. Unticking 7 restores that request and clears the mark.
    EXPECT_EQ(famille.modifs, 1);
    e.CochePause(7, false);
    EXPECT_EQ(sujet2.creneau_fixe, 7);
    EXPECT_EQ(famille.modifs, 0);
    e.Valide();
    // The saved teacher request keeps the edit: no fixed time, priority 4.
    ASSERT_EQ(prof.rdv_dem.size(), 1u);
    EXPECT_EQ(prof.rdv_dem[0].creneau_fixe, RDV_LIBRE);
    EXPECT_EQ(prof.rdv_dem[0].priorite, 4);
}

TEST_F(EditionDemandesTest, PauseDecocheeApresQueLaSaisieEstGardeeNeRendRien)
{
    enum class Garde { Valide, AutreParticipant };
    // Each way of keeping the entry resets both sides and the family's mark first.
    for (const Garde garde : {Garde::Valide, Garde::AutreParticipant}) {
        SCOPED_TRACE(int(garde));
        RProf& prof = ecole.P(0);
        REleve& famille = ecole.E(0);
        famille.rdv_dem.clear();
        prof.rdv_dem.clear();
        famille.modifs = 0;
        r.etat_placement = 1;
        const RRdv_dem& choix_famille = ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 5);
        EditionDemandes e = Professeur();
        e.CochePause(5, true);
        if (garde == Garde::Valide) {
            e.Valide();
        } else {
            // Switching to another teacher and back counts as keeping the entry, just as a save
            // does.
            e.ChoisitParticipant(ecole.P(1).id);
            e.Affiche();
            e.ChoisitParticipant(prof.id);
            e.Affiche();
        }
        e.CochePause(5, false);
        // The untick then restores nothing: the family's time stays cleared, at default priority,
        // and the family stays marked changed.
        EXPECT_EQ(choix_famille.creneau_fixe, RDV_LIBRE);
        EXPECT_EQ(choix_famille.priorite, PrioriteParDefaut);
        EXPECT_EQ(famille.modifs, 1);
    }
}

TEST_F(EditionDemandesTest, PauseCocheePuisDecocheeToutRenduNeMarqueNiLeProfesseurNiLaReunion)
{
    // On a placed meeting, the teacher and the family have fixed their time at slot 5; the
    // teacher has a pause kept at slot 9.
    struct Cas {
        const char* nom;
        // Each case makes its own entry, given the teacher's row for the family, and says whether
        // anything must count as changed.
        void (*saisie)(EditionDemandes& e, size_t ligne);
        bool changee;
    };
    const Cas cas[] = {
        {"coches défaites entières",
         [](EditionDemandes& e, size_t) {
             e.CochePause(5, true);
             // Ticking slot 8 frees nothing, so unticking it gives nothing back either.
             e.CochePause(8, true);  // frees nothing
             e.CochePause(8, false);
             e.CochePause(5, false);
         },
         false},
        {"ligne modifiée entre les deux",
         [](EditionDemandes& e, size_t ligne) {
             e.CochePause(5, true);
             e.ChoisitPriorite(ligne, 4);
             e.CochePause(5, false);
         },
         true},
        {"une autre pause reste cochée",
         [](EditionDemandes& e, size_t) {
             e.CochePause(5, true);
             // Slot 8 stays ticked, so a new pause remains to save.
             e.CochePause(8, true);
             e.CochePause(5, false);
         },
         true},
        {"pause gardée décochée",
         [](EditionDemandes& e, size_t) { e.CochePause(9, false); },
         true},
    };
    RProf& prof = ecole.P(0);
    REleve& famille = ecole.E(0);
    r.etat_placement = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        prof.rdv_dem.clear();
        famille.rdv_dem.clear();
        // Each case rebuilds the requests and the pause at 9, and resets every change mark before
        // the edit.
        ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, 5);
        ecole.DemandeProf(prof, famille, PrioriteHoraireFixe, 1, 5);
        ecole.Pause(prof, 9);
        prof.modifs = famille.modifs = 0;
        r.modifiee = r.modifiee_depuis_placement = false;
        EditionDemandes e = Professeur();
        c.saisie(e, Ligne(e, famille.id, 1));
        EXPECT_EQ(e.Modifiee(), c.changee);
        e.Valide();
        // Only the low bit of the teacher's modifs is checked. It must agree with the edition's
        // Modifiee and with both marks on the meeting.
        EXPECT_EQ(prof.modifs & 1, c.changee ? 1 : 0);
        EXPECT_EQ(r.modifiee, c.changee);
        EXPECT_EQ(r.modifiee_depuis_placement, c.changee);
        EXPECT_EQ(famille.modifs, 0);  // its request given back in every case
    }
}

TEST_F(EditionDemandesTest, PausesApresUnPlacementGardentLeurStatutOuLiberentLeurCreneau)
{
    RProf& prof = ecole.P(0);
    // Two pauses already placed, at slots 3 and 6, each written into the teacher's table.
    for (int32_t s : {3, 6}) {
        RRdv_dem& pause = ecole.Pause(prof, s);
        pause.statut = RDV_PLACE;
        pause.creneau = s;
        prof.rdv_eff[size_t(s)] = RDV_PAUSE;
    }
    EditionDemandes e = Professeur();
    e.CochePause(6, false);
    e.CochePause(8, true);
    e.Valide();
    // The kept pause at 3 comes first and stays placed. The new one at 8 follows, not placed yet,
    // and unticked slot 6 is freed in the table.
    ASSERT_EQ(prof.rdv_dem.size(), 2u);
    EXPECT_EQ(prof.rdv_dem[0].creneau_fixe, 3);
    EXPECT_EQ(prof.rdv_dem[0].statut, RDV_PLACE);
    EXPECT_EQ(prof.rdv_dem[1].creneau_fixe, 8);
    EXPECT_EQ(prof.rdv_dem[1].statut, RDV_NON_PLACE);
    EXPECT_EQ(prof.rdv_eff[6], RDV_LIBRE);
    EXPECT_EQ(prof.rdv_eff[3], RDV_PAUSE);
}

TEST_F(EditionDemandesTest, AbsenceEffaceDemandesEtPausesEtLaPresenceRevientEntiere)
{
    RProf& prof = ecole.P(0);
    ecole.DemandeProf(prof, ecole.E(0), 7);
    ecole.Pause(prof, 4);
    EditionDemandes e = Professeur();
    // Absence erases the teacher's request and pause at the save, and leaves no presence slot.
    e.ChangePresence(false);
    e.Valide();
    EXPECT_TRUE(prof.rdv_dem.empty());
    EXPECT_EQ(NombreCreneauxPresence(prof), 0);
    // Presence comes back on all 12 slots, but the erased requests do not.
    e.ChangePresence(true);
    e.Valide();
    EXPECT_EQ(NombreCreneauxPresence(prof), 12);
    EXPECT_TRUE(prof.rdv_dem.empty());
}

TEST_F(EditionDemandesTest, HoraireCompletValideDAbordLesLignes)
{
    // The family is present only at slots 2–5 before the full timetable.
    ecole.Presence(ecole.E(0), 0, 2, 5);
    EditionDemandes e = Parents();
    e.Bascule(0);
    // HoraireComplet saves the ticked row first. The request exists afterwards and the row stays
    // ticked, while presence becomes all 12 slots.
    e.HoraireComplet();
    EXPECT_EQ(ecole.E(0).rdv_dem.size(), 1u);
    EXPECT_TRUE(e.Lignes()[0].demandee);
    EXPECT_EQ(NombreCreneauxPresence(ecole.E(0)), 12);
}

TEST_F(EditionDemandesTest, ChoixDeSalleEnregistreALaValidation)
{
    // A room with index 3 is added to the global structure so that it can be chosen.
    G.Structure.Salles.push_back(RSalle{});
    G.Structure.Salles.back().index = 3;
    EditionDemandes e = Professeur();
    e.ChoisitSalle(3);
    // Choosing does not touch the teacher; the room is written only at the save.
    EXPECT_EQ(ecole.P(0).salle, 0);
    e.Valide();
    EXPECT_EQ(ecole.P(0).salle, 3);
}

} // namespace
} // namespace qlm
