#pragma once
// Ending the program from anywhere (three wrong passwords, the main window closed): the
// main event loop stops at once, modal windows included, and a request made before the
// loop runs keeps it from starting; the end routine then runs as after a normal close.
namespace qlm {

// Asks the program to end.
void TermineProgramme();
// The program was asked to end.
bool FinProgrammeDemandee();
// Forgets the request (a new run; tests).
void OublieFinProgramme();

// Runs the application's event loop until the program is asked to end; does not start
// it when that was asked already.
void ExecuteBouclePrincipale();

} // namespace qlm
