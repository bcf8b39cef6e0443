#include "data/files/preferences.h"

#include <algorithm>
#include <filesystem>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/utilitaires.h"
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
    for (size_t i = 0; i < 4; ++i) *drapeaux[i] = i < ligne.size() && ligne[i] == '1';
}

std::vector<RPolice> LitPolices(const ListeLignes& lignes, size_t& position)
{
    std::vector<RPolice> polices;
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

// Reads every line into a copy first, so that a bad file leaves the preferences as they were.
void LitFichierPreferences(QlmPreferences& preferences)
{
    ListeLignes lignes;
    lignes.Charge(preferences.fichier_preferences);
    QlmPreferences lues = preferences;
    size_t p = 2;  // tag and warning line
    lues.mdp_config_actif = lignes.LitBooleen(p);
    lues.mdp_reunions = lignes.LitBooleen(p);
    lues.option_reservee = lignes.LitBooleen(p);
    const bool mdp_lisible = DechiffreMotDePasseConfig(lignes.LitTexte(p), lues.phrase_cle, lues.mdp_config);
    if (!mdp_lisible) lues.mdp_config.clear();
    if (lues.mdp_config.empty()) lues.mdp_config_actif = false;
    lignes.LitTexte(p);  // reserved lines
    lignes.LitTexte(p);
    lues.largeur_colonne = lignes.LitEntier(p);
    lignes.LitEntier(p);  // entier_reserve, written twice
    lignes.LitEntier(p);
    lues.saisie_noms_profs = lignes.LitEntier(p);
    lues.saisie_noms_eleves = lignes.LitEntier(p);
    lues.saisie_noms_import = lignes.LitEntier(p);
    lues.impr_rdv_impossibles = lignes.LitBooleen(p);
    lues.aff_rdv_impossibles = lignes.LitBooleen(p);
    lues.afficher_conseils = lignes.LitBooleen(p);
    lues.liste_heures = lignes.LitBooleen(p);
    IU().ActiveConseils(lues.afficher_conseils);
    int32_t reserve = 0;
    for (int i = 0; i < NombreLignesReservees; ++i) reserve = lignes.LitEntier(p);
    lues.entier_reserve = int32_t(uint32_t(reserve) * 2u);  // wraps instead of overflowing
    std::vector<RPolice> polices = LitPolices(lignes, p);
    for (std::string& texte : lues.textes_reserves) texte = lignes.LitTexte(p);

    preferences = std::move(lues);
    G.PolicesImpression = std::move(polices);
    if (!mdp_lisible)
        EcritJournal("Mot de passe de configuration illisible dans " + preferences.fichier_preferences +
                     " (ligne 6) : mot de passe effacé, protection de la configuration désactivée");
}

} // namespace

void InitDossiers(QlmPreferences& preferences, const std::string& sous_dossier)
{
    preferences.dossier_application = DossierApplication();
    preferences.dossier_donnees = preferences.dossier_application + sous_dossier;
    preferences.dossier_sauvegarde = preferences.dossier_application;
    std::error_code ec;
    if (!std::filesystem::is_directory(preferences.dossier_donnees, ec)) {
        std::filesystem::create_directory(preferences.dossier_donnees, ec);
        if (!std::filesystem::is_directory(preferences.dossier_donnees, ec))
            throw ErreurQuelmo("Impossible de créer le dossier " + preferences.dossier_donnees +
                               " \nindispensable au programme.\nFin du programme");
    }
    preferences.fichier_etab = preferences.dossier_donnees + NomFichierEtab;
    preferences.fichier_preferences = preferences.dossier_donnees + NomFichierPreferences;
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

void ChargePreferences(QlmPreferences& preferences)
{
    if (ListeLignes::Existe(preferences.fichier_preferences)) {
        LitFichierPreferences(preferences);
    } else {
        G.TexteMessage = "Fichier de configuration absent (première utilisation ou fichier effacé). \n"
                         "Création du fichier par défaut (" +
                         preferences.fichier_preferences + "). ";
        IU().Message(TitreMessage, G.TexteMessage, Icone::Avertissement, Boutons::Ok);
        PreferencesParDefaut(preferences);
    }
    G.PreferencesModifiees = true;
    SauvegardePreferences(preferences);
}

bool SauvegardePreferences(QlmPreferences& preferences)
{
    if (!G.PreferencesModifiees) return true;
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
    SauvePolices(lignes);
    for (const std::string& texte : preferences.textes_reserves) lignes.Ajoute(texte);
    if (!EnregistreLignes(lignes, preferences.fichier_preferences)) return false;
    G.PreferencesModifiees = false;
    return true;
}

int32_t LargeurColonneSaisie(const std::string& texte)
{
    int32_t largeur = 0;
    if (!TexteVersEntier(texte, largeur)) largeur = 20;
    return std::clamp(largeur, int32_t(10), int32_t(60));
}

void ChargePolices(const ListeLignes& lignes, size_t& position)
{
    G.PolicesImpression = LitPolices(lignes, position);
}

void SauvePolices(ListeLignes& lignes)
{
    lignes.AjouteEntier(static_cast<long long>(G.PolicesImpression.size()));
    for (const RPolice& police : G.PolicesImpression) {
        lignes.Ajoute(police.nom);
        lignes.AjouteEntier(police.taille);
        lignes.AjouteEntier(police.couleur);
        lignes.Ajoute(StylePolice(police));
        lignes.AjouteEntier(police.jeu_caracteres);
    }
}

} // namespace qlm
