#include "support/qlm_batch.h"

#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties)
{
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
    const std::string ligne = std::string("'") + QLM_BATCH_PATH + "' '" + dossier_base + "' " + commande + " >'" +
                              sortie + "' 2>'" + erreurs + "'";
    // Run and waited for here, so that the memory measured is this run's alone.
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl("/bin/sh", "sh", "-c", ligne.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    rusage usage{};
    if (enfant < 0 || wait4(enfant, &etat, 0, &usage) != enfant) return {-1, "", "", 0};
    return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs), usage.ru_maxrss};
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
