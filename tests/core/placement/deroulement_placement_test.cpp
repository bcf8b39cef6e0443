// The frame of a run: what it shows, the stop and the failure that discard it by reloading
// the meeting, the lock test, the deletion, and no run inside a run.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "data/base/aleatoire.h"
#include "data/base/globales.h"
#include "placement/moteur_placement.h"
#include "suivi_enregistre.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {


// Six families with two requests each, two teachers; no pause and no fixed time, so that
// every gauge step after the first few is a search.
std::unique_ptr<test::ReunionPlacement> PetiteReunion()
{
    auto ecole = std::make_unique<test::ReunionPlacement>(std::vector<int>{8}, 6, 2);
    for (int i = 0; i < 6; ++i) {
        // Twelve requests in all. This is the count that suivi.demandes and the gauge reach in the
        // tests below.
        ecole->Demande(ecole->E(i), ecole->P(0), i % 8);
        ecole->Demande(ecole->E(i), ecole->P(1), (i + 3) % 8);
    }
    ecole->Compte();
    return ecole;
}

class DeroulementPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a final pause each run ends at once, so the tests do not wait.
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        // A fixed seed makes every run of these tests repeatable. TearDown forgets it so that
        // later tests draw freely again.
        FixeGraineAleatoire(11);
    }
    void TearDown() override { OublieGraineFixe(); }

    test::InterfaceScripteeInstallee iu;
    std::unique_ptr<test::ReunionPlacement> ecole = PetiteReunion();
    // reunion refers into ecole, and moteur takes reunion and suivi. Members are built in
    // declaration order, so this order must be kept.
    RReunion& reunion = ecole->reunion();
    test::SuiviEnregistre suivi;
    MoteurPlacement moteur{reunion, suivi};
};

TEST_F(DeroulementPlacement, UnRunCompletMontreSaProgressionEtSonVerdict)
{
    // A complete run reports its start, then the results, then a sound. The gauge runs from 0 to
    // the 12 requests, every request ends placed or impossible, and the meeting is marked modified
    // but is not saved.
    const ResultatPlacement resultat = moteur.PlacementComplet();
    EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
    EXPECT_EQ(suivi.evenements, (std::vector<std::string>{"debut", "resultats", "son"}));
    EXPECT_EQ(suivi.verdicts, (std::vector<std::string>{"Placement complet terminé - Vérification : OK"}));
    EXPECT_EQ(suivi.demandes, 12);
    EXPECT_EQ(suivi.jauge_depart, 0);
    EXPECT_EQ(suivi.jauge, 12);
    EXPECT_EQ(suivi.places, reunion.nb_rdv_places);
    EXPECT_EQ(suivi.impossibles, reunion.nb_rdv_impossibles);
    EXPECT_EQ(reunion.nb_rdv_places + reunion.nb_rdv_impossibles, 12);
    EXPECT_EQ(reunion.etat_placement, 1);
    EXPECT_TRUE(reunion.modifiee);
    EXPECT_TRUE(iu.iu.messages.empty());
    // A search lets window events run first.
    EXPECT_GE(iu.iu.evenements_traites, 12);
    // Each indicator once at most.
    const std::set<RechercheCreneau> uniques(suivi.indicateurs.begin(), suivi.indicateurs.end());
    EXPECT_EQ(uniques.size(), suivi.indicateurs.size());
    // The journal gets a line stamped hh:mm:ss for the run.
    const std::regex ligne("^[0-9]{2}:[0-9]{2}:[0-9]{2}  Placement complet des rendez-vous$");
    EXPECT_TRUE(std::any_of(G.Journal.begin(), G.Journal.end(),
                            [&](const std::string& l) { return std::regex_match(l, ligne); }));
}

TEST_F(DeroulementPlacement, LArretAbandonneLeRunEtRechargeLaReunion)
{
    ASSERT_EQ(moteur.PlacementComplet().fin, FinPlacement::Terminee);
    // A finished run is saved first; the file bytes, pupil 0's table and the run date are then
    // kept for comparison.
    ASSERT_TRUE(ecole->Sauve());
    const std::string fichier = test::LitOctets(CheminReunion(reunion.numero));
    const std::vector<int32_t> table = ecole->E(0).rdv_eff;
    const double date = reunion.date_placement_complet;

    int places_a_l_arret = -1;
    // Clears what the first run recorded. The object stays the one given to moteur, so the
    // callback set next is seen by the engine.
    suivi = {};
    // Stops the run after its third gauge step and notes how many appointments were placed at that
    // moment.
    suivi.apres_pas = [&](int pas) {
        if (pas != 3) return;
        moteur.DemandeArret();
        places_a_l_arret = suivi.places;
    };
    const ResultatPlacement resultat = moteur.PlacementComplet();
    EXPECT_EQ(resultat.fin, FinPlacement::Interrompue);
    EXPECT_EQ(resultat.verdict, "Placement interrompu");
    EXPECT_EQ(suivi.verdicts.back(), "Placement interrompu");
    // Every search after the stop failed at once.
    EXPECT_EQ(suivi.places, places_a_l_arret);
    // The gauge still reaches 12, because every remaining search fails at once instead of being
    // skipped.
    EXPECT_EQ(suivi.jauge, 12);
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].texte, "Arrêt du placement par l'utilisateur");
    EXPECT_EQ(suivi.evenements.back(), "recharge");

    // The meeting is the saved one again.
    EXPECT_EQ(ecole->E(0).rdv_eff, table);
    EXPECT_EQ(reunion.date_placement_complet, date);
    EXPECT_FALSE(reunion.modifiee);
    EXPECT_EQ(test::LitOctets(CheminReunion(reunion.numero)), fichier);
    EXPECT_FALSE(moteur.EnCours());
}

