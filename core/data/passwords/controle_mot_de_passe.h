#pragma once
// The rules of the password windows: which typed text opens, which value stands as the
// alternative, what a new password must be, and the messages of the wrong tries.
#include <string>

namespace qlm {

struct QlmPreferences;

// The typed text matches the expected value or, when one is given, the alternative.
bool MotDePasseAccepte(const std::string& saisi, const std::string& attendu, const std::string& alternative);

// The alternative to a meeting's password: the configuration password while it is active,
// none otherwise.
std::string AlternativeMotDePasseReunion(const QlmPreferences& preferences);

inline constexpr int EssaisMotDePasse = 3;
// The message after the n-th wrong try (1 to 3); the third ends the program.
std::string MessageMotDePasseIncorrect(int essais);

// The password a user defines (active: the protection is on): "" when it may be kept,
// otherwise the message that refuses it.
std::string VerifieNouveauMotDePasse(bool actif, const std::string& mot_de_passe,
                                     const std::string& confirmation);

inline constexpr const char* InviteMotDePasseReunion = "Indiquez le mot de passe de la réunion";
inline constexpr const char* InviteMotDePasseConfiguration =
    "Indiquez le code d'accès (mot de passe) à la configuration :";

} // namespace qlm
