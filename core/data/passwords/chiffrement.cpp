/*
 * Turns a configuration password into a storable text line and back. The password and the pass
 * phrase are converted to CP1252. The password is padded PKCS#7-style, encrypted with Blowfish-ECB
 * keyed by the MD5 of the phrase, and Base64-encoded. Decoding reverses these steps: bad Base64, a
 * bad length or bad padding returns false, while a libgcrypt error throws `ErreurQuelmo`.
 */
#include "data/passwords/chiffrement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gcrypt.h>

#include "data/base/erreurs.h"
#include "data/files/preferences.h"
#include "data/passwords/initialisation_gcrypt.h"
#include "text/encodage.h"

namespace qlm {
namespace {

// The Blowfish block size in bytes; padding and the ciphertext length check both rely on it.
constexpr size_t TailleBloc = 8;
constexpr char AlphabetBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Blowfish in ECB mode keyed by the MD5 of the pass phrase; `donnees` are whole blocks.
std::string AppliqueBlowfish(std::string donnees, std::string_view phrase_cle, bool chiffrer)
{
    // Must run before any libgcrypt call below.
    InitialiseGcrypt();
    std::array<unsigned char, 16> cle{};
    // MD5 yields 16 bytes, which are used whole as the Blowfish key.
    gcry_md_hash_buffer(GCRY_MD_MD5, cle.data(), phrase_cle.data(), phrase_cle.size());
    gcry_cipher_hd_t h = nullptr;
    gcry_error_t e = gcry_cipher_open(&h, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0);
    if (!e) e = gcry_cipher_setkey(h, cle.data(), cle.size());
    // Empty data is never passed here in practice: `ChiffreBlowfish` always pads to at least one
    // block, and `DechiffreBlowfish` rejects empty input first.
    if (!e && !donnees.empty()) {
        e = chiffrer ? gcry_cipher_encrypt(h, donnees.data(), donnees.size(), nullptr, 0)
                     : gcry_cipher_decrypt(h, donnees.data(), donnees.size(), nullptr, 0);
    }
    // The handle is closed before any throw, so an error does not leave it open.
    gcry_cipher_close(h);
    if (e) throw ErreurQuelmo(std::string("Erreur AppliqueBlowfish() : ") + gcry_strerror(e));
    return donnees;
}

int ValeurBase64(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Any other character, '=' included, gives -1, which the decoder treats as invalid.
    return -1;
}

} // namespace

std::string EncodeBase64(std::string_view octets)
{
    std::string texte;
    // Each started 3-byte group becomes 4 characters. For example, 5 bytes give (5+2)/3*4 = 8.
    texte.reserve((octets.size() + 2) / 3 * 4);
    for (size_t i = 0; i < octets.size(); i += 3) {
        const size_t reste = std::min<size_t>(3, octets.size() - i);
        uint32_t groupe = uint32_t(uint8_t(octets[i])) << 16;
        if (reste > 1) groupe |= uint32_t(uint8_t(octets[i + 1])) << 8;
        if (reste > 2) groupe |= uint32_t(uint8_t(octets[i + 2]));
        texte += AlphabetBase64[(groupe >> 18) & 63];
        texte += AlphabetBase64[(groupe >> 12) & 63];
        // A final group of 2 bytes ends in one '=', and a group of 1 byte ends in two.
        texte += reste > 1 ? AlphabetBase64[(groupe >> 6) & 63] : '=';
        texte += reste > 2 ? AlphabetBase64[groupe & 63] : '=';
    }
    return texte;
}

bool DecodeBase64(std::string_view texte, std::string& octets)
{
    if (texte.size() % 4 != 0) return false;
    std::string resultat;
    resultat.reserve(texte.size() / 4 * 3);
    for (size_t i = 0; i < texte.size(); i += 4) {
        const bool dernier = i + 4 == texte.size();
        int bourrage = 0;
        // Padding is recognised only in the last group. An '=' anywhere else maps to -1 and fails
        // the decode.
        if (dernier && texte[i + 3] == '=') bourrage = texte[i + 2] == '=' ? 2 : 1;
        uint32_t groupe = 0;
        for (size_t j = 0; j < 4; ++j) {
            int v = 0;
            // Padded positions add 0 bits, and the bytes they would fill are not appended below.
            if (j < 4 - size_t(bourrage)) {
                v = ValeurBase64(texte[i + j]);
                if (v < 0) return false;
            }
            groupe = (groupe << 6) | uint32_t(v);
        }
        resultat += char((groupe >> 16) & 0xFF);
        if (bourrage < 2) resultat += char((groupe >> 8) & 0xFF);
        if (bourrage < 1) resultat += char(groupe & 0xFF);
    }
    // `octets` is written only on success; every failure leaves it as it was.
    octets = std::move(resultat);
    return true;
}

std::string ChiffreBlowfish(std::string_view clair, std::string_view phrase_cle)
{
    // PKCS#7: 1 to 8 bytes, each holding their count, so that an empty text is one block.
    const size_t bourrage = TailleBloc - clair.size() % TailleBloc;
    std::string donnees(clair);
    donnees.append(bourrage, char(bourrage));
    return AppliqueBlowfish(std::move(donnees), phrase_cle, true);
}

bool DechiffreBlowfish(std::string_view chiffre, std::string_view phrase_cle, std::string& clair)
{
    if (chiffre.empty() || chiffre.size() % TailleBloc != 0) return false;
    std::string donnees = AppliqueBlowfish(std::string(chiffre), phrase_cle, false);
    const size_t bourrage = uint8_t(donnees.back());
    // A last byte outside 1 to 8 comes from a wrong key or a damaged text.
    if (bourrage < 1 || bourrage > TailleBloc) return false;
    for (size_t i = donnees.size() - bourrage; i < donnees.size(); ++i)
        if (uint8_t(donnees[i]) != bourrage) return false;
    donnees.resize(donnees.size() - bourrage);
    clair = std::move(donnees);
    return true;
}

std::string ChiffreMotDePasseConfig(const std::string& mot_de_passe, const std::string& phrase_cle)
{
    // The bytes that are encrypted and hashed are the CP1252 forms, so the stored line depends on
    // that conversion.
    return EncodeBase64(ChiffreBlowfish(Utf8VersCp1252(mot_de_passe), Utf8VersCp1252(phrase_cle)));
}

bool DechiffreMotDePasseConfig(const std::string& ligne, const std::string& phrase_cle,
                               std::string& mot_de_passe)
{
    std::string chiffre, clair;
    if (!DecodeBase64(ligne, chiffre)) return false;
    if (!DechiffreBlowfish(chiffre, Utf8VersCp1252(phrase_cle), clair)) return false;
    // The decrypted CP1252 bytes are converted back to UTF-8 only after a successful decode and
    // decryption.
    mot_de_passe = Cp1252VersUtf8(clair);
    return true;
}

} // namespace qlm
