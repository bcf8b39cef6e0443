/*
 * Tests the slot functions. NumeroteCreneaux cuts each session into fixed-length slots, numbered
 * across the whole meeting. CalculCreneauxPresence maps a person's presence window onto those
 * numbers. ConstruitTableCreneaux and the two AppliquePresence passes turn windows into the
 * per-slot rdv_eff row and undo appointments that fall outside it. The Recale, Reinitialise and
 * Ajuste functions carry windows along when sessions are edited, reordered or added. Every test
 * builds its meeting through ReunionMemoire, whose Prepare gives each person one window per
 * session, spanning that session.
 */
#include "data/meeting/creneaux.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "data/base/erreurs.h"
#include "data/meeting/demandes.h"
#include "support/reunion_memoire.h"

namespace qlm {
namespace {

using test::Demande;
using test::Heure;
using test::ReunionMemoire;

// One numbering scenario: the slot length in minutes and the session bounds, then for each session
// the expected first slot, last slot and slot count, plus the meeting's total.
struct CasNumerotation {
    const char* nom;
    int32_t duree_rdv;
    std::vector<std::pair<TDateTime, TDateTime>> seances;
    std::vector<std::array<int32_t, 3>> attendu;  // premier, dernier, nombre
    int32_t total;
};

TEST(NumeroteCreneaux, NumbersSlotsAcrossSessions)
{
    // In the first case, 08:00-09:00 at 20 minutes gives slots 0..2, and 14:00-15:10 gives 70/20 =
    // 3 whole slots, 3..5; the 10 left-over minutes make no slot. An empty or too-short session
    // gets no slot: its first number is the next free one and its last is one less, so 10:00-10:15
    // reads 3, 2, 0. The third argument of Heure puts a session on a later day, as the last case
    // and ReunionSurUnJour show.
    const std::vector<CasNumerotation> cas = {
        {"remainder dropped", 20,
         {{Heure(8, 0), Heure(9, 0)}, {Heure(14, 0), Heure(15, 10)}},
         {{0, 2, 3}, {3, 5, 3}}, 6},
        {"session shorter than a slot", 20,
         {{Heure(8, 0), Heure(9, 0)}, {Heure(10, 0), Heure(10, 15)}, {Heure(11, 0), Heure(11, 40)}},
         {{0, 2, 3}, {3, 2, 0}, {3, 4, 2}}, 5},
        {"empty first session", 15,
         {{Heure(8, 0), Heure(8, 0)}, {Heure(9, 0), Heure(10, 0)}},
         {{0, -1, 0}, {0, 3, 4}}, 4},
        {"sessions on two days", 30,
         {{Heure(17, 0), Heure(18, 0)}, {Heure(17, 0, 1), Heure(19, 0, 1)}},
         {{0, 1, 2}, {2, 5, 4}}, 6},
    };
    for (const CasNumerotation& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh meeting for each case, so numbers from one case cannot carry into the next.
        ReunionMemoire m(c.duree_rdv);
        for (auto [debut, fin] : c.seances) m.Seance(debut, fin);
        NumeroteCreneaux(m.reunion);
        EXPECT_EQ(m.reunion.nb_creneaux, c.total);
        // ASSERT rather than EXPECT, because the loop below indexes debut_creneaux and must not
        // run on a vector that is too short.
        ASSERT_EQ(m.reunion.debut_creneaux.size(), size_t(c.total));
        for (size_t i = 0; i < c.attendu.size(); ++i) {
            const RSeance& s = m.reunion.seances[i];
            EXPECT_EQ(s.premier_creneau, c.attendu[i][0]) << "séance " << i;
            EXPECT_EQ(s.dernier_creneau, c.attendu[i][1]) << "séance " << i;
            EXPECT_EQ(s.nb_creneaux, c.attendu[i][2]) << "séance " << i;
            // Each slot of the session starts one slot length after the previous one.
            for (int32_t k = 0; k < s.nb_creneaux; ++k)
                EXPECT_EQ(DureeMinutes(m.reunion.debut_creneaux[size_t(s.premier_creneau + k)], s.debut),
                          k * c.duree_rdv);
        }
    }
}

// Slot starts restart at each session start instead of continuing from the previous slot, so 08:40
// is followed by 14:00.
TEST(NumeroteCreneaux, SlotStartsOfTwoSessions)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    m.Seance(Heure(14, 0), Heure(15, 10));
    NumeroteCreneaux(m.reunion);
    const std::vector<TDateTime> attendu = {Heure(8, 0),  Heure(8, 20),  Heure(8, 40),
                                            Heure(14, 0), Heure(14, 20), Heure(14, 40)};
    ASSERT_EQ(m.reunion.debut_creneaux.size(), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i)
        EXPECT_EQ(DureeMinutes(m.reunion.debut_creneaux[i], attendu[i]), 0) << i;
}

TEST(NumeroteCreneaux, EditedSessionDeletesThePlacement)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    m.reunion.etat_placement = 1;
    m.reunion.nb_rdv_places = 12;
    m.reunion.taux_reussite = 80;
    // While no session is flagged as edited, numbering keeps the placement state.
    NumeroteCreneaux(m.reunion);
    EXPECT_EQ(m.reunion.etat_placement, 1);

