// Preparing a run: mirror requests, run numbers and their conversions, processing orders,
// narrowed presence, and the end of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data/base/aleatoire.h"
#include "data/base/erreurs.h"
#include "placement/moteur_placement.h"
#include "suivi_enregistre.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {


// Each test gets a fresh meeting with four pupils E(0) to E(3), three teachers P(0) to P(2) and
// tables of 12 slots, as the indices used below and the 12-entry tables in the deletion test show.
class PreparationPlacement : public ::testing::Test {
protected:
    test::ReunionPlacement ecole{{12}, 4, 3};
    test::SuiviEnregistre suivi;
    // Members are built in declaration order, so the engine must come after the meeting helper and
    // the tracker it is built from.
    MoteurPlacement moteur{ecole.reunion(), suivi};
};

// ---- Mirror requests

struct CasMiroir {
    const char* nom;
    int priorite_prof, priorite_eleve;
    // Chooses the complete run (true) or the partial run (false) passed to TraiteRdvReciproques.
    bool complet;
    int32_t statut_prof, statut_eleve;  // before
    int32_t attendu_prof, attendu_eleve;
    // A fixed slot for each side's request; RDV_LIBRE means the request has no fixed time.
    int32_t fixe_prof = RDV_LIBRE, fixe_eleve = RDV_LIBRE;
};

class MiroirsPlacement : public PreparationPlacement, public ::testing::WithParamInterface<CasMiroir> {};

TEST_P(MiroirsPlacement, UnSeulCoteDeLaPaireEstTraite)
{
    const CasMiroir cas = GetParam();
    // Same pupil, same teacher and the same default subject on both sides, so the two requests
    // mirror each other.
    RRdv_dem& prof = ecole.DemandeProf(ecole.P(0), ecole.E(0), cas.priorite_prof, 1, cas.fixe_prof);
    RRdv_dem& eleve = ecole.Demande(ecole.E(0), ecole.P(0), cas.priorite_eleve, 1, cas.fixe_eleve);
    // Statuses are set after creation so that each case starts from the state a previous run would
    // have left.
    prof.statut = cas.statut_prof;
    eleve.statut = cas.statut_eleve;
    moteur.TraiteRdvReciproques(cas.complet);
    EXPECT_EQ(prof.statut, cas.attendu_prof);
    EXPECT_EQ(eleve.statut, cas.attendu_eleve);
    // Whichever side ends as a duplicate must also have lost any slot.
    for (const RRdv_dem* d : {&prof, &eleve})
        if (d->statut == RDV_DOUBLON) {
            EXPECT_EQ(d->creneau, RDV_NON_PLACE);
        }
}

// Short aliases keep each table row on one line.
constexpr int32_t NP = RDV_NON_PLACE, PL = RDV_PLACE, DB = RDV_DOUBLON, IM = RDV_IMPOSSIBLE;

// Each row gives teacher and family priority, run kind, both statuses before, both expected
// statuses, then optional fixed slots. For example, complet_famille_moins_prioritaire has
// priorities 5 and 3 in a complete run, so the family's request becomes the duplicate and the
// teacher's stays unplaced. In partial runs a side that is already placed keeps its place and the
// other side becomes the duplicate. The name lambda turns the nom field into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cas, MiroirsPlacement,
    ::testing::Values(
        CasMiroir{"complet_egalite_le_prof_cede", 5, 5, true, NP, NP, DB, NP},
        CasMiroir{"complet_famille_moins_prioritaire", 5, 3, true, NP, NP, NP, DB},
        CasMiroir{"complet_prof_moins_prioritaire", 3, 5, true, NP, NP, DB, NP},
        CasMiroir{"partiel_famille_placee", 5, 5, false, NP, PL, DB, PL},
        CasMiroir{"partiel_prof_place", 5, 5, false, PL, NP, PL, DB},
        CasMiroir{"partiel_aucun_place", 5, 5, false, NP, NP, DB, NP},
        CasMiroir{"partiel_prof_deja_doublon", 5, 5, false, DB, NP, DB, NP},
        CasMiroir{"partiel_famille_deja_doublon", 5, 5, false, NP, DB, NP, DB},
        CasMiroir{"partiel_deux_doublons", 5, 3, false, DB, DB, NP, DB},
        CasMiroir{"partiel_deux_echecs", 5, 5, false, IM, IM, DB, IM},
        // A side with a fixed time never yields to a free one, whatever the priorities or
        // which side handled the pair before.
        CasMiroir{"complet_prof_fixe_moins_prioritaire", 3, 5, true, NP, NP, NP, DB, 4, RDV_LIBRE},
        CasMiroir{"complet_famille_fixe_face_au_prof_a_9", 9, 8, true, NP, NP, DB, NP, RDV_LIBRE, 4},
        CasMiroir{"partiel_prof_doublon_recoit_un_horaire", 8, 5, false, DB, NP, NP, DB, 4, RDV_LIBRE},
        CasMiroir{"partiel_nouvelle_demande_fixe_du_prof", 8, 5, false, NP, NP, NP, DB, 4, RDV_LIBRE},
        CasMiroir{"partiel_famille_fixe_face_a_un_echec", 5, 8, false, IM, NP, DB, NP, RDV_LIBRE, 4},
        CasMiroir{"partiel_deux_fixes_regle_des_priorites", 8, 8, false, NP, NP, DB, NP, 4, 6}),
    [](const ::testing::TestParamInfo<CasMiroir>& info) { return std::string(info.param.nom); });

