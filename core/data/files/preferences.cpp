/*
 * Holds the program's folders and settings, and reads and writes Preferences.cfg as numbered
 * lines. LignesPreferences writes the lines, and LitPreferences must read them back in exactly the
 * same order. LitPreferences works on a copy and changes nothing outside it except the message
 * shown for a missing file. AppliquePreferences then moves the copy into the live preferences and
 * the global printing fonts, and writes the file again. SauvegardePreferences writes only while
 * G.PreferencesModifiees is set, and clears that flag on success.
 */
#include "data/files/preferences.h"

#include <algorithm>
#include <filesystem>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/utilitaires.h"
#include "data/files/avant_correction.h"
#include "data/files/fichier_lignes.h"

namespace qlm {
namespace {

constexpr int NombrePolices = 15;
constexpr int NombreLignesReservees = 18;  // they hold 0 to 17

// Style as four characters 0/1: bold, italic, underline, strike-out.
std::string StylePolice(const RPolice& police)
{
    std::string style;
    for (bool b : {police.gras, police.italique, police.souligne, police.barre}) style += b ? '1' : '0';
    return style;
}

void LitStylePolice(const std::string& ligne, RPolice& police)
{
    bool* drapeaux[4] = {&police.gras, &police.italique, &police.souligne, &police.barre};
    // A missing character counts as "0", so "10" or a shorter line sets bold only.
    for (size_t i = 0; i < 4; ++i) *drapeaux[i] = i < ligne.size() && ligne[i] == '1';
}

std::vector<RPolice> LitPolices(const ListeLignes& lignes, size_t& position)
{
    std::vector<RPolice> polices;
    // The count comes first; a count of zero or less gives no fonts.
    const int32_t nombre = lignes.LitEntier(position);
    for (int32_t i = 0; i < nombre; ++i) {
        RPolice police;
        police.nom = lignes.LitTexte(position);
        police.taille = lignes.LitEntier(position);
        police.couleur = lignes.LitEntier(position);
        LitStylePolice(lignes.LitTexte(position), police);
        police.jeu_caracteres = lignes.LitEntier(position);
        polices.push_back(std::move(police));
    }
    return polices;
}

} // namespace

void FixeDossierDonnees(QlmPreferences& preferences, const std::string& dossier)
{
    // The file paths are the folder joined to the names, so the folder must end with '/'.
    preferences.dossier_donnees = dossier;
    preferences.fichier_etab = dossier + NomFichierEtab;
    preferences.fichier_preferences = dossier + NomFichierPreferences;
}

void CreeDossierDonnees(const std::string& dossier)
{
    std::error_code ec;
    if (std::filesystem::is_directory(dossier, ec)) return;
    // Its error is ignored; the second is_directory check decides. That check also passes when the
    // folder was made by someone else in the meantime.
    std::filesystem::create_directory(dossier, ec);
    if (!std::filesystem::is_directory(dossier, ec))
        throw ErreurQuelmo("Impossible de créer le dossier " + dossier + " \nindispensable au programme.\nFin du programme");
}

void InitDossiers(QlmPreferences& preferences, const std::string& sous_dossier)
{
    preferences.dossier_application = DossierApplication();
    FixeDossierDonnees(preferences, preferences.dossier_application + sous_dossier);
    preferences.dossier_sauvegarde = preferences.dossier_application;
    CreeDossierDonnees(preferences.dossier_donnees);
    G.FichierAide = preferences.dossier_application + "aide/index.html";
}

void PreferencesParDefaut(QlmPreferences& preferences)
{
    preferences.mdp_config_actif = false;
    preferences.mdp_reunions = false;
    preferences.option_reservee = false;
    preferences.mdp_config.clear();
    preferences.largeur_colonne = 20;
    preferences.impr_rdv_impossibles = true;
    preferences.aff_rdv_impossibles = true;
    preferences.afficher_conseils = true;
    preferences.saisie_noms_profs = 0;
    preferences.saisie_noms_eleves = 0;
    preferences.saisie_noms_import = 0;
    preferences.textes_reserves[0] = "Professeur principal";
    G.PolicesImpression.assign(NombrePolices, RPolice{});
}

PreferencesLues LitPreferences(const QlmPreferences& preferences)
{
    // Starts from a copy, so the folders and the pass phrase come through unchanged; only the
    // file's fields are overwritten.
    PreferencesLues lues{preferences, {}, false};
    QlmPreferences& p = lues.preferences;
    ListeLignes lignes;
    if (!lignes.ChargeSiPresent(preferences.fichier_preferences)) {
        G.TexteMessage = "Fichier de configuration absent (première utilisation ou fichier effacé). \n"
                         "Création du fichier par défaut (" +
                         preferences.fichier_preferences + "). ";
        IU().Message(TitreMessage, G.TexteMessage, Icone::Avertissement, Boutons::Ok);
        PreferencesParDefaut(p);
        // The fonts are given here too, because AppliquePreferences replaces G.PolicesImpression
        // with `lues.polices`.
        lues.polices.assign(NombrePolices, RPolice{});
        return lues;
    }
    size_t i = 2;  // tag and warning line
    p.mdp_config_actif = lignes.LitBooleen(i);
    p.mdp_reunions = lignes.LitBooleen(i);
    p.option_reservee = lignes.LitBooleen(i);
    // After the three booleans, the password is the sixth line of the file, which the journal
    // message in AppliquePreferences names.
    lues.mot_de_passe_illisible = !DechiffreMotDePasseConfig(lignes.LitTexte(i), p.phrase_cle, p.mdp_config);
    if (lues.mot_de_passe_illisible) p.mdp_config.clear();
    // An empty password turns the protection off, whether it was read as empty or dropped as
    // unreadable.
    if (p.mdp_config.empty()) p.mdp_config_actif = false;
    // These lines are written as "" and "0".
    lignes.LitTexte(i);  // reserved lines
    lignes.LitTexte(i);
    p.largeur_colonne = lignes.LitEntier(i);
    lignes.LitEntier(i);  // entier_reserve, written twice
    lignes.LitEntier(i);
    p.saisie_noms_profs = lignes.LitEntier(i);
    p.saisie_noms_eleves = lignes.LitEntier(i);
    p.saisie_noms_import = lignes.LitEntier(i);
    p.impr_rdv_impossibles = lignes.LitBooleen(i);
    p.aff_rdv_impossibles = lignes.LitBooleen(i);
    p.afficher_conseils = lignes.LitBooleen(i);
    p.liste_heures = lignes.LitBooleen(i);
    int32_t reserve = 0;
    // Only the last of the reserved lines counts; with the 0..17 that LignesPreferences writes,
    // the result is 34.
    for (int k = 0; k < NombreLignesReservees; ++k) reserve = lignes.LitEntier(i);
    p.entier_reserve = int32_t(uint32_t(reserve) * 2u);  // wraps instead of overflowing
    lues.polices = LitPolices(lignes, i);
    // All three texts, in array order, as written at the end of LignesPreferences.
    for (std::string& texte : p.textes_reserves) texte = lignes.LitTexte(i);
    return lues;
}

bool AppliquePreferences(PreferencesLues lues, QlmPreferences& preferences)
{
    preferences = std::move(lues.preferences);
    G.PolicesImpression = std::move(lues.polices);
    IU().ActiveConseils(preferences.afficher_conseils);
    // The flag is set so that the call below always writes the file.
    G.PreferencesModifiees = true;
    if (lues.mot_de_passe_illisible) {
        EcritJournal("Mot de passe de configuration illisible dans " + preferences.fichier_preferences +
                     " (ligne 6) : mot de passe effacé, protection de la configuration désactivée");
        // When the former bytes cannot be kept, the file is left unwritten and the corrected
        // password is not saved.
        if (!ConserveAvantCorrection(preferences.fichier_preferences)) return false;
    }
    return SauvegardePreferences(preferences);
}

// The result is dropped: a failed write leaves the settings applied in memory only.
void ChargePreferences(QlmPreferences& preferences) { AppliquePreferences(LitPreferences(preferences), preferences); }

bool SauvegardePreferences(QlmPreferences& preferences)
{
    // Nothing to write counts as success.
    if (!G.PreferencesModifiees) return true;
    if (!EnregistreLignes(LignesPreferences(preferences, G.PolicesImpression), preferences.fichier_preferences))
        return false;
    // The flag stays set after a failure, so a later call tries again.
    G.PreferencesModifiees = false;
    return true;
}

ListeLignes LignesPreferences(const QlmPreferences& preferences, const std::vector<RPolice>& polices)
{
    ListeLignes lignes;
    lignes.Ajoute(VersionFichiers);
    lignes.Ajoute(LigneAvertissement);
    lignes.AjouteBooleen(preferences.mdp_config_actif);
    lignes.AjouteBooleen(preferences.mdp_reunions);
    lignes.AjouteBooleen(preferences.option_reservee);
    lignes.Ajoute(ChiffreMotDePasseConfig(preferences.mdp_config, preferences.phrase_cle));
    lignes.Ajoute("");
    lignes.Ajoute("0");
    lignes.AjouteEntier(preferences.largeur_colonne);
    lignes.AjouteEntier(preferences.entier_reserve);
    lignes.AjouteEntier(preferences.entier_reserve);
    lignes.AjouteEntier(preferences.saisie_noms_profs);
    lignes.AjouteEntier(preferences.saisie_noms_eleves);
    lignes.AjouteEntier(preferences.saisie_noms_import);
    lignes.AjouteBooleen(preferences.impr_rdv_impossibles);
    lignes.AjouteBooleen(preferences.aff_rdv_impossibles);
    lignes.AjouteBooleen(preferences.afficher_conseils);
    lignes.AjouteBooleen(preferences.liste_heures);
    for (int i = 0; i < NombreLignesReservees; ++i) lignes.AjouteEntier(i);
    // The count comes before the fonts, so LitPolices knows how many groups of five lines to read.
    lignes.AjouteEntier(static_cast<long long>(polices.size()));
    for (const RPolice& police : polices) {
        lignes.Ajoute(police.nom);
        lignes.AjouteEntier(police.taille);
        lignes.AjouteEntier(police.couleur);
        lignes.Ajoute(StylePolice(police));
        lignes.AjouteEntier(police.jeu_caracteres);
    }
    for (const std::string& texte : preferences.textes_reserves) lignes.Ajoute(texte);
    return lignes;
}

int32_t LargeurColonneSaisie(const std::string& texte)
{
    int32_t largeur = 0;
    // "abc" gives 20, then "5" becomes 10 and "100" becomes 60 after clamping.
    if (!TexteVersEntier(texte, largeur)) largeur = 20;
    return std::clamp(largeur, int32_t(10), int32_t(60));
}

void ChargePolices(const ListeLignes& lignes, size_t& position)
{
    // Replaces the global printing fonts and moves `position` past their lines.
    G.PolicesImpression = LitPolices(lignes, position);
}

} // namespace qlm
