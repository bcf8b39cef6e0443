/*
 * Finds the installed resources folder by trying three paths, in a fixed order, relative to the
 * folder of the executable (read through /proc/self/exe). The first one that exists as a folder
 * wins.
 */
#include "data/base/ressources.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

namespace qlm {

std::string DossierRessources()
{
    char chemin[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    // When the executable's path cannot be read, no resources folder is given.
    if (n <= 0) return "";
    const std::filesystem::path dossier_programme =
        std::filesystem::path(std::string(chemin, size_t(n))).parent_path();
    for (const char* relatif : {"resources", "../resources", "../share/quelmo"}) {
        std::error_code ec;
        // lexically_normal folds "..", so "../resources" from /opt/q/bin gives /opt/q/resources.
        const std::filesystem::path candidat = (dossier_programme / relatif).lexically_normal();
        if (std::filesystem::is_directory(candidat, ec)) {
            std::string resultat = candidat.string();
            if (resultat.back() != '/') resultat += '/';
            return resultat;
        }
    }
    return "";
}

} // namespace qlm
