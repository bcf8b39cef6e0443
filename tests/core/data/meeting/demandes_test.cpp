/*
 * Exercises the request functions: matching a request by partner and subject, counting requests,
 * correcting pupils' and teachers' requests, sorting, building request lists, finding the request
 * behind a placed appointment, looking people up by run number, and freeing slots. The Demandes
 * fixture builds an in-memory meeting through ReunionMemoire and calls Prepare after everyone is
 * added. Each test then writes request vectors and appointment tables by hand and calls one
 * function. Correction sets reunion.modifiee, so table-driven tests reset that flag before each
 * case and read it afterwards. The appointment-cancelling cases each build a fresh ten-slot
 * meeting, so no table carries over from one case to the next.
 */
#include "data/meeting/demandes.h"

#include <gtest/gtest.h>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/meeting/creneaux.h"
#include "support/dossier_temporaire.h"
#include "support/reunion_memoire.h"

namespace qlm {
namespace {

using test::Demande;
using test::Heure;
using test::ReunionMemoire;

// RechercheDemande returns an iterator into the range it is given and returns the range's end when
// nothing matches.
TEST(RechercheDemande, SamePartnerAndSameSubject)
{
    const std::vector<RRdv_dem> vide;
    // An empty range has nothing to match and yields its own end.
    EXPECT_EQ(RechercheDemande(vide.begin(), vide.end(), Demande(5)), vide.end());

    const std::vector<RRdv_dem> liste = {Demande(5, 1), Demande(5, 2, 3, 7), Demande(6, 2),
                                         Demande(5, 2)};
    // The other five words of the key play no part; the first match wins.
    const RRdv_dem cle = Demande(5, 2, 1, 0, 4, RDV_PLACE, 4);
    // Index 0 has the right partner but subject 1. Index 1, Demande(5, 2, 3, 7), matches even
    // though its length and priority differ from the key's.
    EXPECT_EQ(RechercheDemande(liste.begin(), liste.end(), cle), liste.begin() + 1);
    // Starting at index 2 skips the earlier match. Index 2 has partner 6, so index 3 is the first
    // match.
    EXPECT_EQ(RechercheDemande(liste.begin() + 2, liste.end(), cle), liste.begin() + 3);
    // Partner 6 appears only with subject 2, so subject 1 finds nothing.
    EXPECT_EQ(RechercheDemande(liste.begin(), liste.end(), Demande(6, 1)), liste.end());
}

// Two classes, two teachers, three pupils, one session of six 20-minute slots.
class Demandes : public ::testing::Test {
protected:
    // ReunionMemoire m{20} gives 20-minute slots, so 8:00 to 10:00 makes slots 0..5. Class "6B"
    // (id 2) is added first and sits at classes[0], which is why Classe6A reads classes[1].
    void SetUp() override
    {
        m.Seance(Heure(8, 0), Heure(10, 0));
        m.Classe("6B", 2);
        m.Classe("6A", 1);
        m.Eleve(2, "PETIT Jean", 12);
        m.Eleve(1, "DURAND Léa", 10);
        m.Eleve(1, "ARNAUD Zoé", 11);
        // Teacher 5 teaches class 1 subjects 3 and 4, and teacher 6 teaches class 1 subject 7. The
        // push_back below adds subject 8 for class 2 before Prepare runs.
        m.Prof("MARTIN Paul", 5, 1, {3, 4});
        m.Prof("éCOLE Anne", 6, 1, {7});
        m.P(6).services.push_back({2, 8});
        m.Prepare();
    }
    RClasse& Classe6A() { return m.reunion.classes[1]; }
    test::DossierTemporaire dossier;
    ReunionMemoire m{20};
};

// Worked count: pupils 10 and 11 hold 2 + 1 requests and teachers 5 and 6 hold 4 + 1, which makes
// 8. The pause and the request naming the absent pupil 99 both count. Teacher 5's Demande(10, 3)
// mirrors pupil 10's Demande(5, 3), so that pair is counted once, giving 7.
TEST_F(Demandes, CountCountsAMirrorPairOnce)
{
    m.E(10).rdv_dem = {Demande(5, 3), Demande(6, 7)};
    m.E(11).rdv_dem = {Demande(5, 4)};
    RRdv_dem pause = Demande(RDV_PAUSE, -2, 1, 9, 2);
    m.P(5).rdv_dem = {Demande(10, 3), Demande(11, 3), pause, Demande(99, 3)};
    m.P(6).rdv_dem = {pause};
    CompteRdvDemandes(m.reunion);
    // 3 pupils' + 5 teachers' requests, the pair (10, 5, subject 3) once.
    EXPECT_EQ(m.reunion.nb_rdv_demandes, 7);
}

// Each case gives one request to pupil 10. resultat is the return value, garde says whether a
// request survives, and attendue is that request after correction.
TEST_F(Demandes, PupilRequestsCorrected)
{
    struct Cas {
        const char* nom;
        RRdv_dem demande;
        bool resultat;
        bool garde;
        RRdv_dem attendue;
    };
    // With the session ending at 9:00, only slots 0..2 remain. The fixed slot 4 in one case
    // therefore falls outside presence, and that request comes back with no fixed slot and
    // priority 7.
    FixeFinSeance(m.E(10).presences[0], Heure(9, 0));  // slots 0..2
    const std::vector<Cas> cas = {
        {"valid", Demande(5, 4, 2, 8, 1), true, true, Demande(5, 4, 2, 8, 1)},
        {"length 0", Demande(5, 3, 0), false, true, Demande(5, 3, 1)},
        {"length above the longest", Demande(5, 3, 5, 3), false, true, Demande(5, 3, 1, 3)},
        {"priority 9", Demande(5, 3, 1, 9), false, true, Demande(5, 3, 1, 0)},
        {"fixed slot outside presence", Demande(5, 3, 1, 2, 4), false, true, Demande(5, 3, 1, 7)},
        {"teacher gone", Demande(99, 3), false, false, {}},
        {"subject not taught there: his first one", Demande(6, 8), true, true, Demande(6, 7)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Cleared for each case so the check on the next lines sees only this case's correction.
        m.reunion.modifiee = false;
        m.E(10).rdv_dem = {c.demande};
        EXPECT_EQ(VerifieDemandesEleve(m.E(10), m.reunion, Classe6A()), c.resultat);
        // The flag rises exactly when the function returns false. In the last case a subject
        // replaced by the teacher's first subject for the class still returns true and leaves the
        // flag down.
        EXPECT_EQ(m.reunion.modifiee, !c.resultat);
        if (c.garde) {
            ASSERT_EQ(m.E(10).rdv_dem.size(), 1u);
            EXPECT_EQ(m.E(10).rdv_dem[0], c.attendue);
        } else
            EXPECT_TRUE(m.E(10).rdv_dem.empty());
    }
}

TEST_F(Demandes, PupilRequestForATeacherOutsideHisClassIsDropped)
{
    // Teacher 6 teaches class 2 only subject 8; pupil 12 is in class 2, teacher 5 is not.
    m.E(12).rdv_dem = {Demande(5, 3), Demande(6, 1)};
    // Teacher 5 has no service in class 2, so his request is removed. Subject 1 with teacher 6 is
    // replaced by 8, his only subject in class 2.
    EXPECT_FALSE(VerifieDemandesEleve(m.E(12), m.reunion, m.reunion.classes[0]));
    ASSERT_EQ(m.E(12).rdv_dem.size(), 1u);
    EXPECT_EQ(m.E(12).rdv_dem[0], Demande(6, 8));
    EXPECT_TRUE(m.reunion.modifiee);
}

// FlagsModification stays 0 while etat_placement is 0. Once it is 1, the same length-0 correction
// gives 1 and sets modifiee_depuis_placement.
TEST_F(Demandes, CorrectionMarksRequestsChangedOnlyOnceAPlacementExists)
{
    m.E(10).rdv_dem = {Demande(5, 3, 0)};
    VerifieDemandesEleve(m.E(10), m.reunion, Classe6A());
    EXPECT_EQ(FlagsModification(m.E(10)), 0);
    m.reunion.etat_placement = 1;
    // The first call already changed the length to 1, so the bad request is written again.
    m.E(10).rdv_dem = {Demande(5, 3, 0)};
    VerifieDemandesEleve(m.E(10), m.reunion, Classe6A());
    EXPECT_EQ(FlagsModification(m.E(10)), 1);
    EXPECT_TRUE(m.reunion.modifiee_depuis_placement);
}

TEST_F(Demandes, TeacherRequestsCorrected)
{
    // The room is registered with index 1 so that p.salle = 1 stays valid and is not cleared.
    G.Structure.Salles.emplace_back("Salle 1");
    G.Structure.Salles.back().index = 1;
    RProf& p = m.P(5);
    FixeFinSeance(p.presences[0], Heure(9, 0));  // slots 0..2
    p.salle = 1;
    const RRdv_dem pause = Demande(RDV_PAUSE, -2, 1, 9, 1);
    // Priority 9 is accepted from a teacher; pupil 12's class is not his: dropped.
    p.rdv_dem = {Demande(10, 4, 1, 9), pause, Demande(12, 3), Demande(11, 3, 1, 3, 2)};
    // The result is false only because the request for pupil 12 was removed. The pause at fixed
    // slot 1 lies inside slots 0..2 and is kept unchanged.
    EXPECT_FALSE(VerifieDemandesProf(p, m.reunion));
    EXPECT_EQ(p.salle, 1);
    const std::vector<RRdv_dem> attendu = {Demande(10, 4, 1, 9), pause, Demande(11, 3, 1, 3, 2)};
    EXPECT_EQ(p.rdv_dem, attendu);
}

TEST_F(Demandes, TeacherPauseOutsidePresenceDroppedAndRoomForgotten)
{
    RProf& p = m.P(5);
    FixeFinSeance(p.presences[0], Heure(9, 0));  // slots 0..2
    p.salle = 3;  // no such room: forgotten without counting as a change
    p.rdv_dem = {Demande(10, 4, 1, 9), Demande(RDV_PAUSE, -2, 1, 9, 1)};
    // The only request kept is the one for pupil 10 at priority 9, so nothing counts as changed.
    EXPECT_TRUE(VerifieDemandesProf(p, m.reunion));
    EXPECT_EQ(p.salle, 0);
    EXPECT_EQ(p.rdv_dem[0].priorite, 9);

    p.rdv_dem.push_back(Demande(RDV_PAUSE, -2, 1, 9, 4));
    p.rdv_dem.push_back(Demande(11, 3, 1, 3, 5));
    // The pause fixed at slot 4 is removed. The request fixed at slot 5 loses its fixed slot and
    // gets priority 7, as a pupil's request does. Three requests remain, and the first pause keeps
    // slot 1.
    EXPECT_FALSE(VerifieDemandesProf(p, m.reunion));
    ASSERT_EQ(p.rdv_dem.size(), 3u);
    EXPECT_EQ(p.rdv_dem[1].creneau_fixe, 1);
    EXPECT_EQ(p.rdv_dem[2], Demande(11, 3, 1, 7));
}

TEST_F(Demandes, SortsPutPausesLast)
{
    RRdv_dem pause1 = Demande(RDV_PAUSE, -2, 1, 9, 3), pause2 = Demande(RDV_PAUSE, -2, 1, 9, 1);
    // Pupils are ordered by class name followed by pupil name. The two pauses keep their relative
    // order, so pause1 (fixed slot 3) lands at index 3.
    m.P(6).rdv_dem = {pause1, Demande(12, 8), pause2, Demande(11, 7), Demande(10, 7)};
    TrieDemandesProf(m.P(6), m.reunion);
    // "6AARNAUD Zoé" < "6ADURAND Léa" < "6BPETIT Jean", then the pauses as they were.
    const std::vector<int32_t> ordre = {11, 10, 12, RDV_PAUSE, RDV_PAUSE};
    for (size_t i = 0; i < ordre.size(); ++i) EXPECT_EQ(m.P(6).rdv_dem[i].partenaire, ordre[i]);
    EXPECT_EQ(m.P(6).rdv_dem[3].creneau_fixe, 3);

    // Teacher names compare without case or accents: "éCOLE" before "MARTIN".
    m.E(10).rdv_dem = {Demande(5, 3), Demande(6, 7)};
    TrieDemandesEleve(m.E(10), m.reunion);
    EXPECT_EQ(m.E(10).rdv_dem[0].partenaire, 6);
}

TEST_F(Demandes, ListsOfRequestsInvolvingAPerson)
{
    std::vector<RRdv_dem> liste = {Demande(1)};
    // The list is replaced, not appended to: the earlier Demande(1) is gone. A pupil with no
    // requests still gets the single separator entry.
    ListeDemandesRdvEleve(m.E(11), liste, m.reunion);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], Demande(RDV_SEPARATEUR, 0, 1, 0, RDV_LIBRE));

