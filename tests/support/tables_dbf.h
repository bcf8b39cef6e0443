#pragma once
// dBase tables written for the import tests with shapelib: text columns, raw bytes.
#include <string>
#include <vector>

namespace qlm::test {

struct TableEcrite {
    std::vector<std::string> colonnes;
    std::vector<std::vector<std::string>> lignes;  // bytes as they go in the file
    std::vector<int> lignes_supprimees;            // rows marked deleted
    std::string page_code = "LDID/87";             // Windows-1252
};

// Writes the table at `chemin` (shapelib writes "<chemin without extension>.dbf").
void EcritTableDBF(const std::string& chemin, const TableEcrite& table);

} // namespace qlm::test
