#pragma once
// Meeting passwords as the meeting file stores them: empty (no password), the salted form
// (32 lower-case hex digits of a 16-byte salt, a colon, 64 lower-case hex digits of the
// SHA-256 of the salt followed by the password's Windows-1252 bytes), or, in older files,
// the password in clear.
#include <array>
#include <cstdint>
#include <string>

namespace qlm {

using SelMotDePasse = std::array<uint8_t, 16>;

// True when the text is in the salted form (97 characters exactly).
bool EstFormeSalee(const std::string& valeur);

// The salted form of a password under the given salt, or under 16 new bytes from the strong
// random source.
std::string FormeSalee(const std::string& mot_de_passe, const SelMotDePasse& sel);
std::string FormeSalee(const std::string& mot_de_passe);

// What the password line of the file holds: empty for no password, a salted form as it
// stands, any other text salted anew.
std::string LigneMotDePasse(const std::string& mot_de_passe);

// The one test of a typed password against a stored value: against a salted form, the
// digest of the salt and the typed text must equal the stored digest; against any other
// value, both texts must be equal byte for byte.
bool MotDePasseCorrespond(const std::string& saisi, const std::string& valeur_stockee);

} // namespace qlm
