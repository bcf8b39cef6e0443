#pragma once
// The instances the benchmarks measure: generated once per size as a real data folder, then
// loaded as the program loads them.
#include <string>

#include "data/records/reunion.h"

namespace qlm::bench {

// The seed of the benchmark instances (and of the runs' random draws), unless a case asks
// for another.
inline constexpr unsigned GraineBench = 1;

struct InstanceBench {
    std::string taille;
    unsigned graine = GraineBench;
    std::string dossier_base;   // the base folder; its Data/ holds the generated files
    RReunion reunion{RReunion::Vide{}};  // the meeting as a full load leaves it
};

// The instance of that size ("S", "M", "L") and seed, generated on first use, with the global
// containers holding its school and its data folder: every benchmark calls it before
// measuring, since the instances share the one set of global containers.
InstanceBench& ChargeInstance(const std::string& taille, unsigned graine = GraineBench);

// Removes the generated folders (end of the run).
void SupprimeInstances();

} // namespace qlm::bench
