#include "support/qlm_batch.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace qlm::test {

ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties, long limite_donnees_ko)
{
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
    const std::string limite = limite_donnees_ko > 0 ? "ulimit -d " + std::to_string(limite_donnees_ko) + "; " : "";
    const std::string ligne = limite + "'" + QLM_BATCH_PATH + "' '" + dossier_base + "' " + commande + " >'" +
                              sortie + "' 2>'" + erreurs + "'";
    const int etat = std::system(ligne.c_str());
    return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs)};
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
