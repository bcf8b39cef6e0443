// The slot search of a complete run: compatibility, travel slots, fixed times, pauses, the
// exchange and the bounded recursion, and freeing a slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/base/aleatoire.h"
#include "invariants_placement.h"
#include "placement/moteur_placement.h"
#include "suivi_enregistre.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {


// L, D and A alias RDV_LIBRE, CRENEAU_DEPLACEMENT and CRENEAU_ABSENT, so each expected slot table
// below takes one short token per slot.
constexpr int32_t L = RDV_LIBRE, D = CRENEAU_DEPLACEMENT, A = CRENEAU_ABSENT;

// Each test gets a scripted interface, installed for its lifetime, and one recording display.
// Every engine the test builds reports to that same display, so tests that run several placements
// clear its indicators between runs.
class RechercheDeCreneau : public ::testing::Test {
protected:
    // Runs a complete placement; the search order is fixed by the requests' priorities.
    ResultatPlacement Place(test::ReunionPlacement& ecole, bool etendu = true,
                            int profondeur = MoteurPlacement::ProfondeurMaxParDefaut)
    {
        // Set on the meeting before the engine is built from it, so the run sees the chosen mode.
        ecole.reunion().mode_etendu = etendu;
        ecole.Compte();
        MoteurPlacement moteur(ecole.reunion(), suivi);
        // A zero final pause, so the test does not wait at the end of each run.
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        moteur.FixeProfondeurMax(profondeur);
        // The seed is fixed at 7 around the run, so any random choice repeats from one test run to
        // the next. It is released afterwards so that later tests are not tied to it.
        FixeGraineAleatoire(7);
        const ResultatPlacement resultat = moteur.PlacementComplet();
        OublieGraineFixe();
        // Every run must end normally and pass its own verification, with the verdict printed on
        // failure. It must also break none of the rules checked by ReglesEnfreintes; the empty
        // list asks for no exemption.
        EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
        EXPECT_TRUE(resultat.verification_ok) << resultat.verdict;
        EXPECT_EQ(test::ReglesEnfreintes(ecole.reunion(), {}), std::vector<std::string>{});
        return resultat;
    }

    // True if the display received this indicator at least once since suivi.indicateurs was last
    // cleared.
    bool Montre(RechercheCreneau indicateur) const
    {
        return std::find(suivi.indicateurs.begin(), suivi.indicateurs.end(), indicateur) != suivi.indicateurs.end();
    }

    test::InterfaceScripteeInstallee iu;
    test::SuiviEnregistre suivi;
};

// VerifieCompatibilite reports the first refusal met, so each case sets up a single situation and
// expects its own code. The first case makes both sides absent and gets RDV_PROF_ABSENT, which
// shows the teacher is checked before the family.
TEST_F(RechercheDeCreneau, CompatibiliteRefuseDansLOrdreDesTests)
{
    // A case is a name, a function that prepares the fresh meeting and the code expected from the
    // check.
    struct Cas {
        const char* nom;
        void (*prepare)(test::ReunionPlacement&);
        int32_t attendu;
    };
    const Cas cas[] = {
        {"prof et famille absents",
         [](test::ReunionPlacement& e) { e.P(0).present = 0, e.E(0).present = 0; }, RDV_PROF_ABSENT},
        {"famille absente", [](test::ReunionPlacement& e) { e.E(0).present = 0; }, RDV_PARENTS_ABSENTS},
        {"présences disjointes",
         [](test::ReunionPlacement& e) { e.Presence(e.E(0), 0, 0, 2), e.Presence(e.P(0), 0, 5, 8); }, RDV_IMPOSSIBLE},
        {"prof sans créneau libre",
         [](test::ReunionPlacement& e) { e.P(0).rdv_eff.assign(12, RDV_PAUSE), e.E(0).rdv_eff.assign(12, D); },
         RDV_PROF_SANS_CRENEAU},
        {"famille sans créneau libre", [](test::ReunionPlacement& e) { e.E(0).rdv_eff.assign(12, D); },
         RDV_PARENTS_SANS_CRENEAU},
        {"créneaux libres différents",
         [](test::ReunionPlacement& e) {
             // The family keeps slot 0 as its only free slot and the teacher keeps only slot 5.
             // Each side has a free slot, but they never meet; this case expects 1.
             e.E(0).rdv_eff.assign(12, D), e.E(0).rdv_eff[0] = L;
             e.P(0).rdv_eff.assign(12, RDV_PAUSE), e.P(0).rdv_eff[5] = L;
         },
         1},
    };
    for (const Cas& c : cas) {
        // A fresh one-session, 12-slot meeting for each case, so no preparation leaks into the
        // next case.
        test::ReunionPlacement ecole{{12}, 1, 1};
        c.prepare(ecole);
        // No run takes place: the engine is built only to ask the compatibility of family 0 with
        // teacher 0.
        MoteurPlacement moteur(ecole.reunion(), suivi);
        EXPECT_EQ(moteur.VerifieCompatibilite(ecole.E(0), ecole.P(0)), c.attendu) << c.nom;
    }
}

