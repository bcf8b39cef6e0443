#pragma once
// The global containers: the school, the meetings, the preferences and the run state,
// one instance for the whole run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/base/textes_constants.h"
#include "data/files/preferences.h"
#include "data/records/reunion.h"
#include "data/records/structure.h"

namespace qlm {

struct DonneesGlobales {
    QlmPreferences PrefQlm;
    StructurePedagogique Structure;  // the school as saved in Etab.cfg and the class files
    std::vector<RReunion> Reunions;
    std::unique_ptr<RReunion> ReunionCourante;  // the open meeting, loaded in full, or none
    std::vector<RPolice> PolicesImpression;
    std::vector<std::string> Journal;
    std::string TexteMessage;
    std::string FichierAide;
    bool PreferencesModifiees = false;
    // The example configuration is in use (its folder is the data folder).
    bool ExempleActif = false;
};

extern DonneesGlobales G;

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
