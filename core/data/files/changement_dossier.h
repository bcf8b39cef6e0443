#pragma once
// A change of several files of one folder that an interruption at any moment (the program
// killed, the power cut, the disk full) leaves, once the folder has been put right, all as
// before or all as after.
//
// The new files are prepared whole in a hidden working folder inside the folder, beside
// a second name of each file the change replaces or deletes. A journal listing the
// operations, with its check sum, is then written twice (a copy, then the journal itself),
// flushed, and put in place by a rename: from that moment the change counts as made, and a
// mark says so. The renames and deletions follow, then the former files, the journal and the
// working folder go. At the next start (RetablitDossierDonnees), a change is finished when any
// whole copy of its journal says it was made (or undone, when the program had begun to undo
// it: the undo's two marks each hold the journal again), and also when nothing is left to move
// or keep; one that never got its journal is dropped, since nothing had been touched yet. One
// whose journal does not read while files may have moved is left as it is and the start stops:
// its former files may be the only copy. The journal holds a print of every new and former
// file, so that recovery knows which version stands in the folder: a change whose new files
// are not all at hand is undone instead, an undo whose former files are not all at hand is
// finished instead, and one that can be neither stops, touching nothing.
//
// The working folder is read as written by anyone: a journal naming anything but a data file
// of the folder does not read, its files are read only when they are regular files (no link
// followed, no pipe waited on), nothing but a regular file is moved from it into the folder,
// and a link in place of one of its folders stops the start untouched. The folder and the
// working folder are each opened once, and every later call is made relative to them: a link
// put in place of one afterwards is never followed.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"
#include "data/files/journal_changement.h"

namespace qlm {

// The hidden working folder of a change, inside the folder changed.
inline constexpr const char* NomDossierChangement = ".quelmo-changement";

// Where a restore sets aside a working folder that a start could neither finish nor undo
// ("-2", "-3"... added when taken), and the mark that such a restore is awaited: until it
// has ended, the files of the folder may be of two configurations, and a start stops.
inline constexpr const char* NomChangementMisDeCote = ".quelmo-changement-interrompu";
inline constexpr const char* NomRestaurationAttendue = ".quelmo-restauration-attendue";

// The folder's path without a final separator, so that parent_path and filename mean the
// folder itself.
std::filesystem::path SansSeparateurFinal(const std::string& dossier);

// A temporary file of the program's own naming: "." + a file name with its extension +
// "." + six letters or digits (".Qlm00001.reu.a1B2c3").
bool EstTemporaireProgramme(const std::string& nom);
// Names that belong to the folder's life, not to its data: the lock and its set-aside copies, the program's
// temporaries and working folders ("." + "quelmo-..."). A backup or a restore never copies,
// deletes nor replaces them.
bool NomHorsDonnees(const std::string& nom);
// The regular files directly in the folder that hold its data (NomHorsDonnees left out),
// by name.
std::vector<std::string> FichiersDonnees(const std::string& dossier);

// Copies one file into the working folder and flushes it; false with the text of the failure.
// Tests wrap the copy to make a chosen one fail: the wrapper gets the paths and the copy
// itself (`copie`), which it runs or not. An empty function puts back the plain copy.
using Copie = std::function<bool(std::string& erreur)>;
using CopieurFichier =
    std::function<bool(const std::string& source, const std::string& cible, std::string& erreur, const Copie& copie)>;
void FixeCopieurFichier(CopieurFichier copieur);
// Renames a file; the system's error, none on success. Tests wrap the rename the same way to
// make a chosen one fail, or to act just after it.
using Renommage = std::function<std::error_code()>;
using RenommeurFichier =
    std::function<std::error_code(const std::string& ancien, const std::string& nouveau, const Renommage& renomme)>;
void FixeRenommeurFichier(RenommeurFichier renommeur);
// Makes a second name of a file (a hard link); the system's error, none on success. Tests wrap
// it the same way, to stand for a file system that refuses links.
using Liaison = std::function<std::error_code()>;
using LieurFichier =
    std::function<std::error_code(const std::string& existant, const std::string& nouveau, const Liaison& lie)>;
void FixeLieurFichier(LieurFichier lieur);
// Called before each file-system call of a change or of its recovery (what, on which
// path). Tests use it to stop the process at a chosen call; an empty function removes it.
// The single-file writes of the program, and the meeting list's reads of its files, announce
// their calls to it too.
using SondeOperation = std::function<void(const char* operation, const std::string& chemin)>;
void FixeSondeOperations(SondeOperation sonde);
void AnnonceOperation(const char* operation, const std::string& chemin);

// Writes every byte to the open file, through interruptions; 0, or the error.
int EcritTout(int fd, const char* octets, size_t taille);

struct EchecChangement {
    std::string fichier;  // the name of the file concerned; the folder's path when it is the folder
    std::string erreur;   // the system's text
    // Installe failed, and so did the undo: the files are neither all before nor all after
    // until the next start takes the change up.
    bool inacheve = false;
};

// What the user is told of a change that could be neither made nor undone.
inline constexpr const char* TexteChangementInacheve =
    "La modification n'a pu être annulée : le prochain démarrage du programme la terminera ou l'annulera. "
    "Quittez le programme sans rien enregistrer, puis relancez-le.";

struct DossiersChangement;

// A file by the file it is (device, inode) and its size.
struct Identite {
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = -1;
    bool operator==(const Identite&) const = default;
};

class ChangementDossier {
public:
    // A change of the files of `dossier` (with or without a final '/').
    explicit ChangementDossier(const std::string& dossier);
    // A change prepared and not installed is dropped; one installed and not undone is
    // finished.
    ~ChangementDossier();
    ChangementDossier(const ChangementDossier&) = delete;
    ChangementDossier& operator=(const ChangementDossier&) = delete;