TEST_F(PreparationPlacement, MemeProfAutreDisciplineOuAutreProfSontIndependants)
{
    // Teacher request for subject 1, family request to the same teacher for subject 2, and family
    // request to another teacher for subject 1: no two of them form a pair, so none should become
    // a duplicate.
    RRdv_dem& prof = ecole.DemandeProf(ecole.P(0), ecole.E(0), 5, 1, RDV_LIBRE, 1);
    RRdv_dem& autre_discipline = ecole.Demande(ecole.E(0), ecole.P(0), 5, 1, RDV_LIBRE, 2);
    RRdv_dem& autre_prof = ecole.Demande(ecole.E(0), ecole.P(1), 5, 1, RDV_LIBRE, 1);
    moteur.TraiteRdvReciproques(true);
    EXPECT_EQ(prof.statut, RDV_NON_PLACE);
    EXPECT_EQ(autre_discipline.statut, RDV_NON_PLACE);
    EXPECT_EQ(autre_prof.statut, RDV_NON_PLACE);
}

TEST_F(PreparationPlacement, UnDoublonPartielSansMiroirRedevientUneDemande)
{
    // The family's request was handled by the teacher's, which has since been deleted.
    RRdv_dem& eleve = ecole.Demande(ecole.E(0), ecole.P(0));
    // A leftover duplicate mark from an earlier run, with nothing left on the other side.
    eleve.statut = RDV_DOUBLON;
    // The teacher's request names the family for another subject: no mirror either.
    RRdv_dem& prof = ecole.DemandeProf(ecole.P(1), ecole.E(1), 5, 1, RDV_LIBRE, 2);
    // This family request is for subject 1, while the teacher's is for subject 2, so the teacher's
    // duplicate also has no mirror.
    ecole.Demande(ecole.E(1), ecole.P(1), 5, 1, RDV_LIBRE, 1);
    prof.statut = RDV_DOUBLON;
    moteur.TraiteRdvReciproques(false);
    EXPECT_EQ(eleve.statut, RDV_NON_PLACE);
    EXPECT_EQ(prof.statut, RDV_NON_PLACE);
}

// ---- Run numbers

