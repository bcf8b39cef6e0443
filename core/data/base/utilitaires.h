#pragma once
// Small shared operations: the name formatters and saving a list of lines with the user
// told on failure.
#include <string>
#include <vector>

#include "data/files/fichier_lignes.h"

namespace qlm {

// "aaa bbb-ccc" -> "AAA Bbb-Ccc": the last word is the first name.
void FormatePrenom(std::string& texte);
// "aaa bbb-ccc ddd" -> "AAA Bbb-Ccc Ddd": the first word is the surname.
void FormateNomPrenom(std::string& texte);
// A name read from an import or a pupil file: characters below 33 removed at both ends,
// then formatted by the import name option (0 unchanged, 1 FormatePrenom, 2 FormateNomPrenom).
std::string FormateNomImport(const std::string& nom, int saisie_noms_import);

// Saves the lines to the file (temporary file + rename). On failure, or for a relative
// path, shows an error box naming the file and returns false; the old file stays as it was.
bool EnregistreLignes(const ListeLignes& lignes, const std::string& chemin);

struct FichierAEnregistrer {
    std::string chemin;
    ListeLignes lignes;
};
// Saves several files of one folder together, and deletes the files of `a_supprimer` (paths
// in that folder), as one change of the folder (ChangementDossier): every file is written
// whole before any is replaced, and an interruption at any moment leaves all the files as
// before or all as after. On failure, shows the same error box naming the file concerned
// and returns false: no file has changed.
bool EnregistreFichiers(const std::vector<FichierAEnregistrer>& fichiers,
                        const std::vector<std::string>& a_supprimer = {});

} // namespace qlm
