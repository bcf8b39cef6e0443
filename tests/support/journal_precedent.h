#pragma once
// A journal of a folder change as the program's former versions wrote it: no print of the
// files; a check sum after "FIN <operations>" ("Quelmo changement 2"), or none ("Quelmo
// changement 1"). The sum is recomputed as anyone can.
#include <string>
#include <vector>

namespace qlm::test {

// `lignes`: "N <name>", "S <name>", "A <name>".
std::string JournalVersionPrecedente(const std::vector<std::string>& lignes, bool sans_somme = false);

} // namespace qlm::test