// A run ended normally is still only in memory (the window saves when it closes): stopping
// the next run must bring it back, not the file as it was before it.
TEST_F(DeroulementPlacement, LArretRendLeRunPrecedentNonEncoreSauve)
{
    // The file holds the meeting as it was before the first run. For the stop to bring back the
    // first run's values from the file, the second run has to write the meeting before it starts.
    ASSERT_TRUE(ecole->Sauve());
    ASSERT_EQ(moteur.PlacementComplet().fin, FinPlacement::Terminee);
    ASSERT_TRUE(reunion.modifiee);
    const std::vector<int32_t> table = ecole->E(0).rdv_eff;
    const int places = reunion.nb_rdv_places;
    const double date = reunion.date_placement_complet;

    // A different seed, so that the interrupted run does not simply redo the first one.
    FixeGraineAleatoire(12);
    suivi = {};
    suivi.apres_pas = [&](int pas) {
        if (pas == 3) moteur.DemandeArret();
    };
    ASSERT_EQ(moteur.PlacementComplet().fin, FinPlacement::Interrompue);

    EXPECT_EQ(reunion.etat_placement, 1);
    EXPECT_EQ(reunion.nb_rdv_places, places);
    EXPECT_EQ(reunion.date_placement_complet, date);
    EXPECT_EQ(ecole->E(0).rdv_eff, table);
    // It came back from the file: closing the window now loses nothing.
    EXPECT_EQ(suivi.evenements.back(), "recharge");
    EXPECT_FALSE(reunion.modifiee);
}

TEST_F(DeroulementPlacement, UneErreurAbandonneLeRunEtFermeLaFenetre)
{
    ASSERT_TRUE(ecole->Sauve());
    // A request for a teacher who is not in the meeting.
    ecole->E(2).rdv_dem.push_back(RRdv_dem{99, 1, 3, RDV_LIBRE, 1, RDV_NON_PLACE, RDV_NON_PLACE});
    const ResultatPlacement resultat = moteur.PlacementComplet();
    EXPECT_EQ(resultat.fin, FinPlacement::Echouee);
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Erreur");
    EXPECT_EQ(iu.iu.messages[0].texte,
              "Erreur E2 dans RemplaceIndexParIndexCalc() : rdv_dem[k] erreur prof ou indexcalc");
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Erreur);
    // A failed run shows no results: it reloads the meeting and then closes the window.
    EXPECT_EQ(suivi.evenements, (std::vector<std::string>{"debut", "recharge", "fermeture"}));
    // Reloaded: ids, not run numbers, and the bad request is gone.
    EXPECT_EQ(ecole->E(2).rdv_dem.size(), 2u);
    // The partner is back to a teacher id after the reload, and the meeting state is 0 because the
    // saved file held no placement.
    EXPECT_EQ(ecole->E(5).rdv_dem[0].partenaire, ecole->P(0).id);
    EXPECT_EQ(reunion.etat_placement, 0);
    EXPECT_FALSE(moteur.EnCours());
}

TEST_F(DeroulementPlacement, RienNeDemarrePendantUnRun)
{
    bool essaye = false;
    // At step 4 of a running placement, every entry point is tried. Each must be refused, or
    // return false for deletions, without disturbing the outer run, which still finishes with its
    // check OK.
    suivi.apres_pas = [&](int pas) {
        if (pas != 4) return;
        essaye = true;
        EXPECT_TRUE(moteur.EnCours());
        EXPECT_EQ(moteur.PlacementComplet().fin, FinPlacement::Refusee);
        EXPECT_EQ(moteur.PlacementPartiel().fin, FinPlacement::Refusee);
        EXPECT_EQ(moteur.LancePlacement(false, false).fin, FinPlacement::Refusee);
        EXPECT_FALSE(moteur.SupprimePlacement());
        EXPECT_FALSE(moteur.DemandeSuppressionPlacement(false));
    };
    const ResultatPlacement resultat = moteur.PlacementComplet();
    EXPECT_TRUE(essaye);
    EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
    EXPECT_TRUE(resultat.verification_ok);
    EXPECT_TRUE(iu.iu.messages.empty());
    EXPECT_EQ(suivi.jauge, 12);
}

