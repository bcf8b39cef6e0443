/*
 * Runs the command through popen and collects everything it writes to standard output, 4096 bytes
 * at a time; a command that cannot start yields an empty string.
 */
#include "support/sortie_commande.h"

#include <cstdio>

namespace qlm::test {

std::string SortieCommande(const std::string& commande)
{
    std::string texte;
    if (FILE* flux = popen(commande.c_str(), "r")) {
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, flux)) > 0) texte.append(tampon, n);
        pclose(flux);
    }
    return texte;
}

} // namespace qlm::test