TEST_F(PreparationPlacement, LesNumerosSuiventLesClassesPuisLesElevesEtAllerRetourRendLesIds)
{
    // Pupils alternate between the two classes: class 3A holds ids 1 and 3, class 3B 2 and 4.
    RReunion& r = ecole.reunion();
    // The requests, the pause and the table entries below are all in ids before numbering, and all
    // of them must come back unchanged afterwards.
    ecole.Demande(ecole.E(3), ecole.P(2));
    ecole.DemandeProf(ecole.P(1), ecole.E(2));
    ecole.Pause(ecole.P(1), 4);
    ecole.E(3).rdv_eff[5] = ecole.P(2).id;
    ecole.P(2).rdv_eff[5] = ecole.E(3).id;
    // Copies of both tables as ids, compared after the round trip.
    const std::vector<int32_t> table_eleve = ecole.E(3).rdv_eff, table_prof = ecole.P(2).rdv_eff;

    // Pupils are numbered class by class, so E(0) and E(2) (class 3A) get 1 and 2, and E(1) and
    // E(3) get 3 and 4.
    moteur.ConstruitIndexCalc();
    EXPECT_EQ(ecole.E(0).indexcalc, 1);
    EXPECT_EQ(ecole.E(2).indexcalc, 2);
    EXPECT_EQ(ecole.E(1).indexcalc, 3);
    EXPECT_EQ(ecole.E(3).indexcalc, 4);
    EXPECT_EQ(ecole.P(2).indexcalc, 3);
    // The list is indexed directly by run number, so E(3), numbered 4, sits at index 4.
    EXPECT_EQ(moteur.ElevesParNumero()[4], &ecole.E(3));
    // Request partners and table entries now hold run numbers instead of ids: teacher P(2) is 3
    // and pupil E(3) is 4.
    EXPECT_EQ(ecole.E(3).rdv_dem[0].partenaire, 3);
    EXPECT_EQ(ecole.E(3).rdv_eff[5], 3);
    EXPECT_EQ(ecole.P(2).rdv_eff[5], 4);
    EXPECT_EQ(ecole.P(1).rdv_dem[0].partenaire, 2);
    // The pause request keeps its RDV_PAUSE marker rather than being converted.
    EXPECT_EQ(ecole.P(1).rdv_dem[1].partenaire, RDV_PAUSE);

    // Converts back to ids and empties the run's lookup lists, while leaving each person's run
    // number in place.
    moteur.VideEtatCalcul(true);
    EXPECT_EQ(ecole.E(3).rdv_dem[0].partenaire, ecole.P(2).id);
    EXPECT_EQ(ecole.P(1).rdv_dem[0].partenaire, ecole.E(2).id);
    EXPECT_EQ(ecole.E(3).rdv_eff, table_eleve);
    EXPECT_EQ(ecole.P(2).rdv_eff, table_prof);
    EXPECT_TRUE(moteur.ElevesParNumero().empty());
    EXPECT_EQ(ecole.E(3).indexcalc, 4);  // kept after the run
    (void)r;
}

struct CasConversion {
    const char* nom;
    // Corrupts the meeting so that the conversion meets a partner that names nobody.
    void (*abime)(test::ReunionPlacement&);
    // The exact text of the expected error, which also carries the code of the failing check.
    const char* message;
};

class ConversionsPlacement : public PreparationPlacement, public ::testing::WithParamInterface<CasConversion> {};

TEST_P(ConversionsPlacement, UnPartenaireInconnuArreteLaConversion)
{
    // The corruption is applied before numbering, so ConstruitIndexCalc reaches it during its own
    // conversion.
    GetParam().abime(ecole);
    try {
        moteur.ConstruitIndexCalc();
        // Reached only if no exception was thrown.
        FAIL() << "aucune erreur";
    } catch (const ErreurQuelmo& erreur) {
        EXPECT_STREQ(erreur.what(), GetParam().message);
    }
}

// The four cases each put 99, which matches none of the seven people, in one place: a pupil's
// request, a pupil's table, a teacher's request, a teacher's table. Each place has its own error
// code, from E2 to E5.
INSTANTIATE_TEST_SUITE_P(
    Cas, ConversionsPlacement,
    ::testing::Values(
        CasConversion{"demande_eleve", [](test::ReunionPlacement& e) { e.Demande(e.E(0), e.P(0)).partenaire = 99; },
                      "Erreur E2 dans RemplaceIndexParIndexCalc() : rdv_dem[k] erreur prof ou indexcalc"},
        CasConversion{"table_eleve", [](test::ReunionPlacement& e) { e.E(0).rdv_eff[3] = 99; },
                      "Erreur E3 dans RemplaceIndexParIndexCalc() : rdv_eff[k] erreur prof ou indexcalc"},
        CasConversion{"demande_prof", [](test::ReunionPlacement& e) { e.DemandeProf(e.P(0), e.E(0)).partenaire = 99; },
                      "Erreur E4 dans RemplaceIndexParIndexCalc() : rdv_dem[k] erreur élève ou indexcalc"},
        CasConversion{"table_prof", [](test::ReunionPlacement& e) { e.P(0).rdv_eff[3] = 99; },
                      "Erreur E5 dans RemplaceIndexParIndexCalc() : rdv_eff[k] erreur élève ou indexcalc"}),
    [](const ::testing::TestParamInfo<CasConversion>& info) { return std::string(info.param.nom); });