TEST(BoutonPlacement, TesteLesVerrousEtLesDemandes)
{
    struct Cas {
        const char* nom;
        bool total, partiel, complet, sans_demande;
        const char* message;  // "" when the run goes
        int32_t etat_attendu;
    };
    // A total lock refuses both kinds of run, a partial lock refuses only a complete run, and a
    // meeting with no request is refused. In every refused case the meeting state stays 0. A run
    // that goes ends in state 1 or 2 depending on placement_complet.
    const Cas cas[] = {
        {"verrou total", true, false, true, false, MessageVerrouTotal, 0},
        {"verrou total, partiel", true, false, false, false, MessageVerrouTotal, 0},
        {"verrou partiel, complet", false, true, true, false, MessageVerrouPartiel, 0},
        {"verrou partiel, partiel", false, true, false, false, "", 2},
        {"sans demande", false, false, true, true, MessageAucuneDemande, 0},
        {"complet", false, false, true, false, "", 1},
    };
    for (const Cas& c : cas) {
        // Each case uses its own meeting, interface and engine, so nothing carries over from one
        // case to the next.
        auto autre = PetiteReunion();
        // Clears the requests of all six pupils.
        if (c.sans_demande)
            for (int i = 0; i < 6; ++i) autre->E(i).rdv_dem.clear();
        autre->reunion().placement_complet = c.complet;
        test::InterfaceScripteeInstallee interface_cas;
        test::SuiviEnregistre suivi_cas;
        int sablier_pendant = 0;
        // Samples the hourglass during the run: it must be on while the run is going and off again
        // afterwards.
        suivi_cas.apres_pas = [&](int) { sablier_pendant = interface_cas.iu.sablier; };
        MoteurPlacement m(autre->reunion(), suivi_cas);
        m.FixePauseFinale(std::chrono::milliseconds(0));
        const ResultatPlacement resultat = m.LancePlacement(c.total, c.partiel);
        EXPECT_EQ(autre->reunion().etat_placement, c.etat_attendu) << c.nom;
        // An empty message means the run is expected to go.
        if (*c.message) {
            EXPECT_EQ(resultat.fin, FinPlacement::Refusee) << c.nom;
            ASSERT_EQ(interface_cas.iu.messages.size(), 1u) << c.nom;
            EXPECT_EQ(interface_cas.iu.messages[0].texte, c.message);
            EXPECT_EQ(interface_cas.iu.messages[0].titre, "Quelmo");
            // Lock refusals carry a warning icon, while the refusal for a meeting with no request
            // carries none.
            EXPECT_EQ(interface_cas.iu.messages[0].icone,
                      c.sans_demande ? Icone::Aucune : Icone::Avertissement);
        } else {
            EXPECT_EQ(resultat.fin, FinPlacement::Terminee) << c.nom;
            EXPECT_TRUE(interface_cas.iu.messages.empty()) << c.nom;
            EXPECT_EQ(sablier_pendant, 1) << c.nom;
            EXPECT_EQ(interface_cas.iu.sablier, 0) << c.nom;
        }
    }
}

TEST_F(DeroulementPlacement, SupprimerLePlacementDemandeConfirmationSaufSiVerrouille)
{
    ASSERT_EQ(moteur.PlacementComplet().fin, FinPlacement::Terminee);
    ASSERT_GT(reunion.nb_rdv_places, 0);

    // With true, the lock makes the engine refuse with a warning box and no question, and the
    // placement stays.
    EXPECT_FALSE(moteur.DemandeSuppressionPlacement(true));
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Avertissement");
    EXPECT_EQ(iu.iu.messages[0].texte, MessageSuppressionVerrouillee);

    iu.iu.reponses = {Reponse::Non};
    // Answering no keeps the placement. The question is asked with yes and no buttons.
    EXPECT_FALSE(moteur.DemandeSuppressionPlacement(false));
    EXPECT_EQ(reunion.etat_placement, 1);
    ASSERT_EQ(iu.iu.messages.size(), 2u);
    EXPECT_EQ(iu.iu.messages[1].texte, QuestionSuppressionPlacement);
    EXPECT_EQ(iu.iu.messages[1].boutons, Boutons::OuiNon);

    iu.iu.reponses = {Reponse::Oui};
    // Answering yes deletes the placement: the state and the placed count return to 0, and pupil
    // 0's first request is unplaced again.
    EXPECT_TRUE(moteur.DemandeSuppressionPlacement(false));
    EXPECT_EQ(reunion.etat_placement, 0);
    EXPECT_EQ(reunion.nb_rdv_places, 0);
    EXPECT_EQ(ecole->E(0).rdv_dem[0].statut, RDV_NON_PLACE);
}

} // namespace
} // namespace qlm
