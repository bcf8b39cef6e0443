#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "data/base/globales.h"
#include "printing/fiche_impression.h"
#include "support/fenetres/reunion_imprimable.h"
#include "support/fenetres/saisie_fenetres.h"

namespace qlm {
namespace {

TEST(FicheImpression, ImprimeLesFichesChoisiesSurLImprimanteSelectionnee)
{
    test::ReunionImprimable imprimable;
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get());
    auto* impression = test::Controle<QPushButton>(&fiche, "BtnImpression");
    ASSERT_TRUE(impression->isEnabled());

    test::Controle<QRadioButton>(&fiche, "RBTousElevesReu")->click();
    test::Controle<QRadioButton>(&fiche, "RBFeuille")->click();
    impression->click();

    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 2);
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MTexteInfo")->toPlainText(), "Impression terminée. ");
    EXPECT_TRUE(impression->isEnabled());
}

TEST(FicheImpression, SansCoordonneesDeLEtablissementRienNeSImprime)
{
    test::ReunionImprimable imprimable;
    G.Structure.EtabCoordonnees.adresse.clear();
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get());
    ASSERT_EQ(imprimable.iu.iu.messages.size(), 1u);
    EXPECT_NE(imprimable.iu.iu.messages[0].texte.find("Sans cela l'impression est impossible"), std::string::npos);
    EXPECT_FALSE(test::Controle<QPushButton>(&fiche, "BtnImpression")->isEnabled());
}

} // namespace
} // namespace qlm
