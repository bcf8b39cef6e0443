#pragma once
// The standard output of a shell command ("" when it cannot run).
#include <string>

namespace qlm::test {
std::string SortieCommande(const std::string& commande);
} // namespace qlm::test
