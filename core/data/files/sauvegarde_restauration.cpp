#include "data/files/sauvegarde_restauration.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/files/chargement_configuration.h"
#include "data/meeting/reunion_courante.h"

namespace qlm {

namespace fs = std::filesystem;

namespace {

constexpr const char* NomEtape = ".quelmo-copie";
constexpr const char* NomAnciens = "anciens";
constexpr const char* NomSonde = ".quelmo-sonde";

std::string TexteErreurSysteme(int code) { return std::system_category().message(code); }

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
        for (ssize_t ecrits = 0; ecrits < lus && code == 0;) {
            const ssize_t n = ::write(sortie, tampon + ecrits, size_t(lus - ecrits));
            if (n < 0 && errno != EINTR) code = errno;
            if (n > 0) ecrits += n;
        }
        if (code != 0) break;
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

void SynchroniseDossier(const fs::path& dossier)
{
    const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return;
    ::fsync(d);
    ::close(d);
}

// The path without a final separator, so that parent_path and filename mean the folder.
fs::path SansSeparateurFinal(const std::string& dossier)
{
    fs::path chemin = fs::path(dossier).lexically_normal();
    if (!chemin.has_filename() && chemin.has_parent_path() && chemin != chemin.root_path())
        chemin = chemin.parent_path();
    return chemin;
}

fs::path Canonique(const std::string& dossier)
{
    std::error_code ec;
    fs::path chemin = fs::weakly_canonical(fs::absolute(SansSeparateurFinal(dossier), ec), ec);
    return SansSeparateurFinal(chemin.string());
}

bool MemeDossier(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return a == b || fs::equivalent(a, b, ec);
}

bool DansDossier(const fs::path& dossier, const fs::path& chemin)
{
    if (MemeDossier(dossier, chemin)) return true;
    const auto [fin_dossier, fin_chemin] = std::mismatch(dossier.begin(), dossier.end(), chemin.begin(), chemin.end());
    return fin_dossier == dossier.end();
}

// The regular files directly in the folder, by name; the lock of a data folder belongs to
// the program that holds it, not to the data.
std::vector<fs::path> FichiersDe(const fs::path& dossier)
{
    std::vector<fs::path> fichiers;
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec_type;
        if (it->is_regular_file(ec_type) && it->path().filename() != NomFichierVerrou) fichiers.push_back(it->path());
    }
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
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

std::error_code Renomme(const fs::path& ancien, const fs::path& nouveau)
{
    return Renommeur()(ancien.string(), nouveau.string());
}

// Whether a file of `dossier` moves into `cible` by a rename: not across file systems
// (a removable disk mounted there), nor across two mounts of one.
bool RenommagePossible(const fs::path& dossier, const fs::path& cible)
{
    const fs::path sonde = dossier / NomSonde;
    const int d = ::open(sonde.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (d < 0) return false;
    ::close(d);
    std::error_code ec;
    if (Renomme(sonde, cible / NomSonde)) {
        fs::remove(sonde, ec);
        return false;
    }
    fs::remove(cible / NomSonde, ec);
    return true;
}

// A fresh working folder from which files move into the target by renames: beside the
// target, or hidden inside it when its parent cannot be written or lies on another file
// system. Empty path when neither can be made.
fs::path CreeDossierEtape(const fs::path& cible)
{
    std::error_code ec;
    const fs::path candidats[] = {cible.parent_path() / ("." + cible.filename().string() + NomEtape),
                                  cible / NomEtape};
    for (const fs::path& etape : candidats) {
        fs::remove_all(etape, ec);  // left by an interrupted run
        if (!fs::create_directory(etape, ec) || ec) continue;
        if (RenommagePossible(etape, cible)) return etape;
        fs::remove_all(etape, ec);
    }
    return {};
}

// The files of a folder copied into a working folder for the folder they are to replace,
// then swapped in by renames. Installed files stay only once validated: the object's end
// otherwise puts the target's former files back. The working folder goes with the object.
class CopieEtagee {
public:
    CopieEtagee() = default;
    CopieEtagee(const CopieEtagee&) = delete;
    CopieEtagee& operator=(const CopieEtagee&) = delete;
    ~CopieEtagee()
    {
        if (!ecartes_.empty() || !installes_.empty()) Annule();
        std::error_code ec;
        if (!etape_.empty() && !garde_anciens_) fs::remove_all(etape_, ec);
    }

    // The files of `source` copied and flushed into a working folder for `cible` (created
    // when missing); `cible` is not touched.
    std::optional<EchecCopie> Prepare(const std::string& source, const std::string& cible)
    {
        cible_ = SansSeparateurFinal(cible);
        std::error_code ec;
        fs::create_directories(cible_, ec);
        etape_ = CreeDossierEtape(cible_);
        if (etape_.empty()) return EchecCopie{cible_.string(), TexteErreurSysteme(EACCES)};
        for (const fs::path& fichier : FichiersDe(SansSeparateurFinal(source))) {
            std::string erreur;
            if (!Copieur()(fichier.string(), (etape_ / fichier.filename()).string(), erreur))
                return EchecCopie{fichier.filename().string(), erreur};
        }
        SynchroniseDossier(etape_);
        return std::nullopt;
    }

    // Where the copy lies, ending with '/'.
    std::string Dossier() const { return (etape_ / "").string(); }

    // The files of the target step aside, the copy takes their place; on failure the
    // target's files are put back.
    std::optional<EchecCopie> Installe()
    {
        const fs::path anciens = etape_ / NomAnciens;
        std::error_code ec;
        fs::create_directory(anciens, ec);
        const std::vector<fs::path> nouveaux = FichiersDe(etape_);
        for (const fs::path& fichier : FichiersDe(cible_)) {
            if (const std::error_code erreur = Renomme(fichier, anciens / fichier.filename()))
                return Annule(fichier, erreur);
            ecartes_.push_back(fichier.filename());
        }
        for (const fs::path& fichier : nouveaux) {
            if (const std::error_code erreur = Renomme(fichier, cible_ / fichier.filename()))
                return Annule(fichier, erreur);
            installes_.push_back(fichier.filename());
        }
        SynchroniseDossier(cible_);
        return std::nullopt;
    }

    // After Installe: the copy stays, the target's former files are dropped now.
    void Valide()
    {
        std::error_code ec;
        fs::remove_all(etape_, ec);
        etape_.clear();
        ecartes_.clear();
        installes_.clear();
    }

    // After Installe: the target's former files back in place of the copy.
    void Annule()
    {
        std::error_code ec;
        for (const fs::path& nom : installes_) fs::remove(cible_ / nom, ec);
        installes_.clear();
        for (const fs::path& nom : ecartes_)
            if (Renomme(etape_ / NomAnciens / nom, cible_ / nom)) garde_anciens_ = true;  // left where it is
        ecartes_.clear();
        SynchroniseDossier(cible_);
    }

private:
    EchecCopie Annule(const fs::path& fichier, const std::error_code& cause)
    {
        Annule();
        return EchecCopie{fichier.filename().string(), cause.message()};
    }

    fs::path cible_;
    fs::path etape_;
    std::vector<fs::path> ecartes_;
    std::vector<fs::path> installes_;
    bool garde_anciens_ = false;
};

bool Confirme(const std::string& question)
{
    return IU().Message(TitreMessage, question, Icone::Question, Boutons::OuiNon) == Reponse::Oui;
}

void Erreur(const std::string& texte) { IU().Message(TitreMessage, texte, Icone::Erreur, Boutons::Ok); }

constexpr const char* RestaurationImpossible = "Restauration impossible : ";

// Why the copy of a backup did not load, the file named in the backup folder rather than
// in the copy that was read.
std::string RaisonDansSauvegarde(const ErreurQuelmo& erreur, const std::string& copie, std::string sauvegarde)
{
    if (sauvegarde.empty() || sauvegarde.back() != '/') sauvegarde += '/';
    std::string raison = erreur.what();
    for (size_t i = raison.find(copie); i != std::string::npos; i = raison.find(copie, i + sauvegarde.size()))
        raison.replace(i, copie.size(), sauvegarde);
    return raison;
}

std::string TexteEchec(const char* debut, const EchecCopie& echec, const char* fin)
{
    return std::string(debut) + echec.fichier + " \n" + echec.erreur + " \n\n" + fin;
}

} // namespace

void FixeCopieurFichier(CopieurFichier copieur) { Copieur() = copieur ? std::move(copieur) : CopieReelle; }

void FixeRenommeurFichier(RenommeurFichier renommeur)
{
    Renommeur() = renommeur ? std::move(renommeur) : RenommageReel;
}

bool DossierReserve(const std::string& dossier)
{
    const fs::path chemin = Canonique(dossier);
    const std::string& base = G.PrefQlm.dossier_application;
    if (MemeDossier(Canonique(base), chemin)) return true;
    for (const std::string& reserve : {base + SousDossierDonnees, base + SousDossierExemple, G.PrefQlm.dossier_donnees})
        if (DansDossier(Canonique(reserve), chemin)) return true;
    return false;
}

void ChoisitDossierSauvegarde(const std::string& dossier)
{
    std::string choisi = dossier;
    if (choisi.empty() || choisi.back() != '/') choisi += '/';
    G.PrefQlm.dossier_sauvegarde = choisi;
}

TDateTime DateSauvegarde(const std::string& dossier)
{
    std::error_code ec;
    const fs::path etab = SansSeparateurFinal(dossier) / NomFichierEtab;
    if (!fs::is_regular_file(etab, ec)) return 0;
    const fs::file_time_type date = fs::last_write_time(etab, ec);
    if (ec) return 0;
    return DateHeureLocale(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(date)));
}

bool SauvegardeConfiguration(const std::string& dossier)
{
    if (DossierReserve(dossier)) {
        Erreur("La sauvegarde ne peut être effectuée dans le répertoire \n  " + dossier +
               " \nqui est réservé au logiciel. ");
        return false;
    }
    // Only an empty folder or an earlier backup is replaced: the files of any other folder
    // would be lost.
    std::error_code ec;
    const fs::path cible = SansSeparateurFinal(dossier);
    const bool absent = !fs::exists(cible, ec);
    if (!absent && (!fs::is_directory(cible, ec) || (!FichiersDe(cible).empty() && DateSauvegarde(dossier) == 0))) {
        Erreur("Le répertoire \n  " + dossier + " \nn'est ni vide ni un répertoire de sauvegarde. ");
        return false;
    }
    if (!Confirme("Sauvegarde de la configuration dans le répertoire \n   " + dossier +
                  "\n\nTous les fichiers actuellement présents dans ce répertoire seront définitivement supprimés. "
                  "\n\nVoulez-vous continuer ?"))
        return false;
    EcritJournal("Sauvegarde de la configuration");
    CopieEtagee copie;
    auto echec = copie.Prepare(G.PrefQlm.dossier_donnees, dossier);
    if (!echec) echec = copie.Installe();
    if (echec) {
        Erreur(TexteEchec("Erreur lors de la sauvegarde du fichier ", *echec, "Sauvegarde annulée."));
        return false;
    }
    copie.Valide();
    fs::last_write_time(cible / NomFichierEtab, fs::file_time_type::clock::now(), ec);
    IU().Message(TitreMessage, "La configuration a été sauvegardée.", Icone::Information, Boutons::Ok);
    return true;
}

bool RestaurationConfiguration(const std::string& dossier)
{
    if (DossierReserve(dossier)) {
        Erreur("La restauration ne peut être effectuée à partir du répertoire \n  " + dossier +
               " \nqui est réservé au logiciel. ");
        return false;
    }
    if (DateSauvegarde(dossier) == 0) {
        Erreur(RestaurationImpossible + std::string("aucune sauvegarde n'est présente dans ce répertoire."));
        return false;
    }
    if (!Confirme("Restauration de la configuration à partir du répertoire \n   " + dossier +
                  "\n\nLa configuration actuelle du logiciel et tous les fichiers correspondants seront remplacés. "
                  "\n\nVoulez-vous continuer ?"))
        return false;
    CopieEtagee copie;
    auto echec = copie.Prepare(dossier, G.PrefQlm.dossier_donnees);
    if (!echec) {
        // The copy must load as the program loads its data folder before it replaces anything.
        try {
            VerifieConfiguration(copie.Dossier());
        } catch (const ErreurQuelmo& erreur) {
            Erreur(RestaurationImpossible + RaisonDansSauvegarde(erreur, copie.Dossier(), dossier));
            return false;
        }
        echec = copie.Installe();
    }
    if (echec) {
        Erreur(TexteEchec("Erreur lors de la restauration du fichier ", *echec, "Restauration annulée."));
        return false;
    }
    // The reload sets the folders again: the backup folder chosen stays.
    const std::string dossier_sauvegarde = G.PrefQlm.dossier_sauvegarde;
    try {
        ChargeConfiguration(SousDossierCourant());
    } catch (const ErreurQuelmo& erreur) {
        copie.Annule();  // memory was left as it was: so are the files, before the message
        Erreur(RestaurationImpossible + std::string(erreur.what()));
        return false;
    }
    copie.Valide();
    G.PrefQlm.dossier_sauvegarde = dossier_sauvegarde;
    // After the reload, which starts a new journal.
    EcritJournal("Restauration de la configuration");
    IU().Message(TitreMessage, "La configuration a été restaurée.", Icone::Information, Boutons::Ok);
    return true;
}

} // namespace qlm
