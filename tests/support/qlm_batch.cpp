#include "support/qlm_batch.h"

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties, long limite_donnees_ko)
{
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
    const std::string limite = limite_donnees_ko > 0 ? "ulimit -d " + std::to_string(limite_donnees_ko) + "; " : "";
    const std::string ligne = limite + "'" + QLM_BATCH_PATH + "' '" + dossier_base + "' " + commande + " >'" +
                              sortie + "' 2>'" + erreurs + "'";
    // A child of its own, waited for by its id.
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl("/bin/sh", "sh", "-c", ligne.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    pid_t fini = -1;
    if (enfant > 0)
        do fini = waitpid(enfant, &etat, 0);
        while (fini < 0 && errno == EINTR);
    const bool normal = fini == enfant && WIFEXITED(etat);
    return {normal ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs)};
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
