#pragma once
// The meeting fixture's data folder copied into a fresh base folder and started as the
// program starts (structure, pupils and meeting list loaded); its meeting can then be
// opened as the current one.
#include <string>

#include "data/records/reunion.h"
#include "support/dossier_temporaire.h"

namespace qlm::test {

// The meeting fixture's data folder in the sources, ending with '/'.
std::string FixtureReunion();

class JeuReunion {
public:
    // `fixture`: the data folder to copy, ending with '/'.
    explicit JeuReunion(const std::string& fixture);

    // The first meeting of the list loaded in full as G.ReunionCourante.
    RReunion& Ouvre();
    // The file of the meeting with that number.
    std::string Fichier(int32_t numero = 1) const;

    DossierTemporaire dossier;
    std::string donnees;  // the data folder, ending with '/'
};

} // namespace qlm::test
