#include "data/files/changement_dossier.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "data/base/erreurs.h"
#include "data/base/erreurs_systeme.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/textes_constants.h"
#include "data/files/lecture_fichier.h"
#include "data/files/reprise_sans_empreintes.h"
#include "data/files/voie_reprise.h"

namespace qlm {

namespace fs = std::filesystem;

namespace {

constexpr const char* NomNouveaux = "nouveaux";
constexpr const char* NomAnciens = "anciens";
constexpr const char* NomJournal = "journal";
// A second copy of the journal, written before the journal takes its name: a journal
// damaged afterwards is read from it.
constexpr const char* NomCopieJournal = "journal.copie";
constexpr const char* NomJournalProvisoire = "journal.provisoire";
// A former file being copied into anciens/, where the file system has no hard links.
constexpr const char* NomAncienPartiel = "ancien.partiel";
// Mark an undo begun, each holding the journal again: an undo never depends on the journal's
// two copies, and one mark lost or damaged still leaves the other.
constexpr const char* NomRetour = "retour";
constexpr const char* NomCopieRetour = "retour.copie";
// Made once the journal has its name, before any file of the folder moves: without it, no
// file has moved.
constexpr const char* NomEngage = "engage";
// The way a start chose for a change of the former versions, with the prints of what it moves
// in or takes as in place, written whole beside, then put in place, before it moves anything:
// their journals hold no prints, and what a start moved could read otherwise to the next one.
constexpr const char* NomVoieReprise = "reprise";
constexpr const char* NomVoieRepriseProvisoire = "reprise.provisoire";
// A file and a second name of it, made and removed to learn whether the file system takes
// hard links (a random ending, so that one left by a stop is never in the way).
constexpr const char* NomEssaiLiens = "liens.essai.";
// A journal lists file names of one folder: far below this, whatever the school.
constexpr uint64_t TailleMaxJournal = uint64_t(16) << 20;

SondeOperation& Sonde()
{
    static SondeOperation sonde;
    return sonde;
}

void Signale(const char* operation, const fs::path& chemin)
{
    if (Sonde()) Sonde()(operation, chemin.string());
}

CopieurFichier& Copieur()
{
    static CopieurFichier copieur;
    return copieur;
}

RenommeurFichier& Renommeur()
{
    static RenommeurFichier renommeur;
    return renommeur;
}

LieurFichier& Lieur()
{
    static LieurFichier lieur;
    return lieur;
}

// ---- Descriptors

class Descripteur {
public:
    Descripteur() = default;
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descripteur(Descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept
    {
        if (this != &autre) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(autre.fd_, -1);
        }
        return *this;
    }
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A folder in `parent` opened without following a link in its place, nor waiting on a pipe;
// errno tells why not.
Descripteur OuvreSousDossier(int parent, const char* nom)
{
    return Descripteur(::openat(parent, nom, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// The kind of what stands under the name (no link followed); 0 when nothing does.
mode_t SorteDans(int dossier, const std::string& nom)
{
    struct stat etat {};
    if (dossier < 0 || ::fstatat(dossier, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return etat.st_mode & S_IFMT;
}

bool ExisteDans(int dossier, const std::string& nom) { return SorteDans(dossier, nom) != 0; }

// The names in the open folder; none when it is missing (-1). `lu` is false when it could not
// be read.
std::vector<std::string> NomsDans(int dossier, bool* lu = nullptr)
{
    if (lu) *lu = true;
    std::vector<std::string> noms;
    if (dossier < 0) return noms;
    // A new opening of the same folder, so that the reading starts at its beginning.
    const int fd = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* flux = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!flux) {
        if (fd >= 0) ::close(fd);
        if (lu) *lu = false;
        return noms;
    }
    while (const dirent* entree = ::readdir(flux)) {
        const std::string nom = entree->d_name;
        if (nom != "." && nom != "..") noms.push_back(nom);
    }
    ::closedir(flux);
    return noms;
}

// A folder that is missing or holds nothing; one that cannot be read is not empty.
bool VideDans(int dossier)
{
    bool lu = true;
    return NomsDans(dossier, &lu).empty() && lu;
}

// The print of the regular file `nom` of the folder (a link followed only when asked: in the
// data folder, whose files the program reads through links); none when it is not such a file
// or does not read.
std::optional<Empreinte> EmpreinteDans(int dossier, const std::string& nom, Liens liens = Liens::NonSuivis)
{
    FichierOuvert fichier;
    if (dossier < 0 || OuvreFichierOrdinaireDans(dossier, nom, TailleIllimitee, fichier, liens) != LectureFichier::Lue)
        return std::nullopt;
    Empreinte empreinte;
    char tampon[65536];
    for (;;) {
        const ssize_t lus = ::read(fichier.descripteur(), tampon, sizeof tampon);
        if (lus < 0 && errno == EINTR) continue;
        if (lus < 0) return std::nullopt;
        if (lus == 0) return empreinte;
        empreinte.Ajoute(std::string_view(tampon, size_t(lus)));
    }
}

// Reads up to `taille` bytes, through interruptions; the count read, -1 on an error.
ssize_t LitBloc(int fd, char* tampon, size_t taille)
{
    size_t lus = 0;
    while (lus < taille) {
        const ssize_t n = ::read(fd, tampon + lus, taille - lus);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        lus += size_t(n);
    }
    return ssize_t(lus);
}

// The file of the working folder `nom_a` (no link followed) and the data folder's file `nom_b`
// (through a link, as the program reads it) are regular files, and the same file or the same
// bytes.
bool Identiques(int dossier_a, const std::string& nom_a, int dossier_b, const std::string& nom_b)
{
    FichierOuvert fichier_a, fichier_b;
    if (dossier_a < 0 || dossier_b < 0 ||
        OuvreFichierOrdinaireDans(dossier_a, nom_a, TailleIllimitee, fichier_a, Liens::NonSuivis) != LectureFichier::Lue ||
        OuvreFichierOrdinaireDans(dossier_b, nom_b, TailleIllimitee, fichier_b, Liens::Suivis) != LectureFichier::Lue)
        return false;
    const int fa = fichier_a.descripteur(), fb = fichier_b.descripteur();
    struct stat etat_a {}, etat_b {};
    bool identiques = ::fstat(fa, &etat_a) == 0 && ::fstat(fb, &etat_b) == 0;
    const bool meme_fichier = identiques && etat_a.st_dev == etat_b.st_dev && etat_a.st_ino == etat_b.st_ino;
    identiques = identiques && (meme_fichier || etat_a.st_size == etat_b.st_size);
    if (!identiques || meme_fichier) return identiques;
    // Left as they come: only what is read into them is compared.
    constexpr size_t Bloc = 65536;
    const auto ta = std::make_unique_for_overwrite<char[]>(Bloc), tb = std::make_unique_for_overwrite<char[]>(Bloc);
    for (;;) {
        const ssize_t na = LitBloc(fa, ta.get(), Bloc);
        const ssize_t nb = LitBloc(fb, tb.get(), Bloc);
        if (na < 0 || na != nb || !std::equal(ta.get(), ta.get() + na, tb.get())) return false;
        if (na == 0) return true;
    }
}

} // namespace

// ---- The folder and its working folder, opened

// Every call of a change and of its recovery is made relative to these descriptors, opened
// once; the paths only name the files in messages and to the probe.
struct DossiersChangement {
    explicit DossiersChangement(fs::path dossier_change)
        : dossier(std::move(dossier_change)), etape(dossier / NomDossierChangement)
    {
    }
    fs::path dossier, etape;
    Descripteur donnees, travail, nouveaux, anciens;  // invalid where missing

    fs::path CheminNouveaux() const { return etape / NomNouveaux; }
    fs::path CheminAnciens() const { return etape / NomAnciens; }

    bool OuvreDonnees()
    {
        donnees = Descripteur(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
        return bool(donnees);
    }
    // The working folder and its two folders, each with the folder it stands in.
    struct Niveau {
        const Descripteur& parent;
        const char* nom;
        Descripteur& ouvert;
        fs::path chemin;
    };
    std::array<Niveau, 3> Niveaux()
    {
        return {{{donnees, NomDossierChangement, travail, etape},
                 {travail, NomNouveaux, nouveaux, CheminNouveaux()},
                 {travail, NomAnciens, anciens, CheminAnciens()}}};
    }
};

namespace {

using Dossiers = DossiersChangement;

// What stands in place of a folder or a file that recovery needs: the path, and what is wrong
// with it ("n'est pas un dossier (un lien symbolique)", "est introuvable", ...).
struct Anomalie {
    std::string chemin;
    std::string defaut;
};

// The folder opened, then its working folder and that one's two folders where they exist;
// what stands in place of one of them when it is not a real folder.
std::optional<Anomalie> OuvreDossiers(Dossiers& d)
{
    if (!d.OuvreDonnees()) return std::nullopt;  // no folder: no change to take up
    for (const auto& dossier : d.Niveaux()) {
        if (!dossier.parent) break;
        dossier.ouvert = OuvreSousDossier(dossier.parent.fd(), dossier.nom);
        if (dossier.ouvert || errno == ENOENT) continue;
        const int erreur = errno;
        const mode_t sorte = SorteDans(dossier.parent.fd(), dossier.nom);
        if (sorte != 0 && sorte != S_IFDIR)
            return Anomalie{dossier.chemin.string(), "n'est pas un dossier (" + NatureMode(sorte) + ")"};
        return Anomalie{dossier.chemin.string(), "n'a pu être ouvert (" + TexteErreurSysteme(erreur) + ")"};
    }
    return std::nullopt;
}

// ---- File-system calls, each announced to the probe

int Synchronise(const Descripteur& dossier, const fs::path& chemin)
{
    Signale("fsync", chemin);
    return ::fsync(dossier.fd()) == 0 ? 0 : errno;
}

// A new file of the folder opened for writing: what stood under the name goes first, so that
// no other name of a file (a hard link put there) is ever written through. -1 and errno on
// failure.
int CreeFichier(int dossier, const char* nom)
{
    const int options = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(dossier, nom, options, 0644);
    if (fd < 0 && errno == EEXIST && ::unlinkat(dossier, nom, 0) == 0) fd = ::openat(dossier, nom, options, 0644);
    return fd;
}

// What a file written is known by: the file the descriptor written through leads to, and
// its size. Checked again before the file is moved, without reading it again.
Identite IdentiteOuverte(int fd)
{
    struct stat etat {};
    if (::fstat(fd, &etat) != 0) return {};
    return {etat.st_dev, etat.st_ino, etat.st_size};
}

// The same of the regular file `nom` of the folder (no link followed); none when it is no
// regular file.
std::optional<Identite> IdentiteDans(int dossier, const std::string& nom)
{
    struct stat etat {};
    if (::fstatat(dossier, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(etat.st_mode)) return std::nullopt;
    return Identite{etat.st_dev, etat.st_ino, etat.st_size};
}

// The bytes written to a new file of the folder, flushed; what the file is known by in
// `identite` when given.
int EcritSynchronise(const Descripteur& dossier, const fs::path& chemin_dossier, const char* nom,
                     const std::string& octets, Identite* identite = nullptr)
{
    Signale("open", chemin_dossier / nom);
    const int fd = CreeFichier(dossier.fd(), nom);
    if (fd < 0) return errno;
    int code = EcritTout(fd, octets.data(), octets.size());
    Signale("fsync", chemin_dossier / nom);
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (identite) *identite = IdentiteOuverte(fd);
    if (::close(fd) != 0 && code == 0) code = errno;
    return code;
}

// A second name `nouveau` for the regular file `existant`; 0, or the error.
int Lie(int de, const fs::path& existant, int vers, const fs::path& nouveau)
{
    Signale("link", nouveau);
    const Liaison lie = [&]() -> std::error_code {
        if (::linkat(de, existant.filename().c_str(), vers, nouveau.filename().c_str(), 0) == 0) return {};
        return {errno, std::system_category()};
    };
    return (Lieur() ? Lieur()(existant.string(), nouveau.string(), lie) : lie()).value();
}

int Renomme(const Descripteur& de, const fs::path& ancien, const Descripteur& vers, const fs::path& nouveau)
{
    Signale("rename", nouveau);
    const Renommage renomme = [&]() -> std::error_code {
        if (::renameat(de.fd(), ancien.filename().c_str(), vers.fd(), nouveau.filename().c_str()) == 0) return {};
        return {errno, std::system_category()};
    };
    return (Renommeur() ? Renommeur()(ancien.string(), nouveau.string(), renomme) : renomme()).value();
}

// Deleting a file already gone is no failure: the step is done.
int SupprimeDans(const Descripteur& dossier, const fs::path& chemin_dossier, const std::string& nom)
{
    Signale("unlink", chemin_dossier / nom);
    return ::unlinkat(dossier.fd(), nom.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

// Everything in the open folder removed, its folders emptied first, no link followed.
void VideDossier(int dossier, const fs::path& chemin)
{
    for (const std::string& nom : NomsDans(dossier)) {
        Signale("unlink", chemin / nom);
        if (SorteDans(dossier, nom) == S_IFDIR) {
            if (const Descripteur sous_dossier = OuvreSousDossier(dossier, nom.c_str()))
                VideDossier(sous_dossier.fd(), chemin / nom);
            ::unlinkat(dossier, nom.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(dossier, nom.c_str(), 0);
        }
    }
}

// Copies the open file into a new file of the folder and flushes it, the print of the bytes
// copied in `empreinte` and what the copy is known by in `identite` when given; 0, or the
// error.
int CopieOuvert(const FichierOuvert& source, const Descripteur& dossier, const std::string& nom,
                Empreinte* empreinte = nullptr, Identite* identite = nullptr)
{
    const int sortie = CreeFichier(dossier.fd(), nom.c_str());
    if (sortie < 0) return errno;
    int code = 0;
    char tampon[65536];
    for (;;) {
        const ssize_t lus = ::read(source.descripteur(), tampon, sizeof tampon);
        if (lus < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        if (lus == 0) break;
        if ((code = EcritTout(sortie, tampon, size_t(lus))) != 0) break;
        if (empreinte) empreinte->Ajoute(std::string_view(tampon, size_t(lus)));
    }
    if (code == 0 && ::fsync(sortie) != 0) code = errno;
    if (identite) *identite = IdentiteOuverte(sortie);
    if (::close(sortie) != 0 && code == 0) code = errno;
    return code;
}

// Opens the regular file to copy, through a link; 0, or an error number for a file missing or
// refused.
int OuvreSource(int dossier, const std::string& nom, FichierOuvert& fichier)
{
    switch (OuvreFichierOrdinaireDans(dossier, nom, TailleIllimitee, fichier, Liens::Suivis)) {
    case LectureFichier::Lue: return 0;
    case LectureFichier::Absent:
    case LectureFichier::NonOuvert: return fichier.erreur() != 0 ? fichier.erreur() : EIO;
    case LectureFichier::NonOrdinaire: return EISDIR;
    default: return EIO;
    }
}

// A second name for a file that the change replaces or deletes, so that the change can
// be undone; a link to a file, or any file where the file system has no hard links, is kept
// as a copy made whole beside anciens/, then renamed in: anciens/ holds no copy cut short,
// and only regular files.
int GardeAncien(const Dossiers& d, const std::string& nom)
{
    if (SorteDans(d.donnees.fd(), nom) == S_IFREG &&
        Lie(d.donnees.fd(), d.dossier / nom, d.anciens.fd(), d.CheminAnciens() / nom) == 0)
        return 0;
    FichierOuvert source;
    if (const int code = OuvreSource(d.donnees.fd(), nom, source)) return code;
    if (const int code = CopieOuvert(source, d.travail, NomAncienPartiel)) return code;
    return Renomme(d.travail, d.etape / NomAncienPartiel, d.anciens, d.CheminAnciens() / nom);
}

// ---- The journal

// A journal file of the working folder read whole; none when it is missing, cut short or
// damaged.
std::optional<JournalChangement> LitFichierJournal(const Dossiers& d, const char* nom)
{
    std::string texte;
    if (!d.travail ||
        LitFichierEntierDans(d.travail.fd(), nom, texte, TailleMaxJournal, Liens::NonSuivis) != LectureFichier::Lue)
        return std::nullopt;
    return LitTexteJournal(texte);
}

// The journal of a working folder, for an undo in this run; none when no whole copy reads.
std::optional<JournalChangement> LitJournal(const Dossiers& d)
{
    if (auto journal = LitFichierJournal(d, NomJournal)) return journal;
    return LitFichierJournal(d, NomCopieJournal);
}

// Every file kept in anciens/ is still the file of that name in the folder: nothing there is
// the only copy of a former file (what is no regular file there is the copy of nothing).
bool AnciensEncoreEnPlace(const Dossiers& d)
{
    for (const std::string& nom : NomsDans(d.anciens.fd()))
        if (SorteDans(d.anciens.fd(), nom) == S_IFREG && !Identiques(d.anciens.fd(), nom, d.donnees.fd(), nom))
            return false;
    return true;
}

// What an interrupted change left in the working folder.
struct EtatChangement {
    enum class Sorte {
        Aucun,       // no working folder
        Prepare,     // stopped before any file of the folder moved: to be dropped
        Engage,      // past the point of no return: to be finished
        Acheve,      // every step done, the working folder left: nothing to move or keep
        Retour,      // an undo had begun: to be undone
        Defait,      // an undo done, the working folder left: nothing to move back
        Endommage,   // former files may be needed and no journal says what to do with them
        Anormal,     // the working folder or one of its folders is no real folder: not walked
    };
    Sorte sorte = Sorte::Aucun;
    JournalChangement journal;
    bool journal_present = false;
    Anomalie anormal;
};

// No file of the change has moved yet: each new file is still prepared, each former one
// still in place.
bool RienApplique(const Dossiers& d, const JournalChangement& journal)
{
    for (const std::string& nom : journal.nouveaux)
        if (!ExisteDans(d.nouveaux.fd(), nom)) return false;
    return AnciensEncoreEnPlace(d);
}

// Every new file moved and no former file kept: the folder is the changed one, whatever the
// journal said.
bool RienAFaire(const Dossiers& d) { return VideDans(d.nouveaux.fd()) && VideDans(d.anciens.fd()); }

// Opens the folders of `d` and tells what they hold.
EtatChangement ExamineChangement(Dossiers& d)
{
    using Sorte = EtatChangement::Sorte;
    EtatChangement etat;
    if (const auto anomalie = OuvreDossiers(d)) {
        etat.sorte = Sorte::Anormal;
        etat.anormal = *anomalie;
        return etat;
    }
    if (!d.travail) return etat;
    const int travail = d.travail.fd();
    etat.journal_present = ExisteDans(travail, NomJournal);
    const bool retour = ExisteDans(travail, NomRetour) || ExisteDans(travail, NomCopieRetour);
    // The journal has taken its name: files may have moved.
    const bool engage = etat.journal_present || ExisteDans(travail, NomEngage);
    // Any whole copy of the journal is the journal.
    std::optional<JournalChangement> journal;
    for (const char* nom : {NomJournal, NomCopieJournal, NomRetour, NomCopieRetour})
        if (!journal) journal = LitFichierJournal(d, nom);
    if (journal) {
        etat.journal = std::move(*journal);
        if (retour) etat.sorte = Sorte::Retour;
        else if (engage || !RienApplique(d, etat.journal)) etat.sorte = Sorte::Engage;
        else etat.sorte = Sorte::Prepare;  // stopped before the journal took its name
    } else if (retour) {
        // An undo begun: done when every former file is back and nothing was left prepared
        // (the former version's undo stopped while removing its working folder); else
        // nothing says which files it adds.
        etat.sorte = RienAFaire(d) ? Sorte::Defait : Sorte::Endommage;
    } else if (engage) {
        etat.sorte = RienAFaire(d) ? Sorte::Acheve : Sorte::Endommage;
    } else {
        // Nothing can have moved; the former files checked all the same, since they could be
        // the only copy.
        etat.sorte = AnciensEncoreEnPlace(d) ? Sorte::Prepare : Sorte::Endommage;
    }
    return etat;
}

// ---- Bringing the folder to one side of the change

// The moves that bring the folder all after the change (its new files from nouveaux/) or all
// before it (its former files from anciens/), or every file that stands in the way.
struct Plan {
    Sens sens;
    std::vector<std::string> deplacements;  // renamed into the folder
    std::vector<std::string> suppressions;  // deleted from it
    std::vector<Anomalie> obstacles;
};

// The file of the working folder to move in: a regular file holding the bytes of the print,
// when the journal has one; else what is wrong with it.
std::optional<std::string> DefautSource(int dossier, const std::string& nom, const JournalChangement& journal,
                                        const std::map<std::string, Empreinte>& empreintes)
{
    const mode_t sorte = SorteDans(dossier, nom);
    if (sorte == 0) return "est introuvable";
    if (sorte != S_IFREG) return "n'est pas un fichier ordinaire (" + NatureMode(sorte) + ")";
    if (journal.avec_empreintes && EmpreinteDans(dossier, nom) != empreintes.at(nom)) return "a été modifié";
    return std::nullopt;
}

// The folder's file `nom` is the very file kept under that name in anciens/ (one inode: the
// former versions kept their former files as second names where the file system allowed).
bool MemeFichierQueLAncien(const Dossiers& d, const std::string& nom)
{
    struct stat ancien {}, present {};
    return d.anciens && ::fstatat(d.anciens.fd(), nom.c_str(), &ancien, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(d.donnees.fd(), nom.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0 &&
           ancien.st_dev == present.st_dev && ancien.st_ino == present.st_ino;
}

// A folder where a file of the change goes or is deleted: no move can be made there, now or
// at any later start.
void VerifieCibles(const Dossiers& d, Plan& plan)
{
    for (const auto* noms : {&plan.deplacements, &plan.suppressions})
        for (const std::string& nom : *noms)
            if (SorteDans(d.donnees.fd(), nom) == S_IFDIR)
                plan.obstacles.push_back(Anomalie{(d.dossier / nom).string(), "est un dossier"});
}

// The moves that bring the folder to one side: each of that side's files at hand is moved in;
// one not at hand stands in the way unless `en_place` says the folder holds it already. The
// files that only the change adds are deleted from it, or deleted when finishing.
Plan PlanVers(const Dossiers& d, const JournalChangement& journal, Sens sens,
              const std::function<bool(const std::string& nom)>& en_place)
{
    const bool terminer = sens == Sens::Terminer;
    Plan plan{sens, {}, {}, {}};
    const Descripteur& source = terminer ? d.nouveaux : d.anciens;
    const fs::path chemin_source = terminer ? d.CheminNouveaux() : d.CheminAnciens();
    for (const std::string& nom : terminer ? journal.nouveaux : journal.anciens) {
        const auto defaut = DefautSource(source.fd(), nom, journal, terminer ? journal.apres : journal.avant);
        if (!defaut) plan.deplacements.push_back(nom);
        else if (!en_place(nom)) plan.obstacles.push_back(Anomalie{(chemin_source / nom).string(), *defaut});
    }
    if (terminer) plan.suppressions = journal.supprimes;
    else {
        const std::set<std::string> anciens(journal.anciens.begin(), journal.anciens.end());
        for (const std::string& nom : journal.nouveaux)
            if (!anciens.count(nom)) plan.suppressions.push_back(nom);
    }
    VerifieCibles(d, plan);
    return plan;
}

// A journal with prints: a file not at hand is in place when the folder's file holds its bytes.
Plan PlanSelon(const Dossiers& d, const JournalChangement& journal, Sens sens)
{
    const auto& empreintes = sens == Sens::Terminer ? journal.apres : journal.avant;
    return PlanVers(d, journal, sens, [&](const std::string& nom) {
        return EmpreinteDans(d.donnees.fd(), nom, Liens::Suivis) == empreintes.at(nom);
    });
}

// ---- A change of the former versions, whose journals hold no prints

// Whether the file system of the working folder takes hard links: a file made and a second
// name given to it, both removed.
bool LiensAcceptes(const Dossiers& d)
{
    std::string essai = NomEssaiLiens;
    unsigned char aleas[8] = {};
    if (::getrandom(aleas, sizeof aleas, 0) != ssize_t(sizeof aleas)) return false;
    for (const unsigned char c : aleas) essai += "abcdefghijklmnopqrstuvwxyz0123456789"[c % 36];
    const std::string lien = essai + ".lien";
    Signale("open", d.etape / essai);
    const int fd = CreeFichier(d.travail.fd(), essai.c_str());
    if (fd < 0) return false;
    ::close(fd);
    const bool acceptes = Lie(d.travail.fd(), d.etape / essai, d.travail.fd(), d.etape / lien) == 0;
    SupprimeDans(d.travail, d.etape, lien);
    SupprimeDans(d.travail, d.etape, essai);
    return acceptes;
}

// What stands under each name of the journal.
VueChangement VueDuChangement(const Dossiers& d, const JournalChangement& journal, Sens voie)
{
    VueChangement vue;
    vue.voie = voie;
    for (const auto* noms : {&journal.nouveaux, &journal.supprimes, &journal.anciens})
        for (const std::string& nom : *noms) {
            VueFichier& fichier = vue.fichiers[nom];
            fichier.prepare = SorteDans(d.nouveaux.fd(), nom) == S_IFREG;
            fichier.garde = SorteDans(d.anciens.fd(), nom) == S_IFREG;
            fichier.present = ExisteDans(d.donnees.fd(), nom);
            fichier.meme_fichier = fichier.garde && fichier.present && MemeFichierQueLAncien(d, nom);
        }
    vue.memes_octets = [&d](const std::string& nom) { return Identiques(d.anciens.fd(), nom, d.donnees.fd(), nom); };
    vue.liens_acceptes = [&d] { return LiensAcceptes(d); };
    return vue;
}

// The way a start already took with this change, when it wrote it down; anything but the mark
// or nothing under its name is damage.
LectureVoieReprise LitVoieReprise(const Dossiers& d)
{
    std::string texte;
    switch (LitFichierEntierDans(d.travail.fd(), NomVoieReprise, texte, TailleMaxJournal, Liens::NonSuivis)) {
    case LectureFichier::Absent: return {};
    case LectureFichier::Lue: return LitTexteVoieReprise(texte);
    default: return {LectureVoieReprise::Etat::Endommagee, {}};
    }
}

// The folder's file `nom` holds the bytes that the way written down took as that file in place.
bool TenuEnPlace(const Dossiers& d, const VoieReprise& voie, const std::string& nom)
{
    if (!voie.en_place) return false;
    const auto empreinte = voie.en_place->find(nom);
    return empreinte != voie.en_place->end() && EmpreinteDans(d.donnees.fd(), nom, Liens::Suivis) == empreinte->second;
}

// A journal of the former versions: a file not at hand is in place unless it is among
// `manques`.
Plan PlanSansEmpreintes(const Dossiers& d, const JournalChangement& journal, Sens sens,
                        const std::vector<std::string>& manques)
{
    return PlanVers(d, journal, sens, [&](const std::string& nom) {
        return std::find(manques.begin(), manques.end(), nom) == manques.end();
    });
}

// The moves carried out. Each step can run again after an interruption.
std::optional<EchecChangement> Execute(const Dossiers& d, const Plan& plan)
{
    const bool terminer = plan.sens == Sens::Terminer;
    const Descripteur& source = terminer ? d.nouveaux : d.anciens;
    const fs::path chemin_source = terminer ? d.CheminNouveaux() : d.CheminAnciens();
    for (const std::string& nom : plan.deplacements)
        if (const int code = Renomme(source, chemin_source / nom, d.donnees, d.dossier / nom))
            return EchecChangement{nom, TexteErreurSysteme(code)};
    for (const std::string& nom : plan.suppressions)
        if (const int code = SupprimeDans(d.donnees, d.dossier, nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
    if (const int code = Synchronise(d.donnees, d.dossier)) return EchecChangement{d.dossier.string(), TexteErreurSysteme(code)};
    return std::nullopt;
}

// The undo marked, twice, with the journal, so that an interruption from here on is taken up
// as an undo.
bool MarqueRetour(const Dossiers& d, const JournalChangement& journal)
{
    for (const char* nom : {NomRetour, NomCopieRetour})
        if (EcritSynchronise(d.travail, d.etape, nom, TexteJournal(journal)) != 0) return false;
    return Synchronise(d.travail, d.etape) == 0;
}

// The way taken with a change of the former versions written down before anything moves, with
// the print of each file that way needs: of its source, which the plan moves in, else of the
// folder's file, which the plan takes as in place. Written whole, then put in place of the mark
// a start wrote before: a stop leaves one or the other.
bool MarqueVoie(const Dossiers& d, const JournalChangement& journal, const Plan& plan)
{
    const bool terminer = plan.sens == Sens::Terminer;
    const Descripteur& source = terminer ? d.nouveaux : d.anciens;
    const std::set<std::string> deplaces(plan.deplacements.begin(), plan.deplacements.end());
    VoieReprise voie{plan.sens, std::map<std::string, Empreinte>{}};
    for (const std::string& nom : terminer ? journal.nouveaux : journal.anciens) {
        const std::optional<Empreinte> empreinte = deplaces.count(nom) ? EmpreinteDans(source.fd(), nom)
                                                                      : EmpreinteDans(d.donnees.fd(), nom, Liens::Suivis);
        if (empreinte) (*voie.en_place)[nom] = *empreinte;
    }
    return EcritSynchronise(d.travail, d.etape, NomVoieRepriseProvisoire, TexteVoieReprise(voie)) == 0 &&
           Renomme(d.travail, d.etape / NomVoieRepriseProvisoire, d.travail, d.etape / NomVoieReprise) == 0 &&
           Synchronise(d.travail, d.etape) == 0;
}

// The working folder removed, the files `d_abord` of it first, in that order; the folder
// itself only when it is still the one opened, and empty.
void RetireDossierChangement(const Dossiers& d, std::initializer_list<const char*> d_abord)
{
    for (const char* nom : d_abord) SupprimeDans(d.travail, d.etape, nom);
    Synchronise(d.travail, d.etape);
    VideDossier(d.travail.fd(), d.etape);
    Signale("rmdir", d.etape);
    struct stat ouvert {}, present {};
    if (::fstat(d.travail.fd(), &ouvert) == 0 &&
        ::fstatat(d.donnees.fd(), NomDossierChangement, &present, AT_SYMLINK_NOFOLLOW) == 0 &&
        ouvert.st_dev == present.st_dev && ouvert.st_ino == present.st_ino)
        ::unlinkat(d.donnees.fd(), NomDossierChangement, AT_REMOVEDIR);
    Synchronise(d.donnees, d.dossier);
}

// The working folder goes: the former files first, while the journal still says the change
// is made, and the prepared files an undo leaves (so that its mark, with nothing left to
// move, says the undo is done); then the journal's copy and the journal, then the marks (an
// undo's last, since they hold the journal again); from then on the change is over.
void Termine(const Dossiers& d)
{
    for (const auto& [dossier, chemin] :
         {std::pair{&d.anciens, d.CheminAnciens()}, std::pair{&d.nouveaux, d.CheminNouveaux()}}) {
        if (!*dossier) continue;
        VideDossier(dossier->fd(), chemin);
        Synchronise(*dossier, chemin);
    }
    RetireDossierChangement(d, {NomCopieJournal, NomJournal, NomEngage, NomRetour, NomCopieRetour});
}

// A change that moved nothing dropped: its journal's copies go first, so that an interruption
// never leaves a journal beside prepared files half removed.
void AbandonneChangement(const Dossiers& d) { RetireDossierChangement(d, {NomCopieJournal, NomJournalProvisoire}); }

// The names of the regular files directly in the folder that `retenu` keeps, in name order.
template <class Filtre>
std::vector<std::string> FichiersOrdinaires(const fs::path& dossier, Filtre retenu)
{
    std::vector<std::string> noms;
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec_type;
        const std::string nom = it->path().filename().string();
        if (it->is_regular_file(ec_type) && retenu(nom)) noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

bool NomValide(const std::string& nom)
{
    return !nom.empty() && nom != "." && nom != ".." && nom.find_first_of(std::string_view("/\r\n\0", 4)) == std::string::npos;
}

} // namespace

int EcritTout(int fd, const char* octets, size_t taille)
{
    for (size_t ecrits = 0; ecrits < taille;) {
        const ssize_t n = ::write(fd, octets + ecrits, taille - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // nothing written and no error: it would never end
        ecrits += size_t(n);
    }
    return 0;
}

std::filesystem::path SansSeparateurFinal(const std::string& dossier)
{
    fs::path chemin = fs::path(dossier).lexically_normal();
    if (!chemin.has_filename() && chemin.has_parent_path() && chemin != chemin.root_path())
        chemin = chemin.parent_path();
    return chemin;
}

bool EstTemporaireProgramme(const std::string& nom)
{
    constexpr size_t Suffixe = 7;  // "." and six letters or digits
    if (nom.size() < 1 + 3 + Suffixe || nom[0] != '.' || nom[1] == '.') return false;
    const size_t point = nom.size() - Suffixe;
    if (nom[point] != '.') return false;
    for (size_t i = point + 1; i < nom.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nom[i]))) return false;
    const std::string fichier = nom.substr(1, point - 1);
    return fichier.find('.') != std::string::npos;
}

bool NomHorsDonnees(const std::string& nom)
{
    // The lock and the copies of it that a program taking it over sets aside for a moment
    // ("Quelmo.verrou.<machine>.<processus>").
    const std::string verrou = NomFichierVerrou;
    const bool du_verrou = nom.rfind(verrou, 0) == 0 && (nom.size() == verrou.size() || nom[verrou.size()] == '.');
    return du_verrou || EstTemporaireProgramme(nom) || nom.rfind(".quelmo-", 0) == 0 ||
           !NomValide(nom);
}

std::vector<std::string> FichiersDonnees(const std::string& dossier)
{
    return FichiersOrdinaires(SansSeparateurFinal(dossier), [](const std::string& nom) { return !NomHorsDonnees(nom); });
}


void FixeCopieurFichier(CopieurFichier copieur) { Copieur() = std::move(copieur); }

void FixeRenommeurFichier(RenommeurFichier renommeur) { Renommeur() = std::move(renommeur); }

void FixeLieurFichier(LieurFichier lieur) { Lieur() = std::move(lieur); }

void FixeSondeOperations(SondeOperation sonde) { Sonde() = std::move(sonde); }

void AnnonceOperation(const char* operation, const std::string& chemin) { Signale(operation, chemin); }

// ---- ChangementDossier

ChangementDossier::ChangementDossier(const std::string& dossier)
    : dossier_(SansSeparateurFinal(dossier).string()), etape_((fs::path(dossier_) / NomDossierChangement).string()),
      dossiers_(std::make_unique<DossiersChangement>(dossier_))
{
}

ChangementDossier::~ChangementDossier()
{
    if (installe_) Valide();
    else if (ouvert_) Abandonne();
}

void ChangementDossier::Abandonne()
{
    AbandonneChangement(*dossiers_);
    ouvert_ = false;
}

std::optional<EchecChangement> ChangementDossier::Ouvre()
{
    std::error_code ec;
    if (!fs::is_directory(dossier_, ec)) {
        Signale("mkdir", dossier_);
        fs::create_directories(dossier_, ec);
        if (!fs::is_directory(dossier_, ec)) return EchecChangement{dossier_, TexteErreurSysteme(ec ? ec.value() : ENOTDIR)};
    }
    struct stat etat {};
    if (::lstat(etape_.c_str(), &etat) == 0) {
        try {
            RetablitDossier(dossier_);
        } catch (const ErreurChangementBloque& blocage) {
            return EchecChangement{etape_, blocage.constat()};  // the caller says what to do
        } catch (const ErreurQuelmo& erreur) {
            return EchecChangement{etape_, erreur.what()};
        }
    }
    Dossiers& d = *dossiers_;
    if (!d.OuvreDonnees()) return EchecChangement{dossier_, TexteErreurSysteme(errno)};
    for (const auto& dossier : d.Niveaux()) {
        Signale("mkdir", dossier.chemin);
        int code = ::mkdirat(dossier.parent.fd(), dossier.nom, 0755) == 0 ? 0 : errno;
        if (code == 0) {
            dossier.ouvert = OuvreSousDossier(dossier.parent.fd(), dossier.nom);
            if (!dossier.ouvert) code = errno;
        }
        if (code != 0) {
            if (ouvert_) Abandonne();
            return EchecChangement{dossier_, TexteErreurSysteme(code)};
        }
        ouvert_ = true;
    }
    return std::nullopt;
}

std::string ChangementDossier::DossierPrepare() const
{
    // Through the folder opened, where the system shows it so: what is read there is what is
    // installed, whatever is put under the working folder's name meanwhile.
    if (ouvert_ && dossiers_->nouveaux) {
        const std::string ouvert = "/proc/self/fd/" + std::to_string(dossiers_->nouveaux.fd()) + "/";
        struct stat par_chemin {}, par_descripteur {};
        if (::stat(ouvert.c_str(), &par_chemin) == 0 && ::fstat(dossiers_->nouveaux.fd(), &par_descripteur) == 0 &&
            par_chemin.st_dev == par_descripteur.st_dev && par_chemin.st_ino == par_descripteur.st_ino)
            return ouvert;
    }
    return (fs::path(etape_) / NomNouveaux / "").string();
}

std::optional<EchecChangement> ChangementDossier::AjouteOctets(const std::string& nom, const std::string& octets)
{
    if (NomHorsDonnees(nom) || !ouvert_) return EchecChangement{nom, TexteErreurSysteme(EINVAL)};
    Identite identite;
    if (const int code =
            EcritSynchronise(dossiers_->nouveaux, dossiers_->CheminNouveaux(), nom.c_str(), octets, &identite))
        return EchecChangement{nom, TexteErreurSysteme(code)};
    nouveaux_.push_back(nom);
    empreintes_[nom] = EmpreinteOctets(octets);
    identites_[nom] = identite;
    return std::nullopt;
}

std::optional<EchecChangement> ChangementDossier::AjouteCopie(const std::string& nom, const std::string& source)
{
    if (NomHorsDonnees(nom) || !ouvert_) return EchecChangement{nom, TexteErreurSysteme(EINVAL)};
    const Dossiers& d = *dossiers_;
    const fs::path cible = d.CheminNouveaux() / nom;
    Signale("copy", cible);
    // The source is read only when it is a regular file (a link to one followed): anything
    // else is named as the file readers name it.
    // The print is taken from the bytes copied; read back only where a test's copier made the
    // file some other way.
    std::optional<Empreinte> empreinte;
    Identite identite;
    const Copie copie = [&](std::string& erreur) {
        FichierOuvert fichier;
        int code = OuvreSource(AT_FDCWD, source, fichier);
        if (code == EISDIR) {
            erreur = TexteLectureRefusee(source, LectureFichier::NonOrdinaire);
            return false;
        }
        Empreinte copiee;
        if (code == 0) code = CopieOuvert(fichier, d.nouveaux, nom, &copiee, &identite);
        if (code == 0) empreinte = copiee;
        else erreur = TexteErreurSysteme(code);
        return code == 0;
    };
    std::string erreur;
    if (!(Copieur() ? Copieur()(source, cible.string(), erreur, copie) : copie(erreur))) return EchecChangement{nom, erreur};
    if (!empreinte) {
        empreinte = EmpreinteDans(d.nouveaux.fd(), nom);
        identite = IdentiteDans(d.nouveaux.fd(), nom).value_or(Identite{});
    }
    if (!empreinte) return EchecChangement{nom, TexteErreurSysteme(EIO)};
    nouveaux_.push_back(nom);
    empreintes_[nom] = *empreinte;
    identites_[nom] = identite;
    return std::nullopt;
}

void ChangementDossier::Supprime(const std::string& nom)
{
    if (!NomHorsDonnees(nom)) supprimes_.push_back(nom);
}

std::optional<EchecChangement> ChangementDossier::Installe()
{
    if (!ouvert_) return EchecChangement{dossier_, TexteErreurSysteme(EINVAL)};
    const Dossiers& d = *dossiers_;
    JournalChangement journal;
    journal.nouveaux = nouveaux_;
    journal.apres = empreintes_;
    const std::set<std::string> ecrits(nouveaux_.begin(), nouveaux_.end());
    std::set<std::string> supprimes(supprimes_.begin(), supprimes_.end());
    if (supprime_autres_)
        for (const std::string& nom : NomsDans(d.donnees.fd())) {
            struct stat etat {};
            if (!NomHorsDonnees(nom) && ::fstatat(d.donnees.fd(), nom.c_str(), &etat, 0) == 0 && S_ISREG(etat.st_mode))
                supprimes.insert(nom);
        }
    for (const std::string& nom : supprimes)
        if (!ecrits.count(nom)) journal.supprimes.push_back(nom);

    // The files replaced or deleted keep a second name; what stands where a file should go
    // and is no file (a folder) stops the change before anything moved.
    std::vector<std::string> touches = journal.nouveaux;
    touches.insert(touches.end(), journal.supprimes.begin(), journal.supprimes.end());
    for (const std::string& nom : touches) {
        const mode_t sorte = SorteDans(d.donnees.fd(), nom);
        if (sorte == 0) continue;
        struct stat cible {};
        if (sorte != S_IFREG &&
            (sorte != S_IFLNK || ::fstatat(d.donnees.fd(), nom.c_str(), &cible, 0) != 0 || !S_ISREG(cible.st_mode)))
            return EchecChangement{nom, TexteErreurSysteme(EISDIR)};
        if (const int code = GardeAncien(d, nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
        const std::optional<Empreinte> empreinte = EmpreinteDans(d.anciens.fd(), nom);
        if (!empreinte) return EchecChangement{nom, TexteErreurSysteme(EIO)};
        journal.anciens.push_back(nom);
        journal.avant[nom] = *empreinte;
    }
    for (const auto& [dossier, chemin] :
         {std::pair{&d.nouveaux, d.CheminNouveaux()}, std::pair{&d.anciens, d.CheminAnciens()}})
        if (const int code = Synchronise(*dossier, chemin)) return EchecChangement{dossier_, TexteErreurSysteme(code)};

    // Each prepared file is still the one written, a regular file: nothing else is ever moved
    // into the folder. Known by what the descriptor written through led to, not read again.
    for (const std::string& nom : journal.nouveaux)
        if (IdentiteDans(d.nouveaux.fd(), nom) != identites_.at(nom))
            return EchecChangement{nom, (d.CheminNouveaux() / nom).string() +
                                            (ExisteDans(d.nouveaux.fd(), nom) ? " a été modifié" : " est introuvable")};

    // The journal's copy, then the journal, whole and flushed, then put in place: the change
    // is made from here on.
    const std::string texte = TexteJournal(journal);
    for (const char* nom : {NomCopieJournal, NomJournalProvisoire})
        if (const int code = EcritSynchronise(d.travail, d.etape, nom, texte))
            return EchecChangement{dossier_, TexteErreurSysteme(code)};
    if (const int code = Synchronise(d.travail, d.etape)) return EchecChangement{dossier_, TexteErreurSysteme(code)};
    Signale("rename", d.etape / NomJournal);
    if (::renameat(d.travail.fd(), NomJournalProvisoire, d.travail.fd(), NomJournal) != 0)
        return EchecChangement{dossier_, TexteErreurSysteme(errno)};
    // Marked as made, for a start that would find the journal lost.
    int code = EcritSynchronise(d.travail, d.etape, NomEngage, "");
    if (code == 0) code = Synchronise(d.travail, d.etape);
    if (code != 0) {
        SupprimeDans(d.travail, d.etape, NomEngage);
        SupprimeDans(d.travail, d.etape, NomJournal);
        return EchecChangement{dossier_, TexteErreurSysteme(code)};
    }
    installe_ = true;
    Plan plan{Sens::Terminer, journal.nouveaux, journal.supprimes, {}};
    if (auto echec = Execute(d, plan)) {
        echec->inacheve = !Annule();
        return echec;
    }
    return std::nullopt;
}

void ChangementDossier::Valide()
{
    if (!installe_) return;
    installe_ = false;
    ouvert_ = false;
    Termine(*dossiers_);
}

bool ChangementDossier::Annule()
{
    if (!installe_) return true;
    installe_ = false;
    ouvert_ = false;
    const Dossiers& d = *dossiers_;
    const std::optional<JournalChangement> journal = LitJournal(d);
    if (!journal || !MarqueRetour(d, *journal)) return false;
    const Plan plan = PlanSelon(d, *journal, Sens::Annuler);
    if (!plan.obstacles.empty() || Execute(d, plan)) return false;
    Termine(d);
    return true;
}

// ---- Recovery

namespace {

// What the working folder truly keeps: the regular files of each of its two folders, counted.
std::string FichiersConserves(const Dossiers& d)
{
    std::string texte;
    for (const bool anciens : {true, false}) {
        const Descripteur& dossier = anciens ? d.anciens : d.nouveaux;
        size_t nombre = 0;
        for (const std::string& nom : NomsDans(dossier.fd()))
            if (SorteDans(dossier.fd(), nom) == S_IFREG) ++nombre;
        if (nombre == 0) continue;
        const char* s = nombre > 1 ? "s" : "";
        texte += (texte.empty() ? "Sont conservés : " : "et ") + std::to_string(nombre) + " fichier" + s +
                 (anciens ? " d'avant cette modification" : std::string(" préparé") + s + " par elle") +
                 " dans le dossier \n  " + (anciens ? d.CheminAnciens() : d.CheminNouveaux()).string() + " \n";
    }
    return texte.empty() ? "Aucun fichier de cette modification n'est conservé. \n" : texte;
}

// The files that stand in one way, each with what is wrong with it.
std::string Obstacles(const std::vector<Anomalie>& obstacles)
{
    std::string texte;
    for (const Anomalie& obstacle : obstacles) texte += "  " + obstacle.chemin + " " + obstacle.defaut + " \n";
    return texte;
}

// The first name free for the working folder set aside: ".quelmo-changement-interrompu", then
// with "-2", "-3"...
std::string NomMiseDeCote(const Dossiers& d)
{
    std::string nom = NomChangementMisDeCote;
    for (int rang = 2; ExisteDans(d.donnees.fd(), nom); ++rang) nom = std::string(NomChangementMisDeCote) + "-" + std::to_string(rang);
    return nom;
}

// How a start that stops on a change it cannot take up is put right: a restore, which sets
// the working folder aside first.
std::string ConseilRestauration(const Dossiers& d)
{
    return "\nPour remettre la configuration en service, restaurez une sauvegarde : le dossier \n  " + d.etape.string() +
           " \nsera d'abord mis de côté, sans rien en supprimer, sous le nom \n  " + (d.dossier / NomMiseDeCote(d)).string() +
           " \npuis tous les fichiers de données seront remplacés par ceux de la sauvegarde. Confiez ensuite ce "
           "dossier à la personne qui assure votre assistance. ";
}

// A start that cannot go on without risk of losing files: nothing touched. What is kept is
// told only of a working folder that is walked.
[[noreturn]] void ArretSansRisque(const Dossiers& d, const std::string& constat, const std::string& fichier,
                                  bool dossier_parcouru = true)
{
    throw ErreurChangementBloque("Une modification des fichiers du dossier \n  " + d.dossier.string() +
                                     " \na été interrompue" + constat + "Rien n'a été modifié. " +
                                     (dossier_parcouru ? FichiersConserves(d) : "\n"),
                                 ConseilRestauration(d), fichier);
}

// What a start does with the change its folder holds: nothing, drop it, remove what is left of
// it, or bring the folder to one side (the undo marked first when `marque_retour`).
struct Decision {
    enum class Action { Rien, Abandonner, Retirer, Executer };
    Action action = Action::Rien;
    BilanRetablissement::Issue issue = BilanRetablissement::Issue::Aucune;
    std::optional<Plan> plan;
    bool marque_retour = false;
    bool marque_voie = false;  // the way written down first (a journal without prints)
    JournalChangement journal;
};

// Throws ErreurChangementBloque, touching nothing, where the change can be neither finished
// nor undone.
Decision Decide(Dossiers& d)
{
    using Sorte = EtatChangement::Sorte;
    using Issue = BilanRetablissement::Issue;
    using Action = Decision::Action;
    Decision decision;
    EtatChangement etat = ExamineChangement(d);
    switch (etat.sorte) {
    case Sorte::Aucun: return decision;
    case Sorte::Prepare:
        // Nothing had been touched: the prepared files are dropped.
        decision.action = Action::Abandonner;
        if (!VideDans(d.nouveaux.fd())) decision.issue = Issue::Abandonnee;
        return decision;
    case Sorte::Acheve:
    case Sorte::Defait:
        decision.action = Action::Retirer;
        decision.issue = etat.sorte == Sorte::Acheve ? Issue::Terminee : Issue::Annulee;
        return decision;
    case Sorte::Anormal:
        // Walking it could reach files of another folder: nothing is touched.
        ArretSansRisque(d, ", mais \n  " + etat.anormal.chemin + " \n" + etat.anormal.defaut +
                               " : le programme n'y touche pas. \n",
                        etat.anormal.chemin, false);
    case Sorte::Endommage:
        // The former files may be the only ones left: nothing is touched, the user is told.
        ArretSansRisque(d,
                        std::string(" et son journal est ") + (etat.journal_present ? "illisible" : "absent") +
                            " : elle ne peut être ni terminée ni annulée sans risque de perte. \n",
                        (d.etape / NomJournal).string());
    case Sorte::Engage:
    case Sorte::Retour: break;
    }
    // The way the journal says, else the other one where every file it needs is at hand:
    // files that stand in both ways stop the start.
    const Sens voie = etat.sorte == Sorte::Retour ? Sens::Annuler : Sens::Terminer;
    const Sens autre_voie = voie == Sens::Terminer ? Sens::Annuler : Sens::Terminer;
    const JournalChangement& journal = etat.journal;
    const auto arret = [&](const Plan& terminer, const Plan& annuler) {
        std::string fichier = d.etape.string();
        for (const Plan* plan : {voie == Sens::Terminer ? &terminer : &annuler, &terminer, &annuler})
            if (!plan->obstacles.empty() && fichier == d.etape.string()) fichier = plan->obstacles.front().chemin;
        ArretSansRisque(d,
                        ". Elle ne peut être terminée : \n" + Obstacles(terminer.obstacles) + "ni annulée : \n" +
                            Obstacles(annuler.obstacles) + "sans risque de perte. \n",
                        fichier);
    };
    std::optional<Plan> choisi;
    if (journal.avec_empreintes) {
        Plan plan = PlanSelon(d, journal, voie);
        if (plan.obstacles.empty()) choisi = std::move(plan);
        else {
            Plan autre = PlanSelon(d, journal, autre_voie);
            if (!autre.obstacles.empty()) arret(voie == Sens::Terminer ? plan : autre, voie == Sens::Terminer ? autre : plan);
            choisi = std::move(autre);
        }
    } else {
        // A journal of the former versions: the way a start already took, while each file it
        // needs is at hand, surely in place by the rules, or holds the bytes that start wrote
        // down; else the way chosen from what stands in the folder, written down before
        // anything moves.
        using Lecture = LectureVoieReprise::Etat;
        const ChoixReprise choix = ChoisitReprise(journal, VueDuChangement(d, journal, voie));
        const LectureVoieReprise reprise = LitVoieReprise(d);
        // Damaged since it was written down: the folder is no longer as any step left it.
        bool endommage = reprise.etat == Lecture::Endommagee;
        if (reprise.etat == Lecture::Lue) {
            const VoieReprise& prise = reprise.voie;
            std::vector<std::string> manquants;
            for (const std::string& nom : prise.sens == Sens::Terminer ? choix.manques_terminer : choix.manques_annuler)
                if (!TenuEnPlace(d, prise, nom)) manquants.push_back(nom);
            Plan plan = PlanSansEmpreintes(d, journal, prise.sens, manquants);
            if (plan.obstacles.empty()) {
                choisi = std::move(plan);
                // The way alone, as the versions just before wrote it: written again with prints.
                decision.marque_voie = !prise.en_place;
            } else {
                // What that start moved or took as in place is lost: no step of its leaves that.
                endommage = prise.en_place.has_value();
            }
        }
        if (!choisi) {
            const std::optional<Sens> sens = endommage && choix.selon_etat_precedent ? std::nullopt : choix.sens;
            const std::vector<std::string> aucun;
            const auto plan_selon = [&](Sens cote) {
                const auto& manques = cote == Sens::Terminer ? choix.manques_terminer : choix.manques_annuler;
                return PlanSansEmpreintes(d, journal, cote, sens == cote ? aucun : manques);
            };
            Plan terminer = plan_selon(Sens::Terminer), annuler = plan_selon(Sens::Annuler);
            Plan& plan = sens == Sens::Annuler ? annuler : terminer;
            if (!sens || !plan.obstacles.empty()) arret(terminer, annuler);
            choisi = std::move(plan);
            decision.marque_voie = true;
        }
    }
    // An undo is marked before anything moves back, so that an interruption takes it up as one.
    decision.marque_retour = choisi->sens == Sens::Annuler && voie == Sens::Terminer;
    Plan& plan = *choisi;
    decision.action = Action::Executer;
    decision.issue = plan.sens == Sens::Annuler ? Issue::Annulee : Issue::Terminee;
    decision.plan = std::move(plan);
    decision.journal = std::move(etat.journal);
    return decision;
}

// The change that the folder opened in `d` holds taken up.
BilanRetablissement Retablit(Dossiers& d)
{
    using Action = Decision::Action;
    BilanRetablissement bilan;
    const Decision decision = Decide(d);
    bilan.changement = decision.issue;
    switch (decision.action) {
    case Action::Rien: return bilan;
    case Action::Abandonner: AbandonneChangement(d); return bilan;
    case Action::Retirer: Termine(d); return bilan;
    case Action::Executer: break;
    }
    const bool annuler = decision.plan->sens == Sens::Annuler;
    if (decision.marque_voie && !MarqueVoie(d, decision.journal, *decision.plan))
        throw ErreurFichier("La modification interrompue des fichiers du dossier " + d.dossier.string() +
                                " n'a pu être " + (annuler ? "annulée" : "terminée") + " (fichier " +
                                (d.etape / NomVoieReprise).string() +
                                "). \nRelancez le programme pour une nouvelle tentative. ",
                            (d.etape / NomVoieReprise).string(), 0);
    if (decision.marque_retour && !MarqueRetour(d, decision.journal))
        throw ErreurFichier("La modification interrompue des fichiers du dossier " + d.dossier.string() +
                                " n'a pu être annulée (fichier " + (d.etape / NomRetour).string() +
                                "). \nRelancez le programme pour une nouvelle tentative. ",
                            (d.etape / NomRetour).string(), 0);
    if (const auto echec = Execute(d, *decision.plan))
        throw ErreurFichier("La modification interrompue des fichiers du dossier " + d.dossier.string() +
                                " n'a pu être " + (annuler ? "annulée" : "terminée") + " (fichier " + echec->fichier +
                                " : " + echec->erreur + "). \nRelancez le programme pour une nouvelle tentative. ",
                            (d.dossier / echec->fichier).string(), 0);
    Termine(d);
    return bilan;
}

// A file put in the folder, flushed with the folder; 0, or the error.
int CreeMarque(const Dossiers& d, const char* nom)
{
    Signale("open", d.dossier / nom);
    const int fd = ::openat(d.donnees.fd(), nom, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int code = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    return code != 0 ? code : Synchronise(d.donnees, d.dossier);
}

} // namespace

ErreurChangementBloque::ErreurChangementBloque(const std::string& constat, const std::string& conseil,
                                               std::string chemin)
    : ErreurFichier(constat + conseil, std::move(chemin), 0), constat_(constat)
{
}

BilanRetablissement RetablitDossier(const std::string& dossier)
{
    Dossiers d(SansSeparateurFinal(dossier));
    return Retablit(d);
}

BilanRetablissement RetablitDossierDonnees(const std::string& dossier)
{
    Dossiers d(SansSeparateurFinal(dossier));
    BilanRetablissement bilan = Retablit(d);
    // Through the folder opened for the change: a link put in its place meanwhile is not
    // followed.
    for (const std::string& nom : NomsDans(d.donnees.fd()))
        if (EstTemporaireProgramme(nom) && SorteDans(d.donnees.fd(), nom) == S_IFREG &&
            SupprimeDans(d.donnees, d.dossier, nom) == 0)
            bilan.temporaires.push_back(nom);
    std::sort(bilan.temporaires.begin(), bilan.temporaires.end());
    // A restore that was to put right a change left neither finished nor undone, and did not
    // end: the data files may be of two configurations.
    // Only the program's own mark, a regular file, counts.
    if (SorteDans(d.donnees.fd(), NomRestaurationAttendue) == S_IFREG)
        throw ErreurChangementBloque(
            "Une restauration du dossier \n  " + d.dossier.string() +
                " \na été commencée pour remettre en service une configuration qu'une modification interrompue "
                "avait laissée incomplète, et elle n'a pas été menée à son terme : les fichiers de données peuvent "
                "mêler deux configurations. \n",
            "\nPour remettre la configuration en service, restaurez une sauvegarde. ",
            (d.dossier / NomRestaurationAttendue).string());
    return bilan;
}

std::optional<EchecChangement> MetDeCoteChangementBloque(const std::string& dossier, std::string* mis_de_cote)
{
    Dossiers d(SansSeparateurFinal(dossier));
    try {
        // Nothing blocked: the restore takes the change up as a start would.
        Decide(d);
        return std::nullopt;
    } catch (const ErreurChangementBloque&) {
    }
    // The restore is awaited from here on: a start stops until one has ended.
    if (const int code = CreeMarque(d, NomRestaurationAttendue))
        return EchecChangement{(d.dossier / NomRestaurationAttendue).string(), TexteErreurSysteme(code)};
    const std::string nom = NomMiseDeCote(d);
    Signale("rename", d.dossier / nom);
    int renomme = ::renameat2(d.donnees.fd(), NomDossierChangement, d.donnees.fd(), nom.c_str(), RENAME_NOREPLACE);
    // A file system that cannot refuse to replace (some shares): the name was free just now,
    // and a plain rename replaces at most an empty folder put there since.
    if (renomme != 0 && (errno == EINVAL || errno == ENOSYS))
        renomme = ::renameat(d.donnees.fd(), NomDossierChangement, d.donnees.fd(), nom.c_str());
    if (renomme != 0) return EchecChangement{d.etape.string(), TexteErreurSysteme(errno)};
    if (mis_de_cote) *mis_de_cote = (d.dossier / nom).string();
    if (const int code = Synchronise(d.donnees, d.dossier)) return EchecChangement{d.dossier.string(), TexteErreurSysteme(code)};
    return std::nullopt;
}

std::vector<std::string> ChangementsMisDeCote(const std::string& dossier)
{
    Dossiers d(SansSeparateurFinal(dossier));
    std::vector<std::pair<unsigned long, std::string>> trouves;
    if (!d.OuvreDonnees()) return {};
    const std::string debut = NomChangementMisDeCote;
    for (const std::string& nom : NomsDans(d.donnees.fd())) {
        if (nom.rfind(debut, 0) != 0 || SorteDans(d.donnees.fd(), nom) != S_IFDIR) continue;
        const std::string suite = nom.substr(debut.size());
        unsigned long rang = 1;
        if (!suite.empty()) {
            if (suite.size() < 2 || suite.size() > 10 || suite[0] != '-' ||
                suite.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            rang = std::stoul(suite.substr(1));
        }
        trouves.emplace_back(rang, (d.dossier / nom).string());
    }
    std::sort(trouves.begin(), trouves.end());
    std::vector<std::string> chemins;
    for (auto& trouve : trouves) chemins.push_back(std::move(trouve.second));
    return chemins;
}

void TermineRestaurationAttendue(const std::string& dossier)
{
    Dossiers d(SansSeparateurFinal(dossier));
    if (!d.OuvreDonnees() || SorteDans(d.donnees.fd(), NomRestaurationAttendue) != S_IFREG) return;
    SupprimeDans(d.donnees, d.dossier, NomRestaurationAttendue);
    Synchronise(d.donnees, d.dossier);
}

void SignaleRetablissement(const BilanRetablissement& bilan)
{
    const char* debut = "Une modification des fichiers de données avait été interrompue (arrêt du programme ou de "
                        "l'ordinateur). \n";
    std::string message;
    switch (bilan.changement) {
    case BilanRetablissement::Issue::Aucune: break;
    case BilanRetablissement::Issue::Terminee:
        EcritJournal("Modification interrompue des fichiers de données : terminée");
        message = std::string(debut) + "Elle a été terminée : les fichiers sont tels qu'après cette modification. ";
        break;
    case BilanRetablissement::Issue::Annulee:
        EcritJournal("Modification interrompue des fichiers de données : annulée");
        message = std::string(debut) + "Elle a été annulée : les fichiers sont tels qu'avant cette modification. ";
        break;
    case BilanRetablissement::Issue::Abandonnee:
        EcritJournal("Modification interrompue des fichiers de données : abandonnée avant tout changement");
        message = std::string(debut) +
                  "Elle n'avait encore rien changé : les fichiers sont tels qu'avant cette modification. ";
        break;
    }
    if (!bilan.temporaires.empty()) {
        std::string noms;
        for (const std::string& nom : bilan.temporaires) noms += (noms.empty() ? "" : ", ") + nom;
        EcritJournal("Fichiers temporaires laissés par un arrêt du programme, supprimés : " + noms);
    }
    if (!message.empty()) IU().Message(TitreMessage, message, Icone::Information, Boutons::Ok);
}

bool ChangementInacheve(const std::string& dossier)
{
    using Sorte = EtatChangement::Sorte;
    Dossiers d(SansSeparateurFinal(dossier));
    const Sorte sorte = ExamineChangement(d).sorte;
    return sorte != Sorte::Aucun && sorte != Sorte::Prepare && sorte != Sorte::Acheve && sorte != Sorte::Defait;
}

} // namespace qlm