    // Once a session is flagged as edited, numbering drops the whole placement: its state, the
    // placed count and the success rate all return to 0.
    m.reunion.seances[0].horaires_modifies = true;
    NumeroteCreneaux(m.reunion);
    EXPECT_EQ(m.reunion.etat_placement, 0);
    EXPECT_EQ(m.reunion.nb_rdv_places, 0);
    EXPECT_EQ(m.reunion.taux_reussite, 0);
}

TEST(ReunionSurUnJour, ComparesFirstAndLastSlotDays)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    // 23:00-23:59 at 20 minutes still yields slots on the same day, so the meeting counts as one
    // day.
    m.Seance(Heure(23, 0), Heure(23, 59));
    NumeroteCreneaux(m.reunion);
    EXPECT_TRUE(ReunionSurUnJour(m.reunion));
    // The next-day session has to be renumbered before the check, because ReunionSurUnJour
    // compares the days of the first and last slots.
    m.Seance(Heure(8, 0, 1), Heure(9, 0, 1));
    NumeroteCreneaux(m.reunion);
    EXPECT_FALSE(ReunionSurUnJour(m.reunion));
}

TEST(CalculCreneauxPresence, KeepsOnlySlotsWhollyInsideTheWindow)
{
    struct Cas {
        TDateTime debut, fin;
        int32_t premier, dernier, nombre;
        bool non_vide;
    };
    // The second session, 08:00-10:00, holds slots 3..8 (20 minutes).
    const std::vector<Cas> cas = {
        {Heure(8, 10), Heure(8, 50), 4, 4, 1, true},   // 08:20-08:40 only
        {Heure(8, 10), Heure(8, 30), 4, 3, 0, false},  // no whole slot
        {Heure(8, 0), Heure(10, 0), 3, 8, 6, true},
        {Heure(7, 50), Heure(8, 40), 3, 4, 2, true},   // starts before its session
        {Heure(9, 20), Heure(9, 20), 7, 6, 0, false},
    };
    // A window keeps only slots that both start and end inside it. So 08:10-08:50 keeps slot 4
    // (08:20-08:40), while slot 5 ends at 09:00. A window reaching before its session is cut at
    // the session start, giving slots 3 and 4 for 07:50-08:40. An empty result keeps the number
    // the next slot would have as its first and sets its last one below it: 09:20-09:20 gives 7,
    // 6, 0.
    for (const Cas& c : cas) {
        ReunionMemoire m(20);
        m.Seance(Heure(7, 0), Heure(8, 0));
        m.Seance(Heure(8, 0), Heure(10, 0));
        m.Classe("6A", 1);
        m.Eleve(1, "DURAND Léa", 10);
        m.Prepare();
        // Window 1 is the pupil's presence in the second session; window 0 stays the whole first
        // session.
        RSeance& fenetre = m.E(10).presences[1];
        fenetre.debut = c.debut;
        fenetre.fin = c.fin;
        CalculCreneauxPresence(m.E(10), m.reunion);
        EXPECT_EQ(fenetre.premier_creneau, c.premier) << FormateDateHeure("hh:mm", c.debut);
        EXPECT_EQ(fenetre.dernier_creneau, c.dernier) << FormateDateHeure("hh:mm", c.debut);
        EXPECT_EQ(fenetre.nb_creneaux, c.nombre) << FormateDateHeure("hh:mm", c.debut);
        EXPECT_EQ(fenetre.non_vide, c.non_vide) << FormateDateHeure("hh:mm", c.debut);
        // The total across windows is the 3 slots of the untouched first window plus those of the
        // edited one.
        EXPECT_EQ(NombreCreneauxPresence(m.E(10)), 3 + c.nombre);
    }
}