TEST_F(RechercheDeCreneau, LesCreneauxDeDeplacementEntourentChaqueRdvEtSePartagent)
{
    test::ReunionPlacement ecole{{12}, 1, 2, 1};
    // Teacher 0 can take only slot 5 and teacher 1 takes 4 to 11. The priority-7 request to
    // teacher 0 is searched first, so it fixes slot 5 before the other one is looked at.
    ecole.Presence(ecole.P(0), 0, 5, 5);
    ecole.Presence(ecole.P(1), 0, 4, 11);
    ecole.Demande(ecole.E(0), ecole.P(0), 7);
    ecole.Demande(ecole.E(0), ecole.P(1), 6);
    Place(ecole);
    // Not at 4 nor 6, the travel slots of 5, but at 7: slot 6 serves both.
    EXPECT_EQ(ecole.E(0).rdv_eff,
              (std::vector<int32_t>{L, L, L, L, D, ecole.P(0).id, D, ecole.P(1).id, D, L, L, L}));
}

TEST_F(RechercheDeCreneau, LeDeplacementTraverseLaFinDeSeance)
{
    // Two sessions of three slots, 0–2 and 3–5. Teacher 0 is present only at slot 2 and teacher 1
    // only at slot 3, the first slot of the second session.
    test::ReunionPlacement ecole{{3, 3}, 1, 2, 1};
    ecole.Presence(ecole.P(0), 0, 2, 2);
    ecole.Presence(ecole.P(0), 1, 1, 0);
    ecole.Presence(ecole.P(1), 0, 1, 0);
    ecole.Presence(ecole.P(1), 1, 3, 3);
    RRdv_dem& premier = ecole.Demande(ecole.E(0), ecole.P(0), 7);
    RRdv_dem& second = ecole.Demande(ecole.E(0), ecole.P(1), 6);
    Place(ecole);
    // The priority-7 request takes slot 2. Its travel slot still falls on 3 across the session
    // boundary, so the family cannot meet teacher 1 there and the second request is impossible.
    EXPECT_EQ(premier.creneau, 2);
    EXPECT_EQ(ecole.E(0).rdv_eff[3], D);
    EXPECT_EQ(second.statut, RDV_IMPOSSIBLE);
}

