/*
 * Forks a child that opens a folder change writing two class files, then installs it. The child's
 * probe exits with status 0 on the second rename whose path lacks ".quelmo", which is mid-install.
 * Once that exit is confirmed, the parent deletes the second file's prepared copy and the first
 * file's former copy in the change folder. It returns true only when both deletions succeed.
 */
#include "support/changement_bloque.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/files/changement_dossier.h"

namespace qlm::test {

bool BloqueChangement(const std::string& donnees)
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        FixeSondeOperations([renommages = 0](const char* operation, const std::string& chemin) mutable {
            // Renames under ".quelmo" paths are not counted; stopping on the second counted rename
            // leaves the first file already moved in.
            if (std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos && ++renommages == 2)
                _exit(0);
        });
        ChangementDossier changement(donnees);
        // Each step runs only while the previous one returned a false value.
        if (!changement.Ouvre() && !changement.AjouteOctets("Qlm00001.cla", "autre classe 1\r\n") &&
            !changement.AjouteOctets("Qlm00002.cla", "autre classe 2\r\n"))
            changement.Installe();
        // Status 1 means the change ran to its end, or stopped early, without reaching the probe's
        // stop.
        _exit(1);
    }
    int etat = 0;
    if (waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return false;
    const std::string etape = donnees + NomDossierChangement + "/";
    std::error_code ec;
    return std::filesystem::remove(etape + "nouveaux/Qlm00002.cla", ec) &&
           std::filesystem::remove(etape + "anciens/Qlm00001.cla", ec);
}

} // namespace qlm::test