// Two one-hour sessions at 20 minutes: slots 0..2 in the morning and 3..5 in the afternoon, and
// one pupil with a window per session.
class TableCreneaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Seance(Heure(8, 0), Heure(9, 0));
        m.Seance(Heure(14, 0), Heure(15, 0));
        m.Classe("6A", 1);
        m.Eleve(1, "DURAND Léa", 10);
        m.Prepare();
    }
    ReunionMemoire m{20};
};

TEST_F(TableCreneaux, FreesThePresenceAndForgetsPlacements)
{
    REleve& e = m.E(10);
    // The afternoon window now starts at 14:20, so slot 3 (14:00-14:20) lies outside it.
    FixeDebutSeance(e.presences[1], Heure(14, 20));
    e.rdv_dem = {Demande(5, 1, 1, 0, RDV_LIBRE, RDV_PLACE, 4), Demande(6, 1, 1, 0, RDV_LIBRE, RDV_IMPOSSIBLE)};
    e.nb_rdv_places = 1;
    e.travail_a = {1, 2};
    // Building the table starts over. Slots inside a window become free and slots outside become
    // CRENEAU_ABSENT. The placed count, travail_a and each request's status and slot are reset to
    // unplaced.
    ConstruitTableCreneaux(e, m.reunion);
    const std::vector<int32_t> attendu = {RDV_LIBRE, RDV_LIBRE, RDV_LIBRE, CRENEAU_ABSENT, RDV_LIBRE, RDV_LIBRE};
    EXPECT_EQ(e.rdv_eff, attendu);
    EXPECT_EQ(e.nb_rdv_places, 0);
    EXPECT_TRUE(e.travail_a.empty());
    for (const RRdv_dem& d : e.rdv_dem) {
        EXPECT_EQ(d.statut, RDV_NON_PLACE);
        EXPECT_EQ(d.creneau, RDV_NON_PLACE);
    }
    // PresentAuCreneau is false both for an absent slot and for slot 6, which is past the
    // meeting's last slot.
    EXPECT_TRUE(PresentAuCreneau(e, 5));
    EXPECT_FALSE(PresentAuCreneau(e, 3));
    EXPECT_FALSE(PresentAuCreneau(e, 6));
}

TEST_F(TableCreneaux, AbsentPersonHasOnlyAbsentSlots)
{
    REleve& e = m.E(10);
    // present = 0 overrides the windows, so every slot is absent.
    e.present = 0;
    ConstruitTableCreneaux(e, m.reunion);
    EXPECT_EQ(e.rdv_eff, std::vector<int32_t>(6, CRENEAU_ABSENT));
}

TEST_F(TableCreneaux, WindowBeyondTheMeetingRaisesRangeError)
{
    REleve& e = m.E(10);
    // The window 14:00-15:40 would cover slots 3..7 while the row has 6 entries; the build throws
    // std::out_of_range with the bare message "vector".
    FixeFinSeance(e.presences[1], Heure(15, 40));
    try {
        ConstruitTableCreneaux(e, m.reunion);
        FAIL() << "no error";
    } catch (const std::out_of_range& erreur) {
        EXPECT_STREQ(erreur.what(), "vector");
    }
}

