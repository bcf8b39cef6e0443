/*
 * Exercises the consistency checks run on a placed meeting: appointments against presence slots,
 * the two halves of each appointment, travel gaps, fixed requests and the request checks. Each
 * check appends verdict lines to the journal, and the tests compare them word for word with the
 * constants below. The fixture has one session of six 20-minute slots, pupils 10 and 11 of one
 * class, teacher 5 with subject 3 and teacher 6 with subject 4. It sets etat_placement to 1, since
 * the checks act only on a placed meeting. Several tests also show which table a check repairs and
 * which counts it recomputes.
 */
#include "data/meeting/verifications.h"

#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "support/dossier_temporaire.h"
#include "support/reunion_memoire.h"

namespace qlm {
namespace {

using test::Demande;
using test::Heure;
using test::ReunionMemoire;

// Compared exactly, so the leading spaces and spelling must stay as the checks write them.
const char* const PresenceElevesOK = "    Cohérence des rendez-vous et des créneaux de présence élèves : OK";
const char* const PresenceElevesErreur =
    "    Cohérence des rendez-vous et des créneaux de présence élèves : Erreur";
const char* const PresenceProfsOK =
    "    Cohérence des rendez-vous et des créneaux de présence professeurs : OK";
const char* const EffectifsOK =
    "    Vérification des rendez-vous effectifs des parents et enseignants : OK";
const char* const EffectifsErreur =
    "    Vérification des rendez-vous effectifs des parents et enseignants : erreur, correction";
const char* const DeplacementOK = "    Vérification du temps de déplacement des parents : OK";
const char* const DeplacementErreur = "    Vérification du temps de déplacement des parents : erreur";
const char* const FixesElevesOK = "    Vérification des rendez-vous fixes éléves : OK";
const char* const FixesElevesErreur = "    Vérification des rendez-vous fixes éléves : Erreur";
const char* const FixesProfsOK = "    Vérification des rendez-vous fixes profs : OK";

// One session of six 20-minute slots; two pupils of one class, two teachers; placed.
class Verifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.SeanceEtDeuxEleves();
        m.Prof("MARTIN Paul", 5, 1, {3});
        m.Prof("LEROY Anne", 6, 1, {4});
        m.Prepare();
        m.reunion.etat_placement = 1;
    }
    std::vector<std::string> Journal() const { return G.Journal; }

    test::DossierTemporaire dossier;
    ReunionMemoire m{20};
};

TEST_F(Verifications, NeverPlacedMeetingPassesSilently)
{
    // With etat_placement at 0, every check is skipped: true is returned and nothing is written.
    m.reunion.etat_placement = 0;
    m.E(10).rdv_eff[0] = 77;  // would be an error of every check
    m.E(10).presences[0].dernier_creneau = -1;
    EXPECT_TRUE(VerifieCoherenceReunion(m.reunion));
    EXPECT_TRUE(G.Journal.empty());
}

TEST_F(Verifications, ConsistentMeetingWritesEveryVerdict)
{
    // Slots 1 and 3 with slot 2 between them meet a one-slot gap.
    m.reunion.intervalle = 1;
    m.Rdv(10, 5, 1, 3, 1, true);
    m.Rdv(10, 6, 3, 4, 1, true);  // travel slot 2 shared by both
    m.P(6).rdv_eff[5] = RDV_PAUSE;
    // Deliberately wrong counts: the check recounts them from the tables.
    m.E(10).nb_rdv_places = m.P(5).nb_rdv_places = 9;  // recounted
    EXPECT_TRUE(VerifieCoherenceReunion(m.reunion));
    const std::vector<std::string> attendu = {PresenceElevesOK, PresenceProfsOK, EffectifsOK,
                                              DeplacementOK,    FixesElevesOK,   FixesProfsOK};
    EXPECT_EQ(Journal(), attendu);
    EXPECT_EQ(m.E(10).nb_rdv_places, 2);
    EXPECT_EQ(m.P(5).nb_rdv_places, 1);
    EXPECT_EQ(m.P(6).nb_rdv_places, 2);  // the pause counts
}

TEST_F(Verifications, SansTempsDeDeplacementPasDeLigneDeDeplacement)
{
    // With no travel gap, the travel check writes no line, so five verdicts remain instead of six.
    m.reunion.intervalle = 0;
    m.Rdv(10, 5, 1);
    m.Rdv(10, 6, 2);
    EXPECT_TRUE(VerifieCoherenceReunion(m.reunion));
    for (const std::string& ligne : G.Journal) EXPECT_EQ(ligne.find("déplacement"), std::string::npos);
    EXPECT_EQ(G.Journal.size(), 5u);
}

