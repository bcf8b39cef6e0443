/*
 * Each value is a compile-time constant shared by the core. The folder names end with '/' so that
 * they can be appended straight to a folder path. The two path formats are printf patterns, and
 * the date formats use the same notation that journal.cpp passes to FormateDateHeure.
 */
#pragma once
// The program's constant texts: box titles, file names and tags, folder names, the pseudo-
// subjects, the civilities and the date display formats.

namespace qlm {

inline constexpr const char* TitreMessage = "Quelmo";
inline constexpr const char* TitreApplication = "Quelmo";
inline constexpr const char* TitreAvertissement = "Quelmo - Avertissement";
inline constexpr const char* TitreErreur = "Quelmo - Erreur";
inline constexpr const char* LigneAvertissement = "## Ne pas modifier ce fichier ! ##";
inline constexpr const char* NomFichierEtab = "Etab.cfg";
inline constexpr const char* NomFichierPreferences = "Preferences.cfg";
inline constexpr const char* NomFichierEtablissement = "Etablissement.cfg";
// DossierApplication() already ends with '/', so appending this gives a data folder path that ends
// with '/' too.
inline constexpr const char* SousDossierDonnees = "Data/";
inline constexpr const char* SousDossierExemple = "Exemple/";
// The journal is written to the data folder followed by this name (see SauvegardeJournal).
inline constexpr const char* NomFichierJournal = "Journal.log";
inline constexpr const char* NomFichierVerrou = "Quelmo.verrou";
// ClassesDuNiveau compares the level against this text to select every class.
inline constexpr const char* TousNiveaux = "Tous niveaux";
inline constexpr const char* ToutesClasses = "Toutes";
inline constexpr const char* Civilites[3] = {"Mle", "Mme", "Mr"};
inline constexpr const char* NomDisciplinePP = "Professeur principal";
inline constexpr const char* AbregeDisciplinePP = "PP";
inline constexpr const char* NomDisciplineSD = "Sans discipline";
inline constexpr const char* AbregeDisciplineSD = "SD";
// The folder string is followed by the number padded to five digits: folder "/d/" and 12 give
// "/d/Qlm00012.reu".
inline constexpr const char* FormatCheminReunion = "%sQlm%05d.reu";
inline constexpr const char* FormatCheminClasse = "%sQlm%05d.cla";
inline constexpr const char* VersionFichiers = "QUELMO 1.0a";
inline constexpr const char* VersionEtab = "QUELMO 1.1a";
inline constexpr const char* TexteNon = "Non";
inline constexpr const char* TexteTirets = "---";
inline constexpr const char* FormatDateLong = "dddd ddddd - t";
inline constexpr const char* FormatDateCourt = "ddd ddddd - t";
inline constexpr const char* FormatJour = "dddd ddddd";
// LibelleHeure returns either this format or FormatHeure as the label of a slot.
inline constexpr const char* FormatHeureJour = "t - dd/mm";
inline constexpr const char* FormatHeure = "t";

} // namespace qlm
