/*
 * Runs the import-eleves command against a fresh copy of the meeting fixture and reads the class
 * file back. A new list whose names match existing pupils regardless of case must keep their ids,
 * so the meeting's requests still apply. A missing class, a missing, empty or non-regular list
 * file must exit with 1 and leave the class and Etab.cfg files byte for byte as in the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

using test::LitOctets;

// The fixture path is read once when the test binary loads, and each test copies it into its own
// data folder.
const std::string Fixture = test::FixtureReunion();

// The meeting fixture: class 6A (file Qlm00001.cla) with BERNARD Léa, PETIT Hugo and ROUX
// Chloé, taken by meeting 1 with five requests.
class CommandeImportEleves : public test::EssaiQlmBatch {
protected:
    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        // The copy comes after the base SetUp, which is what provides donnees.
        std::filesystem::copy(Fixture, donnees);
    }
};

TEST_F(CommandeImportEleves, UneListeCorrigeeGardeLesDemandesDesEleves)
{
    const std::string liste = dossier.chemin() + "6A.txt";
    // The line ends mix CRLF, LF and a lone CR, and é is a Windows-1252 byte; all four names must
    // be read.
    test::EcritOctets(liste, "bernard l\xE9" "a\r\nPETIT Hugo\nRoux Chlo\xE9\rNOUVEAU Paul");
    const Resultat resultat = Lance("import-eleves 6A '" + liste + "'");
    ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
    // The output lists the names in byte order with the new list's spelling, and é comes out in
    // UTF-8.
    EXPECT_EQ(resultat.sortie, "NOUVEAU Paul\nPETIT Hugo\nRoux Chloé\nbernard léa\n");
    const std::string classe = LitOctets(donnees + "Qlm00001.cla");
    // "bernard léa" matches BERNARD Léa regardless of case, so it keeps id 101 under the new
    // spelling, while the new pupil gets 105.
    EXPECT_NE(classe.find("bernard l\xE9" "a\r\n101\r\n"), std::string::npos) << classe;
    EXPECT_NE(classe.find("NOUVEAU Paul\r\n105\r\n"), std::string::npos) << classe;

    const Resultat ouvre = Lance("ouvre 1");
    ASSERT_EQ(ouvre.code, 0) << ouvre.erreurs;
    // Reopening meeting 1 still finds all five requests after the import.
    EXPECT_NE(ouvre.sortie.find("Eleves 5\nDemandes 5\n"), std::string::npos) << ouvre.sortie;
}

TEST_F(CommandeImportEleves, RienNeChangeQuandLaClasseOuLeFichierManque)
{
    const std::string liste = dossier.chemin() + "6A.txt";
    test::EcritOctets(liste, "A\r\n");
    const std::string vide = dossier.chemin() + "vide.txt";
    test::EcritOctets(vide, "");
    const struct {
        std::string commande;
        std::string message;
    } cas[] = {
        {"import-eleves 3C '" + liste + "'", "Quelmo : La classe \"3C\" n'existe pas."},
        {"import-eleves 6A '" + dossier.chemin() + "absent.txt'",
         "Quelmo : Le fichier \"" + dossier.chemin() + "absent.txt\" n'a pas pu être lu.\n"},
        {"import-eleves 6A '" + dossier.chemin() + "'",
         "Quelmo : Le fichier \"" + dossier.chemin() +
             "\" n'a pas été lu : c'est un dossier, pas un fichier ordinaire.\n"},
        {"import-eleves 6A '" + vide + "'", "Quelmo : Le fichier \"" + vide + "\" ne contient aucun nom d'élève.\n"},
    };
    // Every case exits with 1 and must leave both files exactly as copied from the fixture.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        const Resultat resultat = Lance(c.commande);
        EXPECT_EQ(resultat.code, 1);
        EXPECT_NE(resultat.erreurs.find(c.message), std::string::npos) << resultat.erreurs;
        EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), LitOctets(Fixture + "Etab.cfg"));
        EXPECT_EQ(LitOctets(donnees + "Qlm00001.cla"), LitOctets(Fixture + "Qlm00001.cla"));
    }
}

} // namespace
} // namespace qlm
