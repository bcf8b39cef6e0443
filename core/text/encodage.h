#pragma once
// Conversions between the UTF-8 held in memory and the 8-bit code pages of the files.
#include <string>
#include <string_view>

namespace qlm {

// Windows-1252 bytes -> UTF-8. Every byte maps to one character (the five bytes that
// Windows-1252 leaves undefined map to U+0081, U+008D, U+008F, U+0090, U+009D).
std::string Cp1252VersUtf8(std::string_view octets);

// UTF-8 -> Windows-1252 bytes. A character that Windows-1252 cannot hold is written "?";
// when `perte` is given it is set to true if that happened. Malformed UTF-8 bytes are
// taken as Windows-1252 bytes.
std::string Utf8VersCp1252(std::string_view utf8, bool* perte = nullptr);

// True when every character of the UTF-8 text has a Windows-1252 form.
bool EstRepresentableCp1252(std::string_view utf8);

// DOS code page 850 bytes -> UTF-8 (pupil lists marked "Fichier DOS").
std::string Cp850VersUtf8(std::string_view octets);
// DOS code page 437 bytes -> UTF-8 (dBase tables marked for it).
std::string Cp437VersUtf8(std::string_view octets);

// UTF-16 bytes (without their byte-order mark) -> UTF-8, little- or big-endian. A lone
// surrogate becomes U+FFFD; an odd last byte is dropped.
std::string Utf16VersUtf8(std::string_view octets, bool gros_boutiste);

// Appends the UTF-8 form of one code point.
void AjoutePointCodeUtf8(std::string& sortie, char32_t point);
// Decodes the UTF-8 sequence starting at `position`; returns its length in bytes, or 0
// when the bytes there are not valid UTF-8.
size_t DecodePointCodeUtf8(std::string_view texte, size_t position, char32_t& point);

// Checks that the bytes form valid UTF-8.
bool EstUtf8Valide(std::string_view octets);

} // namespace qlm
