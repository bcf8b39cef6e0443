#include "data/files/verrou_dossier.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "data/base/erreurs_systeme.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "data/files/lecture_fichier.h"
#include "text/encodage.h"

namespace qlm {

namespace {

namespace fs = std::filesystem;

// A lock file being written by its program is read again for this long before it counts as
// unreadable.
constexpr auto AttenteEcriture = std::chrono::milliseconds(1000);
constexpr auto PasAttente = std::chrono::milliseconds(50);

std::function<void()>& PauseRelecture()
{
    static std::function<void()> pause;
    return pause;
}

// The first line of a small system file, without its end ("" when unreadable).
std::string PremiereLigne(const char* chemin)
{
    std::string ligne;
    if (FILE* f = std::fopen(chemin, "r")) {
        char tampon[256] = {};
        if (std::fgets(tampon, sizeof tampon, f)) ligne = tampon;
        std::fclose(f);
    }
    while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r' || ligne.back() == ' ')) ligne.pop_back();
    return ligne;
}

std::string NomMachine()
{
    char nom[256] = {};
    if (gethostname(nom, sizeof nom - 1) != 0) return "?";
    return nom;
}

std::string IdMachine()
{
    std::string id = PremiereLigne("/etc/machine-id");
    return id.empty() ? PremiereLigne("/var/lib/dbus/machine-id") : id;
}

std::string IdDemarrage() { return PremiereLigne("/proc/sys/kernel/random/boot_id"); }

// The fields of /proc/<pid>/stat from the third on (the state, ...); empty when unreadable.
// The name between parentheses may hold blanks and parentheses: fields count from the last.
std::vector<std::string> ChampsProcessus(int64_t processus)
{
    const std::string chemin = "/proc/" + std::to_string(processus) + "/stat";
    std::string stat;
    if (FILE* f = std::fopen(chemin.c_str(), "r")) {
        char tampon[1024] = {};
        const size_t n = std::fread(tampon, 1, sizeof tampon - 1, f);
        stat.assign(tampon, n);
        std::fclose(f);
    }
    std::vector<std::string> champs;
    const size_t fin_nom = stat.rfind(')');
    if (fin_nom == std::string::npos) return champs;
    std::istringstream flux(stat.substr(fin_nom + 1));
    for (std::string champ; flux >> champ;) champs.push_back(champ);
    return champs;
}

// The start of a process in clock ticks since the boot (field 22); 0 when it cannot be read.
int64_t DebutProcessus(int64_t processus)
{
    const std::vector<std::string> champs = ChampsProcessus(processus);
    if (champs.size() < 22 - 2) return 0;
    const std::string& champ = champs[22 - 3];
    int64_t debut = 0;
    const auto [fin, erreur] = std::from_chars(champ.data(), champ.data() + champ.size(), debut);
    return erreur == std::errc() && fin == champ.data() + champ.size() ? debut : 0;
}

// The process of this machine is gone, or has ended and waits for its parent to collect it
// (a zombie).
bool ProcessusTermine(int64_t processus)
{
    if (processus <= 0 || processus > INT32_MAX) return true;
    if (kill(pid_t(processus), 0) != 0 && errno == ESRCH) return true;
    const std::vector<std::string> champs = ChampsProcessus(processus);
    return !champs.empty() && (champs[0] == "Z" || champs[0] == "X" || champs[0] == "x");
}

bool EntierLu(const std::string& texte, int64_t& valeur)
{
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return !texte.empty() && erreur == std::errc() && fin == texte.data() + texte.size();
}

// What stands under the lock file's name when it is no regular file ("" when it is one,
// or when nothing is there).
std::string NatureAnormale(const std::string& chemin)
{
    struct stat etat {};
    if (lstat(chemin.c_str(), &etat) != 0 || S_ISREG(etat.st_mode)) return "";
    return NatureMode(etat.st_mode);
}

// The file's bytes; 0, or the error (ENOENT: no lock file). Never follows a link nor waits
// on a pipe or a device: anything but a regular file is EINVAL.
int LitFichier(const std::string& chemin, std::string& octets)
{
    octets.clear();
    const int fd = open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? EINVAL : errno;
    struct stat etat {};
    if (fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        close(fd);
        return EINVAL;
    }
    char tampon[4096];
    for (;;) {
        const ssize_t n = read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int erreur = errno;
            close(fd);
            return erreur;
        }
        if (n == 0) break;
        octets.append(tampon, size_t(n));
        if (octets.size() > 65536) break;  // no lock file is that long
    }
    close(fd);
    return 0;
}

// The lock that cannot be taken nor examined for the system's error `numero`.
void MetEnErreur(ResultatVerrou& resultat, int numero)
{
    resultat.etat = EtatVerrou::Erreur;
    resultat.erreur = TexteErreurSysteme(numero);
    resultat.numero = numero;
}

// The lock file as found: its bytes, or where it stands when this user may not read it.
// 0, or the error of LitFichier (ENOENT: no lock file; EINVAL: no regular file).
int TrouveVerrou(const std::string& chemin, VerrouTrouve& trouve)
{
    trouve = {};
    const int lecture = LitFichier(chemin, trouve.octets);
    if (lecture != EACCES && lecture != EPERM) return lecture;
    struct stat etat {};
    if (lstat(chemin.c_str(), &etat) != 0) return errno;
    if (!S_ISREG(etat.st_mode)) return EINVAL;
    trouve.inaccessible = true;
    trouve.peripherique = etat.st_dev;
    trouve.inode = etat.st_ino;
    trouve.taille = etat.st_size;
    trouve.modification = etat.st_mtim.tv_sec;
    trouve.modification_ns = etat.st_mtim.tv_nsec;
    return 0;
}

// What the lock file says to a program that wants its folder, read without writing
// anything.
enum class Jugement {
    Absent,     // no lock file
    Accorde,    // the lock file that the user agreed to take over (`reprise`)
    Abandonne,  // left by a program of this machine that no longer runs
    Refuse,     // held, abnormal, unreadable or not read: `resultat` says why
    ARelire,    // let go, replaced or being written meanwhile: look again
};

// The lock file's eight lines, each ended by CR LF.
bool EcritEnEntier(const std::string& octets)
{
    size_t lignes = 0;
    for (size_t fin = 0; (fin = octets.find("\r\n", fin)) != std::string::npos; fin += 2) ++lignes;
    return lignes == 8 && octets.ends_with("\r\n");
}

// Judges the lock file `chemin`, found as `trouve`. A file that does not read as a lock is
// looked at again until `limite_illisible`: its program may be writing it. One that this
// user may not read names nobody either.
Jugement JugeFichierVerrou(const std::string& chemin, const VerrouTrouve* reprise,
                           std::chrono::steady_clock::time_point limite_illisible, VerrouTrouve& trouve,
                           ResultatVerrou& resultat)
{
    // A link, a pipe, a folder...: never followed, opened nor removed.
    if (const std::string nature = NatureAnormale(chemin); !nature.empty()) {
        resultat.etat = EtatVerrou::Anormal;
        resultat.erreur = nature;
        return Jugement::Refuse;
    }
    const int lecture = TrouveVerrou(chemin, trouve);
    if (lecture == ENOENT) return Jugement::Absent;
    if (lecture == EINVAL) return Jugement::ARelire;  // replaced meanwhile
    if (lecture != 0) {
        MetEnErreur(resultat, lecture);
        return Jugement::Refuse;
    }
    if (reprise && trouve == *reprise) return Jugement::Accorde;
    DetenteurVerrou detenteur;
    if (trouve.inaccessible || !LitOctetsVerrou(trouve.octets, detenteur)) {
        // A file of all its lines, each ended, is written whole: reading it again changes nothing.
        if (!trouve.inaccessible && !EcritEnEntier(trouve.octets) && std::chrono::steady_clock::now() < limite_illisible) {
            if (PauseRelecture()) PauseRelecture()();
            else std::this_thread::sleep_for(PasAttente);
            return Jugement::ARelire;
        }
        resultat.etat = EtatVerrou::Illisible;
        resultat.trouve = trouve;
        return Jugement::Refuse;
    }
    if (!SurCetteMachine(detenteur)) {
        resultat.etat = EtatVerrou::AutreMachine;
        resultat.detenteur = detenteur;
        resultat.trouve = trouve;
        return Jugement::Refuse;
    }
    if (DetenteurEnCours(detenteur)) {
        resultat.etat = EtatVerrou::Occupe;
        resultat.detenteur = detenteur;
        return Jugement::Refuse;
    }
    return Jugement::Abandonne;
}

// The folder's entries reach the disk (a shared drive may not allow it: no harm).
void SynchroniseDossier(const std::string& dossier)
{
    const int fd = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The programs of this machine take a folder's lock one at a time: a kernel lock on the
// folder itself where its file system allows it, else on a file of the machine's temporary
// folder named after it. It ends with the process, so it never stays behind. Without
// either, the lock file alone decides.
class SerieLocale {
public:
    explicit SerieLocale(const std::string& dossier)
    {
        fd_ = open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Verrouille()) return;
        struct stat etat {};
        std::error_code ec;
        const fs::path temporaire = fs::temp_directory_path(ec);
        if (ec || stat(dossier.c_str(), &etat) != 0) return;
        const std::string nom = "quelmo-verrou-" + std::to_string(etat.st_dev) + "-" + std::to_string(etat.st_ino);
        fd_ = open((temporaire / nom).c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_ >= 0) fchmod(fd_, 0644);  // another user's program opens it too
        Verrouille();
    }
    ~SerieLocale() { Ferme(); }
    SerieLocale(const SerieLocale&) = delete;
    SerieLocale& operator=(const SerieLocale&) = delete;

private:
    // False, the descriptor closed, when the system refuses the kernel lock.
    bool Verrouille()
    {
        if (fd_ < 0) return false;
        int resultat;
        while ((resultat = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (resultat == 0) return true;
        Ferme();
        return false;
    }
    void Ferme()
    {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
};

// Removes the lock file when it still holds `octets` (programs of this machine only: they
// run one at a time here). 0, or the error.
int RetireSiInchange(const std::string& chemin, const std::string& octets)
{
    std::string lus;
    const int erreur = LitFichier(chemin, lus);
    if (erreur == ENOENT) return 0;
    if (erreur != 0) return erreur;
    if (lus != octets) return 0;  // another lock: looked at again by the caller
    if (unlink(chemin.c_str()) != 0 && errno != ENOENT) return errno;
    return 0;
}

// The lock file's name with this program's own after it ("Quelmo.verrou.<machine>.<processus>").
std::string NomAPart(const std::string& chemin) { return chemin + "." + NomMachine() + "." + std::to_string(getpid()); }

// Writes the bytes, syncs them and closes the file. 0, or the error.
int EcritSynchroniseFerme(int fd, const std::string& octets)
{
    int numero = EcritTout(fd, octets.data(), octets.size());
    if (numero == 0 && fsync(fd) != 0) numero = errno;
    if (close(fd) != 0 && numero == 0) numero = errno;
    return numero;
}

// Creates the lock file under its name and writes it there: a stop in between leaves it
// empty. 0, EEXIST when it is there, or the error.
int CreeSurPlace(const std::string& chemin, const std::string& octets)
{
    const int fd = open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const int numero = EcritSynchroniseFerme(fd, octets);
    if (numero != 0) unlink(chemin.c_str());
    return numero;
}

// Puts the lock file in place whole: written and synced under a name of this program, then
// linked to the lock's name, which fails when the name is taken (atomic on a network share
// too). A stop at any point leaves no lock file part-written, which would name nobody and
// keep every program out. Where the file system has no links, it is created in place.
// 0, EEXIST when it is there, or the error.
int CreeFichierVerrou(const std::string& chemin, const std::string& octets)
{
    // A lock in place: nothing is written, even where this user may only read.
    struct stat existant {};
    if (lstat(chemin.c_str(), &existant) == 0) return EEXIST;
    const std::string provisoire = NomAPart(chemin) + ".nouveau";
    AnnonceOperation("write", provisoire);
    const int fd = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int numero = EcritSynchroniseFerme(fd, octets);
    if (numero == 0) {
        AnnonceOperation("link", chemin);
        if (link(provisoire.c_str(), chemin.c_str()) != 0) {
            numero = errno;
            // A network share may lose the answer of a link that was made.
            struct stat etat {};
            if (numero != EEXIST && stat(provisoire.c_str(), &etat) == 0 && etat.st_nlink == 2) numero = 0;
        }
    }
    unlink(provisoire.c_str());
    if (numero == EPERM || numero == ENOTSUP || numero == EOPNOTSUPP || numero == ENOSYS)
        return CreeSurPlace(chemin, octets);
    return numero;
}

// Removes the files that programs of this machine, stopped since, left beside the lock file
// under their own names (a lock being written, or one set aside while taken over).
void RetireRestesDesProgrammesArretes(const std::string& chemin)
{
    const std::string debut = fs::path(chemin).filename().string() + "." + NomMachine() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(chemin).parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        if (nom.rfind(debut, 0) != 0) continue;
        std::string numero = nom.substr(debut.size());
        if (const size_t point = numero.find('.'); point != std::string::npos) {
            if (numero.substr(point) != ".nouveau") continue;
            numero.resize(point);
        }
        int64_t processus = 0;
        if (!EntierLu(numero, processus) || processus <= 0 || processus > INT32_MAX || processus == getpid()) continue;
        if (ProcessusTermine(processus)) unlink(it->path().c_str());
    }
}

// Removes the lock file when it is still the one `accorde`, against programs of other
// machines too: the file is first moved aside under a name of this program (one move wins),
// then looked at; a lock that was not that one is put back. 0, or the error.
int RetireParDeplacement(const std::string& chemin, const VerrouTrouve& accorde)
{
    const std::string a_part = NomAPart(chemin);
    if (rename(chemin.c_str(), a_part.c_str()) != 0) return errno == ENOENT ? 0 : errno;
    VerrouTrouve trouve;
    const int erreur = TrouveVerrou(a_part, trouve);
    if (erreur != 0 || trouve != accorde) {
        // A lock taken meanwhile: back in its place, unless yet another one stands there.
        if (link(a_part.c_str(), chemin.c_str()) != 0 && errno != EEXIST) rename(a_part.c_str(), chemin.c_str());
    }
    unlink(a_part.c_str());
    return erreur;
}

} // namespace

void FixePauseRelectureVerrou(std::function<void()> pause) { PauseRelecture() = std::move(pause); }

DetenteurVerrou DetenteurCourant()
{
    DetenteurVerrou moi;
    moi.machine = NomMachine();
    moi.processus = getpid();
    moi.depuis = Maintenant();
    moi.id_machine = IdMachine();
    moi.id_demarrage = IdDemarrage();
    moi.debut_processus = DebutProcessus(moi.processus);
    return moi;
}

std::string OctetsVerrou(const DetenteurVerrou& d)
{
    char date[64] = {};
    std::to_chars(date, date + sizeof date - 1, d.depuis);
    const std::string lignes[] = {VersionFichiers,
                                  LigneAvertissement,
                                  d.machine,
                                  std::to_string(d.processus),
                                  date,
                                  d.id_machine,
                                  d.id_demarrage,
                                  std::to_string(d.debut_processus)};
    std::string octets;
    for (const std::string& ligne : lignes) octets += Utf8VersCp1252(ligne) + "\r\n";
    return octets;
}

bool LitOctetsVerrou(const std::string& octets, DetenteurVerrou& d)
{
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(Cp1252VersUtf8(std::string_view(octets).substr(debut, fin - debut)));
    // Every line ended: a file cut short is no lock file.
    if (debut != octets.size() || lignes.size() != 8) return false;
    if (lignes[0] != VersionFichiers || lignes[1] != LigneAvertissement || lignes[2].empty()) return false;
    DetenteurVerrou lu;
    lu.machine = lignes[2];
    const std::string& date = lignes[4];
    const auto [fin_date, erreur_date] = std::from_chars(date.data(), date.data() + date.size(), lu.depuis);
    if (!EntierLu(lignes[3], lu.processus) || lu.processus <= 0 || erreur_date != std::errc() ||
        fin_date != date.data() + date.size() || !DateHeureValide(lu.depuis) ||
        !EntierLu(lignes[7], lu.debut_processus))
        return false;
    lu.id_machine = lignes[5];
    lu.id_demarrage = lignes[6];
    d = std::move(lu);
    return true;
}

bool SurCetteMachine(const DetenteurVerrou& d)
{
    if (d.machine != NomMachine()) return false;
    const std::string id = IdMachine();
    return d.id_machine.empty() || id.empty() || d.id_machine == id;
}

bool DetenteurEnCours(const DetenteurVerrou& d)
{
    // The machine started again since: nothing of that boot runs.
    const std::string demarrage = IdDemarrage();
    if (!d.id_demarrage.empty() && !demarrage.empty() && d.id_demarrage != demarrage) return false;
    if (ProcessusTermine(d.processus)) return false;
    // Another process under the same number.
    if (d.debut_processus != 0) {
        const int64_t debut = DebutProcessus(d.processus);
        if (debut != 0 && debut != d.debut_processus) return false;
    }
    return true;
}

VerrouDossier::VerrouDossier(VerrouDossier&& autre) noexcept
    : chemin_(std::move(autre.chemin_)), octets_(std::move(autre.octets_)), processus_(autre.processus_)
{
    autre.chemin_.clear();
    autre.octets_.clear();
}

VerrouDossier& VerrouDossier::operator=(VerrouDossier&& autre) noexcept
{
    if (this == &autre) return *this;
    Libere();
    chemin_ = std::move(autre.chemin_);
    octets_ = std::move(autre.octets_);
    processus_ = autre.processus_;
    autre.chemin_.clear();
    autre.octets_.clear();
    return *this;
}

ResultatVerrou VerrouDossier::Prend(const std::string& dossier, const VerrouTrouve* reprise)
{
    Libere();
    const std::string chemin = dossier + NomFichierVerrou;
    const std::string octets = OctetsVerrou(DetenteurCourant());
    const SerieLocale serie(dossier);

    ResultatVerrou resultat;
    const auto erreur = [&](int numero) {
        MetEnErreur(resultat, numero);
        return resultat;
    };
    const auto limite_illisible = std::chrono::steady_clock::now() + AttenteEcriture;
    // Each turn either takes the lock, refuses, or removes a lock that may go and looks again.
    for (int tour = 0; tour < 100; ++tour) {
        const int creation = CreeFichierVerrou(chemin, octets);
        if (creation == 0) {
            SynchroniseDossier(dossier);
            RetireRestesDesProgrammesArretes(chemin);
            chemin_ = chemin;
            octets_ = octets;
            processus_ = getpid();
            resultat.etat = EtatVerrou::Pris;
            return resultat;
        }
        if (creation != EEXIST) return erreur(creation);
        VerrouTrouve trouve;
        int retrait = 0;
        switch (JugeFichierVerrou(chemin, reprise, limite_illisible, trouve, resultat)) {
        case Jugement::Absent:
        case Jugement::ARelire: continue;
        case Jugement::Refuse: return resultat;
        case Jugement::Accorde: retrait = RetireParDeplacement(chemin, trouve); break;
        case Jugement::Abandonne: retrait = RetireSiInchange(chemin, trouve.octets); break;
        }
        if (retrait != 0) return erreur(retrait);
    }
    return erreur(EAGAIN);
}

ResultatVerrou ExamineVerrou(const std::string& dossier, const VerrouTrouve* reprise)
{
    const std::string chemin = dossier + NomFichierVerrou;
    const auto limite_illisible = std::chrono::steady_clock::now() + AttenteEcriture;
    ResultatVerrou resultat;
    for (int tour = 0; tour < 100; ++tour) {
        VerrouTrouve trouve;
        switch (JugeFichierVerrou(chemin, reprise, limite_illisible, trouve, resultat)) {
        case Jugement::ARelire: continue;
        case Jugement::Refuse: return resultat;
        case Jugement::Absent:
        case Jugement::Accorde:
        case Jugement::Abandonne: resultat.etat = EtatVerrou::Libre; return resultat;
        }
    }
    MetEnErreur(resultat, EAGAIN);
    return resultat;
}

void VerrouDossier::Libere()
{
    if (chemin_.empty()) return;
    if (processus_ == getpid()) {
        std::string lus;
        if (LitFichier(chemin_, lus) == 0 && lus == octets_) {
            AnnonceOperation("unlink", chemin_);
            unlink(chemin_.c_str());
            SynchroniseDossier(fs::path(chemin_).parent_path().string());
        }
    }
    chemin_.clear();
    octets_.clear();
}

} // namespace qlm
