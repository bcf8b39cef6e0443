#pragma once
// The three export files of the Sconet - STSWeb import: one row each, the check that a file
// is XML with the row's root element, the scan of a folder and the categories the chosen
// files allow.
#include <array>
#include <optional>
#include <string>

#include "imports/etapes_import.h"

namespace qlm {

enum LigneSconet { LigneNomenclatures = 0, LigneEleves = 1, LigneSTS = 2 };
inline constexpr int NombreLignesSconet = 3;
// The expected root element of each row's file (also the rows' keys).
inline constexpr const char* RacinesSconet[NombreLignesSconet] = {"BEE_NOMENCLATURES", "BEE_ELEVES", "STS_EDT"};

// The full path chosen for each row, "" when none.
using CheminsSconet = std::array<std::string, NombreLignesSconet>;

// What a row shows: the file's name without its folder.
std::string NomFichierAffiche(const std::string& chemin);

// The local name of the file's root element. None after a box titled "Quelmo" with the
// error icon when the file is not XML (always) or is missing (only with messages).
std::optional<std::string> RacineFichierXML(const std::string& chemin, bool avec_messages);
// The file fits the row: XML with the row's root element. A wrong root is told in a box
// only with messages; a file that is not XML always.
bool VerifieFichierXML(const std::string& chemin, int ligne, bool avec_messages);
// The row whose key is `racine`, -1 when none.
int LignePourRacine(const std::string& racine);

// Every row emptied, then each row given the newest of the folder's "*.xml" files (ignoring
// case, each loaded once) whose root is its key: the latest school year, then the latest
// modification, then the first name in sorted order. A file that does not load (not XML, no
// regular file...) is told in a box and passed over: false then.
bool RechercheFichiersSconet(const std::string& dossier, CheminsSconet& chemins);

// The categories the chosen files allow; the ticked ones that are not allowed are unticked.
// The "Importer" button is enabled when `coches` is not empty afterwards.
ChoixImport MajChoixImportSconet(const CheminsSconet& chemins, ChoixImport& coches);

// The hints of the file table: the form's, and while it has the focus the three names shown.
inline constexpr const char* ConseilFichiersSconet =
    "Sélection des fichiers XML (Export Sconet - STS Web).\nCliquez dans la colonne de droite pour choisir un "
    "fichier.";
inline constexpr const char* ConseilFichiersSconetCourt = "Sélection des fichiers XML (Export Sconet - STS Web).";
std::string ConseilFichiersChoisis(const CheminsSconet& chemins);

} // namespace qlm
