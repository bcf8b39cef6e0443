#include "support/qlm_batch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties, long limite_donnees_ko, int limite_secondes)
{
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
#ifdef QUELMO_SANITIZERS
    // A data limit would refuse AddressSanitizer its own reservations at start: its cap on
    // one allocation stands in (an allocation past it stops qlm-batch with a report).
    const std::string limite = limite_donnees_ko > 0 ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=" +
                                                           std::to_string(limite_donnees_ko / 1024) + "\" "
                                                     : "";
#else
    const std::string limite = limite_donnees_ko > 0 ? "ulimit -d " + std::to_string(limite_donnees_ko) + "; " : "";
#endif
    const std::string duree = limite_secondes > 0 ? "timeout -s KILL " + std::to_string(limite_secondes) + " " : "";
    const std::string ligne = limite + duree + "'" + QLM_BATCH_PATH + "' '" + dossier_base + "' " + commande + " >'" +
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
    ResultatQlmBatch resultat{normal ? WEXITSTATUS(etat) : -1, LitOctets(sortie), LitOctets(erreurs)};
#ifdef QUELMO_SANITIZERS
    // A report of UndefinedBehaviorSanitizer goes to standard error, whatever its options:
    // one there fails the test, even one whose qlm-batch was to fail anyway.
    EXPECT_EQ(resultat.erreurs.find("runtime error:"), std::string::npos) << resultat.erreurs;
#endif
    return resultat;
}

pid_t LanceQlmBatchEnFond(const std::string& dossier_base, const std::vector<std::string>& arguments,
                          const std::string& dossier_sorties, int sortie)
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (sortie < 0) sortie = open((dossier_sorties + "fond-sortie.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int erreurs = open((dossier_sorties + "fond-erreurs.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(sortie, 1);
        dup2(erreurs, 2);
        std::vector<char*> argv{const_cast<char*>(QLM_BATCH_PATH), const_cast<char*>(dossier_base.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(QLM_BATCH_PATH, argv.data());
        _exit(127);
    }
    return enfant;
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
