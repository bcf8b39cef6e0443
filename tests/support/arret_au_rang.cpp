/*
 * Runs an action in a forked child whose folder-change probe counts the calls it announces. On the
 * `rang`-th call the probe writes "operation path" into a pipe and exits with status 0 before that
 * call runs. The parent reads the pipe until the child's end closes, waits for the child, and
 * returns that text, or nullopt when the child exited 1 after the action finished.
 */
#include "support/arret_au_rang.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "data/files/changement_dossier.h"

namespace qlm::test {

std::optional<std::string> ArreteAuRang(const std::function<void()>& action, int rang)
{
    int tube[2];
    if (pipe(tube) != 0) throw std::runtime_error("pipe");
    const pid_t enfant = fork();
    if (enfant == 0) {
        close(tube[0]);
        FixeSondeOperations([&, compte = 0](const char* operation, const std::string& chemin) mutable {
            // `compte` counts from 1, so with `rang` 3 the first two calls go through and the
            // third stops the child.
            if (++compte < rang) return;
            const std::string appel = std::string(operation) + " " + chemin;
            (void)!write(tube[1], appel.data(), appel.size());
            _exit(0);
        });
        action();
        // Status 1 tells the parent that the action ended without reaching the chosen call.
        _exit(1);
    }
    close(tube[1]);
    std::string appel;
    char tampon[512];
    for (ssize_t lus; (lus = read(tube[0], tampon, sizeof tampon)) > 0;) appel.append(tampon, size_t(lus));
    close(tube[0]);
    int etat = 0;
    waitpid(enfant, &etat, 0);
    // A child ended by a signal gives neither outcome, so it is reported as an error.
    if (!WIFEXITED(etat)) throw std::runtime_error("l'enfant n'a pas fini");
    if (WEXITSTATUS(etat) == 1) return std::nullopt;
    return appel;
}

} // namespace qlm::test
