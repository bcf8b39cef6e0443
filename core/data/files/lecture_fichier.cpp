#include "data/files/lecture_fichier.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <ios>
#include <sys/stat.h>
#include <unistd.h>

namespace qlm {

std::string NatureMode(mode_t mode)
{
    if (S_ISREG(mode)) return "un fichier ordinaire";
    if (S_ISLNK(mode)) return "un lien symbolique";
    if (S_ISDIR(mode)) return "un dossier";
    if (S_ISFIFO(mode)) return "un tube nommé";
    if (S_ISSOCK(mode)) return "une prise de communication (socket)";
    return "un fichier de périphérique";
}

namespace {

// What stands under the name, links followed: "un tube nommé", "un lien symbolique vers
// un dossier", "un lien symbolique dont la cible "..." est introuvable" (or "... forme une
// boucle", when following it comes back to a link already followed).
std::string NatureFichier(const std::string& chemin)
{
    struct stat lien {};
    const bool est_lien = lstat(chemin.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode);
    struct stat cible {};
    if (stat(chemin.c_str(), &cible) == 0)
        return est_lien ? "un lien symbolique vers " + NatureMode(cible.st_mode) : NatureMode(cible.st_mode);
    const bool boucle = errno == ELOOP;
    if (!est_lien) return "un fichier introuvable";
    std::error_code ec;
    return "un lien symbolique dont la cible \"" + std::filesystem::read_symlink(chemin, ec).string() + "\" " +
           (boucle ? "forme une boucle" : "est introuvable");
}

// Not found: nothing at all there, or a link to nothing.
LectureFichier Introuvable(int dossier, const std::string& nom)
{
    struct stat etat {};
    return fstatat(dossier, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) == 0 ? LectureFichier::NonOrdinaire
                                                                            : LectureFichier::Absent;
}

LectureFichier EchecOuverture(int dossier, const std::string& nom, int erreur, int& erreur_gardee)
{
    erreur_gardee = erreur;
    if (erreur == ENOENT) return Introuvable(dossier, nom);
    return erreur == ELOOP ? LectureFichier::NonOrdinaire : LectureFichier::NonOuvert;
}

std::string TexteMegaOctets(uint64_t octets) { return std::to_string(octets >> 20) + " Mo"; }

} // namespace

FichierOuvert::~FichierOuvert()
{
    if (fd_ >= 0) close(fd_);
}

LectureFichier OuvreFichierOrdinaire(const std::string& chemin, uint64_t taille_max, FichierOuvert& fichier,
                                     Liens liens)
{
    return OuvreFichierOrdinaireDans(AT_FDCWD, chemin, taille_max, fichier, liens);
}

LectureFichier OuvreFichierOrdinaireDans(int dossier, const std::string& nom, uint64_t taille_max,
                                         FichierOuvert& fichier, Liens liens)
{
    if (fichier.fd_ >= 0) close(fichier.fd_);
    fichier.fd_ = -1;
    fichier.taille_ = 0;
    fichier.erreur_ = 0;
    // A device is not even opened (opening some acts on them); a pipe may be put under the
    // name between this look and the opening: the opening does not wait, and the kind is
    // checked again on what was opened.
    const bool suivis = liens == Liens::Suivis;
    struct stat etat {};
    if (fstatat(dossier, nom.c_str(), &etat, suivis ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return EchecOuverture(dossier, nom, errno, fichier.erreur_);
    if (!S_ISREG(etat.st_mode)) return LectureFichier::NonOrdinaire;
    const int options = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (suivis ? 0 : O_NOFOLLOW);
    int fd;
    while ((fd = openat(dossier, nom.c_str(), options)) < 0 && errno == EINTR) {
    }
    if (fd < 0) return EchecOuverture(dossier, nom, errno, fichier.erreur_);
    if (fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        close(fd);
        return LectureFichier::NonOrdinaire;
    }
    if (uint64_t(etat.st_size) > taille_max) {
        close(fd);
        return LectureFichier::TropGrand;
    }
    fichier.fd_ = fd;
    fichier.taille_ = uint64_t(etat.st_size);
    return LectureFichier::Lue;
}

FluxFichierOrdinaire::FluxFichierOrdinaire() : std::istream(nullptr) { rdbuf(&tampon_); }

LectureFichier FluxFichierOrdinaire::Ouvre(const std::string& chemin, uint64_t taille_max, Liens liens)
{
    const LectureFichier ouverture = OuvreFichierOrdinaire(chemin, taille_max, fichier_, liens);
    if (ouverture == LectureFichier::Lue) clear();
    else setstate(std::ios::failbit);
    return ouverture;
}

FluxFichierOrdinaire::Tampon::int_type FluxFichierOrdinaire::Tampon::underflow()
{
    if (fichier_.descripteur() < 0) return traits_type::eof();
    ssize_t lus;
    while ((lus = ::read(fichier_.descripteur(), octets_, sizeof octets_)) < 0 && errno == EINTR) {
    }
    // Thrown through the stream, which turns it into its bad state.
    if (lus < 0) throw std::ios_base::failure("read");
    if (lus == 0) return traits_type::eof();
    setg(octets_, octets_, octets_ + lus);
    return traits_type::to_int_type(octets_[0]);
}

LectureFichier LitFichierEntier(const std::string& chemin, std::string& octets, uint64_t taille_max, Liens liens)
{
    return LitFichierEntierDans(AT_FDCWD, chemin, octets, taille_max, liens);
}

LectureFichier LitFichierEntierDans(int dossier, const std::string& nom, std::string& octets, uint64_t taille_max,
                                    Liens liens)
{
    FichierOuvert fichier;
    const LectureFichier ouverture = OuvreFichierOrdinaireDans(dossier, nom, taille_max, fichier, liens);
    if (ouverture != LectureFichier::Lue) return ouverture;
    // One byte more than the size: the read that meets the end needs no larger buffer.
    std::string lus(size_t(fichier.taille()) + 1, '\0');
    size_t n = 0;
    for (;;) {
        if (n == lus.size()) {
            if (n > taille_max) return LectureFichier::TropGrand;
            lus.resize(n + 65536);
        }
        const ssize_t r = read(fichier.descripteur(), lus.data() + n, lus.size() - n);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return LectureFichier::Illisible;
        if (r == 0) break;
        n += size_t(r);
    }
    if (n > taille_max) return LectureFichier::TropGrand;
    lus.resize(n);
    octets = std::move(lus);
    return LectureFichier::Lue;
}

std::string TexteLectureRefusee(const std::string& chemin, LectureFichier lecture, uint64_t taille_max)
{
    const std::string debut = "Le fichier \"" + chemin + "\" ";
    switch (lecture) {
    case LectureFichier::NonOrdinaire:
        return debut + "n'a pas été lu : c'est " + NatureFichier(chemin) + ", pas un fichier ordinaire.";
    case LectureFichier::TropGrand:
        return debut + "n'a pas été lu : il dépasse " + TexteMegaOctets(taille_max) + ".";
    default: return debut + "n'a pas pu être lu.";
    }
}

} // namespace qlm
