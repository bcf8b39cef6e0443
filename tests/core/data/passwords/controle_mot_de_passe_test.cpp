/*
 * Checks the rules applied to a typed meeting password and to a new one. MotDePasseAccepte
 * compares the typed text with the stored value, which may be a salted form or plain text, and
 * with an optional alternative. AlternativeMotDePasseReunion supplies that alternative from the
 * preferences. VerifieNouveauMotDePasse returns the error message for a new password and its
 * confirmation, or an empty string when they are accepted. Each test runs a table of cases and
 * streams the case label so a failure names its row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/files/preferences.h"
#include "data/passwords/controle_mot_de_passe.h"
#include "data/passwords/mot_de_passe.h"

namespace qlm {
namespace {

TEST(ControleMotDePasse, TexteAccepte)
{
    // Only the first salt byte is set; the stored form of "Clé2024" built with it is the salted
    // value most cases compare against.
    SelMotDePasse sel{};
    sel[0] = 7;
    const std::string sale = FormeSalee("Clé2024", sel);
    struct Cas {
        const char* cas;
        std::string saisi, attendu, alternative;
        bool accepte;
    };
    // Matching is case sensitive and covers the whole text: the salted text typed as such, a
    // different case and "Clé2024abcd" (eleven characters starting with the password) are all
    // refused. An empty alternative does not match an empty input.
    const std::vector<Cas> cas = {
        {"forme stockée", "Clé2024", sale, "", true},
        {"forme stockée, autre casse", "clé2024", sale, "", false},
        {"forme stockée tapée telle quelle", sale, sale, "", false},
        {"en clair", "secret", "secret", "", true},
        {"en clair, autre casse", "Secret", "secret", "", false},
        {"l'alternative", "config", sale, "config", true},
        {"ni l'un ni l'autre", "autre", sale, "config", false},
        {"saisie vide sans alternative", "", sale, "", false},
        {"une alternative vide n'ouvre rien", "", "secret", "", false},
        {"onze caractères", "Clé2024abcd", sale, "", false},
    };
    for (const Cas& c : cas) EXPECT_EQ(MotDePasseAccepte(c.saisi, c.attendu, c.alternative), c.accepte) << c.cas;
}

TEST(ControleMotDePasse, LeMotDePasseDeConfigurationNeVautQueLorsquIlEstActif)
{
    QlmPreferences preferences;
    preferences.mdp_config = "config";
    preferences.mdp_config_actif = false;
    // When inactive the alternative is an empty string, which the first test shows opens nothing.
    EXPECT_EQ(AlternativeMotDePasseReunion(preferences), "");
    preferences.mdp_config_actif = true;
    EXPECT_EQ(AlternativeMotDePasseReunion(preferences), "config");
}

TEST(ControleMotDePasse, NouveauMotDePasse)
{
    const std::string differents =
        "Le mot de passe et sa confirmation ne sont pas identiques.\nVous devez recommencer la saisie.";
    const std::string longueur = "Le mot de passe doit contenir entre 4 et 10 caractères.\nVous devez recommencer la saisie.";
    struct Cas {
        bool actif;
        std::string mot, confirmation, message;
    };
    // Inactive checking accepts any pair. The mismatch check comes before the length check: "abc"
    // against "abcd" gives the mismatch message even though "abc" is too short.
    const std::vector<Cas> cas = {
        {false, "", "", ""},           {false, "ab", "cd", ""},
        {true, "abcd", "abcd", ""},    {true, "abcdefghij", "abcdefghij", ""},
        {true, "éèàç", "éèàç", ""},    // four characters, eight bytes
        {true, "abc", "abc", longueur}, {true, "abcdefghijk", "abcdefghijk", longueur},
        {true, "", "", longueur},       {true, "abcd", "abce", differents},
        {true, "abc", "abcd", differents},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(VerifieNouveauMotDePasse(c.actif, c.mot, c.confirmation), c.message) << c.mot << "/" << c.confirmation;
}

} // namespace
} // namespace qlm
