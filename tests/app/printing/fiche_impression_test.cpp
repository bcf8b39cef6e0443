/*
 * Tests of the print window TFiche_Impression, each run against a fresh test::ReunionImprimable
 * fixture that provides the current meeting, a print folder and a scripted interface recording
 * messages. A test opens the window on G.ReunionCourante, picks what to print by clicking its
 * radio buttons or check box, presses the print button, then checks the count of files in the
 * print folder, the text of MTexteInfo and the recorded messages. Interrupted prints use the
 * interface's pendant_evenements hook, which runs each time a print lets events through, to act on
 * the window in the middle of a print.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "data/base/globales.h"
#include "printing/fiche_configuration_imprimante.h"
#include "printing/fiche_impression.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/reunion_imprimable.h"
#include "support/fenetres/saisie_fenetres.h"

namespace qlm {
namespace {

TEST(FicheImpression, ImprimeLesFichesChoisiesSurLImprimanteSelectionnee)
{
    test::ReunionImprimable imprimable;
    // The window takes the meeting, the school's structure and the preferences; the checks below
    // read back through the same globals.
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
    auto* impression = test::Controle<QPushButton>(&fiche, "BtnImpression");
    ASSERT_TRUE(impression->isEnabled());

    // All students of the meeting, one sheet each: with this fixture that gives two files, one per
    // family.
    test::Controle<QRadioButton>(&fiche, "RBTousElevesReu")->click();
    test::Controle<QRadioButton>(&fiche, "RBFeuille")->click();
    impression->click();

    // Counts entries in the print folder: one per printed sheet, nothing else is written there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 2);
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MTexteInfo")->toPlainText(), "Impression terminée. ");
    // The print button is enabled again once the print has ended.
    EXPECT_TRUE(impression->isEnabled());
}

// The print folder removed while the window is open (a clean-up, another program): the next
// print makes it again and writes its files there.
TEST(FicheImpression, LeDossierDesImpressionsDisparuEstRefait)
{
    test::ReunionImprimable imprimable;
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
    // Removed after the window is built, so only the print itself can make the folder again.
    std::filesystem::remove_all(imprimable.Impressions());
    ASSERT_FALSE(std::filesystem::exists(imprimable.Impressions()));

    test::Controle<QRadioButton>(&fiche, "RBTousElevesReu")->click();
    test::Controle<QRadioButton>(&fiche, "RBFeuille")->click();
    test::Controle<QPushButton>(&fiche, "BtnImpression")->click();

    // No error message: the missing folder is made without the user being told.
    EXPECT_TRUE(imprimable.iu.iu.messages.empty());
    ASSERT_TRUE(std::filesystem::is_directory(imprimable.Impressions()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 2);
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MTexteInfo")->toPlainText(), "Impression terminée. ");
}

TEST(FicheImpression, SansCoordonneesDeLEtablissementRienNeSImprime)
{
    test::ReunionImprimable imprimable;
    // An empty address alone is enough for the window to refuse, already in its constructor.
    G.Structure.EtabCoordonnees.adresse.clear();
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
    // The refusal is one message, shown once, when the window opens.
    ASSERT_EQ(imprimable.iu.iu.messages.size(), 1u);
    EXPECT_NE(imprimable.iu.iu.messages[0].texte.find("Sans cela l'impression est impossible"), std::string::npos);
    EXPECT_FALSE(test::Controle<QPushButton>(&fiche, "BtnImpression")->isEnabled());
}

// The window trims its own copy of the establishment's name and address: blanks around them
// are no obstacle, blanks alone are none; the school's structure stays as it was.
TEST(FicheImpression, LesCoordonneesSontElagueesDansUneCopie)
{
    struct Cas {
        std::string nom;
        bool imprimable;
    };
    // A name padded with blanks and tabs still allows printing; a name of blanks only counts as
    // empty and gives the one refusal message.
    for (const Cas& c : {Cas{"  Collège Jean Moulin \t", true}, Cas{" \t ", false}}) {
        test::ReunionImprimable imprimable;
        G.Structure.EtabCoordonnees.nom = c.nom;
        const std::string adresse = G.Structure.EtabCoordonnees.adresse;
        TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
        EXPECT_EQ(test::Controle<QPushButton>(&fiche, "BtnImpression")->isEnabled(), c.imprimable) << c.nom;
        EXPECT_EQ(imprimable.iu.iu.messages.size(), c.imprimable ? 0u : 1u) << c.nom;
        // The global structure keeps its blanks and its address: the trimming only touches the
        // window's copy.
        EXPECT_EQ(G.Structure.EtabCoordonnees.nom, c.nom);
        EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, adresse);
    }
}

// A print of the two families' sheets stopped after the first sheet, by each request the user
// can make while it runs: it stops there and says so, never "terminée"; a close request then
// closes the window, the printer set-up opens.
TEST(FicheImpression, UneImpressionArreteeLeDitEtFaitCeQuiEtaitDemande)
{
    const std::string Interrompue = "Impression interrompue par l'utilisateur";
    // Each case names the gesture, the action done during the print, whether the window ends
    // closed and whether the printer set-up window opens.
    const struct {
        const char* geste;
        std::function<void(TFiche_Impression&)> pendant;
        bool fermee;
        bool configuration;
    } cas[] = {
        {"Arrêt de l'impression",
         [](TFiche_Impression& f) { QTest::mouseClick(test::Controle<QPushButton>(&f, "BtnArret"), Qt::LeftButton); },
         false, false},
        {"Echap", [](TFiche_Impression&) { test::ToucheAuFocus(Qt::Key_Escape); }, true, false},
        {"Fermer", [](TFiche_Impression& f) { QTest::mouseClick(f.BoutonOK(), Qt::LeftButton); }, true, false},
        {"case de fermeture", [](TFiche_Impression& f) { f.windowHandle()->close(); }, true, false},
        {"Configuration de l'impression",
         [](TFiche_Impression& f) {
             QTest::mouseClick(test::Controle<QPushButton>(&f, "BtnConfigImprimante"), Qt::LeftButton);
         },
         false, true},
    };
    // A new fixture in each pass, so files and messages from one case never count in the next.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.geste);
        test::ReunionImprimable imprimable;
        TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
        test::Active(&fiche);
        test::Controle<QRadioButton>(&fiche, "RBTousElevesReu")->click();
        test::Controle<QRadioButton>(&fiche, "RBFeuille")->click();
        // The request comes while the print lets events run before the second sheet.
        int appels = 0;
        // The second time events run falls between the first and the second sheet, so exactly one
        // file is left behind.
        imprimable.iu.iu.pendant_evenements = [&] {
            if (++appels == 2) c.pendant(fiche);
        };
        bool configuration = false;
        // Records that the set-up window opened and rejects it at once, so the test does not wait
        // on it.
        test::AttenteFenetre attente = test::QuandOuverte<TFiche_ConfigurationImprimante>([&](auto* f) {
            configuration = true;
            f->reject();
        });
        QTest::mouseClick(test::Controle<QPushButton>(&fiche, "BtnImpression"), Qt::LeftButton);
        // The watch on windows ends here, before the checks.
        attente.Arrete();

        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 1);
        ASSERT_EQ(imprimable.iu.iu.messages.size(), 1u);
        EXPECT_EQ(imprimable.iu.iu.messages[0].texte, Interrompue);
        EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MTexteInfo")->toPlainText().toStdString(), Interrompue);
        // The close gestures (Escape, Fermer, the close box) hide the window once the print has
        // stopped; the stop and set-up buttons leave it open.
        EXPECT_EQ(fiche.isVisible(), !c.fermee);
        EXPECT_EQ(configuration, c.configuration);
        // Afterwards the window no longer reports a print in progress.
        EXPECT_FALSE(fiche.Imprime());
    }
}

// The stop button stops the print it was pressed in, not the next one.
TEST(FicheImpression, UneImpressionArreteeLaisseLaSuivanteAllerAuBout)
{
    test::ReunionImprimable imprimable;
    TFiche_Impression fiche(nullptr, G.ReunionCourante.get(), G.Structure, G.PrefQlm);
    test::Active(&fiche);
    test::Controle<QRadioButton>(&fiche, "RBTousElevesReu")->click();
    test::Controle<QRadioButton>(&fiche, "RBFeuille")->click();
    auto* impression = test::Controle<QPushButton>(&fiche, "BtnImpression");
    int appels = 0;
    // Stops the first print only, at the second time events run.
    imprimable.iu.iu.pendant_evenements = [&] {
        if (++appels == 2) QTest::mouseClick(test::Controle<QPushButton>(&fiche, "BtnArret"), Qt::LeftButton);
    };
    QTest::mouseClick(impression, Qt::LeftButton);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 1);

    QTest::mouseClick(impression, Qt::LeftButton);
    // The second print runs to the end: its two sheets join the file kept from the stopped print,
    // 1 + 2 = 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {}), 3);
    EXPECT_EQ(test::Controle<QPlainTextEdit>(&fiche, "MTexteInfo")->toPlainText(), "Impression terminée. ");
    // Only after this complete print is the meeting's parents' print date set.
    EXPECT_NE(G.ReunionCourante->date_impr_parents, 0);
}

// "uniquement celles modifiées" as the window last printed with it holds for the sheet
// printed from the main window after the window closed; opening the window again clears it.
TEST(FicheImpression, LeChoixDesModifiesSuitLaFicheImprimeeDepuisLaFenetrePrincipale)
{
    test::ReunionImprimable imprimable;
    RReunion& reunion = *G.ReunionCourante;
    const int32_t lea = reunion.classes[0].eleves[0].id;
    const auto fichiers = [&] {
        return std::distance(std::filesystem::directory_iterator(imprimable.Impressions()), {});
    };
    {
        TFiche_Impression fiche(nullptr, &reunion, G.Structure, G.PrefQlm);
        test::Active(&fiche);
        // Checks "only those modified since the last complete placement"; the print that follows
        // uses that choice.
        QTest::mouseClick(test::Controle<QCheckBox>(&fiche, "CBDepuisCalculComplet"), Qt::LeftButton);
        QTest::mouseClick(test::Controle<QPushButton>(&fiche, "BtnImpression"), Qt::LeftButton);
    }
    // Nobody has changed since the placement, so the window's print writes nothing.
    ASSERT_EQ(fichiers(), 0) << "nobody changed since the last complete placement";
    // Printing from the main window still follows the choice the closed window last printed with.
    ImprimeFicheAffichee(reunion, G.Structure, G.PrefQlm, GenreAffichage::RdvParents, lea);
    EXPECT_EQ(fichiers(), 0);
    // The first message came from the window's print; the second explains why this student's sheet
    // is not printed.
    ASSERT_EQ(imprimable.iu.iu.messages.size(), 2u);
    EXPECT_EQ(imprimable.iu.iu.messages[1].texte,
              "Les rendez-vous effectifs pour cet élève n'ont pas été \nmodifiés depuis le dernier placement complet.");

    { TFiche_Impression rouverte(nullptr, &reunion, G.Structure, G.PrefQlm); }
    // The window opened and closed again above has cleared the choice, so the same call now prints
    // the student's sheet.
    ImprimeFicheAffichee(reunion, G.Structure, G.PrefQlm, GenreAffichage::RdvParents, lea);
    EXPECT_EQ(fichiers(), 1);
}

} // namespace
} // namespace qlm
