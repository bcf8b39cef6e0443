// The partial run: blocks of consecutive slots inside the overlap of the run windows, the
// travel window across sessions, "même plage de présence", and the counters.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/base/aleatoire.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "invariants_placement.h"
#include "placement/moteur_placement.h"
#include "placement/options_placement.h"
#include "requests/edition_demandes.h"
#include "requests/sauvegarde_demandes.h"
#include "suivi_enregistre.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {


constexpr int32_t L = RDV_LIBRE, D = CRENEAU_DEPLACEMENT;

class PlacementPartiel : public ::testing::Test {
protected:
    // An appointment already placed by an earlier run, its travel slots marked.
    static RRdv_dem& DejaPlace(test::ReunionPlacement& ecole, REleve& eleve, RProf& prof, int32_t creneau,
                               int duree = 1)
    {
        RReunion& r = ecole.reunion();
        const int32_t fin = creneau + duree - 1;
        for (int32_t k = std::max(creneau - r.intervalle, 0); k <= std::min(fin + r.intervalle, r.nb_creneaux - 1); ++k)
            if (eleve.rdv_eff[size_t(k)] == RDV_LIBRE) eleve.rdv_eff[size_t(k)] = D;
        for (int32_t k = creneau; k <= fin; ++k) {
            eleve.rdv_eff[size_t(k)] = prof.id;
            prof.rdv_eff[size_t(k)] = eleve.id;
        }
        RRdv_dem& demande = ecole.Demande(eleve, prof, 5, duree);
        demande.statut = RDV_PLACE;
        demande.creneau = creneau;
        r.etat_placement = 1;
        return demande;
    }

    ResultatPlacement Place(test::ReunionPlacement& ecole, bool blocs_entiers = true)
    {
        ecole.Compte();
        MoteurPlacement moteur(ecole.reunion(), suivi);
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        FixeGraineAleatoire(3);
        const ResultatPlacement resultat = moteur.PlacementPartiel();
        OublieGraineFixe();
        EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
        EXPECT_EQ(resultat.verdict, std::string("Placement partiel terminé - Vérification : ") +
                                        (resultat.verification_ok ? "OK" : "erreurs - correction"));
        test::AttentesPlacement attentes;
        attentes.tout_traite = false;
        attentes.blocs_entiers = blocs_entiers;
        EXPECT_EQ(test::ReglesEnfreintes(ecole.reunion(), attentes), std::vector<std::string>{});
        return resultat;
    }

    // A complete or partial run as the placement window starts it, then saved as it closes.
    void Lance(RReunion& r, bool complet)
    {
        OptionsPlacement options = OptionsPlacementReunion(r);
        options.complet = complet;
        FixeOptionsPlacement(r, options);
        MoteurPlacement moteur(r, suivi);
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        FixeGraineAleatoire(3);
        const ResultatPlacement resultat = moteur.LancePlacement(Verrouillage::Aucun);
        OublieGraineFixe();
        EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
        ASSERT_TRUE(SauvegardeReunion(r, false));
    }

    test::InterfaceScripteeInstallee iu;
    test::SuiviEnregistre suivi;
};

TEST_F(PlacementPartiel, UnBlocDeDeuxCreneauxResteDansUneSeance)
{
    for (int intervalle : {0, 1}) {
        test::ReunionPlacement ecole{{3, 3}, 1, 1, intervalle};
        ecole.Presence(ecole.P(0), 0, 2, 2);
        ecole.Presence(ecole.P(0), 1, 3, 3);
        RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 5, 2);
        EXPECT_TRUE(Place(ecole).verification_ok);
        EXPECT_EQ(demande.statut, RDV_IMPOSSIBLE) << "bloc à cheval sur deux séances";

        ecole.Presence(ecole.P(0), 0, 1, 2);
        ecole.Presence(ecole.E(0), 0, 0, 2);
        demande.statut = RDV_NON_PLACE;
        EXPECT_TRUE(Place(ecole).verification_ok) << "intervalle " << intervalle;
        ASSERT_EQ(demande.statut, RDV_PLACE);
        EXPECT_EQ(demande.creneau, 1);
        const int32_t p = ecole.P(0).id;
        EXPECT_EQ(ecole.E(0).rdv_eff, intervalle ? (std::vector<int32_t>{D, p, p, D, L, L})
                                                 : (std::vector<int32_t>{L, p, p, L, L, L}));
        // The second slot of the block is backed by the request.
        EXPECT_TRUE(RdvEffectifJustifie(ecole.E(0), ecole.reunion(), 2));
        EXPECT_EQ(ecole.E(0).modifs & 2, 2);
        EXPECT_EQ(ecole.P(0).modifs & 2, 2);
    }
}

