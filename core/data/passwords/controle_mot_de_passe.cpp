/*
 * Decides whether a typed password opens a meeting or the configuration, and checks a newly chosen
 * one. Each typed text goes through MotDePasseCorrespond, so stored values in salted form or in
 * clear are both handled here.
 */
#include "data/passwords/controle_mot_de_passe.h"

#include "data/files/preferences.h"
#include "data/passwords/mot_de_passe.h"
#include "text/casse.h"

namespace qlm {

bool MotDePasseAccepte(const std::string& saisi, const std::string& attendu, const std::string& alternative)
{
    if (MotDePasseCorrespond(saisi, attendu)) return true;
    // The emptiness test matters: against an empty stored value the comparison is in clear, so an
    // empty alternative would accept an empty entry.
    return !alternative.empty() && MotDePasseCorrespond(saisi, alternative);
}

std::string AlternativeMotDePasseReunion(const QlmPreferences& preferences)
{
    return preferences.mdp_config_actif ? preferences.mdp_config : std::string();
}

std::string MessageMotDePasseIncorrect(int essais)
{
    switch (essais) {
    case 1: return "Mot de passe incorrect. Recommencez. ";
    case 2: return "Mot de passe incorrect. Recommencez (dernier essai). ";
    // Both the third try and any count outside 1 and 2 give the closing message.
    default: return "Mot de passe toujours incorrect. \nFin du programme.";
    }
}

std::string VerifieNouveauMotDePasse(bool actif, const std::string& mot_de_passe, const std::string& confirmation)
{
    // With protection off, nothing is checked and the confirmation is ignored.
    if (!actif) return "";
    if (mot_de_passe != confirmation)
        return "Le mot de passe et sa confirmation ne sont pas identiques.\nVous devez recommencer la saisie.";
    const size_t longueur = LongueurCaracteres(mot_de_passe);
    // The length counts characters as LongueurCaracteres counts them: "abc" (3) is refused, and so
    // is an 11-character text.
    if (longueur < 4 || longueur > 10)
        return "Le mot de passe doit contenir entre 4 et 10 caractères.\nVous devez recommencer la saisie.";
    return "";
}

} // namespace qlm
