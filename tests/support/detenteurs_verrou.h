#pragma once
// Holders of a data folder's lock as the tests write them in its file.
#include <cstdint>
#include <string>

#include "data/files/verrou_dossier.h"

namespace qlm::test {

// A program of another machine: "poste-secretariat-2", process 4321, since Monday
// 14/12/2026 at 08:30.
DetenteurVerrou DetenteurAutreMachine();
// A process id of this machine that no longer runs: a child that ended at once, waited for.
int64_t ProcessusTermine();
// The lock file's bytes naming the holder, its date field (line 5) replaced by `date` as it
// stands (a file edited by hand or damaged).
std::string OctetsVerrouDate(const DetenteurVerrou& detenteur, const std::string& date);
// The dates of such files that are no dates of the program, for the tables of the tests.
inline const char* const DatesVerrouHorsLimites[] = {"9e11", "1e18", "1e300", "nan", "inf", "-1e18", ""};

} // namespace qlm::test
