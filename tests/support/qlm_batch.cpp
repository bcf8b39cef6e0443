#include "support/qlm_batch.h"

#include <cerrno>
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
    // A child of its own, waited for by its id: its resource use is this run's alone, not the
    // largest of every child the test binary ever waited for.
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl("/bin/sh", "sh", "-c", ligne.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int etat = 0;
    rusage usage{};
    pid_t fini = -1;
    if (enfant > 0)
        do fini = wait4(enfant, &etat, 0, &usage);
        while (fini < 0 && errno == EINTR);
    const bool normal = fini == enfant && WIFEXITED(etat);
    return {normal ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs), fini == enfant ? usage.ru_maxrss : 0};
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