    m.E(10).rdv_dem = {Demande(5, 3, 1, 2, RDV_LIBRE, RDV_PLACE, 1), Demande(6, 7)};
    RRdv_dem pause = Demande(RDV_PAUSE, -2, 1, 9, 4);
    m.P(5).rdv_dem = {Demande(10, 4, 1, 5, RDV_LIBRE, RDV_IMPOSSIBLE), pause,
                      Demande(10, 3, 1, 0, RDV_LIBRE, RDV_DOUBLON)};
    m.P(6).rdv_dem = {Demande(10, 7)};

    // The pupil's list holds his own requests, a separator, then every teacher's request naming
    // him in teacher order. Those teacher requests are rewritten with the teacher as partner and
    // keep their status, and teacher 5's pause is left out.
    ListeDemandesRdvEleve(m.E(10), liste, m.reunion);
    const std::vector<RRdv_dem> tout_eleve = {
        m.E(10).rdv_dem[0], m.E(10).rdv_dem[1], DemandeSeparateur(),
        Demande(5, 4, 1, 5, RDV_LIBRE, RDV_IMPOSSIBLE), Demande(5, 3, 1, 0, RDV_LIBRE, RDV_DOUBLON),
        Demande(6, 7)};
    EXPECT_EQ(liste, tout_eleve);

