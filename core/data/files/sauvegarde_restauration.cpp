#include "data/files/sauvegarde_restauration.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/erreurs_systeme.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/modification_fichier.h"
#include "data/files/chargement_configuration.h"
#include "data/files/lecture_fichier.h"
#include "data/files/preferences.h"
#include "data/files/verrou_donnees.h"
#include "data/meeting/reunion_courante.h"
#include "text/casse.h"

namespace qlm {

namespace fs = std::filesystem;

namespace {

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

// The files of `source` prepared in `changement` to replace every data file of its folder.
std::optional<EchecChangement> PrepareCopie(ChangementDossier& changement, const std::string& source)
{
    if (auto echec = changement.Ouvre()) return echec;
    for (const std::string& nom : FichiersDonnees(source))
        if (auto echec = changement.AjouteCopie(nom, (SansSeparateurFinal(source) / nom).string())) return echec;
    changement.SupprimeLesAutres();
    return std::nullopt;
}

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

constexpr const char* DesignationRepertoire = "Le répertoire de sauvegarde";

// The folder as the lock wants it, ending with '/'.
std::string AvecSeparateur(const std::string& dossier) { return (SansSeparateurFinal(dossier) / "").string(); }

std::string TexteEchec(const char* debut, const EchecChangement& echec, const char* fin)
{
    return std::string(debut) + echec.fichier + " \n" + echec.erreur + " \n\n" +
           (echec.inacheve ? TexteChangementInacheve : fin);
}

// The first path above `chemin`, or itself, that is there and is no folder (a plain file
// where a folder was to be made); "" when there is none.
std::string PremierCheminHorsDossier(const fs::path& chemin)
{
    fs::path partiel;
    for (const fs::path& element : chemin) {
        partiel /= element;
        std::error_code ec;
        const fs::file_status etat = fs::status(partiel, ec);
        if (!fs::exists(etat)) return "";
        if (!ec && !fs::is_directory(etat)) return partiel.string();
    }
    return "";
}

constexpr const char* SauvegardeAnnulee = "Sauvegarde annulée.";
constexpr const char* RestaurationAnnulee = "Restauration annulée.";

// An entry of a backup under a data file's name, as far as telling that it changed goes: a
// backup replaces its files by renaming others over them, which changes the inode that the
// name leads to.
struct EtatFichier {
    std::string nom;
    mode_t type = 0;    // what the name leads to, links followed; 0: nothing
    off_t taille = -1;  // -1: it leads nowhere
    dev_t peripherique = 0;
    ino_t inode = 0;
    timespec modification{}, changement{};
    bool operator==(const EtatFichier& autre) const
    {
        const auto meme_date = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return nom == autre.nom && type == autre.type && taille == autre.taille &&
               peripherique == autre.peripherique && inode == autre.inode &&
               meme_date(modification, autre.modification) && meme_date(changement, autre.changement);
    }
};

// The names of the files the program keeps in a data folder: a folder under one of them is
// no sub-folder but a damaged file.
bool NomFichierDuProgramme(const std::string& nom)
{
    for (const char* fichier : {NomFichierEtab, NomFichierEtablissement, NomFichierPreferences, NomFichierJournal})
        if (nom == fichier) return true;
    const std::string extension = fs::path(nom).extension().string();
    return EgalSansCasse(extension, ".cla") || EgalSansCasse(extension, ".reu");
}

// Every entry of the folder that stands for a data file, whatever it is (a link to nothing, a
// pipe...), by name, with what it leads to, its size, inode, modification and change times:
// when two listings differ, something wrote in the folder between them. Its sub-folders,
// which a backup neither copies nor deletes, are left out.
std::vector<EtatFichier> EtatFichiersDonnees(const std::string& dossier)
{
    std::vector<EtatFichier> fichiers;
    std::error_code ec;
    for (fs::directory_iterator it(SansSeparateurFinal(dossier), ec), fin; !ec && it != fin; it.increment(ec)) {
        EtatFichier fichier{it->path().filename().string()};
        if (NomHorsDonnees(fichier.nom)) continue;
        std::error_code ec_type;
        if (it->is_directory(ec_type) && !it->is_symlink(ec_type) && !NomFichierDuProgramme(fichier.nom)) continue;
        struct stat etat {};
        if (stat(it->path().c_str(), &etat) == 0) {
            fichier.type = etat.st_mode & S_IFMT;
            fichier.taille = etat.st_size;
            fichier.peripherique = etat.st_dev;
            fichier.inode = etat.st_ino;
            fichier.modification = etat.st_mtim;
            fichier.changement = etat.st_ctim;
        }
        fichiers.push_back(std::move(fichier));
    }
    std::sort(fichiers.begin(), fichiers.end(),
              [](const EtatFichier& a, const EtatFichier& b) { return a.nom < b.nom; });
    return fichiers;
}

// A backup whose entry under a data file's name is no regular file (a link to nothing, as to a
// share not mounted, a pipe, a folder) is refused, after the message that names it: the copy
// would leave it out, and the data folder's file of that name would go. So is a file that this
// user may not open (another account's), which the copy would meet only after the question:
// each one is opened through the reader, then closed, not read.
bool RefuseFichierIllisible(const std::string& dossier, const std::vector<EtatFichier>& fichiers)
{
    for (const EtatFichier& fichier : fichiers) {
        const std::string chemin = (SansSeparateurFinal(dossier) / fichier.nom).string();
        LectureFichier ouverture = LectureFichier::NonOrdinaire;
        if (S_ISREG(fichier.type)) {
            FichierOuvert ouvert;
            ouverture = OuvreFichierOrdinaire(chemin, TailleIllimitee, ouvert);
        }
        if (ouverture == LectureFichier::Lue) continue;
        Erreur(RestaurationImpossible + TexteLectureRefusee(chemin, ouverture));
        return true;
    }
    return false;
}

void RefuseAbsenceSauvegarde()
{
    Erreur(RestaurationImpossible + std::string("aucune sauvegarde n'est présente dans ce répertoire."));
}

std::string SauvegardeModifiee(const std::string& dossier)
{
    return "Les fichiers de la sauvegarde du répertoire \n  " + dossier +
           " \nont été modifiés pendant leur copie (une sauvegarde y est peut-être en cours). \n\n" +
           RestaurationAnnulee;
}

// A backup that a change left half made (interrupted, or being written) is refused, after
// the message.
bool RefuseSauvegardeIncomplete(const std::string& dossier)
{
    if (!SauvegardeIncomplete(dossier)) return false;
    Erreur(RestaurationImpossible + std::string("la sauvegarde présente dans ce répertoire est incomplète "
                                                "(sauvegarde interrompue). "));
    return true;
}

} // namespace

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

bool SauvegardePresente(const std::string& dossier)
{
    std::error_code ec;
    return fs::is_regular_file(SansSeparateurFinal(dossier) / NomFichierEtab, ec) && !SauvegardeIncomplete(dossier);
}

std::optional<TDateTime> DateSauvegarde(const std::string& dossier)
{
    if (!SauvegardePresente(dossier)) return std::nullopt;
    const auto modification = LitModificationFichier((SansSeparateurFinal(dossier) / NomFichierEtab).string());
    if (!modification) return std::nullopt;
    return modification->date;
}

std::string InfoSauvegarde(const std::string& dossier)
{
    if (!SauvegardePresente(dossier)) return "Aucune sauvegarde n'est présente dans ce répertoire";
    if (const std::optional<TDateTime> date = DateSauvegarde(dossier)) return "Sauvegarde du " + FormateDateHeure("c", *date);
    return "Sauvegarde de date inconnue";
}

bool SauvegardeIncomplete(const std::string& dossier) { return ChangementInacheve(dossier); }

bool SauvegardeConfiguration(const std::string& dossier)
{
    if (DossierReserve(dossier)) {
        Erreur("La sauvegarde ne peut être effectuée dans le répertoire \n  " + dossier +
               " \nqui est réservé au logiciel. ");
        return false;
    }
    std::error_code ec;
    const fs::path cible = SansSeparateurFinal(dossier);
    if (fs::exists(cible, ec) && !fs::is_directory(cible, ec)) {
        Erreur("Le répertoire \n  " + dossier + " \nn'est ni vide ni un répertoire de sauvegarde. ");
        return false;
    }
    // The target is made first, to hold its lock: another backup into it, or a program using
    // it as its data folder, is refused for as long as this one runs. Made for nothing, it
    // goes again (only when empty).
    std::error_code creation;
    const bool cree = fs::create_directories(cible, creation);
    if (!fs::is_directory(cible, ec)) {
        const std::string hors_dossier = PremierCheminHorsDossier(cible);
        Erreur("Impossible de créer le répertoire \n  " + dossier + " \n" +
               (hors_dossier.empty() ? TexteErreurSysteme(creation.value()) : hors_dossier + " n'est pas un dossier") +
               " \n\n" + SauvegardeAnnulee);
        return false;
    }
    // Let go of last, once the change below has been dropped or finished.
    struct Cible {
        VerrouDossier verrou;
        fs::path chemin;
        bool cree, reussie = false;
        ~Cible()
        {
            verrou.Libere();
            std::error_code ec;
            if (cree && !reussie) fs::remove(chemin, ec);
        }
    } garde{{}, cible, cree};
    if (PrendVerrouDossier(garde.verrou, DesignationRepertoire, AvecSeparateur(dossier), RepriseDuProgramme(),
                           std::string(" \n") + SauvegardeAnnulee) != EtatVerrou::Pris)
        return false;
    // A backup into it that was interrupted is first finished: the folder is then one
    // backup or the other.
    try {
        RetablitDossier(dossier);
    } catch (const ErreurChangementBloque& blocage) {
        // A restore would replace the data folder's files: another folder is what works here.
        Erreur(blocage.constat() + "\nChoisissez un autre répertoire pour la sauvegarde. \n\n" + SauvegardeAnnulee);
        return false;
    } catch (const ErreurQuelmo& erreur) {
        Erreur(erreur.what());
        return false;
    }
    // Only an empty folder or an earlier backup is replaced: the files of any other folder
    // would be lost.
    if (!FichiersDonnees(dossier).empty() && !SauvegardePresente(dossier)) {
        Erreur("Le répertoire \n  " + dossier + " \nn'est ni vide ni un répertoire de sauvegarde. ");
        return false;
    }
    if (!Confirme("Sauvegarde de la configuration dans le répertoire \n   " + dossier +
                  "\n\nTous les fichiers actuellement présents dans ce répertoire seront définitivement supprimés. "
                  "\n\nVoulez-vous continuer ?"))
        return false;
    EcritJournal("Sauvegarde de la configuration");
    ChangementDossier copie(dossier);
    auto echec = PrepareCopie(copie, G.PrefQlm.dossier_donnees);
    if (!echec) {
        // The backup's date goes with its files: it is whole in the folder only once they all are.
        const fs::path etab = fs::path(copie.DossierPrepare()) / NomFichierEtab;
        const timespec maintenant[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
        if (fs::exists(etab, ec)) utimensat(AT_FDCWD, etab.c_str(), maintenant, 0);
        echec = copie.Installe();
    }
    if (echec) {
        Erreur(TexteEchec("Erreur lors de la sauvegarde du fichier ", *echec, SauvegardeAnnulee));
        return false;
    }
    copie.Valide();
    garde.reussie = true;
    garde.verrou.Libere();
    IU().Message(TitreMessage, "La configuration a été sauvegardée.", Icone::Information, Boutons::Ok);
    return true;
}

namespace {

// Where a restore that put a stopped start right leaves what the interrupted change had left:
// the folder it set aside, or, when an earlier restore set it aside and stopped, those there.
// Hidden folders, that the program's folder chooser does not show.
std::string TexteMisDeCote(const std::string& bloque, const std::string& mis_de_cote)
{
    if (bloque.empty()) return "";
    const std::vector<std::string> dossiers =
        mis_de_cote.empty() ? ChangementsMisDeCote(G.PrefQlm.dossier_donnees) : std::vector{mis_de_cote};
    if (dossiers.empty()) return "";
    const bool plusieurs = dossiers.size() > 1;
    std::string texte = std::string(" \n\nLes fichiers que la modification interrompue avait laissés sont conservés, "
                                    "sans rien en supprimer, dans ") +
                        (plusieurs ? "les dossiers" : "le dossier") + " \n";
    for (const std::string& dossier : dossiers) texte += "  " + dossier + " \n";
    return texte + (plusieurs ? "Ces dossiers sont cachés (leur nom commence par un point) : le sélecteur de dossiers "
                                "du logiciel ne les montre pas. Confiez-les"
                              : "Ce dossier est caché (son nom commence par un point) : le sélecteur de dossiers du "
                                "logiciel ne le montre pas. Confiez-le") +
           " à la personne qui assure votre assistance. ";
}

// The restore; `bloque` when the start stopped on a change of the data folder that can be
// neither finished nor undone: the working folder is then set aside just before the copy.
bool Restaure(const std::string& dossier, const std::string& bloque)
{
    if (DossierReserve(dossier)) {
        Erreur("La restauration ne peut être effectuée à partir du répertoire \n  " + dossier +
               " \nqui est réservé au logiciel. ");
        return false;
    }
    // A folder that is not there (a key pulled out, a mistyped path), or a file, holds no
    // backup, and no lock to speak of.
    std::error_code ec;
    if (!fs::is_directory(SansSeparateurFinal(dossier), ec)) {
        RefuseAbsenceSauvegarde();
        return false;
    }
    // The backup is not changed while it is read: a backup into it, or a program using it as
    // its data folder, is refused. Its lock is held for the whole restore where this user
    // may write in its folder; elsewhere (read-only media, a share that another user writes
    // to) only looked at, here and again before the copy is installed.
    const std::string conclusion = std::string(" \n") + RestaurationAnnulee;
    VerrouLecture verrou;
    if (!verrou.Prend(DesignationRepertoire, AvecSeparateur(dossier), RepriseDuProgramme(), conclusion)) return false;
    if (RefuseSauvegardeIncomplete(dossier)) return false;
    // Nothing at all under Etab.cfg: no backup; anything but a file there, or under another
    // data file's name, is named.
    const std::vector<EtatFichier> fichiers = EtatFichiersDonnees(dossier);
    if (std::none_of(fichiers.begin(), fichiers.end(), [](const EtatFichier& f) { return f.nom == NomFichierEtab; })) {
        RefuseAbsenceSauvegarde();
        return false;
    }
    if (RefuseFichierIllisible(dossier, fichiers)) return false;
    if (!Confirme("Restauration de la configuration à partir du répertoire \n   " + dossier +
                  "\n\nLa configuration actuelle du logiciel et tous les fichiers correspondants seront remplacés. " +
                  bloque + "\n\nVoulez-vous continuer ?"))
        return false;
    std::string mis_de_cote;
    if (!bloque.empty())
        if (const auto echec = MetDeCoteChangementBloque(G.PrefQlm.dossier_donnees, &mis_de_cote)) {
            Erreur(TexteEchec("Erreur lors de la restauration : ", *echec, RestaurationAnnulee));
            return false;
        }
    ChangementDossier copie(G.PrefQlm.dossier_donnees);
    // A program that the lock does not keep out (one that began a backup into a folder only
    // looked at, one passed over, or writing without a lock) may write in the backup
    // meanwhile: a copy taken while its files changed may be half of each backup, and is
    // dropped.
    const std::vector<EtatFichier> fichiers_copies = EtatFichiersDonnees(dossier);
    const auto sauvegarde_modifiee = [&] {
        if (EtatFichiersDonnees(dossier) == fichiers_copies) return false;
        Erreur(SauvegardeModifiee(dossier));
        return true;
    };
    // Looked at again on the listing that the copy is compared with: what came while the user
    // answered is named too.
    if (RefuseFichierIllisible(dossier, fichiers_copies)) return false;
    auto echec = PrepareCopie(copie, dossier);
    if (sauvegarde_modifiee()) return false;  // a file gone meanwhile fails the copy too
    if (!echec) {
        // The copy must load as the program loads its data folder, every meeting in full,
        // before it replaces anything.
        try {
            VerifieConfiguration(copie.DossierPrepare());
        } catch (const ErreurQuelmo& erreur) {
            Erreur(RestaurationImpossible + RaisonDansSauvegarde(erreur, copie.DossierPrepare(), dossier));
            return false;
        }
        // Last, what a program writing into the backup holds all through its moves (which
        // may have come before the listing above and stalled since): its lock, then its
        // working folder; the listing after them, so that one that let go of both meanwhile
        // has changed it.
        if (!verrou.Confirme(conclusion) || RefuseSauvegardeIncomplete(dossier) || sauvegarde_modifiee())
            return false;
        echec = copie.Installe();
    }
    if (echec) {
        Erreur(TexteEchec("Erreur lors de la restauration du fichier ", *echec, RestaurationAnnulee));
        return false;
    }
    // The reload sets the folders again: the backup folder chosen stays.
    const std::string dossier_sauvegarde = G.PrefQlm.dossier_sauvegarde;
    try {
        ChargeConfiguration(SousDossierCourant());
    } catch (const ErreurQuelmo& erreur) {
        // Memory was left as it was: so are the files, before the message.
        const bool annulee = copie.Annule();
        Erreur(RestaurationImpossible + std::string(erreur.what()) +
               (annulee ? "" : std::string(" \n\n") + TexteChangementInacheve));
        return false;
    }
    copie.Valide();
    TermineRestaurationAttendue(G.PrefQlm.dossier_donnees);
    G.PrefQlm.dossier_sauvegarde = dossier_sauvegarde;
    // After the reload, which starts a new journal.
    EcritJournal("Restauration de la configuration");
    verrou.Libere();
    IU().Message(TitreMessage, "La configuration a été restaurée." + TexteMisDeCote(bloque, mis_de_cote),
                 Icone::Information, Boutons::Ok);
    return true;
}

} // namespace

bool RestaurationConfiguration(const std::string& dossier) { return Restaure(dossier, ""); }

bool RestaurationApresBlocage(const std::string& dossier)
{
    // The start stopped before the configuration was read: its folders are set as it sets them.
    InitDossiers(G.PrefQlm, SousDossierCourant());
    return Restaure(dossier, "\nLes fichiers que la modification interrompue a laissés dans le dossier de travail "
                             "sont d'abord mis de côté, sans rien en supprimer. ");
}

} // namespace qlm
