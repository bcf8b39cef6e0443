// Runs on generated meetings: whatever the seed and the travel gap, a complete run and then
// a partial run on added requests leave a meeting that passes its checks and every rule.
#include <gtest/gtest.h>

#include <random>

#include "data/base/aleatoire.h"
#include "data/meeting/demandes.h"
#include "invariants_placement.h"
#include "placement/moteur_placement.h"
#include "suivi_enregistre.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {


// New requests after a placement, as the request windows would add them.
void AjouteDemandes(test::ReunionPlacement& ecole, uint32_t graine)
{
    // A generator seeded per case, so the added requests are the same each time a given case runs.
    std::mt19937 alea(graine);
    auto entier = [&](int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(alea); };
    // One attempt per two pupils; attempts that hit an existing request are skipped, so fewer may
    // be added.
    for (int k = 0; k < ecole.NbEleves() / 2; ++k) {
        REleve& eleve = ecole.E(entier(0, ecole.NbEleves() - 1));
        const RProf& prof = ecole.P(entier(0, ecole.NbProfs() - 1));
        RRdv_dem cle;
        cle.partenaire = prof.id;
        cle.discipline = entier(1, 2);
        // The key holds only partner and subject, so a pupil never gets a second request to the
        // same teacher for the same subject.
        if (RechercheDemande(eleve.rdv_dem.begin(), eleve.rdv_dem.end(), cle) != eleve.rdv_dem.end()) continue;
        ecole.Demande(eleve, prof, entier(0, 8), entier(1, 2), RDV_LIBRE, cle.discipline);
    }
    // One attempt per teacher, each drawing a random teacher, so a teacher may be drawn more than
    // once.
    for (int k = 0; k < ecole.NbProfs(); ++k) {
        RProf& prof = ecole.P(entier(0, ecole.NbProfs() - 1));
        const REleve& eleve = ecole.E(entier(0, ecole.NbEleves() - 1));
        RRdv_dem cle;
        cle.partenaire = eleve.id;
        cle.discipline = entier(1, 2);
        if (RechercheDemande(prof.rdv_dem.begin(), prof.rdv_dem.end(), cle) != prof.rdv_dem.end()) continue;
        ecole.DemandeProf(prof, eleve, entier(0, 9), entier(1, 2), RDV_LIBRE, cle.discipline);
    }
    ecole.Compte();
}

struct Cas {
    uint32_t graine;
    // Travel gap passed to the meeting generator.
    int intervalle;
    // Runs the meeting in extended mode; odd seeds set it.
    bool etendu;
};

class ProprietesPlacement : public ::testing::TestWithParam<Cas> {};

TEST_P(ProprietesPlacement, CompletPuisPartielRespectentToutesLesRegles)
{
    const Cas cas = GetParam();
    test::ParametresAleatoires parametres;
    parametres.intervalle = cas.intervalle;
    parametres.duree_max = 2;
    // The meeting is generated from the case's seed, with duration at most 2.
    auto ecole = test::ReunionAleatoire(cas.graine, parametres);
    RReunion& reunion = ecole->reunion();
    reunion.mode_etendu = cas.etendu;
    test::InterfaceScripteeInstallee iu;
    test::SuiviEnregistre suivi;
    MoteurPlacement moteur(reunion, suivi);
    moteur.FixePauseFinale(std::chrono::milliseconds(0));
    // Seeds the shared random source so the engine's choices repeat for each case;
    // OublieGraineFixe releases it at the end.
    FixeGraineAleatoire(cas.graine);

    const ResultatPlacement complet = moteur.PlacementComplet();
    ASSERT_EQ(complet.fin, FinPlacement::Terminee);
    EXPECT_TRUE(complet.verification_ok) << complet.verdict;
    EXPECT_EQ(test::ReglesEnfreintes(reunion, {}), std::vector<std::string>{});
    // Every requested appointment ends as either placed or impossible.
    EXPECT_EQ(reunion.nb_rdv_places + reunion.nb_rdv_impossibles, reunion.nb_rdv_demandes);
    EXPECT_GT(reunion.nb_rdv_places, 0);

    // A different seed from the meeting's, so the added requests differ from the generated ones.
    AjouteDemandes(*ecole, cas.graine + 1000);
    // Cycles the presence option through 0 to 3 across the seeds.
    reunion.options_presence = int32_t(cas.graine % 4);
    const ResultatPlacement partiel = moteur.PlacementPartiel();
    ASSERT_EQ(partiel.fin, FinPlacement::Terminee);
    EXPECT_TRUE(partiel.verification_ok) << partiel.verdict;
    EXPECT_EQ(test::ReglesEnfreintes(reunion, {}), std::vector<std::string>{});
    // The scripted interface must have received no messages during either run.
    EXPECT_TRUE(iu.iu.messages.empty());
    OublieGraineFixe();
}

std::vector<Cas> TousLesCas()
{
    std::vector<Cas> cas;
    // Eight seeds times three gaps gives 24 cases, with odd seeds in extended mode.
    for (uint32_t graine = 1; graine <= 8; ++graine)
        for (int intervalle : {0, 1, 2}) cas.push_back({graine, intervalle, graine % 2 == 1});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(Graines, ProprietesPlacement, ::testing::ValuesIn(TousLesCas()),
                         [](const ::testing::TestParamInfo<Cas>& info) {
                             // Builds names such as graine3_intervalle1_etendu.
                             return "graine" + std::to_string(info.param.graine) + "_intervalle" +
                                    std::to_string(info.param.intervalle) +
                                    (info.param.etendu ? "_etendu" : "_normal");
                         });

} // namespace
} // namespace qlm
