/*
 * Builds and checks the salted password form. Empreinte hashes the salt with the password;
 * FormeSalee writes it with its salt in hex; MotDePasseCorrespond reads the salt back from the
 * stored hex and compares digests.
 */
#include "data/passwords/mot_de_passe.h"

#include <gcrypt.h>

#include "data/passwords/initialisation_gcrypt.h"
#include "text/encodage.h"

namespace qlm {

namespace {

constexpr size_t LongueurSel = 16;
constexpr size_t LongueurEmpreinte = 32;
// 32 hex digits of salt, one colon, 64 hex digits of digest: 97.
constexpr size_t LongueurFormeSalee = 2 * LongueurSel + 1 + 2 * LongueurEmpreinte;
constexpr const char* Hexa = "0123456789abcdef";

std::string EnHexa(const uint8_t* octets, size_t n)
{
    std::string texte;
    texte.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // High nibble first: byte 0xA7 gives "a7".
        texte += Hexa[octets[i] >> 4];
        texte += Hexa[octets[i] & 0x0F];
    }
    return texte;
}

bool EstHexaMinuscule(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Only meaningful for '0'-'9' and 'a'-'f', which EstFormeSalee has already enforced before any
// call.
int ValeurHexa(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Lower-case hex of SHA-256(salt + password in Windows-1252).
std::string Empreinte(const uint8_t* sel, const std::string& mot_de_passe)
{
    InitialiseGcrypt();
    std::string donnees(reinterpret_cast<const char*>(sel), LongueurSel);
    donnees += Utf8VersCp1252(mot_de_passe);
    uint8_t empreinte[LongueurEmpreinte];
    gcry_md_hash_buffer(GCRY_MD_SHA256, empreinte, donnees.data(), donnees.size());
    return EnHexa(empreinte, LongueurEmpreinte);
}

} // namespace

bool EstFormeSalee(const std::string& valeur)
{
    if (valeur.size() != LongueurFormeSalee || valeur[2 * LongueurSel] != ':') return false;
    for (size_t i = 0; i < valeur.size(); ++i)
        if (i != 2 * LongueurSel && !EstHexaMinuscule(valeur[i])) return false;
    return true;
}

std::string FormeSalee(const std::string& mot_de_passe, const SelMotDePasse& sel)
{
    return EnHexa(sel.data(), sel.size()) + ":" + Empreinte(sel.data(), mot_de_passe);
}

std::string FormeSalee(const std::string& mot_de_passe)
{
    InitialiseGcrypt();
    SelMotDePasse sel{};
    gcry_randomize(sel.data(), sel.size(), GCRY_STRONG_RANDOM);
    return FormeSalee(mot_de_passe, sel);
}

std::string LigneMotDePasse(const std::string& mot_de_passe)
{
    // Already salted values pass through unchanged, so writing a loaded file again does not hash
    // the digest a second time.
    if (mot_de_passe.empty() || EstFormeSalee(mot_de_passe)) return mot_de_passe;
    return FormeSalee(mot_de_passe);
}

bool MotDePasseCorrespond(const std::string& saisi, const std::string& valeur_stockee)
{
    // Values not in salted form are older clear passwords, compared as plain text.
    if (!EstFormeSalee(valeur_stockee)) return saisi == valeur_stockee;
    uint8_t sel[LongueurSel];
    for (size_t i = 0; i < LongueurSel; ++i)
        sel[i] = uint8_t(ValeurHexa(valeur_stockee[2 * i]) * 16 + ValeurHexa(valeur_stockee[2 * i + 1]));
    const std::string attendue = valeur_stockee.substr(2 * LongueurSel + 1);
    const std::string calculee = Empreinte(sel, saisi);
    // Every character compared, whatever the first difference.
    unsigned difference = 0;
    // A fixed 64 characters is safe here: EstFormeSalee checked the stored length, and Empreinte
    // always returns 64.
    for (size_t i = 0; i < LongueurEmpreinte * 2; ++i) difference |= unsigned(attendue[i] ^ calculee[i]);
    return difference == 0;
}

} // namespace qlm