TEST_F(Verifications, TravelGapBetweenAppointments)
{
    m.reunion.intervalle = 1;
    m.Rdv(10, 5, 1);
    m.Rdv(10, 6, 2);  // right after: no travel slot
    // Slots 1 and 2 touch while one travel slot is required, so the check fails and logs its
    // error.
    EXPECT_FALSE(VerifieTempsDeplacement(m.reunion));
    EXPECT_EQ(Journal(), std::vector<std::string>{DeplacementErreur});
    EXPECT_FALSE(TempsDeplacementRespecte(m.E(10), m.reunion, 1));
    // Pupil 11 has nothing at slot 4, so nothing there can break the rule.
    EXPECT_TRUE(TempsDeplacementRespecte(m.E(11), m.reunion, 4));
}

TEST_F(Verifications, LongAppointmentIsNotItsOwnNeighbour)
{
    m.reunion.intervalle = 1;
    m.Rdv(10, 5, 1, 3, 2, true);  // slots 1 and 2, travel slots 0 and 3
    m.Rdv(11, 5, 3);
    m.Rdv(11, 6, 4);              // two different teachers back to back
    // Slots 1 and 2 are one appointment, so their adjacency is not a breach.
    EXPECT_TRUE(TempsDeplacementRespecte(m.E(10), m.reunion, 1));
    EXPECT_TRUE(TempsDeplacementRespecte(m.E(10), m.reunion, 2));
    EXPECT_FALSE(TempsDeplacementRespecte(m.E(11), m.reunion, 3));
    // Two separate requests with the same teacher side by side are two appointments.
    m.E(11).rdv_eff[4] = 5;
    m.P(5).rdv_eff[4] = 11;
    m.E(11).rdv_dem[1] = Demande(5, 3, 1, 0, RDV_LIBRE, RDV_PLACE, 4);
    // Slot 4 now names teacher 5 again, but it is backed by a separate request, so slots 3 and 4
    // stay two appointments and still break the gap.
    EXPECT_FALSE(TempsDeplacementRespecte(m.E(11), m.reunion, 3));
}

TEST_F(Verifications, PupilSlotNamingATeacherWhoLeftIsFreed)
{
    m.Rdv(10, 5, 2);
    m.reunion.profs.erase(m.reunion.profs.begin());  // teacher 5 gone
    // Freeing a slot that names a teacher who no longer exists is reported as OK, unlike the
    // mismatch cases below.
    EXPECT_TRUE(VerifieRdvEffectifs(m.reunion));
    EXPECT_EQ(Journal(), std::vector<std::string>{EffectifsOK});
    EXPECT_EQ(m.E(10).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.E(10).nb_rdv_places, 0);
}

TEST_F(Verifications, TeacherSlotNamingAPupilWhoLeftIsFreed)
{
    m.P(5).rdv_eff[2] = 99;
    EXPECT_TRUE(VerifieRdvEffectifs(m.reunion));
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 0);
}

TEST_F(Verifications, AppointmentOutsidePresenceIsCancelledOnBothSides)
{
    m.Rdv(10, 5, 4);
    m.Rdv(11, 6, 1);
    FixeFinSeance(m.E(10).presences[0], Heure(9, 0));  // pupil 10 present on slots 0..2
    CalculCreneauxPresence(m.E(10), m.reunion);
    FixeFinSeance(m.P(6).presences[0], Heure(8, 20));  // teacher 6 on slot 0 only
    CalculCreneauxPresence(m.P(6), m.reunion);
    // Pupil 10's slot 4 and teacher 6's slot 1 now lie outside presence. On the absent side the
    // slot becomes CRENEAU_ABSENT and the partner's slot becomes RDV_LIBRE, and all four counts
    // drop to 0.
    EXPECT_FALSE(VerifieRdvEffectifs(m.reunion));
    EXPECT_EQ(Journal(), std::vector<std::string>{EffectifsErreur});
    EXPECT_EQ(m.E(10).rdv_eff[4], CRENEAU_ABSENT);
    EXPECT_EQ(m.P(5).rdv_eff[4], RDV_LIBRE);
    EXPECT_EQ(m.E(11).rdv_eff[1], RDV_LIBRE);
    EXPECT_EQ(m.P(6).rdv_eff[1], CRENEAU_ABSENT);
    for (int32_t id : {10, 11}) EXPECT_EQ(m.E(id).nb_rdv_places, 0);
    for (int32_t id : {5, 6}) EXPECT_EQ(m.P(id).nb_rdv_places, 0);
    // The tables now agree: a second pass finds nothing.
    EXPECT_TRUE(VerifieRdvEffectifs(m.reunion));
}

TEST_F(Verifications, DanglingPupilHalfKeepsTheThirdPersonsAppointment)
{
    // Pupil 11 is with teacher 5 at slot 2; pupil 10's slot 2 names teacher 5 as well.
    m.Rdv(11, 5, 2);
    m.E(10).rdv_eff[2] = 5;
    // Only the half with no matching partner is freed. Pupil 11's appointment and both of its
    // counts stay at 1.
    EXPECT_FALSE(VerifieRdvEffectifs(m.reunion));
    EXPECT_EQ(m.E(10).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.E(10).nb_rdv_places, 0);
    EXPECT_EQ(m.P(5).rdv_eff[2], 11);
    EXPECT_EQ(m.E(11).rdv_eff[2], 5);
    EXPECT_EQ(m.P(5).nb_rdv_places, 1);
    EXPECT_EQ(m.E(11).nb_rdv_places, 1);
}

