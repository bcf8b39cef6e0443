#pragma once
// The program's settings and Preferences.cfg.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qlm {

class ListeLignes;

// A font as Preferences.cfg stores it; the windows turn it into a real font.
struct RPolice {
    std::string nom = "MS Sans Serif";
    int32_t taille = 8;
    int32_t couleur = -16777208;  // the system's window-text colour
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    int32_t jeu_caracteres = 1;   // default character set
};

struct QlmPreferences {
    std::string dossier_application;  // ends with '/'
    std::string dossier_donnees;      // ends with '/'
    std::string dossier_sauvegarde;
    std::string fichier_etab;
    std::string fichier_preferences;
    bool mdp_config_actif = false;
    bool mdp_reunions = false;
    bool option_reservee = false;
    bool impr_rdv_impossibles = false;
    bool aff_rdv_impossibles = false;
    bool afficher_conseils = false;
    bool liste_heures = false;
    std::string mdp_config;
    int32_t entier_reserve = 0;
    int32_t largeur_colonne = 0;
    int32_t saisie_noms_profs = 0;
    int32_t saisie_noms_eleves = 0;
    int32_t saisie_noms_import = 0;
    std::array<std::string, 3> textes_reserves;
    // Pass phrase of the password line's key; a setting, not stored in the file.
    std::string phrase_cle = "K++ Modaret";
};

// Creates the data folder when missing, its parent being there (throws ErreurQuelmo
// "Impossible de créer le dossier ..." when it cannot).
void CreeDossierDonnees(const std::string& dossier);
// Sets the folders and paths under the application folder; creates the data folder
// (CreeDossierDonnees).
void InitDossiers(QlmPreferences& preferences, const std::string& sous_dossier);
// The data folder and the paths of its files (the folder ends with '/'); nothing is created.
void FixeDossierDonnees(QlmPreferences& preferences, const std::string& dossier);
void PreferencesParDefaut(QlmPreferences& preferences);
// What Preferences.cfg holds, read over a copy of the preferences (its folders kept).
struct PreferencesLues {
    QlmPreferences preferences;
    std::vector<RPolice> polices;
    bool mot_de_passe_illisible = false;  // the password was dropped: the file is corrected
};
// Reads Preferences.cfg, or gives the defaults (after a message) when there is none; writes
// nothing. Throws ErreurFichier on a malformed file.
PreferencesLues LitPreferences(const QlmPreferences& preferences);
// Takes what was read into `preferences` and the printing fonts, then writes the file
// back (its previous bytes kept first when the password was dropped). False when not written.
bool AppliquePreferences(PreferencesLues lues, QlmPreferences& preferences);
// Both in turn.
void ChargePreferences(QlmPreferences& preferences);
// Writes Preferences.cfg when PreferencesModifiees; false (and the user told) on failure.
bool SauvegardePreferences(QlmPreferences& preferences);
// The colour grid's column width typed by the user: 20 when the text is not a whole
// number (a number past 32 bits is not), then kept within 10..60.
int32_t LargeurColonneSaisie(const std::string& texte);
void ChargePolices(const ListeLignes& lignes, size_t& position);
// The lines of Preferences.cfg for these preferences and printing fonts.
ListeLignes LignesPreferences(const QlmPreferences& preferences, const std::vector<RPolice>& polices);

// The password line: Blowfish (ECB) under the MD5 of the pass phrase, as Base64.
std::string ChiffreMotDePasseConfig(const std::string& mot_de_passe, const std::string& phrase_cle);
// False when the text is not valid Base64 or does not decipher.
bool DechiffreMotDePasseConfig(const std::string& ligne, const std::string& phrase_cle,
                               std::string& mot_de_passe);

} // namespace qlm
