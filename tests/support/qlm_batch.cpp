#include "support/qlm_batch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

namespace {

// The exit code of the child (-1 when it did not end normally), waited for by its id, and
// what it printed.
ResultatQlmBatch AttendsResultat(pid_t enfant, const std::string& sortie, const std::string& erreurs)
{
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

// The argument vector of an execv of the program on the base folder (its strings held by the
// caller).
std::vector<char*> LigneDeCommande(const std::string& programme, const std::string& dossier_base,
                                   const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(programme.c_str()), const_cast<char*>(dossier_base.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In a child: what it prints goes to those files. False when one cannot be made.
bool RedirigeSorties(const std::string& sortie, const std::string& erreurs)
{
    const int sortie_fd = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int erreurs_fd = open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return sortie_fd >= 0 && erreurs_fd >= 0 && dup2(sortie_fd, 1) >= 0 && dup2(erreurs_fd, 2) >= 0;
}

} // namespace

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
    const pid_t enfant = fork();
    if (enfant == 0) {
        execl("/bin/sh", "sh", "-c", ligne.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return AttendsResultat(enfant, sortie, erreurs);
}

ResultatQlmBatch LanceQlmBatchSansDroitsALaRacine(const std::string& dossier_base,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& dossier_courant,
                                                  const std::string& dossier_sorties)
{
    namespace fs = std::filesystem;
    constexpr uid_t AutreUtilisateur = 65534;  // "nobody"
    const bool root = geteuid() == 0;
    // A copy that the other user may run wherever the build lies.
    const std::string programme = dossier_sorties + "qlm-batch";
    fs::copy_file(QLM_BATCH_PATH, programme, fs::copy_options::overwrite_existing);
    fs::permissions(programme, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dossier_sorties, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    if (root && chown(dossier_courant.c_str(), AutreUtilisateur, AutreUtilisateur) != 0)
        throw std::runtime_error("chown");
    const std::string sortie = dossier_sorties + "sortie.txt";
    const std::string erreurs = dossier_sorties + "erreurs.txt";
    const std::vector<char*> argv = LigneDeCommande(programme, dossier_base, arguments);
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (!RedirigeSorties(sortie, erreurs) || chdir(dossier_courant.c_str()) != 0) _exit(127);
        if (root && (setgroups(0, nullptr) != 0 ||
                     setresgid(AutreUtilisateur, AutreUtilisateur, AutreUtilisateur) != 0 ||
                     setresuid(AutreUtilisateur, AutreUtilisateur, AutreUtilisateur) != 0))
            _exit(127);
        if (access("/", W_OK) == 0) _exit(RacineInscriptible);
        execv(programme.c_str(), argv.data());
        _exit(127);
    }
    return AttendsResultat(enfant, sortie, erreurs);
}

pid_t LanceQlmBatchEnFond(const std::string& dossier_base, const std::vector<std::string>& arguments,
                          const std::string& dossier_sorties, int descripteur_sortie)
{
    const std::string programme = QLM_BATCH_PATH;
    const std::string sortie = dossier_sorties + "fond-sortie.txt";
    const std::string erreurs = dossier_sorties + "fond-erreurs.txt";
    const std::vector<char*> argv = LigneDeCommande(programme, dossier_base, arguments);
    const pid_t enfant = fork();
    if (enfant == 0) {
        if (!RedirigeSorties(sortie, erreurs)) _exit(127);
        if (descripteur_sortie >= 0 && dup2(descripteur_sortie, 1) < 0) _exit(127);
        execv(programme.c_str(), argv.data());
        _exit(127);
    }
    return enfant;
}

void EssaiQlmBatch::SetUp() { std::filesystem::create_directory(base); }

} // namespace qlm::test
