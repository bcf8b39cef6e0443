#pragma once
// Backup of the data folder into a folder the user chose, and restore from such a folder.
// A backup folder is a flat copy of the data folder: its files, no sub-folder; the
// modification time of its Etab.cfg tells when it was made.
#include <functional>
#include <optional>
#include <string>

#include "temps/date_heure.h"

namespace qlm {

// The folders the program keeps for itself: the base folder, its Data/ and Exemple/ and
// the data folder in use, with their sub-folders, whatever path (symbolic link, "..")
// names them.
bool DossierReserve(const std::string& dossier);

// When the folder's Etab.cfg was last written; 0 when it holds none.
TDateTime DateSauvegarde(const std::string& dossier);

struct EchecCopie {
    std::string fichier;  // name of the file that failed
    std::string erreur;   // the system's text
};

// Makes `cible` hold exactly the files of `source` (sub-folders of either are left alone).
// The files are copied and flushed into a working folder first (beside `cible`, or hidden
// inside it when its parent cannot be written), then renamed in; when any step fails the
// files of `cible` are put back as they were and the failure is returned.
std::optional<EchecCopie> RemplaceFichiersDossier(const std::string& source, const std::string& cible);

// Copies one file and flushes it to disk; false with the system's text. Tests replace it
// to make a chosen copy fail; an empty function puts back the real copy.
using CopieurFichier = std::function<bool(const std::string& source, const std::string& cible, std::string& erreur)>;
void FixeCopieurFichier(CopieurFichier copieur);

// The data folder copied into `dossier`, after the user's "Oui"; the refusals, the error
// and the confirmation are told to the user. True when the backup was made.
bool SauvegardeConfiguration(const std::string& dossier);
// The data folder replaced by the backup of `dossier`, after the user's "Oui", then the
// whole configuration reloaded (no meeting open). On failure the data folder and memory
// stay as they were. True when restored.
bool RestaurationConfiguration(const std::string& dossier);

} // namespace qlm
