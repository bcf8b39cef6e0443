#pragma once
// The load of a data folder's configuration: what the program does at start-up, when it
// switches between its data and the example, and what qlm-batch and the tests do first.
#include <string>

namespace qlm {

// Sets the folders to the application folder's `sous_dossier` and reads, in this order,
// Preferences.cfg, Etablissement.cfg, Etab.cfg, the class files and the meeting headers,
// then starts a new session (journal, no current meeting). Everything is read first: only
// when the whole load succeeded is it committed, and only then are the corrections written
// (Preferences.cfg, and Etab.cfg with its previous bytes kept). A refused load throws
// (ErreurFichier names the file and line) and leaves memory and every file as they were.
// A meeting file that the load in place left out already is not told about again.
void ChargeConfiguration(const std::string& sous_dossier);

// Reads the files of `dossier` (ending with '/') as the load above would, and throws as it
// would when they do not load; every meeting file is read in full too, as opening it
// would, and one that would not open throws ErreurFichier naming it. Then puts memory back
// as it was. Writes nothing and shows no message (a missing class file, which the load
// only reports, passes).
void VerifieConfiguration(const std::string& dossier);

} // namespace qlm
