/*
 * Checks MesureImpressionReunion, which measures a meeting's texts on a surface, fills
 * reunion.mesures_impression and returns the top and bottom print limits. The fixture gives the
 * meeting one class with one pupil and one teacher, and gives the global structure one room.
 * Because that room lives in the shared global data G, SetUp and TearDown reset G around each
 * test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/records/reunion.h"
#include "documents/mesures_impression.h"
#include "support/surface_enregistreuse.h"

namespace qlm {
namespace {

class MesuresImpression : public testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiseDonneesGlobales();
        reunion.classes.resize(1);
        reunion.classes[0].nom = "3A";
        reunion.classes[0].eleves.emplace_back("", "MARTIN Zoé", 1, 0, 1);  // 10 characters
        reunion.profs.emplace_back("LEFEBVRE", "LEF", "-", "-", "-", 1, 0, 1);
        G.Structure.Salles = {RSalle("CDI")};
    }
    // Resetting again keeps the room placed in G from leaking into other tests.
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    RReunion reunion{RReunion::Vide{}};
};

TEST_F(MesuresImpression, LimitesRenduesDepuisLaPageEtLaLigneDEntete)
{
    const struct {
        const char* nom;
        std::map<int, int32_t> hauteurs;
        int32_t hauteur_page;
        int32_t ligne_entete;
    } cas[] = {
        {"police 11 la plus haute", {{6, 10}, {7, 14}, {8, 12}, {11, 18}}, 6800, 18},
        {"police 7 la plus haute", {{6, 10}, {7, 30}, {8, 12}, {11, 18}}, 3000, 30},
        {"police 6 la plus haute", {{6, 40}, {7, 14}, {8, 12}, {11, 18}}, 1000, 40},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        test::SurfaceEnregistreuse surface;
        surface.hauteurs = c.hauteurs;
        surface.hauteur_page = c.hauteur_page;

        const LimitesImpression limites = MesureImpressionReunion(reunion, surface);
        EXPECT_EQ(reunion.mesures_impression[11], c.ligne_entete);
        EXPECT_EQ(limites.haut, 3 * c.ligne_entete);
        EXPECT_EQ(limites.bas, c.hauteur_page - 3 * c.ligne_entete);
    }
}

TEST_F(MesuresImpression, MesureSurLaSurfaceSansRienYEcrire)
{
    test::SurfaceEnregistreuse surface;
    MesureImpressionReunion(reunion, surface);

    // The fonts must be selected in exactly this order, with 11 before 10.
    EXPECT_EQ(surface.Appels("ChoisitPolice"),
              (std::vector<std::string>{"ChoisitPolice 6", "ChoisitPolice 7", "ChoisitPolice 8", "ChoisitPolice 9",
                                        "ChoisitPolice 11", "ChoisitPolice 10"}));
    EXPECT_EQ(reunion.mesures_impression[0], 10 * 7);  // the pupil's name in font 6
    EXPECT_EQ(reunion.mesures_impression[10], 3 * 12);  // "CDI" in font 11
    // Measuring must leave the surface blank: no text, frame, line or page call, and only a single
    // page-height query.
    for (const char* dessin : {"EcritTexte", "Cadre", "Trait", "NouvellePage"})
        EXPECT_TRUE(surface.Appels(dessin).empty()) << dessin;
    EXPECT_EQ(surface.Appels("HauteurPage").size(), 1u);
}

} // namespace
} // namespace qlm
