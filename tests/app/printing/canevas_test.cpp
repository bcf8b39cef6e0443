#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "data/base/globales.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "printing/mesures_impression.h"
#include "printing/polices.h"
#include "support/dossier_temporaire.h"
#include "support/sortie_commande.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

std::string Sortie(const std::string& commande) { return test::SortieCommande(commande); }

// The PDF printer selected, in a fresh data folder.
class ImprimantePdfTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("QUELMO_IMPRIMANTE_PDF", "1", 1);
        InstallePiloteImprimantes(nullptr);
        G.PrefQlm.dossier_donnees = dossier.chemin() + "Data/";
        std::filesystem::create_directories(G.PrefQlm.dossier_donnees);
        ChoisirImprimanteAccessible(false);
        ASSERT_NE(ImprimanteChoisie, nullptr);
    }
    void TearDown() override
    {
        InstallePiloteImprimantes(nullptr);
        unsetenv("QUELMO_IMPRIMANTE_PDF");
    }

    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee iu;
};

TEST_F(ImprimantePdfTest, ChaqueTravailDansSonFichier)
{
    const std::string titre = "Fiches parents 3A/3B";
    std::vector<std::string> fichiers;
    for (int i = 0; i < 2; ++i) {
        CanevasImpression canevas(*ImprimanteChoisie);
        ASSERT_TRUE(canevas.Commence(titre));
        canevas.EcritTexte(0, 0, "Bonjour");
        ASSERT_TRUE(canevas.Termine());
        fichiers.push_back(canevas.FichierPdf());
    }
    const std::string impressions = G.PrefQlm.dossier_donnees + "Impressions/";
    EXPECT_EQ(fichiers, (std::vector<std::string>{impressions + "Fiches parents 3A_3B.pdf",
                                                  impressions + "Fiches parents 3A_3B (2).pdf"}));
    for (const std::string& fichier : fichiers) EXPECT_EQ(test::LitOctets(fichier).substr(0, 5), "%PDF-");
    const std::string infos = Sortie("pdfinfo '" + fichiers[0] + "' 2>/dev/null");
    if (!infos.empty()) { EXPECT_NE(infos.find("Fiches parents 3A/3B"), std::string::npos) << infos; }
}

// The folder is checked at the first sheet of a print, not at each one: a check that would
// fail from the second sheet on stops the next print only.
TEST_F(ImprimantePdfTest, DossierVerifieUneFoisParImpression)
{
    const std::string impressions = G.PrefQlm.dossier_donnees + "Impressions/";
    CanevasImpression canevas(*ImprimanteChoisie);
    ASSERT_TRUE(canevas.Commence("Fiche 1"));
    ASSERT_TRUE(canevas.Termine());
    // The write trial's file name taken by a folder: the trial fails.
    std::filesystem::create_directories(impressions + ".essai-ecriture/bloque");
    ASSERT_TRUE(canevas.Commence("Fiche 2"));
    ASSERT_TRUE(canevas.Termine());
    EXPECT_EQ(canevas.FichierPdf(), impressions + "Fiche 2.pdf");
    EXPECT_EQ(test::LitOctets(canevas.FichierPdf()).substr(0, 5), "%PDF-");

    CanevasImpression suivante(*ImprimanteChoisie);
    EXPECT_FALSE(suivante.Commence("Fiche 3"));
}

TEST_F(ImprimantePdfTest, TextePlaceParSonCoinHautGauche)
{
    CanevasImpression canevas(*ImprimanteChoisie);
    RPolice police;
    police.taille = 24;
    canevas.FixePolice(police);
    ASSERT_TRUE(canevas.Commence("Placement"));
    canevas.EcritTexte(0, 0, "Haut");
    ASSERT_TRUE(canevas.Termine());
    const std::string boites = Sortie("pdftotext -bbox '" + canevas.FichierPdf() + "' - 2>/dev/null");
    if (boites.empty()) GTEST_SKIP() << "pdftotext is missing";
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boites, m, std::regex(R"re(yMin="([0-9.]+)"[^>]*>Haut<)re"))) << boites;
    const double haut = std::stod(m[1]);
    const double marge = ImprimanteChoisie->pageLayout().paintRect(QPageLayout::Point).top();
    // The glyphs start at the top of the printable area, not a line above it.
    EXPECT_NEAR(haut, marge, 4.0);
}

// The darkest grey of a page rendered as a PGM picture (P5, 8 bits) in a band of five rows
// around a fraction of its height, between two fractions of its width; -1 when the picture
// cannot be read.
int PlusSombreDeLaLigne(const std::string& pgm, double ligne, double de, double a)
{
    std::istringstream flux(pgm);
    std::string magique;
    int largeur = 0, hauteur = 0, maximum = 0;
    flux >> magique >> largeur >> hauteur >> maximum;
    flux.get();
    if (magique != "P5" || maximum != 255) return -1;
    const size_t debut = size_t(flux.tellg());
    if (pgm.size() < debut + size_t(largeur) * size_t(hauteur)) return -1;
    int sombre = 255;
    const int milieu = int(ligne * hauteur);
    for (int y = std::max(0, milieu - 2); y <= std::min(hauteur - 1, milieu + 2); ++y)
        for (int x = int(de * largeur); x < int(a * largeur); ++x)
            sombre = std::min(sombre, int(static_cast<unsigned char>(pgm[debut + size_t(y) * size_t(largeur) + size_t(x)])));
    return sombre;
}

