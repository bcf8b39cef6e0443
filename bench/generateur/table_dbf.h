#pragma once
// dBase tables written with shapelib: text columns, the bytes of each value as given. The
// GEP exports of the generated schools and the test fixtures are written with it.
#include <string>
#include <vector>

namespace qlm::gen {

struct TableEcrite {
    std::vector<std::string> colonnes;
    std::vector<std::vector<std::string>> lignes;  // bytes as they go in the file
    std::vector<int> lignes_supprimees{};          // rows marked deleted
    std::string page_code = "LDID/87";             // Windows-1252
};

// Writes the table at `chemin` (shapelib writes "<chemin without extension>.dbf"). Throws
// std::runtime_error when the file cannot be created.
void EcritTableDBF(const std::string& chemin, const TableEcrite& table);

} // namespace qlm::gen