TEST_F(PlacementPartiel, LeTamponDeDeplacementAccepteUnCreneauDejaDeDeplacement)
{
    test::ReunionPlacement ecole{{12}, 1, 2, 1};
    DejaPlace(ecole, ecole.E(0), ecole.P(1), 4);
    ecole.Presence(ecole.P(0), 0, 6, 7);
    RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 5, 2);
    EXPECT_TRUE(Place(ecole).verification_ok);
    EXPECT_EQ(demande.creneau, 6);
    const int32_t p0 = ecole.P(0).id, p1 = ecole.P(1).id;
    EXPECT_EQ(ecole.E(0).rdv_eff, (std::vector<int32_t>{L, L, L, D, p1, D, p0, p0, D, L, L, L}));
}

// With a travel gap of one slot, an appointment at the last slot of a session keeps the
// first slot of the next session as travel slot, in a partial run as in a complete one.
TEST_F(PlacementPartiel, LeTamponDeDeplacementTraverseLaFinDeSeance)
{
    test::ReunionPlacement ecole{{3, 3}, 1, 2, 1};
    ecole.Presence(ecole.P(1), 0, 2, 2);
    ecole.Presence(ecole.P(1), 1, 1, 0);
    ecole.Presence(ecole.P(0), 0, 1, 0);
    ecole.Presence(ecole.P(0), 1, 3, 3);
    RRdv_dem& avant_la_fin = ecole.Demande(ecole.E(0), ecole.P(1), 7);
    RRdv_dem& apres_le_debut = ecole.Demande(ecole.E(0), ecole.P(0), 6);
    EXPECT_TRUE(Place(ecole).verification_ok);
    EXPECT_EQ(avant_la_fin.creneau, 2);
    EXPECT_EQ(ecole.E(0).rdv_eff[3], D);
    EXPECT_EQ(apres_le_debut.statut, RDV_IMPOSSIBLE);
}

TEST_F(PlacementPartiel, UneDemandeSansDebutPossibleEstCompteeEtMarqueeImpossible)
{
    test::ReunionPlacement ecole{{6}, 2, 2};
    ecole.Presence(ecole.E(0), 0, 0, 1);
    ecole.Presence(ecole.P(0), 0, 3, 5);
    RRdv_dem& disjointes = ecole.Demande(ecole.E(0), ecole.P(0), 5);
    ecole.Presence(ecole.P(1), 0, 4, 5);
    RRdv_dem& trop_longue = ecole.Demande(ecole.E(1), ecole.P(1), 5, 3);
    Place(ecole);
    for (const RRdv_dem* d : {&disjointes, &trop_longue}) {
        EXPECT_EQ(d->statut, RDV_IMPOSSIBLE);
        EXPECT_EQ(d->creneau, RDV_NON_PLACE);
    }
    EXPECT_EQ(ecole.reunion().nb_rdv_impossibles, 2);
    EXPECT_EQ(suivi.partiel_impossibles, "+ 2");
    EXPECT_EQ(suivi.partiel_places, "+ 0");
}

