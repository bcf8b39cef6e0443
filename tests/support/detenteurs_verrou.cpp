/*
 * Fixed values for lock-file tests: a holder on another machine, lock bytes with a damaged date
 * line, and the id of a process that has ended.
 */
#include "support/detenteurs_verrou.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qlm::test {

DetenteurVerrou DetenteurAutreMachine()
{
    DetenteurVerrou autre;
    autre.machine = "poste-secretariat-2";
    autre.processus = 4321;
    autre.depuis = EncodeDateHeure(2026, 12, 14, 8, 30);
    autre.id_machine = "0123456789abcdef0123456789abcdef";
    autre.id_demarrage = "b7c1d2e3-0000-4000-8000-000000000001";
    autre.debut_processus = 123456;
    return autre;
}

std::string OctetsVerrouDate(const DetenteurVerrou& detenteur, const std::string& date)
{
    std::string octets = OctetsVerrou(detenteur);
    size_t debut = 0;
    for (int ligne = 1; ligne < 5; ++ligne) debut = octets.find("\r\n", debut) + 2;
    // Only the text up to the next CR LF is replaced, so the line keeps its ending.
    return octets.replace(debut, octets.find("\r\n", debut) - debut, date);
}

int64_t ProcessusTermine()
{
    const pid_t enfant = fork();
    if (enfant == 0) _exit(0);
    // The child is reaped, so its id belongs to no running or zombie process when returned.
    waitpid(enfant, nullptr, 0);
    return enfant;
}

} // namespace qlm::test
