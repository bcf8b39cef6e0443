#pragma once
// The establishment's name and address: installation data kept in the data folder's
// Etablissement.cfg (tag, warning line, then the name and the address, each one line of
// comma text).
#include <string>

#include "data/records/structure.h"

namespace qlm {

// Data folder + "Etablissement.cfg".
std::string CheminEtablissement();
// Reads the name and address into `etab`; both empty when the file is absent.
// Throws ErreurFichier (file and line) when the file ends early.
void ChargeEtablissement(REtabCoordonnees& etab);
// Writes the name and address; false, and the user told, when the file cannot be written.
bool SauveEtablissement();

} // namespace qlm