    // The teacher's list holds his own requests, pause included, then the separator. After it
    // comes pupil 10's request naming teacher 5, rewritten with partner 10 and keeping its
    // placement. Pupil 10's request for teacher 6 is left out.
    ListeDemandesRdvEnseignant(m.P(5), liste, m.reunion);
    const std::vector<RRdv_dem> tout_prof = {m.P(5).rdv_dem[0], pause, m.P(5).rdv_dem[2],
                                             DemandeSeparateur(),
                                             Demande(10, 3, 1, 2, RDV_LIBRE, RDV_PLACE, 1)};
    EXPECT_EQ(liste, tout_prof);

    // Not placed: no separator, no pause, neither placed nor mirrored requests.
    std::vector<RRdv_dem> restants;
    // Pupil 10's placed request and teacher 5's RDV_DOUBLON request are skipped, and so is the
    // pause. What remains is his own request for teacher 6, teacher 5's impossible request and
    // teacher 6's mirror request, in that order.
    ListeRdvEleve(m.E(10), restants, m.reunion);
    const std::vector<RRdv_dem> restants_eleve = {
        Demande(6, 7), Demande(5, 4, 1, 5, RDV_LIBRE, RDV_IMPOSSIBLE), Demande(6, 7)};
    EXPECT_EQ(restants, restants_eleve);
    // Cleared because the teacher's call below is checked on its own.
    restants.clear();
    // Teacher 5 keeps only his impossible request. The pause, the RDV_DOUBLON request and pupil
    // 10's placed request are all left out.
    ListeRdvEnseignant(m.P(5), restants, m.reunion);
    ASSERT_EQ(restants.size(), 1u);
    EXPECT_EQ(restants[0], m.P(5).rdv_dem[0]);
}

TEST_F(Demandes, PlacedRequestBehindAnAppointment)
{
    // m.Rdv fills both tables at slot 1. Slot 3 is filled by hand, and there only the teacher's
    // request carries the placement.
    RRdv_dem& eleve = m.Rdv(10, 5, 1);
    m.P(5).rdv_eff[3] = 10;
    m.E(10).rdv_eff[3] = 5;
    m.P(5).rdv_dem = {Demande(10, 4, 1, 0, RDV_LIBRE, RDV_PLACE, 3)};

    // The lookup finds the request on either person's side, whichever holds the placement at that
    // slot. Argument order does not matter.
    EXPECT_EQ(&RechercheLeRdv(m.E(10), m.P(5), 1), &eleve);
    EXPECT_EQ(&RechercheLeRdv(m.E(10), m.P(5), 3), &m.P(5).rdv_dem[0]);
    EXPECT_EQ(&RechercheLeRdv(m.P(5), m.E(10), 1), &eleve);
    EXPECT_TRUE(RdvEffectifJustifie(m.E(10), m.reunion, 1));
    EXPECT_TRUE(RdvEffectifJustifie(m.E(10), m.reunion, 3));
    EXPECT_FALSE(RdvEffectifJustifie(m.E(10), m.reunion, 2));
    try {
        // Teacher 6 has no request with pupil 10, so the lookup throws ErreurQuelmo with the
        // message checked below.
        RechercheLeRdv(m.E(10), m.P(6), 1);
        FAIL() << "no error";
    } catch (const ErreurQuelmo& erreur) {
        EXPECT_STREQ(erreur.what(), "Erreur : rdv non trouvé dans RechercheLeRdv()");
    }

    // A request not placed backs nothing.
    eleve.statut = RDV_NON_PLACE;
    EXPECT_FALSE(RdvEffectifJustifie(m.E(10), m.reunion, 1));
}

TEST_F(Demandes, LongRequestBacksEverySlotOfItsBlock)
{
    // The block request goes to rdv_dem[0] and the single-slot request to rdv_dem[1], in call
    // order.
    m.Rdv(10, 5, 2, 3, 2);  // slots 2 and 3
    m.Rdv(10, 5, 4, 4);     // slot 4, just after
    RRdv_dem& longue = m.E(10).rdv_dem[0];
    RRdv_dem& courte = m.E(10).rdv_dem[1];
    // Slot 3 is not the block's first slot, yet the block starting at 2 still backs it.
    EXPECT_TRUE(RdvEffectifJustifie(m.E(10), m.reunion, 3));
    EXPECT_EQ(&RechercheLeRdv(m.E(10), m.P(5), 3), &longue);
    EXPECT_EQ(&RechercheLeRdv(m.E(10), m.P(5), 4), &courte);
    // A request placed exactly at the slot wins over a block that also covers it.
    longue.duree = 3;
    EXPECT_EQ(&RechercheLeRdv(m.E(10), m.P(5), 4), &courte);
}

TEST(RechercheNumero, ParticipantsByRunNumber)
{
    // No session or Prepare is needed; the lookups only read indexcalc.
    ReunionMemoire m(20);
    m.Classe("6A", 1);
    m.Eleve(1, "DURAND Léa", 10).indexcalc = 2;
    m.Prof("MARTIN Paul", 5, 1).indexcalc = 2;
    EXPECT_EQ(RechercheEleveNumero(m.reunion, 2), &m.E(10));
    // Pupils and teachers are numbered separately, so number 2 finds one of each. Number 1, held
    // by nobody, gives nullptr.
    EXPECT_EQ(RechercheProfNumero(m.reunion, 2), &m.P(5));
    EXPECT_EQ(RechercheEleveNumero(m.reunion, 1), nullptr);
}

// Cancelling pupil 10's appointment with teacher 5 at a slot of a table of ten slots.
TEST(AnnuleRdvEffectif, FreesTheSlotAndTheTravelSlotsThatAreItsOwn)
{
    // In the table, L is free, A absent and D a travel slot. intervalle is the travel gap in
    // slots. Worked case 1: cancelling slot 5 frees slots 4 and 5 but keeps slot 6, because the
    // appointment at 7 needs it.
    constexpr int32_t L = RDV_LIBRE, A = CRENEAU_ABSENT, D = CRENEAU_DEPLACEMENT;
    struct Cas {
        const char* nom;
        int32_t intervalle;
        std::vector<int32_t> avant;
        int32_t creneau;
        std::vector<int32_t> apres;
    };
    const std::vector<Cas> cas = {
        {"next appointment keeps the shared travel slot", 1,
         {L, L, L, L, D, 5, D, 6, D, L}, 5,
         {L, L, L, L, L, L, D, 6, D, L}},
        {"no travel gap: only the slot", 0,
         {L, L, L, L, D, 5, D, L, L, L}, 5,
         {L, L, L, L, D, L, D, L, L, L}},
        {"earlier appointment keeps its travel slot", 1,
         {L, L, L, 6, D, 5, D, L, L, L}, 5,
         {L, L, L, 6, D, L, L, L, L, L}},
        {"at the first slot", 1,
         {5, D, L, L, L, L, L, L, L, A}, 0,
         {L, L, L, L, L, L, L, L, L, A}},
        {"at the last slot, travel slot next to absence", 1,
         {A, A, L, L, L, L, L, A, D, 5}, 9,
         {A, A, L, L, L, L, L, A, L, L}},
        {"travel slots of a gap of two", 2,
         {L, L, D, D, 5, D, D, L, L, L}, 4,
         {L, L, L, L, L, L, L, L, L, L}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The 8:00 to 9:40 session with 10-minute slots gives the ten slots each table holds.
        ReunionMemoire m(10);
        m.Seance(Heure(8, 0), Heure(9, 40));
        m.Classe("6A", 1);
        m.Eleve(1, "DURAND Léa", 10);
        m.Prof("MARTIN Paul", 5, 1);
        m.Prof("LEROY Anne", 6, 1);
        m.Prepare();
        m.reunion.intervalle = c.intervalle;
        m.reunion.etat_placement = 1;
        m.E(10).rdv_eff = c.avant;
        // Set to 2 so the check below shows the pupil's count going down by exactly one.
        m.E(10).nb_rdv_places = 2;
        // Only the teacher's slot is written here; the pupil's side comes from the case table.
        m.P(5).rdv_eff[size_t(c.creneau)] = 10;
        m.P(5).nb_rdv_places = 1;
        AnnuleRdvEffectif(m.E(10), m.reunion, c.creneau);
        EXPECT_EQ(m.E(10).rdv_eff, c.apres);
        EXPECT_EQ(m.E(10).nb_rdv_places, 1);
        EXPECT_EQ(m.P(5).rdv_eff[size_t(c.creneau)], L);
        EXPECT_EQ(m.P(5).nb_rdv_places, 0);
        // Both people get etat 4 and modifs 2, and the meeting is marked modified, whatever the
        // case.
        EXPECT_EQ(m.E(10).etat, 4);
        EXPECT_EQ(m.P(5).etat, 4);
        EXPECT_EQ(m.E(10).modifs, 2);
        EXPECT_EQ(m.P(5).modifs, 2);
        EXPECT_TRUE(m.reunion.modifiee);
    }
}

TEST(AnnuleRdvEffectif, LeavesAThirdPersonsAppointmentAlone)
{
    ReunionMemoire m(20);
    m.SeanceEtDeuxEleves();
    m.Prof("MARTIN Paul", 5, 1);
    m.Prepare();
    m.Rdv(11, 5, 2);
    // Pupil 11's appointment with teacher 5 at slot 2 is complete. Pupil 10's entry points at the
    // same teacher without a matching teacher side.
    m.E(10).rdv_eff[2] = 5;  // pupil 10's half names the teacher, who is with pupil 11
    m.E(10).nb_rdv_places = 1;
    // Only pupil 10's slot and count change; the teacher's slot and count still belong to pupil
    // 11.
    AnnuleRdvEffectif(m.E(10), m.reunion, 2);
    EXPECT_EQ(m.E(10).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.E(10).nb_rdv_places, 0);
    EXPECT_EQ(m.P(5).rdv_eff[2], 11);
    EXPECT_EQ(m.P(5).nb_rdv_places, 1);

    // Nothing held at the slot: nothing to cancel, no count lowered.
    AnnuleRdvEffectif(m.E(10), m.reunion, 2);
    // The count stays at 0 and does not go negative.
    EXPECT_EQ(m.E(10).nb_rdv_places, 0);
}

TEST(LibereCreneauProf, FreesTheTeachersSlotOnly)
{
    ReunionMemoire m(20);
    // Three 20-minute slots, 0..2.
    m.Seance(Heure(8, 0), Heure(9, 0));
    m.Classe("6A", 1);
    m.Prof("MARTIN Paul", 5, 1);
    m.Prepare();
    m.reunion.etat_placement = 2;
    // 99 names no pupil, so only the teacher's table can be touched.
    m.P(5).rdv_eff[1] = 99;
    m.P(5).nb_rdv_places = 1;
    LibereCreneauProf(m.P(5), m.reunion, 1);
    EXPECT_EQ(m.P(5).rdv_eff[1], RDV_LIBRE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 0);
    EXPECT_EQ(m.P(5).modifs, 2);
    EXPECT_EQ(m.P(5).etat, 4);
    // Unlike AnnuleRdvEffectif, freeing the slot leaves reunion.modifiee down, though the
    // teacher's etat and modifs are set.
    EXPECT_FALSE(m.reunion.modifiee);
}

} // namespace
} // namespace qlm
