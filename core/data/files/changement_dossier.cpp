#include "data/files/changement_dossier.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string_view>

#include "data/base/erreurs.h"
#include "data/base/erreurs_systeme.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/textes_constants.h"
#include "data/files/lecture_fichier.h"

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
constexpr const char* EnteteJournal = "Quelmo changement 2";
constexpr const char* EnteteJournalPrecedent = "Quelmo changement 1";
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

// Copies and flushes through POSIX calls, so that a "true" means the bytes reached the disk.
bool CopieReelle(const std::string& source, const std::string& cible, std::string& erreur)
{
    const int entree = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (entree < 0) {
        erreur = TexteErreurSysteme(errno);
        return false;
    }
    const int sortie = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (sortie < 0) {
        erreur = TexteErreurSysteme(errno);
        ::close(entree);
        return false;
    }
    int code = 0;
    char tampon[65536];
    for (;;) {
        const ssize_t lus = ::read(entree, tampon, sizeof tampon);
        if (lus < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        if (lus == 0) break;
        if ((code = EcritTout(sortie, tampon, size_t(lus))) != 0) break;
    }
    if (code == 0 && ::fsync(sortie) != 0) code = errno;
    if (::close(sortie) != 0 && code == 0) code = errno;
    ::close(entree);
    if (code != 0) erreur = TexteErreurSysteme(code);
    return code == 0;
}

CopieurFichier& Copieur()
{
    static CopieurFichier copieur = CopieReelle;
    return copieur;
}

std::error_code RenommageReel(const std::string& ancien, const std::string& nouveau)
{
    if (::rename(ancien.c_str(), nouveau.c_str()) == 0) return {};
    return {errno, std::system_category()};
}

RenommeurFichier& Renommeur()
{
    static RenommeurFichier renommeur = RenommageReel;
    return renommeur;
}

// ---- File-system calls, each announced to the probe

int Synchronise(const fs::path& chemin)
{
    Signale("fsync", chemin);
    const int d = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (d < 0) return errno;
    const int code = ::fsync(d) == 0 ? 0 : errno;
    ::close(d);
    return code;
}

int CreeDossier(const fs::path& chemin)
{
    Signale("mkdir", chemin);
    return ::mkdir(chemin.c_str(), 0755) == 0 ? 0 : errno;
}

// The bytes written to a new file, flushed.
int EcritSynchronise(const fs::path& chemin, const std::string& octets)
{
    Signale("open", chemin);
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int code = EcritTout(fd, octets.data(), octets.size());
    Signale("fsync", chemin);
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    return code;
}

int Renomme(const fs::path& ancien, const fs::path& nouveau)
{
    Signale("rename", nouveau);
    return Renommeur()(ancien.string(), nouveau.string()).value();
}

// Deleting a file already gone is no failure: the step is done.
int SupprimeFichier(const fs::path& chemin)
{
    Signale("unlink", chemin);
    return ::unlink(chemin.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

void RetireDossier(const fs::path& chemin)
{
    Signale("remove_all", chemin);
    std::error_code ec;
    fs::remove_all(chemin, ec);
}

// A second name for a file that the change replaces or deletes, so that the change can
// be undone; where the file system has no hard links, a copy made whole beside anciens/,
// then renamed in: anciens/ holds no copy cut short.
int GardeAncien(const fs::path& fichier, const fs::path& garde)
{
    Signale("link", garde);
    if (::link(fichier.c_str(), garde.c_str()) == 0) return 0;
    const fs::path partiel = garde.parent_path().parent_path() / NomAncienPartiel;
    std::string erreur;
    if (!CopieReelle(fichier.string(), partiel.string(), erreur)) return EIO;
    return Renomme(partiel, garde);
}

bool Existe(const fs::path& chemin)
{
    struct stat etat;
    return ::lstat(chemin.c_str(), &etat) == 0;
}

bool FichierOrdinaire(const fs::path& chemin)
{
    std::error_code ec;
    return fs::is_regular_file(chemin, ec);
}

// ---- The journal

struct Journal {
    std::vector<std::string> nouveaux;  // installed from the working folder
    std::vector<std::string> supprimes;  // deleted
    std::vector<std::string> anciens;   // kept under a second name, for an undo
};

// A check sum of the journal's lines (64-bit FNV-1a), so that a damaged journal is known.
std::string SommeControle(std::string_view texte)
{
    uint64_t somme = 14695981039346656037ull;
    for (const char c : texte) somme = (somme ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hexa[17] = {};
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(somme));
    return hexa;
}

size_t NombreOperations(const Journal& journal)
{
    return journal.nouveaux.size() + journal.supprimes.size() + journal.anciens.size();
}

// The header, a line per operation, then "FIN <operations> <check sum of what precedes>".
std::string TexteJournal(const Journal& journal)
{
    std::string texte = std::string(EnteteJournal) + "\n";
    for (const std::string& nom : journal.nouveaux) texte += "N " + nom + "\n";
    for (const std::string& nom : journal.supprimes) texte += "S " + nom + "\n";
    for (const std::string& nom : journal.anciens) texte += "A " + nom + "\n";
    return texte + "FIN " + std::to_string(NombreOperations(journal)) + " " + SommeControle(texte) + "\n";
}

// A journal file read whole; none when it is missing, cut short or damaged.
std::optional<Journal> LitFichierJournal(const fs::path& chemin)
{
    std::string texte;
    if (LitFichierEntier(chemin.string(), texte, TailleMaxJournal, Liens::NonSuivis) != LectureFichier::Lue)
        return std::nullopt;
    const size_t fin = texte.rfind("FIN ");
    if (fin == std::string::npos || (fin > 0 && texte[fin - 1] != '\n')) return std::nullopt;
    const std::string_view corps = std::string_view(texte).substr(0, fin);
    Journal journal;
    bool version_precedente = false;  // left by the program's former version: no check sum
    size_t debut = 0;
    for (size_t fin_ligne; (fin_ligne = corps.find('\n', debut)) != std::string_view::npos; debut = fin_ligne + 1) {
        const std::string ligne(corps.substr(debut, fin_ligne - debut));
        if (debut == 0) {
            version_precedente = ligne == EnteteJournalPrecedent;
            if (ligne != EnteteJournal && !version_precedente) return std::nullopt;
            continue;
        }
        if (ligne.size() < 3 || ligne[1] != ' ') return std::nullopt;
        // Only a data file of the folder itself: a journal naming anything else is damaged.
        const std::string nom = ligne.substr(2);
        if (NomHorsDonnees(nom)) return std::nullopt;
        switch (ligne[0]) {
        case 'N': journal.nouveaux.push_back(nom); break;
        case 'S': journal.supprimes.push_back(nom); break;
        case 'A': journal.anciens.push_back(nom); break;
        default: return std::nullopt;
        }
    }
    if (debut != corps.size() || debut == 0) return std::nullopt;
    const std::string attendue = "FIN " + std::to_string(NombreOperations(journal)) +
                                 (version_precedente ? "" : " " + SommeControle(corps)) + "\n";
    if (texte.substr(fin) != attendue) return std::nullopt;
    return journal;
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

// The two regular files (links not followed) are the same file, or hold the same bytes.
bool Identiques(const fs::path& a, const fs::path& b)
{
    FichierOuvert fichier_a, fichier_b;
    if (OuvreFichierOrdinaire(a.string(), TailleIllimitee, fichier_a, Liens::NonSuivis) != LectureFichier::Lue ||
        OuvreFichierOrdinaire(b.string(), TailleIllimitee, fichier_b, Liens::NonSuivis) != LectureFichier::Lue)
        return false;
    const int fa = fichier_a.descripteur(), fb = fichier_b.descripteur();
    struct stat etat_a {}, etat_b {};
    bool identiques = ::fstat(fa, &etat_a) == 0 && ::fstat(fb, &etat_b) == 0;
    const bool meme_fichier = identiques && etat_a.st_dev == etat_b.st_dev && etat_a.st_ino == etat_b.st_ino;
    identiques = identiques && (meme_fichier || etat_a.st_size == etat_b.st_size);
    std::vector<char> ta(65536), tb(65536);
    while (identiques && !meme_fichier) {
        const ssize_t na = LitBloc(fa, ta.data(), ta.size());
        const ssize_t nb = LitBloc(fb, tb.data(), tb.size());
        identiques = na >= 0 && na == nb && std::equal(ta.begin(), ta.begin() + na, tb.begin());
        if (na <= 0) break;
    }
    return identiques;
}

// Every file kept in anciens/ is still the file of that name in the folder: nothing there is
// the only copy of a former file.
bool AnciensEncoreEnPlace(const fs::path& dossier, const fs::path& etape)
{
    std::error_code ec;
    for (fs::directory_iterator it(etape / NomAnciens, ec), fin; !ec && it != fin; it.increment(ec))
        if (!Identiques(it->path(), dossier / it->path().filename())) return false;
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
    Journal journal;
    bool journal_present = false;
    std::string anormal;  // Anormal: which folder, and what stands there
    std::string nature;
};

// No file of the change has moved yet: each new file is still prepared, each former one
// still in place.
bool RienApplique(const fs::path& dossier, const fs::path& etape, const Journal& journal)
{
    for (const std::string& nom : journal.nouveaux)
        if (!Existe(etape / NomNouveaux / nom)) return false;
    return AnciensEncoreEnPlace(dossier, etape);
}

// A folder that is missing or holds nothing; one that cannot be read is not empty.
bool DossierVide(const fs::path& chemin)
{
    std::error_code ec;
    if (fs::symlink_status(chemin, ec).type() == fs::file_type::not_found) return true;
    const bool vide = !ec && fs::is_empty(chemin, ec);
    return vide && !ec;
}

// Every new file moved and no former file kept: the folder is the changed one, whatever the
// journal said.
bool RienAFaire(const fs::path& etape) { return DossierVide(etape / NomNouveaux) && DossierVide(etape / NomAnciens); }

// The working folder and its two folders, where they exist, are real folders (not links):
// else the first that is not, with what stands there.
std::optional<std::pair<fs::path, std::string>> DossierAnormal(const fs::path& etape)
{
    for (const fs::path& chemin : {etape, etape / NomNouveaux, etape / NomAnciens}) {
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0) {
            if (errno == ENOENT) continue;
            return std::make_pair(chemin, TexteErreurSysteme(errno));
        }
        if (!S_ISDIR(etat.st_mode)) return std::make_pair(chemin, NatureMode(etat.st_mode));
    }
    return std::nullopt;
}

EtatChangement ExamineChangement(const fs::path& dossier, const fs::path& etape)
{
    using Sorte = EtatChangement::Sorte;
    EtatChangement etat;
    if (!Existe(etape)) return etat;
    if (const auto anormal = DossierAnormal(etape)) {
        etat.sorte = Sorte::Anormal;
        etat.anormal = anormal->first.string();
        etat.nature = anormal->second;
        return etat;
    }
    etat.journal_present = Existe(etape / NomJournal);
    const bool retour = Existe(etape / NomRetour) || Existe(etape / NomCopieRetour);
    // The journal has taken its name: files may have moved.
    const bool engage = etat.journal_present || Existe(etape / NomEngage);
    // Any whole copy of the journal is the journal.
    std::optional<Journal> journal;
    for (const char* nom : {NomJournal, NomCopieJournal, NomRetour, NomCopieRetour})
        if (!journal) journal = LitFichierJournal(etape / nom);
    if (journal) {
        etat.journal = std::move(*journal);
        if (retour) etat.sorte = Sorte::Retour;
        else if (engage || !RienApplique(dossier, etape, etat.journal)) etat.sorte = Sorte::Engage;
        else etat.sorte = Sorte::Prepare;  // stopped before the journal took its name
    } else if (retour) {
        // An undo begun: done when every former file is back and nothing was left prepared
        // (the former version's undo stopped while removing its working folder); else
        // nothing says which files it adds.
        etat.sorte = RienAFaire(etape) ? Sorte::Defait : Sorte::Endommage;
    } else if (engage) {
        etat.sorte = RienAFaire(etape) ? Sorte::Acheve : Sorte::Endommage;
    } else {
        // Nothing can have moved; the former files checked all the same, since they could be
        // the only copy.
        etat.sorte = AnciensEncoreEnPlace(dossier, etape) ? Sorte::Prepare : Sorte::Endommage;
    }
    return etat;
}

// The journal of a working folder, for an undo in this run; none when no whole copy reads.
std::optional<Journal> LitJournal(const fs::path& etape)
{
    if (auto journal = LitFichierJournal(etape / NomJournal)) return journal;
    return LitFichierJournal(etape / NomCopieJournal);
}

// The change carried out: new files renamed in, deleted files removed. Each step can run
// again after an interruption: a file still in the working folder was not installed yet.
std::optional<EchecChangement> Applique(const fs::path& dossier, const fs::path& etape, const Journal& journal)
{
    for (const std::string& nom : journal.nouveaux) {
        const fs::path prepare = etape / NomNouveaux / nom;
        if (!Existe(prepare)) continue;
        if (const int code = Renomme(prepare, dossier / nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
    }
    for (const std::string& nom : journal.supprimes)
        if (const int code = SupprimeFichier(dossier / nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
    if (const int code = Synchronise(dossier)) return EchecChangement{dossier.string(), TexteErreurSysteme(code)};
    return std::nullopt;
}

// The change taken back: the former files renamed back in place, the files it added
// removed. Can run again after an interruption.
std::optional<EchecChangement> Defait(const fs::path& dossier, const fs::path& etape, const Journal& journal)
{
    const std::set<std::string> anciens(journal.anciens.begin(), journal.anciens.end());
    for (const std::string& nom : journal.anciens) {
        const fs::path garde = etape / NomAnciens / nom;
        if (!Existe(garde)) continue;
        if (const int code = Renomme(garde, dossier / nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
    }
    for (const std::string& nom : journal.nouveaux) {
        if (anciens.count(nom) || Existe(etape / NomNouveaux / nom)) continue;
        if (const int code = SupprimeFichier(dossier / nom)) return EchecChangement{nom, TexteErreurSysteme(code)};
    }
    if (const int code = Synchronise(dossier)) return EchecChangement{dossier.string(), TexteErreurSysteme(code)};
    return std::nullopt;
}

// The files directly in the folder deleted, by names relative to the folder opened: a link
// in its place is never walked.
void VideDossier(const fs::path& chemin)
{
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* flux = ::fdopendir(fd);
    if (!flux) {
        ::close(fd);
        return;
    }
    std::vector<std::string> noms;
    while (const dirent* entree = ::readdir(flux)) {
        const std::string nom = entree->d_name;
        if (nom != "." && nom != "..") noms.push_back(nom);
    }
    for (const std::string& nom : noms) {
        Signale("unlink", chemin / nom);
        ::unlinkat(::dirfd(flux), nom.c_str(), 0);
    }
    ::closedir(flux);
}

// The working folder removed, the files `d_abord` of it first, in that order.
void RetireDossierChangement(const fs::path& dossier, const fs::path& etape,
                             std::initializer_list<const char*> d_abord)
{
    for (const char* nom : d_abord) SupprimeFichier(etape / nom);
    Synchronise(etape);
    RetireDossier(etape);
    Synchronise(dossier);
}

// The working folder goes: the former files first, while the journal still says the change
// is made, and the prepared files an undo leaves (so that its mark, with nothing left to
// move, says the undo is done); then the journal's copy and the journal, then the marks (an
// undo's last, since they hold the journal again); from then on the change is over.
void Termine(const fs::path& dossier, const fs::path& etape)
{
    for (const char* sous_dossier : {NomAnciens, NomNouveaux}) {
        VideDossier(etape / sous_dossier);
        Synchronise(etape / sous_dossier);
    }
    RetireDossierChangement(dossier, etape, {NomCopieJournal, NomJournal, NomEngage, NomRetour, NomCopieRetour});
}

// A change that moved nothing dropped: its journal's copies go first, so that an interruption
// never leaves a journal beside prepared files half removed.
void AbandonneChangement(const fs::path& dossier, const fs::path& etape)
{
    RetireDossierChangement(dossier, etape, {NomCopieJournal, NomJournalProvisoire});
}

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

void FixeCopieurFichier(CopieurFichier copieur) { Copieur() = copieur ? std::move(copieur) : CopieReelle; }

void FixeRenommeurFichier(RenommeurFichier renommeur)
{
    Renommeur() = renommeur ? std::move(renommeur) : RenommageReel;
}

void FixeSondeOperations(SondeOperation sonde) { Sonde() = std::move(sonde); }

void AnnonceOperation(const char* operation, const std::string& chemin) { Signale(operation, chemin); }

// ---- ChangementDossier

ChangementDossier::ChangementDossier(const std::string& dossier)
    : dossier_(SansSeparateurFinal(dossier).string()), etape_((fs::path(dossier_) / NomDossierChangement).string())
{
}

ChangementDossier::~ChangementDossier()
{
    if (installe_) Valide();
    else if (ouvert_) Abandonne();
}

void ChangementDossier::Abandonne()
{
    AbandonneChangement(dossier_, etape_);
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
    if (Existe(etape_)) {
        try {
            RetablitDossier(dossier_);
        } catch (const ErreurQuelmo& erreur) {
            return EchecChangement{etape_, erreur.what()};
        }
    }
    for (const fs::path& chemin : {fs::path(etape_), etape_ / fs::path(NomNouveaux), etape_ / fs::path(NomAnciens)}) {
        if (const int code = CreeDossier(chemin)) {
            RetireDossier(etape_);
            return EchecChangement{dossier_, TexteErreurSysteme(code)};
        }
        ouvert_ = true;
    }
    return std::nullopt;
}

std::string ChangementDossier::DossierPrepare() const { return (fs::path(etape_) / NomNouveaux / "").string(); }

std::optional<EchecChangement> ChangementDossier::AjouteOctets(const std::string& nom, const std::string& octets)
{
    if (NomHorsDonnees(nom)) return EchecChangement{nom, TexteErreurSysteme(EINVAL)};
    if (const int code = EcritSynchronise(fs::path(etape_) / NomNouveaux / nom, octets))
        return EchecChangement{nom, TexteErreurSysteme(code)};
    nouveaux_.push_back(nom);
    return std::nullopt;
}

std::optional<EchecChangement> ChangementDossier::AjouteCopie(const std::string& nom, const std::string& source)
{
    if (NomHorsDonnees(nom)) return EchecChangement{nom, TexteErreurSysteme(EINVAL)};
    const fs::path cible = fs::path(etape_) / NomNouveaux / nom;
    Signale("copy", cible);
    std::string erreur;
    if (!Copieur()(source, cible.string(), erreur)) return EchecChangement{nom, erreur};
    nouveaux_.push_back(nom);
    return std::nullopt;
}

void ChangementDossier::Supprime(const std::string& nom)
{
    if (!NomHorsDonnees(nom)) supprimes_.push_back(nom);
}

std::optional<EchecChangement> ChangementDossier::Installe()
{
    const fs::path dossier(dossier_);
    const fs::path etape(etape_);
    Journal journal;
    journal.nouveaux = nouveaux_;
    const std::set<std::string> ecrits(nouveaux_.begin(), nouveaux_.end());
    std::set<std::string> supprimes(supprimes_.begin(), supprimes_.end());
    if (supprime_autres_)
        for (const std::string& nom : FichiersDonnees(dossier_)) supprimes.insert(nom);
    for (const std::string& nom : supprimes)
        if (!ecrits.count(nom)) journal.supprimes.push_back(nom);

    // The files replaced or deleted keep a second name; what stands where a file should go
    // and is no file (a folder) stops the change before anything moved.
    std::vector<std::string> touches = journal.nouveaux;
    touches.insert(touches.end(), journal.supprimes.begin(), journal.supprimes.end());
    for (const std::string& nom : touches) {
        const fs::path fichier = dossier / nom;
        if (!Existe(fichier)) continue;
        if (!FichierOrdinaire(fichier)) return EchecChangement{nom, TexteErreurSysteme(EISDIR)};
        if (const int code = GardeAncien(fichier, etape / NomAnciens / nom))
            return EchecChangement{nom, TexteErreurSysteme(code)};
        journal.anciens.push_back(nom);
    }
    for (const char* sous_dossier : {NomNouveaux, NomAnciens})
        if (const int code = Synchronise(etape / sous_dossier)) return EchecChangement{dossier_, TexteErreurSysteme(code)};

    // The journal's copy, then the journal, whole and flushed, then put in place: the change
    // is made from here on.
    const std::string texte = TexteJournal(journal);
    for (const char* nom : {NomCopieJournal, NomJournalProvisoire})
        if (const int code = EcritSynchronise(etape / nom, texte)) return EchecChangement{dossier_, TexteErreurSysteme(code)};
    if (const int code = Synchronise(etape)) return EchecChangement{dossier_, TexteErreurSysteme(code)};
    Signale("rename", etape / NomJournal);
    if (::rename((etape / NomJournalProvisoire).c_str(), (etape / NomJournal).c_str()) != 0)
        return EchecChangement{dossier_, TexteErreurSysteme(errno)};
    // Marked as made, for a start that would find the journal lost.
    int code = EcritSynchronise(etape / NomEngage, "");
    if (code == 0) code = Synchronise(etape);
    if (code != 0) {
        SupprimeFichier(etape / NomEngage);
        SupprimeFichier(etape / NomJournal);
        return EchecChangement{dossier_, TexteErreurSysteme(code)};
    }
    installe_ = true;
    if (auto echec = Applique(dossier, etape, journal)) {
        Annule();
        return echec;
    }
    return std::nullopt;
}

void ChangementDossier::Valide()
{
    if (!installe_) return;
    installe_ = false;
    ouvert_ = false;
    Termine(dossier_, etape_);
}

bool ChangementDossier::Annule()
{
    if (!installe_) return true;
    installe_ = false;
    ouvert_ = false;
    const fs::path etape(etape_);
    const std::optional<Journal> journal = LitJournal(etape);
    if (!journal) return false;
    // Marked first, twice, with the journal, so that an interruption from here on is finished
    // as an undo.
    for (const char* nom : {NomRetour, NomCopieRetour})
        if (EcritSynchronise(etape / nom, TexteJournal(*journal)) != 0) return false;
    if (Synchronise(etape) != 0) return false;
    if (Defait(dossier_, etape, *journal)) return false;
    Termine(dossier_, etape);
    return true;
}

// ---- Recovery

namespace {

// What a stopped start tells of the files kept in the working folder: the former ones when
// any are there, else the prepared ones.
std::string FichiersConserves(const fs::path& etape)
{
    if (!DossierVide(etape / NomAnciens))
        return "Les fichiers d'avant cette modification sont conservés dans le dossier \n  " +
               (etape / NomAnciens).string() + " \n";
    if (!DossierVide(etape / NomNouveaux))
        return "Les fichiers préparés par cette modification sont conservés dans le dossier \n  " +
               (etape / NomNouveaux).string() + " \n";
    return "";
}

} // namespace

BilanRetablissement RetablitDossier(const std::string& dossier)
{
    using Sorte = EtatChangement::Sorte;
    BilanRetablissement bilan;
    const fs::path chemin = SansSeparateurFinal(dossier);
    const fs::path etape = chemin / NomDossierChangement;
    const EtatChangement etat = ExamineChangement(chemin, etape);
    switch (etat.sorte) {
    case Sorte::Aucun: return bilan;
    case Sorte::Prepare:
        // Nothing had been touched: the prepared files are dropped.
        if (!DossierVide(etape / NomNouveaux)) bilan.changement = BilanRetablissement::Issue::Abandonnee;
        AbandonneChangement(chemin, etape);
        return bilan;
    case Sorte::Acheve:
    case Sorte::Defait:
        Termine(chemin, etape);
        bilan.changement = etat.sorte == Sorte::Acheve ? BilanRetablissement::Issue::Terminee
                                                       : BilanRetablissement::Issue::Annulee;
        return bilan;
    case Sorte::Anormal:
        // Walking it could reach files of another folder: nothing is touched.
        throw ErreurFichier("Une modification des fichiers du dossier \n  " + chemin.string() +
                                " \na été interrompue, mais \n  " + etat.anormal + " \nn'est pas un dossier (" +
                                etat.nature + ") : le programme n'y touche pas. \n\nConfiez le dossier " +
                                chemin.string() + " à la personne qui assure votre assistance. ",
                            etat.anormal, 0);
    case Sorte::Endommage:
        // The former files may be the only ones left: nothing is touched, the user is told.
        throw ErreurFichier("Une modification des fichiers du dossier \n  " + chemin.string() +
                                " \na été interrompue, et son journal est " +
                                (etat.journal_present ? "illisible" : "absent") +
                                " : elle ne peut être ni terminée ni annulée sans risque de perte. \n"
                                "Rien n'a été modifié. " +
                                FichiersConserves(etape) + "\nRestaurez une sauvegarde, ou confiez le dossier " +
                                chemin.string() + " à la personne qui assure votre assistance. Ne supprimez pas le dossier " +
                                etape.string() + " avant. ",
                            (etape / NomJournal).string(), 0);
    case Sorte::Engage:
    case Sorte::Retour: break;
    }
    const bool retour = etat.sorte == Sorte::Retour;
    const std::optional<EchecChangement> echec =
        retour ? Defait(chemin, etape, etat.journal) : Applique(chemin, etape, etat.journal);
    if (echec)
        throw ErreurFichier("La modification interrompue des fichiers du dossier " + chemin.string() +
                                " n'a pu être " + (retour ? "annulée" : "terminée") + " (fichier " + echec->fichier +
                                " : " + echec->erreur + "). \nRelancez le programme pour une nouvelle tentative. ",
                            (chemin / echec->fichier).string(), 0);
    Termine(chemin, etape);
    bilan.changement = retour ? BilanRetablissement::Issue::Annulee : BilanRetablissement::Issue::Terminee;
    return bilan;
}

BilanRetablissement RetablitDossierDonnees(const std::string& dossier)
{
    BilanRetablissement bilan = RetablitDossier(dossier);
    const fs::path chemin = SansSeparateurFinal(dossier);
    for (const std::string& nom : FichiersOrdinaires(chemin, EstTemporaireProgramme))
        if (SupprimeFichier(chemin / nom) == 0) bilan.temporaires.push_back(nom);
    return bilan;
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
    const fs::path chemin = SansSeparateurFinal(dossier);
    using Sorte = EtatChangement::Sorte;
    const Sorte sorte = ExamineChangement(chemin, chemin / NomDossierChangement).sorte;
    return sorte != Sorte::Aucun && sorte != Sorte::Prepare && sorte != Sorte::Acheve && sorte != Sorte::Defait;
}

} // namespace qlm
