#pragma once
// The lock that this program holds on its data folder: taken before the folder is read,
// with the user told who holds it when it cannot be, kept until the program ends.
#include <string>

#include "data/files/verrou_dossier.h"

namespace qlm {

// What becomes of a lock held from another machine, whose program may have stopped
// without letting go (a crash, a power cut).
enum class RepriseAutreMachine {
    Demander,  // the user is asked, naming the holder; yes takes it over
    Forcee,    // taken over (qlm-batch's explicit option)
    Refusee,   // refused (qlm-batch without that option)
};

// "machine "poste-2", processus 1234, depuis le mardi 15/12/2026 - 08:30"
std::string DecritDetenteur(const DetenteurVerrou& detenteur);

// Takes the lock of the folder `dossier` (ending with '/'), named to the user as
// `designation` ("Le dossier de données"), into `verrou`. When it cannot, the user is told
// why, naming who holds it, the text ending with `conclusion` (what the program does next);
// nothing is written in the folder. Returns the outcome: Pris when the program may use the
// folder.
EtatVerrou PrendVerrouDossier(VerrouDossier& verrou, const std::string& designation, const std::string& dossier,
                              RepriseAutreMachine reprise, const std::string& conclusion);
// The same for a folder that this program may only read: its lock is examined
// (ExamineVerrou), nothing is written. Libre when the folder may be read: no program of
// this machine that runs holds it, and a lock of another machine, or unreadable, was passed
// over as `reprise` says.
EtatVerrou VerifieVerrouDossier(const std::string& designation, const std::string& dossier,
                                RepriseAutreMachine reprise, const std::string& conclusion);
// The lock of a data folder taken as PrendVerrouDossier does.
EtatVerrou PrendVerrouDonnees(VerrouDossier& verrou, const std::string& dossier, RepriseAutreMachine reprise,
                              const std::string& conclusion);

// The lock of the data folder in use, held for the whole run.
VerrouDossier& VerrouDuProgramme();

// What this run does with a lock held from another machine, as its start said (the
// window asks, qlm-batch takes it with its option): for the folders a backup or a restore
// locks too.
RepriseAutreMachine RepriseDuProgramme();

// The start of a run on the base folder `dossier_application`: the application folder is
// set, its data folder created when missing (ErreurQuelmo when it cannot be) and its lock
// taken for the run. Pris when the run may go on.
EtatVerrou VerrouilleDossierDonnees(const std::string& dossier_application, RepriseAutreMachine reprise,
                                    const std::string& conclusion);

} // namespace qlm
