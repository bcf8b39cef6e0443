#pragma once
// Reading a whole file that anyone may have put there: a file of the data folder or an
// import source. Only a regular file is read (a link to one is followed); a pipe or a
// device is never waited on nor read, and a file past a size cap is not read at all.
#include <sys/types.h>

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

namespace qlm {

enum class LectureFichier {
    Lue,
    Absent,        // nothing at all under that name (not even a link)
    NonOuvert,     // the system refuses to open it (rights...)
    NonOrdinaire,  // a folder, a pipe, a device, or a link to one of them or to nothing
    TropGrand,     // past the size cap
    Illisible,     // a read error
};

inline constexpr uint64_t TailleIllimitee = UINT64_MAX;

// Whether a link under the name is followed to the file it names: for the program's own
// working files, which no one has reason to make links, it is not.
enum class Liens { Suivis, NonSuivis };

// The cap of an import source (pupil list, Sconet or STSWeb export, GEP table, QlmGep.chp).
// The largest generated school (12,000 pupils, 960 teachers) exports 2.9 MB of pupils in
// XML and 1.1 MB in its largest GEP table. A real export holds more fields a pupil, but
// even at twenty times that weight a school of that size stays under 64 MB, and a wrong
// file (a disk image, a link to /dev/zero) never fills the memory.
inline constexpr uint64_t TailleMaxSourceImport = uint64_t(64) << 20;

// A file opened for reading; its descriptor is closed with it.
class FichierOuvert {
public:
    FichierOuvert() = default;
    ~FichierOuvert();
    FichierOuvert(const FichierOuvert&) = delete;
    FichierOuvert& operator=(const FichierOuvert&) = delete;

    int descripteur() const { return fd_; }
    uint64_t taille() const { return taille_; }  // at the opening
    // The system's error when the opening failed (Absent, NonOuvert), 0 otherwise.
    int erreur() const { return erreur_; }

private:
    friend LectureFichier OuvreFichierOrdinaireDans(int, const std::string&, uint64_t, FichierOuvert&, Liens);
    int fd_ = -1;
    uint64_t taille_ = 0;
    int erreur_ = 0;
};

// Opens the regular file at `chemin` (through a link, unless Liens::NonSuivis) without
// waiting, when it holds at most `taille_max` bytes; the kind is checked on the descriptor
// opened, so that a name swapped meanwhile is never read. Anything but Lue leaves `fichier`
// closed.
LectureFichier OuvreFichierOrdinaire(const std::string& chemin, uint64_t taille_max, FichierOuvert& fichier,
                                     Liens liens = Liens::Suivis);
// The same for the file `nom` of the folder open as `dossier` (a descriptor), so that the
// folder is the one opened, whatever its path has become since.
LectureFichier OuvreFichierOrdinaireDans(int dossier, const std::string& nom, uint64_t taille_max,
                                         FichierOuvert& fichier, Liens liens = Liens::Suivis);

// A regular file read as a stream, a block at a time, from the descriptor that
// OuvreFichierOrdinaire opened and checked: a reader that stops early leaves the rest
// unread. A read error makes the stream bad.
class FluxFichierOrdinaire : public std::istream {
public:
    FluxFichierOrdinaire();
    // As OuvreFichierOrdinaire; anything but Lue leaves the stream failed.
    LectureFichier Ouvre(const std::string& chemin, uint64_t taille_max = TailleIllimitee, Liens liens = Liens::Suivis);

private:
    class Tampon : public std::streambuf {
    public:
        explicit Tampon(const FichierOuvert& fichier) : fichier_(fichier) {}

    protected:
        int_type underflow() override;

    private:
        const FichierOuvert& fichier_;
        char octets_[16384];
    };
    FichierOuvert fichier_;
    Tampon tampon_{fichier_};
};

// Reads the whole regular file into `octets` (one read at the size the file system gives;
// a file that grew meanwhile is read on to its end, up to the cap). `octets` is left as it
// was when the file is not read.
LectureFichier LitFichierEntier(const std::string& chemin, std::string& octets,
                                uint64_t taille_max = TailleIllimitee, Liens liens = Liens::Suivis);
LectureFichier LitFichierEntierDans(int dossier, const std::string& nom, std::string& octets,
                                    uint64_t taille_max = TailleIllimitee, Liens liens = Liens::Suivis);

// Why the file was not read: "Le fichier "<chemin>" n'a pas été lu : c'est un tube nommé,
// pas un fichier ordinaire." (a link to nothing: "... un lien symbolique dont la cible "..."
// est introuvable"; one that loops: "... dont la cible "..." forme une boucle"), or "... n'a
// pas pu être lu." when it is missing or the system refuses it.
std::string TexteLectureRefusee(const std::string& chemin, LectureFichier lecture,
                                uint64_t taille_max = TailleIllimitee);

// What a file of this mode is, in words: "un fichier ordinaire", "un lien symbolique", "un
// dossier", "un tube nommé", ...
std::string NatureMode(mode_t mode);

} // namespace qlm
