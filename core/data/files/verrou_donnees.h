#pragma once
// The lock that this program holds on its data folder: taken before the folder is read,
// with the user told who holds it when it cannot be, kept until the program ends.
#include <optional>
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
// The lock of a folder that this program reads (a backup being restored): taken where this
// user may write there; elsewhere (read-only media, a share that another user writes to),
// when the taking is refused for want of rights, only examined (ExamineVerrou), nothing
// written.
class VerrouLecture {
public:
    // Takes or examines the lock of `dossier` (ending with '/') as PrendVerrouDossier does,
    // telling the user why not. True when the folder may be read: taken, or no program of
    // this machine that runs holds it and a lock of another machine, or unreadable, was passed
    // over as `reprise` says.
    bool Prend(const std::string& designation, const std::string& dossier, RepriseAutreMachine reprise,
               const std::string& conclusion);
    // Still so, now: the lock taken is still this program's, or, only examined, nobody holds
    // it but the one passed over. Else the user is told who holds it (nothing is asked).
    bool Confirme(const std::string& conclusion) const;
    void Libere() { verrou_.Libere(); }

private:
    VerrouDossier verrou_;
    std::string designation_;
    std::string dossier_;
    std::optional<VerrouTrouve> accorde_;  // the lock passed over, when examined
    bool lecture_seule_ = false;  // only examined: this user may not write in the folder
};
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
