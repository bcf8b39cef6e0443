/*
 * Implements the Windows-1252 character rules declared in the header on UTF-8 texts. Decoding goes
 * through PourChaquePointCode, which never fails, because a byte that starts no valid UTF-8
 * sequence is taken as the code point of the same value. Case changes one code point at a time
 * through two mappings that use no table. Comparisons are built from keys: the Windows-1252 bytes
 * give the byte order, the upper-case text gives case-free equality, and an accent-free lower-case
 * key is the first of CompareFrancais's three levels.
 */
#include "text/casse.h"

#include "text/encodage.h"

namespace qlm {
namespace {

// Base letter of an accented Latin-1 / Windows-1252 letter, in small letters;
// the ligatures give two letters.
std::u32string BaseFrancaise(char32_t c)
{
    // Lowering first lets capitals share the small letters' cases, so É and é both give "e"; a
    // character with no case here falls to default unchanged.
    c = MinusculeCaractere(c);
    switch (c) {
    case U'à': case U'á': case U'â': case U'ã': case U'ä': case U'å': return U"a";
    case U'æ': return U"ae";
    case U'ç': return U"c";
    case U'è': case U'é': case U'ê': case U'ë': return U"e";
    case U'ì': case U'í': case U'î': case U'ï': return U"i";
    case U'ñ': return U"n";
    case U'ò': case U'ó': case U'ô': case U'õ': case U'ö': case U'ø': return U"o";
    case U'œ': return U"oe";
    case U'ù': case U'ú': case U'û': case U'ü': return U"u";
    case U'ý': case U'ÿ': return U"y";
    case U'š': return U"s";
    case U'ž': return U"z";
    // ß has no capital in MajusculeCaractere and gives two letters like the ligatures, so "ß" and
    // "ss" get the same primary key.
    case U'ß': return U"ss";
    default: return std::u32string(1, c);
    }
}

// The primary key of CompareFrancais: each code point is replaced by its base letters, so "Élève"
// gives "eleve" and "Cœur" gives "coeur". The key can be longer than the text.
std::u32string ClePrimaire(std::string_view s)
{
    std::u32string cle;
    for (char32_t c : VersPointsCode(s)) cle += BaseFrancaise(c);
    return cle;
}

// Brings any result of compare to -1, 0 or 1: for v = 7, (v > 0) - (v < 0) gives 1 - 0.
int Signe(int v) { return (v > 0) - (v < 0); }

} // namespace

namespace {

// Each code point of the text in turn; a byte that does not start valid UTF-8 stands for
// itself.
template <class Traitement>
void PourChaquePointCode(std::string_view utf8, Traitement traitement)
{
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        size_t n = DecodePointCodeUtf8(utf8, i, cp);
        if (n == 0) {
            // A lone byte such as 0xE9 becomes U+00E9, so malformed text still yields one
            // character per bad byte.
            cp = static_cast<unsigned char>(utf8[i]);
            n = 1;
        }
        traitement(cp);
        i += n;
    }
}

} // namespace

std::u32string VersPointsCode(std::string_view utf8)
{
    std::u32string points;
    PourChaquePointCode(utf8, [&points](char32_t cp) { points += cp; });
    return points;
}

std::string DepuisPointsCode(std::u32string_view points)
{
    std::string sortie;
    for (char32_t cp : points) AjoutePointCodeUtf8(sortie, cp);
    return sortie;
}

size_t LongueurCaracteres(std::string_view utf8)
{
    size_t n = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx), so "été" (5 bytes) gives 3.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string GaucheCaracteres(std::string_view utf8, size_t n)
{
    size_t i = 0;
    size_t vus = 0;
    while (i < utf8.size()) {
        // The loop stops on the lead byte of character n + 1, so the continuation bytes of
        // character n are kept. For "été" and n = 1 it stops at byte 2 and returns "é". n = 0
        // gives an empty text, and n past the end gives the whole text.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (vus == n) break;
            ++vus;
        }
        ++i;
    }
    return std::string(utf8.substr(0, i));
}

char32_t MajusculeCaractere(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Latin-1 small letters lie 0x20 above their capitals, so 0xE9 gives 0xC9. 0xF7 is left out,
    // and ß (0xDF) is below the range, so it stays.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
    case 0xFF: return 0x178;   // ÿ -> Ÿ
    case 0x161: return 0x160;  // š -> Š
    case 0x153: return 0x152;  // œ -> Œ
    case 0x17E: return 0x17D;  // ž -> Ž
    default: return c;
    }
}

char32_t MinusculeCaractere(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // Mirrors MajusculeCaractere's range: 0xC0..0xDE, less 0xD7, go up by 0x20, which leaves ß
    // (0xDF) unchanged.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
    }
}

namespace {

// Every character of the text through `casse`, without a copy in code points.
std::string ChangeCasse(std::string_view utf8, char32_t (*casse)(char32_t))
{
    std::string sortie;
    // Each case pair mapped here has UTF-8 forms of equal length. The size grows only where a
    // malformed byte is re-encoded as a two-byte character.
    sortie.reserve(utf8.size());
    PourChaquePointCode(utf8, [&](char32_t cp) { AjoutePointCodeUtf8(sortie, casse(cp)); });
    return sortie;
}

} // namespace

std::string Majuscules(std::string_view utf8) { return ChangeCasse(utf8, MajusculeCaractere); }

std::string Minuscules(std::string_view utf8) { return ChangeCasse(utf8, MinusculeCaractere); }

int CompareOctets(std::string_view a, std::string_view b)
{
    // std::string::compare compares chars as unsigned, so byte 0xE9 sorts after 'z' (0x7A).
    return Signe(CleOctets(a).compare(CleOctets(b)));
}

// The key is the Utf8VersCp1252 form, with '?' written for each character Windows-1252 lacks.
std::string CleOctets(std::string_view utf8) { return Utf8VersCp1252(utf8); }

bool EgalSansCasse(std::string_view a, std::string_view b)
{
    return CleSansCasse(a) == CleSansCasse(b);
}

// Upper case is the folded form, so "œuvre" and "ŒUVRE" share a key, while "ß" and "SS" do not.
std::string CleSansCasse(std::string_view utf8) { return Majuscules(utf8); }

int CompareFrancais(std::string_view a, std::string_view b)
{
    // Level one compares keys without accents or case, so "cote" and "côté" tie here.
    const int primaire = ClePrimaire(a).compare(ClePrimaire(b));
    if (primaire != 0) return Signe(primaire);
    // Level two compares lower-case code points, so accents decide: "eleve" (e = 0x65) comes
    // before "élève" (é = 0xE9).
    const int secondaire = VersPointsCode(Minuscules(a)).compare(VersPointsCode(Minuscules(b)));
    if (secondaire != 0) return Signe(secondaire);
    // Level three tells case apart by bytes: "Élève" (0xC9) comes before "élève" (0xE9).
    return CompareOctets(a, b);
}

std::string Elague(std::string_view texte)
{
    // Any byte up to 0x20 is a blank, control characters included. The bytes of multi-byte UTF-8
    // characters are all 0x80 or more and are never trimmed. A text that is all blanks gives an
    // empty string.
    size_t debut = 0;
    size_t fin = texte.size();
    while (debut < fin && static_cast<unsigned char>(texte[debut]) <= ' ') ++debut;
    while (fin > debut && static_cast<unsigned char>(texte[fin - 1]) <= ' ') --fin;
    return std::string(texte.substr(debut, fin - debut));
}

} // namespace qlm