TEST_F(Verifications, DanglingTeacherHalfKeepsTheThirdPersonsAppointment)
{
    // Pupil 10 is with teacher 6 at slot 2; teacher 5's slot 2 names pupil 10 as well.
    m.Rdv(10, 6, 2);
    m.P(5).rdv_eff[2] = 10;
    // Teacher 5's extra half is freed and his count drops to 0. Pupil 10's real appointment with
    // teacher 6 is kept.
    EXPECT_FALSE(VerifieRdvEffectifs(m.reunion));
    EXPECT_EQ(Journal(), std::vector<std::string>{EffectifsErreur});
    EXPECT_EQ(m.P(5).rdv_eff[2], RDV_LIBRE);
    EXPECT_EQ(m.P(5).nb_rdv_places, 0);
    EXPECT_EQ(m.E(10).rdv_eff[2], 6);
    EXPECT_EQ(m.P(6).rdv_eff[2], 10);
    EXPECT_EQ(m.E(10).nb_rdv_places, 1);
    EXPECT_EQ(m.P(6).nb_rdv_places, 1);
}

TEST_F(Verifications, PresenceCheckStopsAtTheFirstPupilError)
{
    FixeFinSeance(m.E(11).presences[0], Heure(9, 0));
    CalculCreneauxPresence(m.E(11), m.reunion);  // slots 3..5 still free: an error
    FixeFinSeance(m.P(5).presences[0], Heure(9, 0));
    CalculCreneauxPresence(m.P(5), m.reunion);
    EXPECT_FALSE(VerifieRdvPresence(m.reunion));
    // The check stops at the pupil error, so no teacher line appears.
    EXPECT_EQ(Journal(), std::vector<std::string>{PresenceElevesErreur});
    // Only reported: nothing corrected.
    EXPECT_EQ(m.E(11).rdv_eff[4], RDV_LIBRE);

    G.Journal.clear();
    // Rebuilding pupil 11's table fixes the pupil side. Teacher 5's table was never rebuilt, so
    // the teacher line now reports the error.
    ConstruitTableCreneaux(m.E(11), m.reunion);
    EXPECT_FALSE(VerifieRdvPresence(m.reunion));
    const std::vector<std::string> attendu = {
        PresenceElevesOK, "    Cohérence des rendez-vous et des créneaux de présence professeurs : Erreur"};
    EXPECT_EQ(Journal(), attendu);
}

TEST_F(Verifications, FixedRequestPlacedElsewhere)
{
    RRdv_dem& d = m.Rdv(10, 5, 3);
    d.creneau_fixe = 1;
    // Teacher 6's pause has fixed slot 5 and sits at slot 2, yet the teacher verdict below is
    // still OK.
    m.P(6).rdv_dem = {Demande(11, 4, 1, 8, 4, RDV_PLACE, 4), Demande(RDV_PAUSE, -2, 1, 9, 5, RDV_PLACE, 2)};
    m.Rdv(11, 6, 4);
    // Pupil 10's request is fixed at slot 1 but placed at slot 3, so the pupil check fails.
    EXPECT_FALSE(VerifieRdvFixes(m.reunion));
    const std::vector<std::string> attendu = {FixesElevesErreur, FixesProfsOK};
    EXPECT_EQ(Journal(), attendu);

    // At its fixed slot but the table names someone else.
    G.Journal.clear();
    // The request now claims slot 1, but the table has nothing there, so it still fails.
    d.creneau = 1;
    EXPECT_FALSE(VerifieRdvFixes(m.reunion));
    EXPECT_EQ(Journal().front(), FixesElevesErreur);
}

TEST_F(Verifications, RequestChecksJournalAndCount)
{
    m.E(10).rdv_dem = {Demande(5, 3), Demande(6, 4, 0)};  // length 0: corrected
    m.P(5).rdv_dem = {Demande(10, 3)};                    // mirror of pupil 10's
    // Worked count: pupil 10 has 2 requests and teacher 5 has 1, and the mirror pair counts once,
    // so 3 - 1 = 2. The length-0 request is corrected to 1, which triggers the parents' correction
    // line.
    VerifieDemandesRdv(m.reunion);
    const std::vector<std::string> attendu = {
        "    Vérification des demandes de rendez-vous des enseignants : OK",
        "    Vérification des demandes de rendez-vous des parents : erreur ou réunion modifée - "
        "correction"};
    EXPECT_EQ(Journal(), attendu);
    EXPECT_EQ(m.reunion.nb_rdv_demandes, 2);
    EXPECT_EQ(m.E(10).rdv_dem[1].duree, 1);
}

} // namespace
} // namespace qlm
