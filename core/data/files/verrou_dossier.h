#pragma once
// The lock of a data folder: the file Quelmo.verrou in the folder, created by the one
// program that uses the folder and deleted when it ends. The file names its machine, its
// process and since when it is held, so that it also holds on a shared drive seen from two
// machines. A lock left by a program of this machine that no longer runs is taken over; one
// held from another machine only when the user said so.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <time.h>

#include "temps/date_heure.h"

namespace qlm {

// Who holds a lock, as its file tells.
struct DetenteurVerrou {
    std::string machine;          // host name
    int64_t processus = 0;        // process id on that machine
    TDateTime depuis = 0;         // when the lock was taken
    std::string id_machine;       // the machine's identifier, "" when unknown
    std::string id_demarrage;     // the identifier of that machine's boot, "" when unknown
    int64_t debut_processus = 0;  // the process's start (clock ticks since the boot), 0 unknown
};

enum class EtatVerrou {
    Pris,          // this program holds the lock now
    Occupe,        // a program of this machine holds it and runs
    AutreMachine,  // held from another machine: taken over only when the user says so
    Illisible,     // a lock file whose holder cannot be read (damaged, or this user may not read it): the same
    Anormal,       // what stands under the lock file's name is no regular file: never taken
    Erreur,        // the lock file cannot be made or read
    Libre,         // ExamineVerrou: no program that runs holds it
};

// A lock file as it was found, so that taking it over removes that one and no other: its
// bytes, or, when this user may not read it, where it stands (device, inode, size and
// modification time).
struct VerrouTrouve {
    std::string octets;
    bool inaccessible = false;
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = 0;
    time_t modification = 0;
    long modification_ns = 0;
    bool operator==(const VerrouTrouve&) const = default;
};

struct ResultatVerrou {
    EtatVerrou etat = EtatVerrou::Erreur;
    DetenteurVerrou detenteur;  // Occupe, AutreMachine
    VerrouTrouve trouve;        // the lock file found (AutreMachine, Illisible)
    std::string erreur;         // Erreur: the system's text; Anormal: what stands there ("un tube nommé")
    int numero = 0;             // Erreur: the system's error
};

// This program as a lock names it: this machine, this process, now.
DetenteurVerrou DetenteurCourant();

// The lock file's bytes for a holder (Windows-1252, CR LF), and back; false when the bytes
// are no lock file (empty, cut short, damaged).
std::string OctetsVerrou(const DetenteurVerrou& detenteur);
bool LitOctetsVerrou(const std::string& octets, DetenteurVerrou& detenteur);

// The holder is this machine (same host name and, when both are known, same identifier).
bool SurCetteMachine(const DetenteurVerrou& detenteur);
// The holder, of this machine, still runs: same boot, its process exists and (when known)
// started when the lock says, so that a process id used again does not count; a process
// that has ended and waits for its parent (a zombie) does not count either.
bool DetenteurEnCours(const DetenteurVerrou& detenteur);

// The lock of `dossier` (ending with '/') judged as VerrouDossier::Prend judges it, for a
// folder this program may only read: nothing is written. Libre when no lock file is there,
// when its program of this machine no longer runs, or when it is the lock file `reprise`
// (one that the user agreed to pass over); else the refusal that Prend would give.
ResultatVerrou ExamineVerrou(const std::string& dossier, const VerrouTrouve* reprise = nullptr);

// The pause before a lock file that its program may still be writing is read again (50 ms).
// A test puts its own in place to count the readings; an empty function puts the pause back.
void FixePauseRelectureVerrou(std::function<void()> pause);

class VerrouDossier {
public:
    VerrouDossier() = default;
    ~VerrouDossier() { Libere(); }
    VerrouDossier(VerrouDossier&& autre) noexcept;
    // Lets go of the lock held, then takes over the other's.
    VerrouDossier& operator=(VerrouDossier&& autre) noexcept;
    VerrouDossier(const VerrouDossier&) = delete;
    VerrouDossier& operator=(const VerrouDossier&) = delete;

    // Takes the lock of `dossier` (ending with '/'; an existing folder). The file is
    // created only when absent, then written and synced. A lock of a program of this machine
    // that no longer runs is removed and taken; two programs doing so at once, one gets it.
    // `reprise`, when given, is a lock file that the user agreed to take over (held from
    // another machine, or unreadable): that file, and no other, is removed and the lock
    // taken.
    ResultatVerrou Prend(const std::string& dossier, const VerrouTrouve* reprise = nullptr);

    bool Tenu() const { return !chemin_.empty(); }
    // The lock file held ("" when none), and the bytes this program wrote in it.
    const std::string& Chemin() const { return chemin_; }
    const std::string& Octets() const { return octets_; }

    // Deletes the lock file, when it is still the one this program wrote (a lock taken over
    // from another machine is left to its new holder). Does nothing when none is held.
    void Libere();

private:
    std::string chemin_;
    std::string octets_;
    pid_t processus_ = 0;  // a child of a fork never lets go of its parent's lock
};

} // namespace qlm
