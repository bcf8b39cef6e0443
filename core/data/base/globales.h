#pragma once
// The global containers: the school, the meetings, the preferences and the run state,
// one instance for the whole run. They belong to the core: the windows and the tools read
// them through the core's functions (Preferences, StructureEnregistree, ListeReunions,
// ReunionCourante), and only the core, the generator and the tests may include this file.
#ifndef QUELMO_ETAT_GLOBAL
#error "data/base/globales.h belongs to the core: read the state through the core's functions"
#endif
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/base/dossier_application.h"
#include "data/base/textes_constants.h"
#include "data/files/preferences.h"
#include "data/records/reunion.h"
#include "data/records/structure.h"

namespace qlm {

struct DonneesGlobales {
    QlmPreferences PrefQlm;
    StructurePedagogique Structure;  // the school as saved in Etab.cfg and the class files
    std::vector<RReunion> Reunions;
    std::vector<std::string> ReunionsIllisibles;  // the meeting files left out of Reunions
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

} // namespace qlm