TEST_F(RechercheDeCreneau, LEchangeDeplaceUneAutreFamilleMaisJamaisUnRdvFixe)
{
    // Both modes and both kinds of first request are tried. The teacher and family 0 are present
    // at slots 0–1, but family 1 only at slot 0.
    for (bool etendu : {false, true})
        for (bool fixe : {false, true}) {
            test::ReunionPlacement ecole{{4}, 2, 1};
            ecole.Presence(ecole.P(0), 0, 0, 1);
            ecole.Presence(ecole.E(0), 0, 0, 1);
            ecole.Presence(ecole.E(1), 0, 0, 0);
            // When fixe is true, the first request has priority 8 and a fixed time at slot 0.
            // Otherwise it is a free priority-7 request.
            RRdv_dem& premiere = ecole.Demande(ecole.E(0), ecole.P(0), fixe ? 8 : 7, 1, fixe ? 0 : RDV_LIBRE);
            RRdv_dem& seconde = ecole.Demande(ecole.E(1), ecole.P(0), 6);
            // The shared display keeps indicators from the previous iteration, so they are cleared
            // before each run.
            suivi.indicateurs.clear();
            Place(ecole, etendu);
            // A fixed appointment at slot 0 is never moved, so family 1, which can only come at
            // slot 0, gets nothing.
            if (fixe) {
                EXPECT_EQ(premiere.creneau, 0);
                EXPECT_EQ(seconde.statut, RDV_IMPOSSIBLE);
            } else {
                // Without a fixed time, family 0 ends at slot 1 and family 1 at slot 0. This is
                // only possible if the exchange moved the first appointment, and the Echange
                // indicator confirms it.
                EXPECT_EQ(premiere.creneau, 1) << etendu;
                EXPECT_EQ(seconde.creneau, 0) << etendu;
                EXPECT_TRUE(Montre(RechercheCreneau::Echange));
            }
        }
}

TEST_F(RechercheDeCreneau, LEchangeDeplaceLeRdvDeLaFamilleAvecUnAutreProf)
{
    // One family, two teachers. The family and teacher 0 are present at slots 0–1, and teacher 1
    // only at slot 0.
    test::ReunionPlacement ecole{{4}, 1, 2};
    ecole.Presence(ecole.E(0), 0, 0, 1);
    ecole.Presence(ecole.P(0), 0, 0, 1);
    ecole.Presence(ecole.P(1), 0, 0, 0);
    RRdv_dem& premiere = ecole.Demande(ecole.E(0), ecole.P(0), 7);
    RRdv_dem& seconde = ecole.Demande(ecole.E(0), ecole.P(1), 6);
    // Even in the plain mode, the family's priority-7 appointment with teacher 0 ends at slot 1,
    // so that teacher 1's only slot, 0, can hold the second appointment.
    Place(ecole, false);
    EXPECT_EQ(premiere.creneau, 1);
    EXPECT_EQ(seconde.creneau, 0);
}

// A chain of families, each present at two neighbouring slots of one teacher, fills the
// teacher; a last family present only at the first slot needs everyone moved one slot on,
// which takes nested displacements two levels deep.
TEST_F(RechercheDeCreneau, LaRecursionDuModeEtenduEstBornee)
{
    struct Cas {
        bool etendu;
        int profondeur;
        bool place;
    };
    // The plain mode fails even at depth 4, and the extended mode fails at depth 1. Depths 2 and 4
    // are enough.
    for (const Cas& c : {Cas{false, 4, false}, Cas{true, 1, false}, Cas{true, 2, true}, Cas{true, 4, true}}) {
        test::ReunionPlacement ecole{{4}, 4, 1};
        ecole.Presence(ecole.P(0), 0, 0, 3);
        // Family i is present at slots i and i+1 and has priority 7−i. The three families are
        // searched in order 7, 6, 5 and first fill slots 0, 1 and 2.
        for (int i = 0; i < 3; ++i) {
            ecole.Presence(ecole.E(i), 0, i, i + 1);
            ecole.Demande(ecole.E(i), ecole.P(0), 7 - i);
        }
        ecole.Presence(ecole.E(3), 0, 0, 0);
        // Priority 4, so this request is searched last, when slot 0 is already taken.
        RRdv_dem& derniere = ecole.Demande(ecole.E(3), ecole.P(0), 4);
        suivi.indicateurs.clear();
        Place(ecole, c.etendu, c.profondeur);
        EXPECT_EQ(derniere.statut == RDV_PLACE, c.place) << c.etendu << " " << c.profondeur;
        if (c.place) {
            // On success, each family has been moved exactly one slot on to free slot 0.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(ecole.E(i).rdv_dem[0].creneau, i + 1);
            EXPECT_EQ(derniere.creneau, 0);
            EXPECT_TRUE(Montre(RechercheCreneau::Deplacement));
        }
    }
}