    // Makes the working folder (after finishing or dropping one left by an interrupted
    // run). The folder itself is created when missing.
    std::optional<EchecChangement> Ouvre();
    // The file `nom` of the folder will hold these bytes.
    std::optional<EchecChangement> AjouteOctets(const std::string& nom, const std::string& octets);
    // The file `nom` of the folder will be a copy of `source` (through the copier; the
    // failure names `nom`).
    std::optional<EchecChangement> AjouteCopie(const std::string& nom, const std::string& source);
    // The file `nom` of the folder will be deleted (nothing when it is missing).
    void Supprime(const std::string& nom);
    // Every data file of the folder that the change does not write is deleted.
    void SupprimeLesAutres() { supprime_autres_ = true; }
    // Where the new files are prepared, ending with '/': through the folder opened
    // (/proc/self/fd/...) where the system allows, so that what is read there is what
    // Installe moves.
    std::string DossierPrepare() const;

    // Puts the change in place. On failure the folder's files are as before.
    std::optional<EchecChangement> Installe();
    // After Installe: the change stays, the former files are dropped.
    void Valide();
    // After Installe: the former files back. False when that failed too: the next start
    // finishes putting them back.
    bool Annule();

private:
    void Abandonne();

    std::string dossier_;
    std::string etape_;
    std::unique_ptr<DossiersChangement> dossiers_;  // the folder and the working folder, opened
    std::vector<std::string> nouveaux_;
    std::map<std::string, Empreinte> empreintes_;  // of the new files
    std::map<std::string, Identite> identites_;  // of the new files, as written
    std::vector<std::string> supprimes_;
    bool supprime_autres_ = false;
    bool ouvert_ = false;
    bool installe_ = false;
};

// What the recovery of a folder did.
struct BilanRetablissement {
    enum class Issue { Aucune, Terminee, Annulee, Abandonnee };
    Issue changement = Issue::Aucune;  // an interrupted change finished, undone, or dropped unmade
    std::vector<std::string> temporaires;  // leftover temporaries removed, by name
};

// A start stopped, nothing touched, on a change it can neither finish nor undo without risk
// of loss (files lost from both sides, a journal that does not read, a working folder that is
// no real folder), or on a restore awaited (NomRestaurationAttendue). The message tells what
// stands in the way and what is kept where (`constat`), then how a restore puts it right.
class ErreurChangementBloque : public ErreurFichier {
public:
    ErreurChangementBloque(const std::string& constat, const std::string& conseil, std::string chemin);
    const std::string& constat() const { return constat_; }

private:
    std::string constat_;
};

// A change left by an interrupted run is finished, undone or dropped as its journal says (a
// journal of the former versions as they would have). Throws ErreurFichier when that fails
// (the folder is then left for the next try), and ErreurChangementBloque, touching nothing,
// when it can be neither finished nor undone.
BilanRetablissement RetablitDossier(const std::string& dossier);
// The same, then the program's leftover temporaries removed (through the folder opened for
// the change): what a start does to its data folder before reading it. Throws
// ErreurChangementBloque too while a restore is awaited.
BilanRetablissement RetablitDossierDonnees(const std::string& dossier);
// A restore about to replace every data file of a folder whose change is blocked: the restore
// marked as awaited, then the working folder set aside whole, nothing deleted, under the
// first free name from NomChangementMisDeCote (its path in `mis_de_cote`). Nothing when no
// change is blocked.
std::optional<EchecChangement> MetDeCoteChangementBloque(const std::string& dossier, std::string* mis_de_cote = nullptr);
// The paths of the working folders set aside in the folder, in the order of their names'
// numbers.
std::vector<std::string> ChangementsMisDeCote(const std::string& dossier);
// The restore awaited has ended: the mark goes.
void TermineRestaurationAttendue(const std::string& dossier);
// The bilan written to the journal and, when an interrupted change was finished or undone,
// told to the user.
void SignaleRetablissement(const BilanRetablissement& bilan);

// The folder holds a change that was put in place and not finished: its files may be half
// old, half new.
bool ChangementInacheve(const std::string& dossier);

} // namespace qlm
