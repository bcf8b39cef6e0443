#pragma once
// Holders of a data folder's lock as the tests write them in its file.
#include <cstdint>

#include "data/files/verrou_dossier.h"

namespace qlm::test {

// A program of another machine: "poste-secretariat-2", process 4321, since Monday
// 14/12/2026 at 08:30.
DetenteurVerrou DetenteurAutreMachine();
// A process id of this machine that no longer runs: a child that ended at once, waited for.
int64_t ProcessusTermine();

} // namespace qlm::test