TEST_F(ImprimantePdfTest, CadresTraitsEtPagesParLaSurface)
{
    CanevasImpression canevas(*ImprimanteChoisie);
    ASSERT_TRUE(canevas.Commence("Cadres"));
    SurfaceImpression& surface = canevas;
    const int32_t l = surface.LargeurPage();
    const int32_t h = surface.HauteurPage();
    surface.Cadre(l / 4, h / 4, 3 * l / 4, 3 * h / 4);
    ASSERT_TRUE(surface.NouvellePage());
    surface.Trait(0, h / 2, l - 1, h / 2);
    ASSERT_TRUE(canevas.Termine());

    const std::string fichier = canevas.FichierPdf();
    const std::string infos = Sortie("pdfinfo '" + fichier + "' 2>/dev/null");
    if (infos.empty()) GTEST_SKIP() << "poppler-utils is missing";
    EXPECT_TRUE(std::regex_search(infos, std::regex(R"(Pages:\s+2\b)"))) << infos;
    const auto page = [&](int numero) {
        return Sortie("pdftoppm -gray -r 100 -cropbox -f " + std::to_string(numero) + " -l " +
                      std::to_string(numero) + " '" + fichier + "' 2>/dev/null");
    };
    const std::string premiere = page(1);
    const std::string seconde = page(2);
    // Page 1: the frame's top edge crosses the middle of the width, its inside stays white.
    const QRectF zone = ImprimanteChoisie->pageLayout().paintRect(QPageLayout::Point);
    const double hauteur_page = ImprimanteChoisie->pageLayout().fullRect(QPageLayout::Point).height();
    const double cote_haut = (zone.top() + zone.height() / 4) / hauteur_page;
    EXPECT_LT(PlusSombreDeLaLigne(premiere, cote_haut, 0.45, 0.55), 160);
    EXPECT_EQ(PlusSombreDeLaLigne(premiere, 0.5, 0.45, 0.55), 255);
    // Page 2: only the line, across the page's middle.
    const double milieu = (zone.top() + zone.height() / 2) / hauteur_page;
    EXPECT_LT(PlusSombreDeLaLigne(seconde, milieu, 0.2, 0.8), 160);
    EXPECT_EQ(PlusSombreDeLaLigne(seconde, cote_haut, 0.45, 0.55), 255);
}

TEST_F(ImprimantePdfTest, MesuresAuxDimensionsDeLImprimante)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.classes.resize(1);
    reunion.classes[0].nom = "3A";
    reunion.classes[0].eleves.emplace_back("", "MARTIN Paul-Henri", 1, 0, 1);
    reunion.profs.emplace_back("LEFEBVRE Anne", "LEF", "-", "-", "-", 1, 0, 1);

    CalculMesuresAffichage(&reunion, PoliceQt(PoliceImpression(6)));
    const LimitesImpression limites = CalculMesuresImpression(&reunion);
    const auto& impression = reunion.mesures_impression;
    const auto& ecran = reunion.mesures_affichage;
    ASSERT_GT(ecran[0], 0);
    // 1200 dots per inch against the screen's 96: the same name is about 12 times wider.
    EXPECT_GT(impression[0], 8 * ecran[0]);
    EXPECT_GT(impression[11], 8 * ecran[11]);
    EXPECT_EQ(limites.haut, 3 * impression[11]);
    EXPECT_EQ(limites.bas, ImprimanteChoisie->height() - 3 * impression[11]);
    EXPECT_GT(limites.bas, ImprimanteChoisie->height() / 2);

    // A new print font counts from the next computation on.
    const int32_t avant = impression[0];
    G.PolicesImpression.assign(15, RPolice{});
    G.PolicesImpression[6].taille = 16;
    EXPECT_EQ(impression[0], avant);
    CalculMesuresImpression(&reunion);
    EXPECT_GT(impression[0], avant * 3 / 2);
}

TEST_F(ImprimantePdfTest, MesuresSansImprimanteOuSansReunion)
{
    InstallePiloteImprimantes(nullptr);  // nothing selected
    EXPECT_NO_THROW(CalculMesuresImpression(nullptr));
    EXPECT_EQ(CalculMesuresImpression(nullptr).bas, 0);
    RReunion reunion{RReunion::Vide{}};
    try {
        CalculMesuresImpression(&reunion);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "CalculMesuresImpression : Aucune imprimante sélectionnée");
    }
}

} // namespace
} // namespace qlm
