/*
 * Reads a file's modification time with stat, and orders two such times by seconds, then by
 * nanoseconds.
 */
#include "data/base/modification_fichier.h"

#include <sys/stat.h>

namespace qlm {

std::optional<ModificationFichier> LitModificationFichier(const std::string& chemin)
{
    struct stat etat {};
    if (stat(chemin.c_str(), &etat) != 0) return std::nullopt;
    // A time that DateHeureLocale cannot turn into a date makes the whole result absent, even
    // though stat succeeded.
    const std::optional<TDateTime> date = DateHeureLocale(etat.st_mtim);
    if (!date) return std::nullopt;
    return ModificationFichier{etat.st_mtim, *date};
}

bool ModifieAvant(const std::optional<ModificationFichier>& a, const std::optional<ModificationFichier>& b)
{
    // With both times absent the result is false. With only `a` absent it is true.
    if (!b) return false;
    if (!a) return true;
    if (a->instant.tv_sec != b->instant.tv_sec) return a->instant.tv_sec < b->instant.tv_sec;
    return a->instant.tv_nsec < b->instant.tv_nsec;
}

} // namespace qlm