TEST_F(PlacementPartiel, UneDemandeImpossibleAvantEtPlaceeMaintenantBaisseLesImpossibles)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    DejaPlace(ecole, ecole.E(1), ecole.P(0), 0);
    RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 5);
    demande.statut = RDV_IMPOSSIBLE;
    ecole.reunion().nb_rdv_places = 1;
    ecole.reunion().nb_rdv_impossibles = 1;
    Place(ecole);
    EXPECT_EQ(demande.statut, RDV_PLACE);
    EXPECT_EQ(ecole.reunion().nb_rdv_impossibles, 0);
    EXPECT_EQ(ecole.reunion().nb_rdv_places, 2);
    EXPECT_EQ(suivi.partiel_impossibles, "- 1");
    EXPECT_EQ(suivi.partiel_places, "+ 1");
    EXPECT_EQ(suivi.jauge_depart, 1);
}

// The stored counters no longer match the requests (a failed request was deleted since the
// last run): the run counts from what the requests hold. A priority left at the fixed-time
// mark without fixed time is treated at 7.
TEST_F(PlacementPartiel, LesCompteursPartentDesDemandes)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    DejaPlace(ecole, ecole.E(1), ecole.P(0), 0);
    RRdv_dem& echec = ecole.Demande(ecole.E(1), ecole.P(0), 5, 1, RDV_LIBRE, 2);
    echec.statut = RDV_PARENTS_SANS_CRENEAU;
    RRdv_dem& marque_fixe = ecole.Demande(ecole.E(0), ecole.P(0), 8);
    ecole.reunion().nb_rdv_places = 4;
    ecole.reunion().nb_rdv_impossibles = 3;
    Place(ecole);
    EXPECT_EQ(echec.statut, RDV_PLACE);
    EXPECT_EQ(marque_fixe.statut, RDV_PLACE);
    EXPECT_EQ(ecole.reunion().nb_rdv_places, 3);
    EXPECT_EQ(ecole.reunion().nb_rdv_impossibles, 0);
    EXPECT_EQ(suivi.partiel_impossibles, "- 1");
}

TEST_F(PlacementPartiel, MemePlageDePresenceGardeLesNouveauxRdvEntreLesAnciens)
{
    struct Cas {
        int32_t options;
        bool place;
        int32_t creneau;
    };
    for (const Cas& c : {Cas{0, true, 0}, Cas{1, true, 5}, Cas{3, false, 0}}) {
        test::ReunionPlacement ecole{{12}, 1, 3};
        DejaPlace(ecole, ecole.E(0), ecole.P(1), 4);
        DejaPlace(ecole, ecole.E(0), ecole.P(2), 9);
        RRdv_dem& demande = ecole.Demande(ecole.E(0), ecole.P(0), 5);
        ecole.reunion().options_presence = c.options;
        Place(ecole);
        // Teachers' option: P(0) has no appointment in the session, so it gets none.
        EXPECT_EQ(demande.statut == RDV_PLACE, c.place) << c.options;
        if (c.place) {
            EXPECT_EQ(demande.creneau, c.creneau) << c.options;
        }
    }
}

TEST_F(PlacementPartiel, NiRdvFixeNiPauseNiDoublon)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    RRdv_dem& place_prof = ecole.DemandeProf(ecole.P(0), ecole.E(1), 5);
    place_prof.statut = RDV_PLACE;
    place_prof.creneau = 4;
    ecole.E(1).rdv_eff[4] = ecole.P(0).id;
    ecole.P(0).rdv_eff[4] = ecole.E(1).id;
    ecole.reunion().etat_placement = 1;
    RRdv_dem& miroir = ecole.Demande(ecole.E(1), ecole.P(0), 7);
    RRdv_dem& fixe = ecole.Demande(ecole.E(0), ecole.P(0), 8, 1, 2);
    RRdv_dem& pause = ecole.Pause(ecole.P(0), 1);
    Place(ecole);
    EXPECT_EQ(fixe.statut, RDV_NON_PLACE);
    EXPECT_EQ(pause.statut, RDV_NON_PLACE);
    EXPECT_EQ(miroir.statut, RDV_DOUBLON);
    EXPECT_EQ(place_prof.creneau, 4);
    EXPECT_EQ(ecole.reunion().nb_rdv_places, 1);
    EXPECT_EQ(ecole.reunion().nb_rdv_impossibles, 0);
    // The fixed time and the pause wait for a complete run, and are counted so.
    EXPECT_EQ(CompteRdvAttentePlacementComplet(ecole.reunion()), 2);
    EXPECT_EQ(ecole.reunion().nb_rdv_demandes, 3);
}