TEST_F(PreparationPlacement, ListesParNumeroDeMauvaiseTaille)
{
    // Converting without numbering first: the lists do not fit the meeting.
    try {
        // Without numbering, the per-number lists are still empty, so the size check fails first
        // with code E1.
        moteur.RemplaceIndexParIndexCalc();
        FAIL() << "aucune erreur";
    } catch (const ErreurQuelmo& erreur) {
        EXPECT_STREQ(erreur.what(),
                     "Erreur E1 dans RemplaceIndexParIndexCalc() : taille vecteur élèves ou profs incorrecte");
    }
    // More pupils than the meeting counts: the numbering itself is range-checked.
    ecole.reunion().nb_eleves = 2;
    try {
        // Four pupils against a declared count of two: numbering goes out of range and a
        // bounds-checked vector access throws std::out_of_range.
        moteur.ConstruitIndexCalc();
        FAIL() << "aucune erreur";
    } catch (const std::out_of_range& erreur) {
        EXPECT_STREQ(erreur.what(), "vector");
    }
}

TEST(RetourAuxIds, UnNumeroQuiNeNommePersonneArreteLaConversion)
{
    test::SuiviEnregistre suivi;
    struct Cas {
        void (*abime)(test::ReunionPlacement&);
        const char* message;
    };
    // Each case puts run number 9 where a run number is expected, which names nobody among four
    // pupils and three teachers; both table cases share code E4.
    const Cas cas[] = {
        {[](test::ReunionPlacement& e) { e.E(0).rdv_dem.push_back({9, 1, 0, RDV_LIBRE, 1}); },
         "Erreur E1 dans RemplaceIndexCalcParIndex() : rdv_dem[k] erreur prof"},
        {[](test::ReunionPlacement& e) { e.E(0).rdv_eff[2] = 9; },
         "Erreur E4 dans RemplaceIndexCalcParIndex() : rdv_eff[k] erreur prof"},
        {[](test::ReunionPlacement& e) { e.P(0).rdv_dem.push_back({9, 1, 0, RDV_LIBRE, 1}); },
         "Erreur E3 dans RemplaceIndexCalcParIndex() : rdv_dem[k] erreur élève"},
        {[](test::ReunionPlacement& e) { e.P(0).rdv_eff[2] = 9; },
         "Erreur E4 dans RemplaceIndexCalcParIndex() : rdv_eff[k] erreur élève"},
    };
    for (const Cas& c : cas) {
        // A fresh meeting and engine per case, so that one case's corruption cannot trigger the
        // next case's error.
        test::ReunionPlacement autre{{12}, 4, 3};
        MoteurPlacement m{autre.reunion(), suivi};
        // Numbering comes first, because the reverse conversion reads the per-number lists it
        // builds.
        m.ConstruitIndexCalc();
        c.abime(autre);
        try {
            m.RemplaceIndexCalcParIndex();
            // ADD_FAILURE rather than FAIL, so the loop still checks the remaining cases.
            ADD_FAILURE() << "aucune erreur pour " << c.message;
        } catch (const ErreurQuelmo& erreur) {
            EXPECT_STREQ(erreur.what(), c.message);
        }
    }
}

// ---- Processing orders

bool EstPermutation(const std::vector<int>& ordre)
{
    // An order is valid when slot 0 holds 0 and the rest is 1 to n in any order: {0, 3, 1, 2}
    // passes, while {0, 1, 1} and {} fail.
    if (ordre.empty() || ordre[0] != 0) return false;
    std::vector<int> tri(ordre.begin() + 1, ordre.end());
    std::sort(tri.begin(), tri.end());
    std::vector<int> attendu(tri.size());
    std::iota(attendu.begin(), attendu.end(), 1);
    return tri == attendu;
}

TEST(OrdrePlacement, PremierPassagePermuteChaqueCote)
{
    // Zero pupils checks the edge case where the order is just {0}: the sorted rest is empty and
    // matches an empty 1..0 range.
    for (int eleves : {0, 1, 2, 7}) {
        test::ReunionPlacement ecole{{6}, eleves, 3};
        test::SuiviEnregistre suivi;
        MoteurPlacement moteur{ecole.reunion(), suivi};
        moteur.ConstruitIndexCalc();
        moteur.ConstruireOrdrePlacement(true);
        // One entry per pupil plus the leading 0.
        EXPECT_EQ(moteur.OrdreEleves().size(), size_t(eleves) + 1);
        EXPECT_TRUE(EstPermutation(moteur.OrdreEleves())) << eleves;
        EXPECT_TRUE(EstPermutation(moteur.OrdreProfs()));
    }
}

