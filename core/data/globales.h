#pragma once
// The global containers: the school, the meetings, the preferences and the run state,
// one instance for the whole run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/preferences.h"
#include "data/reunion.h"
#include "data/structure.h"

namespace qlm {

// Constant texts.
inline constexpr const char* TitreMessage = "Quelmo";
inline constexpr const char* TitreApplication = "Quelmo";
inline constexpr const char* TitreAvertissement = "Quelmo - Avertissement";
inline constexpr const char* TitreErreur = "Quelmo - Erreur";
inline constexpr const char* LigneAvertissement = "## Ne pas modifier ce fichier ! ##";
inline constexpr const char* MessageWindows31 =
    "Quelmo n'est pas utilisable sous Windows 3.1.\nFin du programme.";
inline constexpr const char* NomFichierEtab = "Etab.cfg";
inline constexpr const char* NomFichierPreferences = "Preferences.cfg";
inline constexpr const char* NomFichierEtablissement = "Etablissement.cfg";
inline constexpr const char* SousDossierDonnees = "Data/";
inline constexpr const char* SousDossierExemple = "Exemple/";
inline constexpr const char* NomFichierJournal = "Journal.log";
inline constexpr const char* TousNiveaux = "Tous niveaux";
inline constexpr const char* ToutesClasses = "Toutes";
inline constexpr const char* Civilites[3] = {"Mle", "Mme", "Mr"};
inline constexpr const char* NomDisciplinePP = "Professeur principal";
inline constexpr const char* AbregeDisciplinePP = "PP";
inline constexpr const char* NomDisciplineSD = "Sans discipline";
inline constexpr const char* AbregeDisciplineSD = "SD";
inline constexpr const char* FormatCheminReunion = "%sQlm%05d.reu";
inline constexpr const char* FormatCheminClasse = "%sQlm%05d.cla";
inline constexpr const char* VersionFichiers = "QUELMO 1.0a";
inline constexpr const char* VersionEtab = "QUELMO 1.1a";
inline constexpr const char* TexteNon = "Non";
inline constexpr const char* TexteTirets = "---";
inline constexpr const char* FormatDateLong = "dddd ddddd - t";
inline constexpr const char* FormatDateCourt = "ddd ddddd - t";
inline constexpr const char* FormatJour = "dddd ddddd";
inline constexpr const char* FormatHeureJour = "t - dd/mm";
inline constexpr const char* FormatHeure = "t";

struct DonneesGlobales {
    QlmPreferences PrefQlm;
    REtabCoordonnees EtabCoordonnees;
    std::vector<RDiscipline> Disciplines;
    std::vector<std::string> Niveaux;
    std::vector<RClasse> ClassesEtab;
    std::vector<RClasse> Groupes;
    std::vector<RProf> Professeurs;
    std::vector<RSalle> Salles;
    std::vector<RReunion> Reunions;
    std::unique_ptr<RReunion> ReunionCourante;  // the open meeting, loaded in full, or none
    std::vector<RPolice> PolicesImpression;
    std::vector<std::string> Journal;
    std::string TexteMessage;
    int32_t IdEleveMax = 0;
    int32_t IdProfMax = 0;
    std::string FichierAide;
    bool DisciplinesModifiees = false;
    bool ClassesModifiees = false;
    bool GroupesModifies = false;
    bool NiveauxModifies = false;
    bool ProfesseursModifies = false;
    bool ElevesModifies = false;
    bool SallesModifiees = false;
    bool PreferencesModifiees = false;
    // Print only the persons changed since the last complete placement.
    bool ImpressionModifiesSeulement = false;
};

extern DonneesGlobales G;

// The base folder: the executable's folder when it is writable, else
// $XDG_DATA_HOME/Quelmo (~/.local/share/Quelmo). Ends with '/'.
std::string DossierApplicationParDefaut();
// The folder used as application folder by InitDossiers; set before the initialisation.
void FixeDossierApplication(const std::string& dossier);
const std::string& DossierApplication();

// The static initialisation: constants, preferences (folders, Preferences.cfg read or
// created), empty establishment and lists, no current meeting.
void InitialiseDonneesGlobales(const std::string& dossier_application);
// Back to the state before the initialisation (tests).
void ReinitialiseDonneesGlobales();

} // namespace qlm
