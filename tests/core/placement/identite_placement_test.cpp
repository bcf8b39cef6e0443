// A complete run on generated meetings, seeds fixed, writes the very meeting file that the
// engine wrote when the fixtures were recorded: a faster engine must place the same
// appointments in the same slots. The fixture holds, per meeting and mode, the SHA-256 of
// the placed meeting file and its counters.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/base/aleatoire.h"
#include "data/base/globales.h"
#include "data/files/fichier_reunion.h"
#include "data/meeting/chargement_reunion.h"
#include "generateur/generateur.h"
#include "placement/moteur_placement.h"
#include "support/dossier_temporaire.h"
#include "support/empreinte_sha256.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {

constexpr uint32_t Graine = 1;
using test::Sha256Hexa;

// "taille mode" -> "sha256 placés impossibles", as recorded.
std::map<std::string, std::string> EmpreintesEnregistrees()
{
    std::ifstream fichier(std::string(QUELMO_SOURCE_DIR) + "/tests/fixtures/placement/empreintes.txt");
    std::map<std::string, std::string> empreintes;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        std::istringstream champs(ligne);
        std::string taille, mode, reste;
        if (ligne.rfind('#', 0) == 0 || !(champs >> taille >> mode) || !std::getline(champs >> std::ws, reste)) continue;
        empreintes[taille + " " + mode] = reste;
    }
    return empreintes;
}

// A complete run of the meeting, seed fixed, checks "OK"; the placed file's SHA-256 with the
// counters.
std::string PlaceEtEmpreinte(RReunion& reunion, bool etendu, uint32_t graine)
{
    test::InterfaceScripteeInstallee iu;
    reunion.mode_etendu = etendu;
    SuiviPlacementMuet suivi;
    MoteurPlacement moteur(reunion, suivi);
    moteur.FixePauseFinale(std::chrono::milliseconds(0));
    FixeGraineAleatoire(graine);
    const ResultatPlacement resultat = moteur.PlacementComplet();
    OublieGraineFixe();
    EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
    EXPECT_TRUE(resultat.verification_ok) << resultat.verdict;
    EXPECT_TRUE(iu.iu.messages.empty());

    // The date of the run is the only thing that differs from one day to the next.
    reunion.date_placement_complet = 0;
    std::ostringstream empreinte;
    empreinte << Sha256Hexa(EcritFichierReunion(reunion)) << ' ' << reunion.nb_rdv_places << ' '
              << reunion.nb_rdv_impossibles;
    return empreinte.str();
}

void CompareAEnregistree(const std::string& cle, const std::string& obtenue)
{
    const auto empreintes = EmpreintesEnregistrees();
    const auto attendue = empreintes.find(cle);
    ASSERT_NE(attendue, empreintes.end()) << "empreinte absente : " << cle << ' ' << obtenue;
    EXPECT_EQ(obtenue, attendue->second) << cle;
}

struct Cas {
    const char* taille;
    bool etendu;
};

class IdentitePlacement : public ::testing::TestWithParam<Cas> {};

TEST_P(IdentitePlacement, FichierPlaceIdentiqueAuxEmpreintes)
{
    const Cas cas = GetParam();
    test::DossierTemporaire dossier;
    const auto taille = gen::TailleParNom(cas.taille);
    ASSERT_TRUE(taille.has_value());
    gen::GenereInstance(Graine, *taille);
    ASSERT_TRUE(gen::EcritDossierDonnees(dossier.chemin() + "Data"));

    // Loaded as the program loads it.
    ReinitialiseDonneesGlobales();
    InitialiseDonneesGlobales(dossier.chemin());
    ASSERT_EQ(G.Reunions.size(), 1u);
    RReunion reunion = G.Reunions.front();
    {
        test::InterfaceScripteeInstallee iu;
        ASSERT_TRUE(OuvreEtChargeReunion(reunion, false));
    }
    const std::string empreinte = PlaceEtEmpreinte(reunion, cas.etendu, Graine);
    CompareAEnregistree(std::string(cas.taille) + (cas.etendu ? " etendu" : " normal"), empreinte);
}

// The small random meetings of the property tests, every travel gap: one fingerprint per gap
// and mode over twenty seeds.
TEST(IdentitePlacement, ReunionsAleatoiresIdentiquesAuxEmpreintes)
{
    for (int intervalle : {0, 1, 2})
        for (bool etendu : {true, false}) {
            std::string empreintes;
            for (uint32_t graine = 1; graine <= 20; ++graine) {
                test::ParametresAleatoires parametres;
                parametres.intervalle = intervalle;
                auto ecole = test::ReunionAleatoire(graine, parametres);
                empreintes += PlaceEtEmpreinte(ecole->reunion(), etendu, graine) + '\n';
            }
            CompareAEnregistree("aleatoire-" + std::to_string(intervalle) + (etendu ? " etendu" : " normal"),
                                Sha256Hexa(empreintes));
        }
}

INSTANTIATE_TEST_SUITE_P(Instances, IdentitePlacement,
                         ::testing::Values(Cas{"S", true}, Cas{"S", false}, Cas{"M", true}, Cas{"M", false},
                                           Cas{"congestion", true}, Cas{"congestion", false},
                                           Cas{"serre", true}, Cas{"serre", false}),
                         [](const ::testing::TestParamInfo<Cas>& info) {
                             return std::string(info.param.taille) + (info.param.etendu ? "_etendu" : "_normal");
                         });

} // namespace
} // namespace qlm
