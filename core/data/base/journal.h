#pragma once
// The journal of the run and the run-state reset.
#include <string>

namespace qlm {

// Appends one line to the journal when `actif`; with `horodate` the line starts with the
// time of day "hh:mm:ss  ".
void EcritJournal(const std::string& texte, bool actif = true, bool horodate = true);
// Writes the journal to the data folder's Journal.log; false (and the user told) on failure.
bool SauvegardeJournal();
// The run-state reset: highest ids 0, random seed, hint delays, no current meeting,
// empty journal.
void InitialiseSession();
// The end of a run: the printing fonts dropped, the journal written to Journal.log when
// there is a data folder (the start may have failed before it was set), then emptied.
void TermineSession();

} // namespace qlm
