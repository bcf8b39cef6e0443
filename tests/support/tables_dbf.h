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

// The column name of that entry (GEP_CODE_CLASSE, ...) in the QlmGep.chp shipped in
// resources/.
std::string ColonneGEP(size_t entree);

// A GEP export in `dossier` (ending with '/'), its columns named as in the shipped
// QlmGep.chp: repeated codes and service rows, homonyms, a pupil of an unknown class, main
// teachers. Its import gives 2 classes, 3 pupils, 5 subjects, 3 teachers, 2 services and
// 2 main teachers.
void EcritExportGEP(const std::string& dossier);

} // namespace qlm::test
