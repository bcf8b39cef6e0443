#include "support/qlm_batch.h"

#include <cstdlib>
#include <sys/wait.h>

#include "support/dossier_temporaire.h"

namespace qlm::test {

ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties)
{
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
    const std::string ligne = std::string("'") + QLM_BATCH_PATH + "' '" + dossier_base + "' " + commande + " >'" +
                              sortie + "' 2>'" + erreurs + "'";
    const int etat = std::system(ligne.c_str());
    return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs)};
}

} // namespace qlm::test