// A placed pair whose teacher's side is the mirror; the secretary gives the teacher's request
// a fixed time where the teacher is busy with another family, saves, and runs a partial
// placement: the pair is not placed elsewhere through the family's free request, it waits for
// a complete run, which places it at the fixed time.
TEST_F(PlacementPartiel, UnHoraireFixeNeCedePasAuMiroirLibreDeLaFamille)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    RReunion& r = ecole.reunion();
    REleve& famille = ecole.E(0);
    REleve& autre = ecole.E(1);
    RProf& prof = ecole.P(0);
    ecole.DemandeProf(prof, famille, 5);
    ecole.Demande(famille, prof, 7);
    ecole.Demande(autre, prof, 7);
    auto lance = [&](bool complet) { Lance(r, complet); };
    auto demande_prof = [&]() -> RRdv_dem& { return prof.rdv_dem.at(0); };
    auto demande_famille = [&]() -> RRdv_dem& { return famille.rdv_dem.at(0); };

    lance(true);
    ASSERT_EQ(demande_prof().statut, RDV_DOUBLON);
    ASSERT_EQ(demande_famille().statut, RDV_PLACE);
    const int32_t ancien = demande_famille().creneau;
    const auto occupe = std::find(prof.rdv_eff.begin(), prof.rdv_eff.end(), autre.id);
    ASSERT_NE(occupe, prof.rdv_eff.end());
    const int32_t horaire = int32_t(occupe - prof.rdv_eff.begin());

    // The teachers' window: class 3A, subject 1, the family's row fixed where the teacher is busy.
    {
        EditionDemandes edition(r, CoteDemandes::Professeurs);
        edition.LignesProfesseur(1, 1);
        edition.ChoisitParticipant(prof.id);
        edition.Affiche();
        ASSERT_EQ(edition.Lignes().at(0).partenaire, famille.id);
        edition.ChoisitHoraire(0, horaire);
        edition.Valide();
        ASSERT_TRUE(SauvegardeDemandes(r, CoteDemandes::Professeurs));
    }
    EXPECT_EQ(demande_prof().statut, RDV_NON_PLACE);
    EXPECT_EQ(demande_famille().statut, RDV_NON_PLACE);
    EXPECT_EQ(famille.rdv_eff[size_t(ancien)], RDV_LIBRE);

    lance(false);
    RReunion relue = r;
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    const REleve& famille_relue = *RechercheEleve(relue, famille.id);
    const RProf& prof_relu = *RechercheProf(relue, prof.id);
    EXPECT_EQ(prof_relu.rdv_dem.at(0).statut, RDV_NON_PLACE);
    EXPECT_EQ(prof_relu.rdv_dem.at(0).creneau_fixe, horaire);
    EXPECT_EQ(famille_relue.rdv_dem.at(0).statut, RDV_DOUBLON);
    EXPECT_EQ(std::count(famille_relue.rdv_eff.begin(), famille_relue.rdv_eff.end(), prof.id), 0);
    EXPECT_EQ(prof_relu.rdv_eff[size_t(horaire)], autre.id);
    // Placed, impossible and waiting for a complete run add up to the requests.
    EXPECT_EQ(CompteRdvAttentePlacementComplet(relue), 1);
    EXPECT_EQ(relue.nb_rdv_places + relue.nb_rdv_impossibles + CompteRdvAttentePlacementComplet(relue),
              relue.nb_rdv_demandes);
    EXPECT_EQ(relue.nb_rdv_demandes, 2);

    lance(true);
    RReunion apres_complet = r;
    ASSERT_TRUE(OuvreEtChargeReunion(apres_complet, false));
    const RProf& prof_place = *RechercheProf(apres_complet, prof.id);
    EXPECT_EQ(prof_place.rdv_dem.at(0).statut, RDV_PLACE);
    EXPECT_EQ(prof_place.rdv_dem.at(0).creneau, horaire);
    EXPECT_EQ(prof_place.rdv_eff[size_t(horaire)], famille.id);
    EXPECT_EQ(CompteRdvAttentePlacementComplet(apres_complet), 0);
}

