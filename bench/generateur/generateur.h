#pragma once
// Schools and meetings for the benchmarks and the example configuration, the same for the
// same seed and size on every machine.
#include <cstdint>
#include <string>

#include "taille_instance.h"

namespace qlm::gen {

// The seed of the example configuration shipped in resources/Exemple (size "exemple").
inline constexpr uint32_t GraineExemple = 2024;

// Replaces the school of the global containers by a generated one and G.Reunions by its
// meeting (number 1), complete in memory: participants, presence, requests, slot tables.
void GenereInstance(uint32_t graine, const TailleInstance& taille);

// Writes the school, the establishment, default preferences and every meeting of
// G.Reunions into the folder (an absolute path; created when missing) with the program's own writers. The
// preferences' data folder then names that folder. False when a file could not be written.
bool EcritDossierDonnees(const std::string& dossier);

} // namespace qlm::gen
