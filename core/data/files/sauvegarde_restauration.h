#pragma once
// Backup of the data folder into a folder the user chose, and restore from such a folder.
// A backup folder is a flat copy of the data folder: its files, no sub-folder; the
// modification time of its Etab.cfg tells when it was made.
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "temps/date_heure.h"

namespace qlm {

// The folders the program keeps for itself: the base folder, its Data/ and Exemple/ and
// the data folder in use, with their sub-folders, whatever path (symbolic link, "..")
// names them.
bool DossierReserve(const std::string& dossier);

// The backup folder for the rest of the run (ending with '/'); Preferences.cfg does not
// keep it, each run starts from the application folder.
void ChoisitDossierSauvegarde(const std::string& dossier);

// When the folder's Etab.cfg was last written; 0 when it holds none.
TDateTime DateSauvegarde(const std::string& dossier);

struct EchecCopie {
    std::string fichier;  // name of the file that failed
    std::string erreur;   // the system's text
};

// Copies one file and flushes it to disk; false with the system's text. Tests replace it
// to make a chosen copy fail; an empty function puts back the real copy.
using CopieurFichier = std::function<bool(const std::string& source, const std::string& cible, std::string& erreur)>;
void FixeCopieurFichier(CopieurFichier copieur);
// Renames a file; the system's error, none on success. Tests replace it to make a chosen
// rename fail (across devices, say); an empty function puts back the real rename.
using RenommeurFichier = std::function<std::error_code(const std::string& ancien, const std::string& nouveau)>;
void FixeRenommeurFichier(RenommeurFichier renommeur);

// Both replace the files of a folder (never its sub-folders) the same way: the new files are
// copied and flushed into a working folder on the same file system (beside the folder, or
// hidden inside it when its parent cannot be written or lies on another device), then
// renamed in; when any step fails the folder's files are put back as they were.

// The data folder copied into `dossier`, after the user's "Oui"; the refusals, the error
// and the confirmation are told to the user. True when the backup was made.
bool SauvegardeConfiguration(const std::string& dossier);
// The data folder replaced by the backup of `dossier`, after the user's "Oui", then the
// whole configuration reloaded (no meeting open). The copy of the backup is loaded first as
// at start-up: one that does not load is refused ("Restauration impossible : " and why).
// On any failure the data folder, memory and the backup stay as they were. True when
// restored.
bool RestaurationConfiguration(const std::string& dossier);

} // namespace qlm
