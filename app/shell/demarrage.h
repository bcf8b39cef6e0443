#pragma once
// A run of the program: the start-up routine, the meeting named on the command line, the
// event loop and the end routine.
#include <string>

namespace qlm {

class TFiche_FenetrePrincipale;

// The base folder: QUELMO_DOSSIER when set, else the program's default one.
std::string DossierBase();

// The start-up routine, after the global containers exist: run-state reset, Etab.cfg,
// then (only when it was present) the class files and the meeting list, then the printer.
void InitialisationApplication();

// Opens the meeting whose name is exactly `parametre` (letter case included); an error
// message when none has that name. Nothing happens for an empty parameter.
void LanceReunionParametre(TFiche_FenetrePrincipale* fenetre, const std::string& parametre);

// The end routine: fonts freed, Journal.log written into the data folder in use, the
// folder's lock let go, help closed. A second call in the same run does nothing.
void TermineApplication();

// The whole run, once the application object and the user interface exist, with the
// first command-line parameter: the data folder's lock first (a folder held by another
// program ends the run at once, after a message), then the start-up. Returns the process's
// exit code (non-zero after a refused lock or an error that nobody caught).
int ExecuteQuelmo(const std::string& parametre);

} // namespace qlm