TEST_F(RechercheDeCreneau, DeuxRdvFixesAuMemeCreneauLeSecondEstImpossible)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    // Both requests have priority 8 and a fixed time at slot 2. The test does not assume which one
    // wins: it only requires that exactly one is placed and that the teacher's slot 2 holds that
    // family.
    RRdv_dem& a = ecole.Demande(ecole.E(0), ecole.P(0), 8, 1, 2);
    RRdv_dem& b = ecole.Demande(ecole.E(1), ecole.P(0), 8, 1, 2);
    Place(ecole);
    EXPECT_EQ((a.statut == RDV_PLACE) + (b.statut == RDV_PLACE), 1);
    EXPECT_EQ((a.statut == RDV_IMPOSSIBLE) + (b.statut == RDV_IMPOSSIBLE), 1);
    EXPECT_EQ(ecole.P(0).rdv_eff[2], a.statut == RDV_PLACE ? ecole.E(0).id : ecole.E(1).id);
}

TEST_F(RechercheDeCreneau, UneDemandeDeTroisCreneauxNOccupeQuUnCreneau)
{
    test::ReunionPlacement ecole{{6}, 1, 1};
    // The fourth argument asks for three slots; the teacher's table must still show only slot 0
    // taken.
    RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 5, 3);
    Place(ecole);
    EXPECT_EQ(demande.creneau, 0);
    EXPECT_EQ(ecole.P(0).rdv_eff, (std::vector<int32_t>{ecole.E(0).id, L, L, L, L, L}));
}

TEST_F(RechercheDeCreneau, LesPausesPrennentLeurCreneauAvantTout)
{
    test::ReunionPlacement ecole{{4}, 1, 1};
    // The teacher is present only at slots 0 and 1.
    ecole.Presence(ecole.P(0), 0, 0, 1);
    RRdv_dem& pause = ecole.Pause(ecole.P(0), 0);
    // A second pause at the slot the first already holds.
    RRdv_dem& meme_creneau = ecole.Pause(ecole.P(0), 0);
    RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 7);
    Place(ecole);
    EXPECT_EQ(pause.statut, RDV_PLACE);
    EXPECT_EQ(meme_creneau.statut, RDV_IMPOSSIBLE);
    EXPECT_EQ(demande.creneau, 1);
    EXPECT_EQ(ecole.P(0).rdv_eff[0], RDV_PAUSE);
    // The counts are the kept pause plus the appointment, and the duplicate pause as the one
    // impossible request.
    EXPECT_EQ(ecole.reunion().nb_rdv_places, 2);
    EXPECT_EQ(ecole.reunion().nb_rdv_impossibles, 1);
}

TEST_F(RechercheDeCreneau, UnePrioriteDeRdvFixeSansCreneauFixeEstTraiteeEn7)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    // A family request of priority 8 and a teacher request of priority 9, neither given a fixed
    // slot, compete with an ordinary priority-6 request of another subject.
    RRdv_dem& famille = ecole.Demande(ecole.E(0), ecole.P(0), 8);
    RRdv_dem& prof = ecole.DemandeProf(ecole.P(0), ecole.E(1), 9);
    RRdv_dem& ordinaire = ecole.Demande(ecole.E(1), ecole.P(0), 6, 1, RDV_LIBRE, 2);
    Place(ecole);
    EXPECT_EQ(famille.statut, RDV_PLACE);
    EXPECT_EQ(prof.statut, RDV_PLACE);
    // Treated with the priority-7 requests, before the others.
    EXPECT_LT(std::max(famille.creneau, prof.creneau), ordinaire.creneau);
    EXPECT_EQ(ecole.reunion().nb_rdv_places, 3);
}

