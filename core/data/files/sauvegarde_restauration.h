#pragma once
// Backup of the data folder into a folder the user chose, and restore from such a folder.
// A backup folder is a flat copy of the data folder: its files, no sub-folder; the
// modification time of its Etab.cfg tells when it was made.
#include <optional>
#include <string>

#include "data/files/changement_dossier.h"
#include "temps/date_heure.h"

namespace qlm {

// The folders the program keeps for itself: the base folder, its Data/ and Exemple/ and
// the data folder in use, with their sub-folders, whatever path (symbolic link, "..")
// names them.
bool DossierReserve(const std::string& dossier);

// The backup folder for the rest of the run (ending with '/'); Preferences.cfg does not
// keep it, each run starts from the application folder.
void ChoisitDossierSauvegarde(const std::string& dossier);

// The folder holds a whole backup: its Etab.cfg, and no backup into it interrupted
// (SauvegardeIncomplete). Whatever its time says.
bool SauvegardePresente(const std::string& dossier);
// When the backup of the folder was made: its Etab.cfg's modification time. None when the
// folder holds no whole backup, or when that time lies outside the dates the program
// handles.
std::optional<TDateTime> DateSauvegarde(const std::string& dossier);
// What the backup window says of the folder: "Sauvegarde du " and the date, or that there is
// none.
std::string InfoSauvegarde(const std::string& dossier);

// Both replace the data files of a folder (never its sub-folders, its lock nor the
// program's temporaries) as one change of that folder (ChangementDossier): the new files
// are copied and flushed inside it first, then put in place, so that an interruption at
// any moment leaves the former files or the new ones.

// The data folder copied into `dossier`, after the user's "Oui"; the refusals, the error
// and the confirmation are told to the user. True when the backup was made. The target
// holds a lock for the whole backup, as a data folder does: one that another program holds
// (a backup into it, a program using it as its data folder) is refused, untouched.
bool SauvegardeConfiguration(const std::string& dossier);
// A backup into the folder was interrupted while its files were being replaced: they may
// be half from one backup, half from the other. The next backup into it puts it right.
bool SauvegardeIncomplete(const std::string& dossier);
// The data folder replaced by the backup of `dossier`, after the user's "Oui", then the
// whole configuration reloaded (no meeting open). A folder that is not there holds no backup;
// a backup with anything but a regular file (a link to one is followed) under a data file's
// name, or with a file that this user may not open, is refused, naming it, before the
// question and again before anything is copied; each file is copied from what was opened and
// checked. The copy of the backup is loaded first as at start-up, every meeting in full: one
// that does not load is refused ("Restauration impossible : " and why), as is an incomplete
// backup.
// On any failure the data folder, memory and the backup stay as they were. True when
// restored. The backup's folder is locked for the whole restore; where this user may not
// write in it (read-only media, another user's share) its lock is only looked at, a holder
// refused as it would be. A backup whose files changed while they were copied is refused.
bool RestaurationConfiguration(const std::string& dossier);
// The same, from a start stopped on a change of the data folder that can be neither finished
// nor undone (ErreurChangementBloque): the working folder is set aside whole
// (MetDeCoteChangementBloque) after the user's "Oui", then every data file replaced; until the
// restore has ended, a start stops again and offers it.
bool RestaurationApresBlocage(const std::string& dossier);

} // namespace qlm
