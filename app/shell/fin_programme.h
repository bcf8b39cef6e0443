#pragma once
// Ending the program from anywhere (three wrong passwords): the event loop stops at once,
// and a request made before the loop runs keeps it from starting; the end routine then
// runs as after a normal close.
namespace qlm {

// Asks the program to end.
void TermineProgramme();
// The program was asked to end.
bool FinProgrammeDemandee();
// Forgets the request (a new run; tests).
void OublieFinProgramme();

} // namespace qlm
