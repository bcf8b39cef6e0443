/*
 * Tests the student-list reader and writer: LitNomsEleves turns raw bytes into names,
 * EnregistreFichierEleves writes a list back, and LitFichierEleves reads a file and returns either
 * names or an error. The byte cases cover line endings, NUL, BOMs, code pages, blank lines,
 * duplicates and case normalisation, and the file tests check a round trip and the messages for
 * unreadable or empty files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/files/liste_eleves.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

using Noms = std::vector<std::string>;
using namespace std::string_literals;

TEST(ListeEleves, LesOctetsDonnentLesNoms)
{
    // The dos flag picks the DOS code page for bytes above 0x7F: "\x82" gives "é" with it and "‚"
    // without. saisie selects name normalisation: with 1, " dupont marie " becomes "DUPONT Marie"
    // and the later " DUPONT MARIE" is dropped as a duplicate.
    const struct {
        std::string octets;
        bool dos;
        int32_t saisie;
        Noms noms;
    } cas[] = {
        {"A\rB\nC\r\nD", false, 0, {"A", "B", "C", "D"}},
        {"A\r\n\r\nB", false, 0, {"A", "B"}},
        {"A\nB\0C\nD"s, false, 0, {"A", "B"}},
        {"\xEF\xBB\xBF" "DUPONT \xC3\xA9mile\r\n", false, 0, {"DUPONT émile"}},
        {"DUPONT \xE9mile", false, 0, {"DUPONT émile"}},
        {"DUPONT \x82mile", true, 0, {"DUPONT émile"}},
        {"DUPONT \x82mile", false, 0, {"DUPONT ‚mile"}},
        {"  \t \r\n\t\t\nA\n   \n", false, 0, {"A"}},
        {" dupont marie \r\nB\nC\nD\n DUPONT MARIE\n", false, 1, {"DUPONT Marie", "B", "C", "D"}},
        {"\xE2\x82\xAC \xE4\xB8\xAD", false, 0, {"€ ?"}},
        // Windows Notepad's "Unicode" (UTF-16 with its mark), either byte order, DOS box or
        // not: "Zoé Œ\r\n中 A" and a NUL that ends the text.
        {"\xFF\xFEZ\0o\0\xE9\0 \0R\x01\r\0\n\0-N \0A\0\0\0B\0"s, true, 0, {"Zoé Œ", "? A"}},
        {"\xFE\xFF\0Z\0o\0\xE9\0 \x01R\0\r\0\nN-\0 \0A"s, false, 0, {"Zoé Œ", "? A"}},
        {"", false, 0, {}},
        {"\0DUPONT Jean\r\n"s, false, 0, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.octets);
        // The tables also show that a NUL ends the text (so "\0DUPONT Jean" gives no name),
        // whitespace-only lines vanish, and characters the output cannot hold become "?", as 中
        // does.
        EXPECT_EQ(LitNomsEleves(c.octets, c.dos, c.saisie), c.noms);
    }
}

// The export is CP1252 with CR LF after every line, including the last, so Œ is written as 0x8C
// and the file reads back to the same names.
TEST(ListeEleves, UnExportSeRelitALIdentique)
{
    test::DossierTemporaire dossier;
    const std::string chemin = dossier.chemin() + "eleves.txt";
    const Noms noms = {"DUPONT émile", "ŒUVRE Zoé", "MARTIN Léa"};
    ASSERT_TRUE(EnregistreFichierEleves(chemin, noms));
    EXPECT_EQ(test::LitOctets(chemin), "DUPONT \xE9mile\r\n\x8CUVRE Zo\xE9\r\nMARTIN L\xE9" "a\r\n");
    EXPECT_EQ(LitFichierEleves(chemin, false, 0).noms, noms);
    EXPECT_EQ(LitFichierEleves(chemin, false, 0).erreur, "");
    // Saving into a folder that does not exist reports failure instead of creating it.
    EXPECT_FALSE(EnregistreFichierEleves(dossier.chemin() + "absent/eleves.txt", noms));
}

// A file that cannot be read, or holds no name, leaves the class as it is, with a message.
TEST(ListeEleves, SansNomLuLaClasseEstGardee)
{
    test::DossierTemporaire dossier;
    test::EcritOctets(dossier.chemin() + "vide.txt", "");
    test::EcritOctets(dossier.chemin() + "blancs.txt", " \r\n\t\r\n");
    // Every error ends with this sentence, telling the user the class was left unchanged.
    const std::string conserves = "\nLes élèves de la classe n'ont pas été modifiés.";
    const struct {
        std::string chemin;
        std::string erreur;
    } cas[] = {
        {dossier.chemin() + "absent.txt", "n'a pas pu être lu."},
        {dossier.chemin(), "n'a pas été lu : c'est un dossier, pas un fichier ordinaire."},
        {dossier.chemin() + "vide.txt", "ne contient aucun nom d'élève."},
        {dossier.chemin() + "blancs.txt", "ne contient aucun nom d'élève."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        const ListeEleves lue = LitFichierEleves(c.chemin, false, 0);
        // On any error, no names are returned, so a caller that replaces the class only on a
        // non-empty list keeps it.
        EXPECT_TRUE(lue.noms.empty());
        EXPECT_EQ(lue.erreur, "Le fichier \"" + c.chemin + "\" " + c.erreur + conserves);
    }
}

} // namespace
} // namespace qlm
