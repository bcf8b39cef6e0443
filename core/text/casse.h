#pragma once
// Character rules of the program's texts: lengths, case and comparisons, all after the
// Windows-1252 character set (texts are held in UTF-8).
#include <string>
#include <string_view>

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
// Equality ignoring case (Windows-1252 rules).
bool EgalSansCasse(std::string_view a, std::string_view b);
// French collation ignoring case and accents, for the locale-aware sorts: <0, 0 or >0.
// Texts that differ only in case or accents are then ordered, so the order is total.
int CompareFrancais(std::string_view a, std::string_view b);

// The text split into code points and back.
std::u32string VersPointsCode(std::string_view utf8);
std::string DepuisPointsCode(std::u32string_view points);

// Blanks at both ends removed (characters up to the space, as the class library trims).
std::string Elague(std::string_view texte);

} // namespace qlm
