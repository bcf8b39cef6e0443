#pragma once
// The GEP export of the import tests, written with the generator's dBase writer.
#include <string>

#include "generateur/table_dbf.h"

namespace qlm::test {

using gen::EcritTableDBF;
using gen::TableEcrite;

// The column name of that entry (GEP_CODE_CLASSE, ...) in the QlmGep.chp shipped in
// resources/.
std::string ColonneGEP(size_t entree);

// A GEP export in `dossier` (ending with '/'), its columns named as in the shipped
// QlmGep.chp: repeated codes and service rows, homonyms, a pupil of an unknown class, main
// teachers. Its import gives 2 classes, 3 pupils, 5 subjects, 3 teachers, 2 services and
// 2 main teachers.
void EcritExportGEP(const std::string& dossier);

} // namespace qlm::test