TEST(CreneauValide, BoundsOfTheMeeting)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    NumeroteCreneaux(m.reunion);
    EXPECT_FALSE(CreneauValide(m.reunion, -1));
    EXPECT_TRUE(CreneauValide(m.reunion, 0));
    EXPECT_TRUE(CreneauValide(m.reunion, 2));
    EXPECT_FALSE(CreneauValide(m.reunion, 3));
}

// Three sessions as the meeting window found them, ids 0, 1, 2; each window of the pupil
// is marked by its start minute.
class Recalage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Seance(Heure(8, 0), Heure(9, 0));
        m.Seance(Heure(10, 0), Heure(11, 0));
        m.Seance(Heure(12, 0), Heure(13, 0));
        m.Classe("6A", 1);
        m.Eleve(1, "DURAND Léa", 10);
        m.Prepare();
        REleve& e = m.E(10);
        FixeDebutSeance(e.presences[0], Heure(8, 1));
        FixeDebutSeance(e.presences[1], Heure(10, 2));
        FixeDebutSeance(e.presences[2], Heure(12, 3));
        // etat 2 is the value expected to survive a recalage in which no session was edited.
        e.etat = 2;
        // RecaleHorairesSeances matches the current sessions against this snapshot by id.
        m.reunion.seances_initiales = m.reunion.seances;
    }
    ReunionMemoire m{20};
};

TEST_F(Recalage, WindowsFollowTheirSessions)
{
    // The first session deleted, a new one added at the end.
    m.reunion.seances.erase(m.reunion.seances.begin());
    // Id -1 is taken as a new session and gets an empty window, whereas the unknown id 7 in the
    // error test raises.
    RSeance nouvelle("Séance 4", -1);
    FixeFinSeance(nouvelle, Heure(16, 0));
    FixeDebutSeance(nouvelle, Heure(15, 0));
    m.reunion.seances.push_back(nouvelle);
    REleve& e = m.E(10);
    // Windows are rebuilt in current session order: the window of deleted session 0 is dropped and
    // the others shift down.
    RecaleHorairesSeances(e, m.reunion);
    ASSERT_EQ(e.presences.size(), 3u);
    EXPECT_EQ(e.presences[0].debut, Heure(10, 2));
    EXPECT_EQ(e.presences[1].debut, Heure(12, 3));
    EXPECT_EQ(e.presences[2].debut, e.presences[2].fin);  // empty window for the new session
    EXPECT_EQ(e.etat, 2);
}

TEST_F(Recalage, EditedSessionClipsTheWindowAndItsPartialCopy)
{
    REleve& e = m.E(10);
    FixeDebutSeance(e.presences[1], Heure(10, 0));  // 10:00-11:00
    RSeance& seance = m.reunion.seances[1];
    FixeDebutSeance(seance, Heure(10, 20));
    FixeFinSeance(seance, Heure(10, 40));
    // With horaires_modifies set, the window is clipped to the new 10:20-10:40 bounds in both
    // presences and presences_partiel, and the pupil's state moves to 4.
    seance.horaires_modifies = true;
    RecaleHorairesSeances(e, m.reunion);
    EXPECT_EQ(e.presences[1].debut, Heure(10, 20));
    EXPECT_EQ(e.presences[1].fin, Heure(10, 40));
    EXPECT_EQ(e.presences_partiel[1].debut, Heure(10, 20));
    EXPECT_EQ(e.presences_partiel[1].fin, Heure(10, 40));
    EXPECT_EQ(e.etat, 4);
    EXPECT_EQ(e.presences[0].debut, Heure(8, 1));  // other sessions untouched
}

TEST_F(Recalage, UnknownSessionRaisesAndLeavesWindows)
{
    m.reunion.seances[1].id = 7;
    REleve& e = m.E(10);
    // Copy kept to show that the failing call leaves every window as it was.
    const std::vector<RSeance> avant = e.presences;
    try {
        RecaleHorairesSeances(e, m.reunion);
        FAIL() << "no error";
    } catch (const ErreurQuelmo& erreur) {
        EXPECT_STREQ(erreur.what(), "Erreur RecaleHorairesSeances() : ancienne séance non trouvée");
    }
    ASSERT_EQ(e.presences.size(), avant.size());
    for (size_t i = 0; i < avant.size(); ++i) EXPECT_EQ(e.presences[i].debut, avant[i].debut);
}

