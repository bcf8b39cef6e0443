#pragma once
// The establishment's name and address: installation data kept in the data folder's
// Etablissement.cfg (tag, warning line, then the name and the address, each one line of
// comma text).
#include <string>

#include "data/records/structure.h"

namespace qlm {

struct REtabCoordonnees;

// Data folder + "Etablissement.cfg".
std::string CheminEtablissement();
// Reads the name and address into `etab`; both empty when the file is absent.
// Throws ErreurFichier (file and line) when the file ends early.
void ChargeEtablissement(REtabCoordonnees& etab);
// Writes the name and address; false, and the user told, when the file cannot be written.
bool SauveEtablissement();
// The details typed in the establishment window become the establishment's: Etablissement.cfg
// is written when the name or the address changed, Etab.cfg when the telephone, fax,
// internet or other lines did, each by a whole new file. When a write fails (the user was
// told) the record and both files keep their old values: false.
bool EnregistreCoordonnees(const REtabCoordonnees& saisies);

} // namespace qlm
