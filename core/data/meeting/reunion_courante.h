#pragma once
// The current meeting: opened from the list of meetings, closed, deleted, and the switch
// between the data folder and the example folder. The main window, qlm-batch and the tests
// all go through these functions.
#include <cstddef>
#include <string>

#include "data/records/reunion.h"

namespace qlm {

// The open meeting, loaded in full, or null.
RReunion* ReunionCourante();

// Before a meeting is opened or deleted: with meeting passwords allowed, a meeting with a
// password asks for it through the user interface (the configuration password, while it is
// active, also opens). With them disabled nothing is asked and the stored password stays,
// for the day they are enabled again. True when the meeting may be used.
bool AutoriseAccesReunion(const RReunion& reunion);

// The meeting, loaded in full from its file, becomes the current one (the one open before
// is closed). False, and no meeting open, when the load fails: the loader said why.
bool ChargeReunionCourante(const RReunion& reunion, bool attente);

// A meeting of Reunions opened as the user opens it: its password, then the full load with
// the wait notice. False when it was not opened.
bool OuvreReunionCourante(const RReunion& reunion);

// Closes the current meeting, if any; nothing is written.
void FermeReunionCourante();

// A meeting read again from its file, what memory held dropped (edits given up, a stopped
// or failed placement). When the file does not load, the loader having shown why, the
// meeting is closed rather than left emptied or as memory held it: the current meeting
// becomes none (the record is freed), any other record is emptied. False then: the caller
// no longer uses the record.
bool RechargeOuFermeReunion(RReunion& reunion);

// Deletes the meeting at this place of Reunions, after the user's confirmation and its
// password: its file, then its entry (a file already gone counts as deleted). The current
// meeting, when it is that one, is closed first. False when nothing was deleted; a file that
// cannot be removed keeps its meeting, after a message.
bool SupprimeReunion(size_t index);

// Example mode: the example configuration is the one in use.
bool ModeExemple();
// The data folder in use under the application folder: "Data/" or "Exemple/".
const char* SousDossierCourant();
// The application title as the main window's caption starts: "Quelmo", or
// "Quelmo - Exemple" in example mode.
std::string TitreApplicationCourant();
// To the example folder, or back to the data folder: the current meeting is closed, the
// lock of the folder to go to taken and that folder made ready (when either cannot be,
// nothing switches and false is returned, after a message), the journal and the
// preferences written into the folder left, then the configuration of the new folder is
// loaded and the lock of the folder left let go.
bool BasculeModeExemple();

} // namespace qlm
