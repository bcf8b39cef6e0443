#pragma once
// What every finished run must leave in a meeting (person ids back in place): one list of
// the broken rules, empty when all hold.
#include <string>
#include <vector>

#include "data/records/reunion.h"

namespace qlm::test {

struct AttentesPlacement {
    // A complete run treats every request: none is left RDV_NON_PLACE.
    bool tout_traite = true;
    // Every placed request holds all the slots of its length (blocks of a partial run only).
    bool blocs_entiers = false;
};

std::vector<std::string> ReglesEnfreintes(const RReunion& reunion, const AttentesPlacement& attentes);

// Travel slots of a family that no appointment or hold within the travel gap explains.
std::vector<int> DeplacementsOrphelins(const REleve& eleve, const RReunion& reunion);

} // namespace qlm::test
