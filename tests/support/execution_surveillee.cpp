/*
 * Runs the work in a forked child under an alarm and collects its text through a pipe. `finie` is
 * true only when the child exited with status 0. If the alarm fires, its default action kills the
 * child, the pipe closes, and the parent gets `finie` false with whatever text arrived.
 */
#include "support/execution_surveillee.h"

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

FinSurveillee ExecuteSousGarde(const std::function<std::string()>& travail, unsigned secondes)
{
    int tube[2];
    if (pipe(tube) != 0) throw std::runtime_error("pipe");
    const pid_t enfant = fork();
    if (enfant < 0) throw std::runtime_error("fork");
    if (enfant == 0) {
        close(tube[0]);
        // The default SIGALRM action ends the child when the delay runs out.
        alarm(secondes);
        std::string texte;
        try {
            texte = travail();
        } catch (const std::exception& erreur) {
            texte = std::string("exception ") + erreur.what();
        }
        for (size_t ecrits = 0; ecrits < texte.size();) {
            const ssize_t n = write(tube[1], texte.data() + ecrits, texte.size() - ecrits);
            if (n < 0 && errno == EINTR) continue;
            // A write error ends the child with status 1, so the parent reports the work as not
            // finished.
            if (n <= 0) _exit(1);
            ecrits += size_t(n);
        }
        _exit(0);
    }
    // The parent closes its own write end; otherwise the read loop would never see the end of the
    // pipe.
    close(tube[1]);
    FinSurveillee fin;
    char tampon[4096];
    // read returns 0 only once the child's write end closes. Reads interrupted by a signal are
    // retried.
    for (ssize_t lus; (lus = read(tube[0], tampon, sizeof tampon)) != 0;)
        if (lus > 0) fin.texte.append(tampon, size_t(lus));
        else if (errno != EINTR) break;
    close(tube[0]);
    int etat = 0;
    pid_t fini;
    // waitpid is retried when a signal interrupts it.
    do fini = waitpid(enfant, &etat, 0);
    while (fini < 0 && errno == EINTR);
    fin.finie = fini == enfant && WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
    return fin;
}

} // namespace qlm::test