TEST_F(Recalage, ResetAfterCommitAlignsKnownAndJoinsNewParticipants)
{
    m.Prof("MARTIN Paul", 5, 1);  // new to the meeting: etat 0 below
    m.reunion.profs.back().etat = 0;
    m.Classe("6B", 2);
    m.Eleve(2, "PETIT Jean", 11);
    // Because this class is Enregistres, ReinitialisePresences marks it Rejointe and gives pupil
    // 11 fresh windows with state 4, while class 6A becomes PlanningRecale.
    m.reunion.classes[1].etat_eleves = EtatEleves::Enregistres;
    // Sessions reordered: the last first.
    std::swap(m.reunion.seances[0], m.reunion.seances[2]);
    // Known participants have their windows follow the swap, so 12:03 comes first and 08:01 last.
    // The new teacher, at etat 0, gets a whole-session window per session, becomes present and
    // reaches etat 4.
    ReinitialisePresences(m.reunion);

    const REleve& e = m.E(10);
    EXPECT_EQ(e.etat, 2);
    EXPECT_EQ(e.presences[0].debut, Heure(12, 3));
    EXPECT_EQ(e.presences[2].debut, Heure(8, 1));
    EXPECT_EQ(m.reunion.classes[0].etat_eleves, EtatEleves::PlanningRecale);

    const RProf& p = m.P(5);
    EXPECT_EQ(p.etat, 4);
    EXPECT_EQ(p.present, 1);
    ASSERT_EQ(p.presences.size(), 3u);
    EXPECT_EQ(p.presences[0].debut, Heure(12, 0));
    EXPECT_EQ(m.reunion.classes[1].etat_eleves, EtatEleves::Rejointe);
    EXPECT_EQ(m.E(11).etat, 4);
    EXPECT_EQ(m.E(11).presences_partiel.size(), 3u);

    // Afterwards, ids are renumbered 0..2 in the new order, in both the sessions and their
    // snapshot, and the edit flags are cleared.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m.reunion.seances[i].id, int32_t(i));
        EXPECT_EQ(m.reunion.seances_initiales[i].id, int32_t(i));
        EXPECT_FALSE(m.reunion.seances[i].horaires_modifies);
    }
}

TEST(AjustePresencesSeances, WholeSessionsForEveryone)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    m.Seance(Heure(10, 0), Heure(11, 0));
    m.Classe("6A", 1);
    m.Eleve(1, "DURAND Léa", 10);
    m.Prof("MARTIN Paul", 5, 1);
    m.Prepare();
    // One narrowed window where two sessions exist, and the pupil marked absent.
    m.E(10).presences.resize(1);
    FixeDebutSeance(m.E(10).presences[0], Heure(8, 40));
    m.E(10).present = 0;
    // Every person is reset to one whole-session window per session in both presence lists and set
    // to state 4, but the present flag is left as it was.
    AjustePresencesSeances(m.reunion);
    for (const RIndividu* i : {static_cast<RIndividu*>(&m.E(10)), static_cast<RIndividu*>(&m.P(5))}) {
        ASSERT_EQ(i->presences.size(), 2u);
        ASSERT_EQ(i->presences_partiel.size(), 2u);
        EXPECT_EQ(i->presences[0].debut, Heure(8, 0));
        EXPECT_EQ(i->presences_partiel[1].fin, Heure(11, 0));
        EXPECT_EQ(i->etat, 4);
    }
    EXPECT_EQ(m.E(10).present, 0);
}

TEST(EffaceDemandesEtPresences, ClearsRequestsAndCollapsesWindows)
{
    ReunionMemoire m(20);
    m.Seance(Heure(8, 0), Heure(9, 0));
    m.Classe("6A", 1);
    m.Eleve(1, "DURAND Léa", 10);
    m.Prepare();
    REleve& e = m.E(10);
    e.rdv_dem = {Demande(5)};
    // Requests are cleared and the window collapses to an empty one at its session start,
    // 08:00-08:00.
    EffaceDemandesEtPresences(e);
    EXPECT_TRUE(e.rdv_dem.empty());
    EXPECT_EQ(e.presences[0].debut, Heure(8, 0));
    EXPECT_EQ(e.presences[0].fin, Heure(8, 0));
}

