/*
 * Tests the capitalisation of people's names, both one surname word followed by first names and
 * surname words followed by one first name. Hyphenated parts count as separate words, spacing is
 * kept, and accented and ligature letters change case too. FormateNomImport trims spaces and
 * applies a format chosen by its number.
 */
#include <gtest/gtest.h>

#include "data/base/utilitaires.h"

namespace qlm {
namespace {

struct CasFormat {
    std::string texte;
    std::string attendu;
};

TEST(FormatageNoms, PrenomEnDernier)
{
    // All words but the last are put in capitals, and the last one is capitalised part by part, so
    // "aaa-bbb" alone stays all capitals. A word starting with a digit such as "3e" is left as it
    // is.
    const CasFormat cas[] = {
        {"aaa bbb-ccc", "AAA Bbb-Ccc"},
        {"aaa bbb ccc ddd", "AAA BBB CCC Ddd"},
        {"aaa", "AAA"},
        {"aaa-bbb", "AAA-BBB"},
        {"aaa  bbb", "AAA  Bbb"},
        {"aaa bbb ", "AAA Bbb "},
        {"DUPONT JEAN-MARC", "DUPONT Jean-Marc"},
        {"lefèvre élodie", "LEFÈVRE Élodie"},
        {"œuvre ÉMILE", "ŒUVRE Émile"},
        {"o'brien 3e", "O'BRIEN 3e"},
        {"", ""},
    };
    for (const CasFormat& c : cas) {
        std::string texte = c.texte;
        FormatePrenom(texte);
        EXPECT_EQ(texte, c.attendu) << "'" << c.texte << "'";
    }
}

TEST(FormatageNoms, NomEnPremier)
{
    // Only the first word is put in capitals and every later word is capitalised, which is why "DE
    // LA TOUR" becomes "DE La Tour".
    const CasFormat cas[] = {
        {"aaa bbb-ccc ddd", "AAA Bbb-Ccc Ddd"},
        {"aaa", "AAA"},
        {"aaa-bbb ccc", "AAA-BBB Ccc"},
        {"DE LA TOUR marie", "DE La Tour Marie"},
        {"hervé éLISE-ANNE", "HERVÉ Élise-Anne"},
        {"aaa  bbb", "AAA  Bbb"},
        {"", ""},
    };
    for (const CasFormat& c : cas) {
        std::string texte = c.texte;
        FormateNomPrenom(texte);
        EXPECT_EQ(texte, c.attendu) << "'" << c.texte << "'";
    }
}

TEST(FormatageNoms, FormatDesNomsImportes)
{
    // Format 0 only trims. Format 2 matches the surname-first rule: "dupont jean pierre" gives
    // "DUPONT Jean Pierre", where the other rule would keep "JEAN" in capitals.
    EXPECT_EQ(FormateNomImport("  DUPONT jean-pierre ", 0), "DUPONT jean-pierre");
    EXPECT_EQ(FormateNomImport("DUPONT jean-pierre", 1), "DUPONT Jean-Pierre");
    EXPECT_EQ(FormateNomImport("dupont jean pierre", 2), "DUPONT Jean Pierre");
}

} // namespace
} // namespace qlm