// Counts are set after the first pass, including -1, and the second pass must still end with a
// valid order sorted by count.
TEST_F(PreparationPlacement, SecondPassageTrieParRdvTenusSansBoucleSurUnCompteNegatif)
{
    moteur.ConstruitIndexCalc();
    for (uint32_t graine : {1u, 2u, 3u, 4u, 5u}) {
        // Fixing the seed makes each first pass, and so each starting order, reproducible;
        // OublieGraineFixe undoes it at the end.
        FixeGraineAleatoire(graine);
        moteur.ConstruireOrdrePlacement(true);
        ecole.E(0).nb_rdv_places = 2;
        ecole.E(1).nb_rdv_places = -1;
        ecole.E(2).nb_rdv_places = 0;
        ecole.E(3).nb_rdv_places = 0;
        const std::vector<int> avant = moteur.OrdreEleves();
        moteur.ConstruireOrdrePlacement(false);
        const std::vector<int>& apres = moteur.OrdreEleves();
        ASSERT_TRUE(EstPermutation(apres));
        std::vector<int32_t> comptes;
        // Reads each pupil's count through the run-number list, skipping slot 0.
        for (size_t i = 1; i < apres.size(); ++i)
            comptes.push_back(moteur.ElevesParNumero()[size_t(apres[i])]->nb_rdv_places);
        // Ascending by count, the negative count first: -1, 0, 0, 2.
        EXPECT_EQ(comptes, (std::vector<int32_t>{-1, 0, 0, 2}));
        // The two with no appointment keep their previous relative order, up to a rotation.
        std::vector<int> zeros_avant;
        // The two pupils with a count of 0, in their order before the second pass.
        for (size_t i = 1; i < avant.size(); ++i)
            if (moteur.ElevesParNumero()[size_t(avant[i])]->nb_rdv_places == 0) zeros_avant.push_back(avant[i]);
        const std::vector<int> zeros_apres{apres[2], apres[3]};
        const std::vector<int> zeros_tournes{zeros_avant[1], zeros_avant[0]};
        // With two equal entries, a rotation is either no change or a swap.
        EXPECT_TRUE(zeros_apres == zeros_avant || zeros_apres == zeros_tournes);
    }
    OublieGraineFixe();
}

TEST(OrdrePlacement, SansRdvTenusLeSecondPassageTourneLOrdrePrecedent)
{
    // Nine pupils, none with a placed appointment, so the second pass has no counts to sort by.
    test::ReunionPlacement ecole{{6}, 9, 2};
    test::SuiviEnregistre suivi;
    MoteurPlacement moteur{ecole.reunion(), suivi};
    moteur.ConstruitIndexCalc();
    moteur.ConstruireOrdrePlacement(true);
    const std::vector<int> avant(moteur.OrdreEleves().begin() + 1, moteur.OrdreEleves().end());
    moteur.ConstruireOrdrePlacement(false);
    const std::vector<int> apres(moteur.OrdreEleves().begin() + 1, moteur.OrdreEleves().end());
    bool rotation = false;
    // Tries every shift d of the first order; d = 0 covers an unchanged order.
    for (size_t d = 0; d < avant.size() && !rotation; ++d) {
        std::vector<int> tourne = avant;
        std::rotate(tourne.begin(), tourne.begin() + long(d), tourne.end());
        rotation = tourne == apres;
    }
    EXPECT_TRUE(rotation);
}

// ---- Presence of a partial run

