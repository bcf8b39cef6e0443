#pragma once
// Reading a file that someone else may have written, replaced or swapped for something
// else: never waits on a pipe or a device, never follows a link where it must not, never
// reads past a size cap.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace qlm {

enum class Liens { NonSuivis, Suivis };

// Opens `chemin` for reading when it is a regular file (through a link only with
// Liens::Suivis), without waiting: `fd` open, and 0; or the error, `fd` -1: ENOENT nothing
// there, EINVAL something that is no regular file (a pipe, a device, a folder, a socket, a
// link not followed), else the system's.
int OuvreFichierOrdinaire(const std::string& chemin, Liens liens, int& fd);

// The whole file into `octets`: 0, or the error as OuvreFichierOrdinaire gives it, EFBIG
// when it holds more than `taille_max` bytes (`octets` then empty).
int LitFichierOrdinaire(const std::string& chemin, Liens liens, size_t taille_max, std::string& octets);

// What stands at `chemin` when it is no regular file, in words ("un lien symbolique", "un
// tube nommé", "un dossier", ...); "" for a regular file or nothing at all. Links are not
// followed.
std::string NatureFichierAnormal(const std::string& chemin);
// The same words for a file's mode, "" for a regular file.
std::string NatureMode(mode_t mode);

} // namespace qlm
