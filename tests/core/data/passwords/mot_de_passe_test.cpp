/*
 * Checks the salted password helpers. FormeSalee writes a 16-byte salt and a hash as lowercase hex
 * separated by a colon: 32 hex characters, a colon at index 32, then 64 hex characters.
 * EstFormeSalee accepts only that exact shape. MotDePasseCorrespond checks typed text against a
 * stored value, whether salted or plain. LigneMotDePasse turns a password into the line to store,
 * drawing a fresh salt each call.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/passwords/mot_de_passe.h"

namespace qlm {
namespace {

// SHA-256 of sixteen zero bytes followed by "Clé" in Windows-1252 (43 6C E9).
constexpr const char* FormeSelZero =
    "00000000000000000000000000000000:6efb4c9b0de2f9d035dba06770359c1ff2ecd4c6fdd9618a174511da9cf42602";

TEST(MotDePasse, SelDeSeizeOctetsNuls)
{
    // The expected value is fixed, so any change to the hashing or to the text encoding makes this
    // fail.
    EXPECT_EQ(FormeSalee("Clé", SelMotDePasse{}), FormeSelZero);
}

TEST(MotDePasse, ReconnaissanceDeLaFormeSalee)
{
    const std::string forme = FormeSelZero;
    EXPECT_TRUE(EstFormeSalee(forme));
    std::string majuscule = forme;
    // Index 40 lies in the hash part; an upper-case hex digit there is refused.
    majuscule[40] = 'F';
    std::string sans_deux_points = forme;
    // Index 32 is the colon separator.
    sans_deux_points[32] = '0';
    // Also rejected: one character short, one character too long, and the empty string.
    for (const std::string& texte : {majuscule, sans_deux_points, forme.substr(1), forme + "0", std::string()})
        EXPECT_FALSE(EstFormeSalee(texte)) << texte;
}

TEST(MotDePasse, UnTexteSaisiFaceALaValeurStockee)
{
    struct Cas {
        const char* saisi;
        std::string stocke;
        bool attendu;
    };
    // A stored value that is not a salted form is compared as plain text, so an empty stored value
    // matches an empty input.
    const Cas cas[] = {
        {"Clé", FormeSelZero, true},
        {"clé", FormeSelZero, false},
        {"Cle", FormeSelZero, false},
        {"", FormeSelZero, false},
        {"secret", "secret", true},  // a password in clear from an older file
        {"Secret", "secret", false},
        {"secret ", "secret", false},
        {"", "", true},
        // The stored form typed as such is not the password.
        {FormeSelZero, FormeSelZero, false},
    };
    for (const Cas& c : cas) EXPECT_EQ(MotDePasseCorrespond(c.saisi, c.stocke), c.attendu) << c.saisi;
}

TEST(MotDePasse, LigneDuFichier)
{
    // An empty password stays an empty line, with no salt added.
    EXPECT_EQ(LigneMotDePasse(""), "");
    // A value already in salted form is written back unchanged rather than salted again.
    EXPECT_EQ(LigneMotDePasse(FormeSelZero), FormeSelZero);

    const std::string premiere = LigneMotDePasse("Réunion 2");
    const std::string seconde = LigneMotDePasse("Réunion 2");
    EXPECT_TRUE(EstFormeSalee(premiere)) << premiere;
    EXPECT_NE(premiere.substr(0, 32), seconde.substr(0, 32));  // a new salt each time
    EXPECT_NE(premiere.substr(0, 32), std::string(32, '0'));
    // Both lines verify the same text even though their salts differ, because each check reuses
    // the salt stored in the line.
    EXPECT_TRUE(MotDePasseCorrespond("Réunion 2", premiere));
    EXPECT_TRUE(MotDePasseCorrespond("Réunion 2", seconde));
    EXPECT_FALSE(MotDePasseCorrespond("Réunion 3", premiere));
}

} // namespace
} // namespace qlm