// A family holds a fixed time with a teacher, placed there by a complete run; the teacher's
// window then ticks a pause on that slot. The family's request becomes a plain one of
// priority 7 at once: the partial run places it elsewhere, nothing waits for a complete run,
// and the complete run places it too, never in the pause.
TEST_F(PlacementPartiel, UnePauseSurLHoraireFixeDUneFamilleLaRendLibre)
{
    test::ReunionPlacement ecole{{6}, 2, 1};
    RReunion& r = ecole.reunion();
    REleve& famille = ecole.E(0);
    RProf& prof = ecole.P(0);
    constexpr int32_t horaire = 2;
    ecole.Demande(famille, prof, PrioriteHoraireFixe, 1, horaire);
    ecole.Demande(ecole.E(1), prof, 7);
    Lance(r, true);
    ASSERT_EQ(famille.rdv_dem.at(0).statut, RDV_PLACE);
    ASSERT_EQ(famille.rdv_dem.at(0).creneau, horaire);

    {
        EditionDemandes edition(r, CoteDemandes::Professeurs);
        edition.LignesProfesseur(1, 1);
        edition.ChoisitParticipant(prof.id);
        edition.Affiche();
        edition.CochePause(horaire, true);
        // At once, before the teacher is committed.
        EXPECT_EQ(famille.rdv_dem.at(0).creneau_fixe, RDV_LIBRE);
        EXPECT_EQ(famille.rdv_dem.at(0).priorite, PrioriteParDefaut);
        edition.Valide();
        ASSERT_TRUE(SauvegardeDemandes(r, CoteDemandes::Professeurs));
    }
    EXPECT_EQ(famille.rdv_dem.at(0).statut, RDV_NON_PLACE);
    EXPECT_EQ(prof.rdv_eff[horaire], RDV_PAUSE);
    EXPECT_EQ(famille.modifs & 1, 1);

    for (const bool complet : {false, true}) {
        SCOPED_TRACE(complet ? "complet" : "partiel");
        Lance(r, complet);
        RReunion relue = r;
        ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
        const RRdv_dem& demande = RechercheEleve(relue, famille.id)->rdv_dem.at(0);
        EXPECT_EQ(demande.creneau_fixe, RDV_LIBRE);
        EXPECT_EQ(demande.priorite, PrioriteParDefaut);
        EXPECT_EQ(demande.statut, RDV_PLACE);
        EXPECT_NE(demande.creneau, horaire);
        EXPECT_EQ(RechercheProf(relue, prof.id)->rdv_eff[horaire], RDV_PAUSE);
        EXPECT_EQ(CompteRdvAttentePlacementComplet(relue), 0);
        EXPECT_EQ(relue.nb_rdv_impossibles, 0);
        EXPECT_EQ(relue.nb_rdv_places, relue.nb_rdv_demandes);
    }
}

TEST_F(PlacementPartiel, UnDoublonOrphelinEstPlace)
{
    test::ReunionPlacement ecole{{6}, 1, 1};
    RRdv_dem& orphelin = ecole.Demande(ecole.E(0), ecole.P(0), 5);
    orphelin.statut = RDV_DOUBLON;
    Place(ecole);
    EXPECT_EQ(orphelin.statut, RDV_PLACE);
}

} // namespace
} // namespace qlm
