#pragma once
// The base folder of the run and the start of a run on it (defined with the global
// containers, which the start fills).
#include <string>

namespace qlm {

// The base folder: the executable's folder when it is writable, else
// $XDG_DATA_HOME/Quelmo (~/.local/share/Quelmo). Ends with '/'.
std::string DossierApplicationParDefaut();
// The folder used as application folder by InitDossiers; set before the initialisation.
void FixeDossierApplication(const std::string& dossier);
const std::string& DossierApplication();

// The start of a run on a base folder (relative to the current directory or absolute):
// the globals reset, then the configuration of its data folder loaded (see
// ChargeConfiguration; throws when that load is refused).
void InitialiseDonneesGlobales(const std::string& dossier_application);
// Back to the state before the initialisation (tests).
void ReinitialiseDonneesGlobales();

} // namespace qlm
