#pragma once
// Small shared operations: the two name formatters and saving a list of lines with the
// user told on failure.
#include <string>
#include <vector>

#include "data/files/fichier_lignes.h"

namespace qlm {

// "aaa bbb-ccc" -> "AAA Bbb-Ccc": the last word is the first name.
void FormatePrenom(std::string& texte);
// "aaa bbb-ccc ddd" -> "AAA Bbb-Ccc Ddd": the first word is the surname.
void FormateNomPrenom(std::string& texte);

// Saves the lines to the file (temporary file + rename). On failure, or for a relative
// path, shows an error box naming the file and returns false; the old file stays as it was.
bool EnregistreLignes(const ListeLignes& lignes, const std::string& chemin);

struct FichierAEnregistrer {
    std::string chemin;
    ListeLignes lignes;
};
// Saves several files together: every one is written to its temporary file before any is
// replaced, and the replacements follow the list's order. On the first failure, shows the
// same error box naming that file and returns false: when it came while writing, no file
// has changed.
bool EnregistreFichiers(const std::vector<FichierAEnregistrer>& fichiers);

} // namespace qlm
