/*
 * Opens and reads only regular files. O_NONBLOCK keeps the open from waiting on a pipe or a
 * device, fstat on the opened descriptor checks the type of what is really read, and reading stops
 * as soon as the size cap would be passed.
 */
#include "data/base/lecture_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qlm {

int OuvreFichierOrdinaire(const std::string& chemin, Liens liens, int& fd)
{
    // With NonSuivis, O_NOFOLLOW makes the open fail on a final link (with ELOOP) instead of
    // following it.
    const int options = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (liens == Liens::NonSuivis ? O_NOFOLLOW : 0);
    fd = ::open(chemin.c_str(), options);
    // ELOOP becomes EINVAL, so a refused link is reported like any other thing that is not a
    // regular file.
    if (fd < 0) return errno == ELOOP ? EINVAL : errno;
    struct stat etat {};
    // The type is checked on the open descriptor, so a swap of the path after the open cannot
    // change what is read.
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        fd = -1;
        return EINVAL;
    }
    return 0;
}

int LitFichierOrdinaire(const std::string& chemin, Liens liens, size_t taille_max, std::string& octets)
{
    octets.clear();
    int fd = -1;
    if (const int code = OuvreFichierOrdinaire(chemin, liens, fd)) return code;
    int code = 0;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            code = errno;
            break;
        }
        if (n == 0) break;
        // For example, with a cap of 100000, a first chunk of 65536 passes, and a second full
        // chunk would make 131072, so EFBIG is returned.
        if (octets.size() + size_t(n) > taille_max) {
            code = EFBIG;
            break;
        }
        octets.append(tampon, size_t(n));
    }
    ::close(fd);
    // On any error the partial bytes are dropped, so the caller never sees part of a file.
    if (code != 0) octets.clear();
    return code;
}

std::string NatureMode(mode_t mode)
{
    if (S_ISREG(mode)) return "";
    if (S_ISLNK(mode)) return "un lien symbolique";
    if (S_ISDIR(mode)) return "un dossier";
    if (S_ISFIFO(mode)) return "un tube nommé";
    if (S_ISSOCK(mode)) return "une prise de communication (socket)";
    // Whatever is left here is a character or block device.
    return "un fichier de périphérique";
}

std::string NatureFichierAnormal(const std::string& chemin)
{
    struct stat etat {};
    // lstat reports a link as a link. A path that cannot be examined gives "", the same as a
    // regular file.
    if (::lstat(chemin.c_str(), &etat) != 0) return "";
    return NatureMode(etat.st_mode);
}

} // namespace qlm