TEST_F(PreparationPlacement, MemePlageDePresenceResserreLaFenetreEntreLesRdvExistants)
{
    RReunion& r = ecole.reunion();
    // Family E(0) is present in session 0 from slot 2 to slot 11.
    ecole.Presence(ecole.E(0), 0, 2, 11);
    ecole.E(0).rdv_eff[4] = ecole.P(0).id;
    ecole.P(0).rdv_eff[4] = ecole.E(0).id;
    ecole.E(0).rdv_eff[9] = ecole.P(1).id;
    ecole.P(1).rdv_eff[9] = ecole.E(0).id;
    ecole.Pause(ecole.P(2), 1);
    ecole.P(2).rdv_eff[1] = RDV_PAUSE;
    // With this option value the window narrows to the span of existing appointments; with 0 it
    // stays the full presence, as the end of the test checks.
    r.options_presence = 3;
    moteur.ConstruitIndexCalc();
    moteur.CalculePlagesPresence();

    const RSeance& famille = ecole.E(0).presences_partiel[0];
    // Appointments at slots 4 and 9 give the window 4 to 9, which is 9 - 4 + 1 = 6 slots.
    EXPECT_EQ(famille.premier_creneau, 4);
    EXPECT_EQ(famille.dernier_creneau, 9);
    EXPECT_EQ(famille.nb_creneaux, 6);
    // No appointment in the session (a pause does not count): an empty window.
    const RIndividu* sans_rdv[] = {&ecole.E(1), &ecole.P(2)};
    for (const RIndividu* sans : sans_rdv) {
        const RSeance& vide = sans->presences_partiel[0];
        // An empty window is stored with the first slot one past the last, so last - first + 1
        // gives 0.
        EXPECT_EQ(vide.premier_creneau, vide.dernier_creneau + 1);
        EXPECT_EQ(vide.nb_creneaux, 0);
    }
    // Without the option the window is the presence itself.
    r.options_presence = 0;
    moteur.CalculePlagesPresence();
    EXPECT_EQ(ecole.E(0).presences_partiel[0].premier_creneau, 2);
    EXPECT_EQ(ecole.E(0).presences_partiel[0].dernier_creneau, 11);
}

// ---- Deletion and end of a run

TEST_F(PreparationPlacement, SupprimerLePlacementRepartDeLaPresence)
{
    RReunion& r = ecole.reunion();
    // A placed request at slot 3, plus a CRENEAU_DEPLACEMENT entry at slot 4 in the family's
    // table, which must also be cleared.
    RRdv_dem& d = ecole.Demande(ecole.E(0), ecole.P(0));
    d.statut = RDV_PLACE;
    d.creneau = 3;
    ecole.E(0).rdv_eff[3] = ecole.P(0).id;
    ecole.E(0).rdv_eff[4] = CRENEAU_DEPLACEMENT;
    ecole.P(0).rdv_eff[3] = ecole.E(0).id;
    ecole.E(0).modifs = 3;
    r.etat_placement = 1;
    r.nb_rdv_places = 1;
    // Cleared beforehand so that the test shows the deletion marks the meeting as changed.
    r.modifiee = false;
    EXPECT_TRUE(moteur.SupprimePlacement());
    // Every one of the 12 slots is back to RDV_LIBRE on both sides.
    EXPECT_EQ(ecole.E(0).rdv_eff, std::vector<int32_t>(12, RDV_LIBRE));
    EXPECT_EQ(ecole.P(0).rdv_eff, std::vector<int32_t>(12, RDV_LIBRE));
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
    EXPECT_EQ(d.creneau, RDV_NON_PLACE);
    EXPECT_EQ(ecole.E(0).modifs, 0);
    EXPECT_EQ(r.etat_placement, 0);
    EXPECT_EQ(r.nb_rdv_places, 0);
    EXPECT_TRUE(r.modifiee);
}

TEST_F(PreparationPlacement, LaFinDuRunRendLesIdsEtLeTauxDeReussite)
{
    RReunion& r = ecole.reunion();
    // Numbering is needed first, because the end of a run converts partners back to ids.
    ecole.Demande(ecole.E(0), ecole.P(0));
    moteur.ConstruitIndexCalc();
    r.nb_rdv_demandes = 40;
    r.nb_rdv_places = 30;
    moteur.TerminePlacementComplet();
    // The rate is placed over requested: 30 / 40 = 0.75.
    EXPECT_DOUBLE_EQ(r.taux_reussite, 0.75);
    // A complete run leaves state 1, and the partial run below leaves state 2.
    EXPECT_EQ(r.etat_placement, 1);
    EXPECT_GT(r.date_placement_complet, 0);
    EXPECT_EQ(ecole.E(0).rdv_dem[0].partenaire, ecole.P(0).id);
    // The end of a run also clears the processing orders.
    EXPECT_TRUE(moteur.OrdreEleves().empty());

    // Numbering again before the partial end, which converts back to ids a second time.
    moteur.ConstruitIndexCalc();
    moteur.TerminePlacementPartiel();
    EXPECT_EQ(r.etat_placement, 2);
    EXPECT_GT(r.date_placement_partiel, 0);
    EXPECT_EQ(ecole.E(0).rdv_dem[0].partenaire, ecole.P(0).id);
}

} // namespace
} // namespace qlm