// Freeing a slot frees the travel slots only it needed, at the edges of the meeting too.
TEST_F(RechercheDeCreneau, LibererUnCreneauLibereSesCreneauxDeDeplacement)
{
    struct Cas {
        // These are booked in vector order, and teacher i takes the i-th slot.
        std::vector<int32_t> rdvs;  // slots booked in this order
        int32_t libere;
        std::vector<int32_t> attendu;  // the family's table after, with X for an appointment
    };
    // X stands for any person id: the table copy has every id replaced by X before the comparison.
    constexpr int32_t X = -1;
    // Cases at slots 0 and 7 check the edges of the 8-slot meeting. In {5,7}, freeing 5 keeps 6 as
    // the travel slot of 7. In {0,2}, freeing 0 keeps 1 and 3 for slot 2.
    const Cas cas[] = {
        {{0}, 0, {L, L, L, L, L, L, L, L}},
        {{7}, 7, {L, L, L, L, L, L, L, L}},
        {{3}, 3, {L, L, L, L, L, L, L, L}},
        {{5, 7}, 5, {L, L, L, L, L, L, D, X}},
        {{0, 2}, 0, {L, D, X, D, L, L, L, L}},
        {{5, 7}, 7, {L, L, L, L, D, X, D, L}},
    };
    for (const Cas& c : cas) {
        // One session of 8 slots, one family and two teachers. The engine is used directly, with
        // no run, and its index is built before any booking.
        test::ReunionPlacement ecole{{8}, 1, 2, 1};
        MoteurPlacement moteur(ecole.reunion(), suivi);
        moteur.ConstruitIndexCalc();
        REleve& eleve = ecole.E(0);
        for (size_t i = 0; i < c.rdvs.size(); ++i)
            moteur.InscritRdv(eleve, ecole.P(int(i)), moteur.FenetreDeplacement(c.rdvs[i]), c.rdvs[i]);
        // The position of the freed slot in rdvs gives the teacher who held it.
        const size_t i_libere = size_t(std::find(c.rdvs.begin(), c.rdvs.end(), c.libere) - c.rdvs.begin());
        moteur.LibereCreneau(eleve, ecole.P(int(i_libere)), moteur.FenetreDeplacement(c.libere), c.libere);
        std::vector<int32_t> table = eleve.rdv_eff;
        for (int32_t& v : table)
            if (EstPersonne(v)) v = X;
        EXPECT_EQ(table, c.attendu) << "libère " << c.libere;
        // The teacher's own table is freed at that slot too.
        EXPECT_EQ(ecole.P(int(i_libere)).rdv_eff[size_t(c.libere)], L);
    }
}

TEST_F(RechercheDeCreneau, ReserverPuisLibererRendLaTableIntacte)
{
    test::ReunionPlacement ecole{{8}, 1, 2, 2};
    // The family is absent at slot 0, which therefore stays A throughout.
    ecole.Presence(ecole.E(0), 0, 1, 7);
    MoteurPlacement moteur(ecole.reunion(), suivi);
    moteur.ConstruitIndexCalc();
    moteur.InscritRdv(ecole.E(0), ecole.P(0), moteur.FenetreDeplacement(6), 6);
    const std::vector<int32_t> avant = ecole.E(0).rdv_eff;
    // The expected table shows travel slots up to two slots either side of 2 and 6. Slot 4 is
    // travel for both, so it is not free for a move.
    moteur.ReserveCreneau(ecole.E(0), ecole.P(1), moteur.FenetreDeplacement(2), 2);
    EXPECT_EQ(ecole.E(0).rdv_eff, (std::vector<int32_t>{A, D, CRENEAU_RESERVE, D, D, D, 1, D}));
    EXPECT_FALSE(moteur.DeplacementLibre(ecole.E(0), 4, moteur.FenetreDeplacement(4)));
    moteur.LibereCreneau(ecole.E(0), ecole.P(1), moteur.FenetreDeplacement(2), 2);
    // Freeing the reservation must restore exactly the table held before, including slot 4, which
    // appointment 6 still needs.
    EXPECT_EQ(ecole.E(0).rdv_eff, avant);
}

} // namespace
} // namespace qlm