// One session of six 20-minute slots, travel gap 1, a placed meeting.
class ApplicationPresence : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SeanceEtDeuxEleves();
        m.Prof("MARTIN Paul", 5, 1);
        m.Prepare();
        m.reunion.intervalle = 1;
        // NeverPlacedMeetingIsLeftAlone clears this flag to show that the passes do nothing on a
        // meeting that was never placed.
        m.reunion.etat_placement = 1;
    }
    // Narrows only the person's first window, then renumbers that window's slots.
    void Reduit(RIndividu& individu, TDateTime debut, TDateTime fin)
    {
        FixeDebutSeance(individu.presences[0], debut);
        FixeFinSeance(individu.presences[0], fin);
        CalculCreneauxPresence(individu, m.reunion);
    }
    ReunionMemoire m{20};
};

TEST_F(ApplicationPresence, NeverPlacedMeetingIsLeftAlone)
{
    m.reunion.etat_placement = 0;
    m.Rdv(10, 5, 2);
    Reduit(m.E(10), Heure(8, 0), Heure(8, 20));
    const std::vector<int32_t> eleve = m.E(10).rdv_eff, prof = m.P(5).rdv_eff;
    // With etat_placement 0 both passes return true and change nothing, even though slot 2 now
    // lies outside the pupil's window.
    EXPECT_TRUE(AppliquePresenceProfs(m.reunion));
    EXPECT_TRUE(AppliquePresenceEleves(m.reunion));
    EXPECT_EQ(m.E(10).rdv_eff, eleve);
    EXPECT_EQ(m.P(5).rdv_eff, prof);
}

TEST_F(ApplicationPresence, PupilNarrowedOutOfHisAppointment)
{
    RRdv_dem& d = m.Rdv(10, 5, 2, 1, 1, true);  // travel slots 1 and 3
    // The window 08:00-08:40 keeps slots 0 and 1, so the appointment at slot 2 lies outside.
    Reduit(m.E(10), Heure(8, 0), Heure(8, 40));  // slots 0, 1
    // The pupil pass unplaces the request and frees the teacher's slot 2. It brings both placed
    // counts to 0 and rewrites the pupil's row, putting travel slot 1 back to free and slots 2
    // onward to absent. It also sets flag 2 in modifs and marks the meeting modified.
    EXPECT_TRUE(AppliquePresenceEleves(m.reunion));
    const REleve& e = m.E(10);
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
    EXPECT_EQ(d.creneau, RDV_NON_PLACE);
    const std::vector<int32_t> attendu = {RDV_LIBRE, RDV_LIBRE, CRENEAU_ABSENT, CRENEAU_ABSENT,
                                          CRENEAU_ABSENT, CRENEAU_ABSENT};
    EXPECT_EQ(e.rdv_eff, attendu);
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 0);
    EXPECT_EQ(e.nb_rdv_places, 0);
    EXPECT_EQ(e.modifs & 2, 2);
    EXPECT_TRUE(m.reunion.modifiee);
}

TEST_F(ApplicationPresence, WidenedPresenceFreesAbsentSlots)
{
    // First build the pupil's row with slots 2..5 absent, then widen the window to the whole
    // session.
    Reduit(m.E(10), Heure(8, 0), Heure(8, 40));
    ConstruitTableCreneaux(m.E(10), m.reunion);
    m.E(10).etat = 2;
    Reduit(m.E(10), Heure(8, 0), Heure(10, 0));
    // Slots that were absent and now lie inside the window become free, and the pupil's state
    // moves from 2 to 4.
    AppliquePresenceEleves(m.reunion);
    EXPECT_EQ(m.E(10).rdv_eff, std::vector<int32_t>(6, RDV_LIBRE));
    EXPECT_EQ(m.E(10).etat, 4);
}

