#pragma once
// Enciphering of the configuration password line: Blowfish (ECB, PKCS#7 padding) under
// the MD5 digest of a pass phrase, written as Base64.
#include <string>
#include <string_view>

namespace qlm {

// Base64 with the standard alphabet and '=' padding.
std::string EncodeBase64(std::string_view octets);
// False when the text is not well-formed Base64 (length, alphabet, padding).
bool DecodeBase64(std::string_view texte, std::string& octets);

// The cipher bytes of `clair` (any length, even 0): always a whole number of 8-byte blocks.
std::string ChiffreBlowfish(std::string_view clair, std::string_view phrase_cle);
// False when the bytes are not whole blocks or their padding is wrong (wrong key, damage).
bool DechiffreBlowfish(std::string_view chiffre, std::string_view phrase_cle, std::string& clair);

} // namespace qlm
