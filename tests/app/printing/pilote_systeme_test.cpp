/*
 * Runs the real system printer driver, with no fake installed, using a temporary data folder. The
 * tests cover the built-in PDF printer alone when an environment variable asks for it, and the PDF
 * printer as the fallback when CUPS lists no printer. They also cover no printer at all when the
 * PDF printer is turned off, and a CUPS name that does not exist. Variable keeps each environment
 * change inside one test.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <filesystem>

#include "data/base/globales.h"
#include "printing/imprimantes.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

// Sets an environment variable for the life of the object.
class Variable {
public:
    // The last argument to setenv makes it overwrite any value already set.
    Variable(const char* nom, const char* valeur) : nom_(nom) { setenv(nom, valeur, 1); }
    // Removes the variable when the object is destroyed.
    ~Variable() { unsetenv(nom_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* nom_;
};

class PiloteSystemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Passing nullptr leaves Pilote() on the system driver for the whole test.
        InstallePiloteImprimantes(nullptr);
        // The data folder lies inside the temporary directory. The PDF printer's "Impressions"
        // folder is created beneath it, as checked below.
        G.PrefQlm.dossier_donnees = dossier.chemin() + "Data/";
        std::filesystem::create_directories(G.PrefQlm.dossier_donnees);
    }
    void TearDown() override { InstallePiloteImprimantes(nullptr); }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> textes;
        for (const auto& m : iu.iu.messages) textes.push_back(m.texte);
        return textes;
    }

    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee iu;
};

TEST_F(PiloteSystemeTest, ImprimantePdfSeule)
{
    Variable pdf("QUELMO_IMPRIMANTE_PDF", "1");
    EXPECT_EQ(Pilote().Liste(), std::vector<std::string>{"Fichier PDF"});
    ChoisirImprimanteAccessible(true);
    EXPECT_TRUE(iu.iu.messages.empty());
    EXPECT_EQ(NomImprimanteChoisie(), "Fichier PDF");
    ASSERT_NE(ImprimanteChoisie, nullptr);
    EXPECT_EQ(ImprimanteChoisie->outputFormat(), QPrinter::PdfFormat);
    EXPECT_FALSE(ImprimanteInaccessible());
    EXPECT_TRUE(std::filesystem::is_directory(G.PrefQlm.dossier_donnees + "Impressions"));

    // Its folder can no longer be made: the PDF printer is neither usable nor accessible.
    test::EcritOctets(dossier.chemin() + "fichier", "x");
    // "fichier" is a regular file, so no folder can be created below it. This makes the PDF
    // printer's output folder impossible to create.
    G.PrefQlm.dossier_donnees = dossier.chemin() + "fichier/Data/";
    EXPECT_TRUE(ImprimanteInaccessible());
    ChoisirImprimanteAccessible(true);
    EXPECT_EQ(ImprimanteChoisie, nullptr);
    // Both messages appear, as they do when there is no printer at all.
    EXPECT_EQ(iu.iu.messages.size(), 2u);
}

TEST_F(PiloteSystemeTest, SansImprimanteCupsLeFichierPdfSuffit)
{
    // A machine with CUPS printers would choose one of them, so this test only holds without any.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has CUPS printers";
    ChoisirImprimanteAccessible(true);
    EXPECT_TRUE(iu.iu.messages.empty());
    EXPECT_EQ(NomImprimanteChoisie(), "Fichier PDF");
}

TEST_F(PiloteSystemeTest, SansImprimanteDuToutLesDeuxAvertissements)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has CUPS printers";
    Variable sans_pdf("QUELMO_SANS_PDF", "1");
    // With the PDF printer turned off and no CUPS printer, the list is empty. The start-up choice
    // then selects nothing and shows both warnings.
    EXPECT_TRUE(Pilote().Liste().empty());
    ChoisirImprimanteAccessible(true);
    EXPECT_EQ(ImprimanteChoisie, nullptr);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "L'imprimante par défaut ne semble pas accessible depuis ce poste.\n"
                  "Une autre imprimante sera si possible sélectionnée.",
                  "Aucune imprimante ne semble accessible depuis ce poste.\n"
                  "Si vous utilisez un réseau, vérifiez la connexion de votre poste et des imprimantes au réseau."}));
}

TEST_F(PiloteSystemeTest, ImprimanteCupsInconnueInutilisableEtInaccessible)
{
    // A name CUPS does not know is neither usable nor readable, which together make it
    // inaccessible.
    EXPECT_FALSE(Pilote().Utilisable("Imprimante qui n'existe pas"));
    EXPECT_FALSE(Pilote().EtatLisible("Imprimante qui n'existe pas"));
}

} // namespace
} // namespace qlm