TEST_F(ApplicationPresence, UnbackedAppointmentInsidePresenceIsCancelled)
{
    m.Rdv(10, 5, 2);
    m.E(10).rdv_dem.clear();  // no request behind it on either side
    m.Rdv(11, 5, 4);          // backed: stays
    // The teacher pass cancels the unbacked appointment on both rows and keeps the backed one at
    // slot 4.
    AppliquePresenceProfs(m.reunion);
    EXPECT_EQ(m.E(10).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).rdv_eff[4], 11);
    EXPECT_EQ(m.E(11).rdv_eff[4], 5);
}

TEST_F(ApplicationPresence, TeacherNarrowedOutOfAnAppointment)
{
    RRdv_dem& d = m.Rdv(10, 5, 4, 1, 1, true);
    m.Rdv(11, 5, 1);
    // The teacher window 08:00-09:00 keeps slots 0..2, so slot 4 falls out while the appointment
    // at slot 1 stays.
    Reduit(m.P(5), Heure(8, 0), Heure(9, 0));  // slots 0..2
    EXPECT_TRUE(AppliquePresenceProfs(m.reunion));
    const std::vector<int32_t> prof = {RDV_LIBRE, 11, RDV_LIBRE, CRENEAU_ABSENT, CRENEAU_ABSENT,
                                       CRENEAU_ABSENT};
    EXPECT_EQ(m.P(5).rdv_eff, prof);
    // The pupil's row is freed entirely, travel slots included, and the teacher keeps a count of
    // one placed appointment.
    EXPECT_EQ(m.E(10).rdv_eff, std::vector<int32_t>(6, RDV_LIBRE));  // travel slots too
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
    EXPECT_EQ(d.creneau, RDV_NON_PLACE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 1);
}

TEST_F(ApplicationPresence, AbsentTeacherLosesEveryAppointmentOnBothSides)
{
    RRdv_dem& d = m.Rdv(10, 5, 1);
    m.P(5).present = 0;
    // An absent teacher's row becomes wholly absent, and the matching pupil slot is freed with its
    // request unplaced.
    AppliquePresenceProfs(m.reunion);
    EXPECT_EQ(m.P(5).rdv_eff, std::vector<int32_t>(6, CRENEAU_ABSENT));
    EXPECT_EQ(m.E(10).rdv_eff[1], RDV_LIBRE);
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
}

TEST_F(ApplicationPresence, TeacherHalfNamingAnotherPupilsSlotIsFreedAlone)
{
    // Pupil 11 holds slot 3 with the teacher; the teacher's slot 2 names pupil 11, whose
    // slot 2 is free: only the teacher's half goes.
    m.Rdv(11, 5, 3);
    // The teacher's slot 2 names pupil 11 with no matching entry on the pupil's row; the count of
    // 2 covers both this entry and the real appointment.
    m.P(5).rdv_eff[2] = 11;
    m.P(5).nb_rdv_places = 2;
    // Only the one-sided entry is cleared; the real appointment at slot 3 and the pupil's count of
    // 1 remain.
    AppliquePresenceProfs(m.reunion);
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).rdv_eff[3], 11);
    EXPECT_EQ(m.E(11).rdv_eff[3], 5);
    EXPECT_EQ(m.E(11).nb_rdv_places, 1);
}

TEST_F(ApplicationPresence, LongAppointmentGoesWholeWhenPartlyOutside)
{
    RRdv_dem& d = m.Rdv(10, 5, 2, 1, 2);  // slots 2 and 3
    // The window keeps slots 0..2, so slot 2 of the appointment stays inside and slot 3 falls out.
    Reduit(m.E(10), Heure(8, 0), Heure(9, 0));  // slots 0..2
    // An appointment partly outside the window is removed whole. On the pupil's row slot 2 becomes
    // free and slot 3 absent, and both teacher slots are freed.
    AppliquePresenceEleves(m.reunion);
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
    EXPECT_EQ(m.E(10).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.E(10).rdv_eff[3], CRENEAU_ABSENT);
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).rdv_eff[3], RDV_LIBRE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 0);
}

} // namespace
} // namespace qlm
