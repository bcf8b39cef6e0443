/*
 * Checks conversion from Windows-1252, code page 850 and UTF-16 into UTF-8 and from UTF-8 back to
 * Windows-1252. It also checks case mapping and case-free keys, byte-order and French comparison,
 * and the comma-separated list format. Most inputs are UTF-8 literals, and the expected results
 * are compared byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "text/casse.h"
#include "text/encodage.h"
#include "text/texte_virgules.h"

namespace qlm {
namespace {

// Every byte from 0 to 255 must give valid UTF-8 and come back unchanged, bytes with no
// Windows-1252 character included.
TEST(Encodage, TousLesOctetsFontLAllerRetour)
{
    std::string octets;
    for (int c = 0; c < 256; ++c) octets += char(c);
    const std::string utf8 = Cp1252VersUtf8(octets);
    EXPECT_TRUE(EstUtf8Valide(utf8));
    EXPECT_EQ(Utf8VersCp1252(utf8), octets);
}

TEST(Encodage, CaracteresParticuliers)
{
    EXPECT_EQ(Cp1252VersUtf8("\x80"), "€");
    EXPECT_EQ(Cp1252VersUtf8("\x9C"), "œ");
    EXPECT_EQ(Cp1252VersUtf8("\xE9"), "é");
    // 0x81 has no Windows-1252 character, so it is carried as code point U+0081, which lets the
    // all-bytes round trip recover it.
    EXPECT_EQ(Cp1252VersUtf8("\x81"), "\xC2\x81");
    bool perte = false;
    // A character outside Windows-1252 becomes '?' and sets the optional loss flag.
    EXPECT_EQ(Utf8VersCp1252("a→b", &perte), "a?b");
    EXPECT_TRUE(perte);
    EXPECT_FALSE(EstRepresentableCp1252("日本"));
    EXPECT_TRUE(EstRepresentableCp1252("Élève œuvre"));
}

TEST(Encodage, Dos850)
{
    // 0x82 é, 0x85 à, 0x87 ç, 0x90 É in code page 850
    EXPECT_EQ(Cp850VersUtf8("\x82\x85\x87\x90"), "éàçÉ");
    EXPECT_EQ(Cp850VersUtf8("abc"), "abc");
}

TEST(Encodage, Utf16)
{
    using namespace std::string_literals;
    // "Zoé €" then U+1F600 (a surrogate pair), a lone surrogate and an odd last byte
    const std::string petit = "Z\0o\0\xE9\0 \0\xAC\x20=\xD8\0\xDE\0\xD8x"s;
    EXPECT_EQ(Utf16VersUtf8(petit, false), "Zoé €\U0001F600\uFFFD");
    std::string gros = petit;
    // Swapping each byte pair turns the little-endian input into big-endian; the odd last byte has
    // no partner and stays put.
    for (size_t i = 0; i + 1 < gros.size(); i += 2) std::swap(gros[i], gros[i + 1]);
    EXPECT_EQ(Utf16VersUtf8(gros, true), "Zoé €\U0001F600\uFFFD");
}

TEST(Casse, MajusculesEtMinusculesWindows1252)
{
    // Case mapping covers letters such as œ and ÿ; ß has no single uppercase letter, so it is left
    // as it is.
    EXPECT_EQ(Majuscules("élève œuf ÿ ß"), "ÉLÈVE ŒUF Ÿ ß");
    EXPECT_EQ(Minuscules("ÉLÈVE ŒUF Ÿ"), "élève œuf ÿ");
    EXPECT_TRUE(EgalSansCasse("Français", "FRANÇAIS"));
    EXPECT_FALSE(EgalSansCasse("Francais", "Français"));
}

TEST(Casse, LongueurEtCoupeEnCaracteres)
{
    // Lengths and cuts count characters, not bytes. A count beyond the length keeps the whole text
    // and zero keeps nothing.
    EXPECT_EQ(LongueurCaracteres("Élève"), 5u);
    EXPECT_EQ(GaucheCaracteres("Élève", 3), "Élè");
    EXPECT_EQ(GaucheCaracteres("ab", 5), "ab");
    EXPECT_EQ(GaucheCaracteres("é", 0), "");
}

TEST(Comparaison, OrdreDesOctetsWindows1252)
{
    // 'é' (0xE9) sorts after 'z' byte for byte; '€' (0x80) after 'z' too.
    EXPECT_LT(CompareOctets("z", "é"), 0);
    EXPECT_LT(CompareOctets("Z", "a"), 0);
    EXPECT_EQ(CompareOctets("abc", "abc"), 0);
    EXPECT_LT(CompareOctets("z", "€"), 0);
}

TEST(Casse, CleSansCasseSuitLEgaliteSansCasse)
{
    // The list mixes accented and plain spellings, ß against SS, raw bytes that are not valid
    // UTF-8, and the empty text.
    const char* const textes[] = {"élève", "ÉLÈVE", "Eleve", "œuf", "ŒUF", "ß", "SS", "a\xFF", "A\xFF", "A\xC3", ""};
    for (const char* a : textes)
        for (const char* b : textes) EXPECT_EQ(CleSansCasse(a) == CleSansCasse(b), EgalSansCasse(a, b)) << a << ' ' << b;
}

// The sort on keys converted once gives the very order of the sorts comparing with
// CompareOctets, equal names included (told apart by their rank), stable or not.
TEST(Comparaison, TriParOctetsCommeLesTrisSurCompareOctets)
{
    const char* const noms[] = {"Zoé", "zoe", "Élise", "Elise", "€uro", "a\xFF", "abc", "ABC", "Œil", "oeil", ""};
    std::vector<std::pair<std::string, int>> liste;
    // 300 entries drawn from the 11 names by a scattered index, so each name repeats many times.
    // The int records the original position, which shows whether equal names kept their order.
    for (int i = 0; i < 300; ++i) liste.emplace_back(noms[(i * 7 + i / 11) % std::size(noms)], i);
    const auto avant = [](const auto& a, const auto& b) { return CompareOctets(a.first, b.first) < 0; };
    for (bool stable : {false, true}) {
        auto attendue = liste;
        if (stable) std::stable_sort(attendue.begin(), attendue.end(), avant);
        else std::sort(attendue.begin(), attendue.end(), avant);
        auto triee = liste;
        // The key extractor returns a reference into the element, so the sort reads each name
        // without copying it.
        TrieParOctets(triee, [](const auto& element) -> const std::string& { return element.first; }, stable);
        EXPECT_EQ(triee, attendue) << stable;
    }
}

TEST(Comparaison, CollationFrancaise)
{
    EXPECT_LT(CompareFrancais("élève", "enfant"), 0);
    EXPECT_LT(CompareFrancais("Eric", "étienne"), 0);
    EXPECT_LT(CompareFrancais("cote", "côte"), 0);
    EXPECT_GT(CompareFrancais("Zoé", "arthur"), 0);
    EXPECT_EQ(CompareFrancais("Même", "Même"), 0);
    EXPECT_NE(CompareFrancais("a", "A"), 0);
}

TEST(TexteVirgules, EcritureEtLecture)
{
    struct Cas {
        std::vector<std::string> lignes;
        std::string texte;
    };
    const Cas cas[] = {
        {{"abc", "def"}, "abc,def"},
        {{"a b", "c,d", "e\"f"}, "\"a b\",\"c,d\",\"e\"\"f\""},
        {{"", "x"}, "\"\",x"},
        {{"Collège Jean Moulin", "12 rue des Écoles"}, "\"Collège Jean Moulin\",\"12 rue des Écoles\""},
        {{}, ""},
    };
    // Each list must join to the exact text and split back to the same list. Items with blanks,
    // commas or quotes, and empty items, are quoted, and inner quotes are doubled.
    for (const Cas& c : cas) {
        EXPECT_EQ(JoinTexteVirgules(c.lignes), c.texte);
        EXPECT_EQ(DecoupeTexteVirgules(c.texte), c.lignes) << c.texte;
    }
    // Outside quotes a blank separates lines too.
    EXPECT_EQ(DecoupeTexteVirgules("a b,c"), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace qlm
