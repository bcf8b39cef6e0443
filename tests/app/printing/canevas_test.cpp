#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "data/base/globales.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "printing/mesures_impression.h"
#include "printing/polices.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

std::string Sortie(const std::string& commande)
{
    std::string texte;
    if (FILE* flux = popen(commande.c_str(), "r")) {
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, flux)) > 0) texte.append(tampon, n);
        pclose(flux);
    }
    return texte;
}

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
    if (!infos.empty()) EXPECT_NE(infos.find("Fiches parents 3A/3B"), std::string::npos) << infos;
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

TEST_F(ImprimantePdfTest, MesuresAuxDimensionsDeLImprimante)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.classes.resize(1);
    reunion.classes[0].nom = "3A";
    reunion.classes[0].eleves.emplace_back("", "MARTIN Paul-Henri", 1, 0, 1);
    reunion.profs.emplace_back("LEFEBVRE Anne", "LEF", "-", "-", "-", 1, 0, 1);

    CalculMesuresAffichage(&reunion, PoliceQt(PoliceImpression(6)));
    CalculMesuresImpression(&reunion);
    const auto& impression = reunion.mesures_impression;
    const auto& ecran = reunion.mesures_affichage;
    ASSERT_GT(ecran[0], 0);
    // 1200 dots per inch against the screen's 96: the same name is about 12 times wider.
    EXPECT_GT(impression[0], 8 * ecran[0]);
    EXPECT_GT(impression[11], 8 * ecran[11]);
    EXPECT_EQ(HautImpression, 3 * impression[11]);
    EXPECT_EQ(BasImpression, ImprimanteChoisie->height() - 3 * impression[11]);
    EXPECT_GT(BasImpression, ImprimanteChoisie->height() / 2);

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
