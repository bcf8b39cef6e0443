#pragma once
// qlm-batch run on a base folder, what it prints caught in files of another folder.
#include <string>

namespace qlm::test {

struct ResultatQlmBatch {
    int code;  // the exit code; -1 when the program did not end normally
    std::string sortie;
    std::string erreurs;
};

// `commande` is the rest of the shell line after the base folder (command and arguments).
ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties);

} // namespace qlm::test
