#pragma once
// Small shared operations: platform tests and the two name formatters.
#include <string>

namespace qlm {

bool EstPlateformeWin32();
bool EstWindowsNT();
// "aaa bbb-ccc" -> "AAA Bbb-Ccc": the last word is the first name.
void FormatePrenom(std::string& texte);
// "aaa bbb-ccc ddd" -> "AAA Bbb-Ccc Ddd": the first word is the surname.
void FormateNomPrenom(std::string& texte);

} // namespace qlm
