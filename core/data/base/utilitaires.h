#pragma once
// Small shared operations: platform tests, the two name formatters and saving a list of
// lines with the user told on failure.
#include <string>

namespace qlm {

class ListeLignes;

bool EstPlateformeWin32();
bool EstWindowsNT();
// "aaa bbb-ccc" -> "AAA Bbb-Ccc": the last word is the first name.
void FormatePrenom(std::string& texte);
// "aaa bbb-ccc ddd" -> "AAA Bbb-Ccc Ddd": the first word is the surname.
void FormateNomPrenom(std::string& texte);

// Saves the lines to the file (temporary file + rename). On failure, or for a relative
// path, shows an error box naming the file and returns false; the old file stays as it was.
bool EnregistreLignes(const ListeLignes& lignes, const std::string& chemin);

} // namespace qlm
