#pragma once
// Character rules of the program's texts: lengths, case and comparisons, all after the
// Windows-1252 character set (texts are held in UTF-8).
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qlm {

// Number of characters (not bytes).
size_t LongueurCaracteres(std::string_view utf8);
// The first n characters; never cuts a UTF-8 sequence.
std::string GaucheCaracteres(std::string_view utf8, size_t n);

// Upper and lower case by the Windows-1252 rules (é <-> É, œ <-> Œ, ÿ <-> Ÿ; ß stays).
char32_t MajusculeCaractere(char32_t c);
char32_t MinusculeCaractere(char32_t c);
std::string Majuscules(std::string_view utf8);
std::string Minuscules(std::string_view utf8);

// Byte order of the Windows-1252 forms ("byte for byte" sorts): <0, 0 or >0.
int CompareOctets(std::string_view a, std::string_view b);
// The key of a text in that order: CompareOctets(a, b) < 0 exactly when CleOctets(a) < CleOctets(b).
std::string CleOctets(std::string_view utf8);
// The list sorted by the byte order of the Windows-1252 form of a text of each element
// (`texte` gives it), each text converted once: the very order, equal texts included, that
// std::sort (or std::stable_sort when `stable`) gives with CompareOctets as comparison.
template <class T, class Texte>
void TrieParOctets(std::vector<T>& liste, Texte texte, bool stable)
{
    std::vector<std::pair<std::string, size_t>> cles;
    cles.reserve(liste.size());
    for (size_t i = 0; i < liste.size(); ++i) cles.emplace_back(CleOctets(texte(liste[i])), i);
    const auto avant = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (stable) std::stable_sort(cles.begin(), cles.end(), avant);
    else std::sort(cles.begin(), cles.end(), avant);
    std::vector<T> triee;
    triee.reserve(liste.size());
    for (const auto& cle : cles) triee.push_back(std::move(liste[cle.second]));
    liste = std::move(triee);
}
// Equality ignoring case (Windows-1252 rules).
bool EgalSansCasse(std::string_view a, std::string_view b);
// The key of a text in the sets and maps that ignore case: two texts are EgalSansCasse
// exactly when their keys are equal. A name is folded once, not at each comparison.
std::string CleSansCasse(std::string_view utf8);
// French collation ignoring case and accents, for the locale-aware sorts: <0, 0 or >0.
// Texts that differ only in case or accents are then ordered, so the order is total.
int CompareFrancais(std::string_view a, std::string_view b);

// The text split into code points and back.
std::u32string VersPointsCode(std::string_view utf8);
std::string DepuisPointsCode(std::u32string_view points);

// Blanks at both ends removed (characters up to the space, as the class library trims).
std::string Elague(std::string_view texte);

} // namespace qlm
