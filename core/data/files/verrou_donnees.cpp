/*
 * Turns the outcome of taking or examining a folder's lock into the program's decision, telling
 * the user why a folder is refused and, for a lock of another machine or an unreadable one, asking
 * whether to take it over. DecideVerrou holds the steps common to all callers: a first attempt
 * with nothing granted, an optional question, then one more attempt granted only the lock file
 * just found. PrendVerrouDossier takes the lock, while VerrouLecture falls back to examining it
 * where this user may not write. VerrouilleDossierDonnees, at start-up, sets the application
 * folder and the run's takeover rule that RepriseDuProgramme later returns.
 */
#include "data/files/verrou_donnees.h"

#include <cerrno>
#include <functional>

#include "data/base/erreurs_systeme.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "data/files/preferences.h"

namespace qlm {

namespace {

constexpr const char* UnSeulProgramme = "Un seul programme à la fois peut utiliser ce dossier.";
constexpr const char* QuestionReprise =
    "\n\nSi ce programme s'est arrêté sans libérer le dossier (panne, coupure de courant), vous pouvez "
    "reprendre le dossier. \nS'il fonctionne encore, les deux programmes modifieraient les mêmes fichiers. "
    "\n\nVoulez-vous reprendre ce dossier ?";

// Stays Demander until VerrouilleDossierDonnees stores the start's choice.
RepriseAutreMachine g_reprise = RepriseAutreMachine::Demander;

// Only for AutreMachine and Illisible: anything else is worded as AutreMachine.
std::string VerrouEtranger(const ResultatVerrou& resultat)
{
    // The holder of an unreadable lock is unknown; a file this user may not read is told apart
    // with the EACCES text.
    if (resultat.etat == EtatVerrou::Illisible)
        return std::string("est verrouillé, mais son fichier ") + NomFichierVerrou +
               (resultat.trouve.inaccessible ? " ne peut être lu (" + TexteErreurSysteme(EACCES) + ")"
                                             : std::string(" est illisible")) +
               " : le programme qui le détient est inconnu. ";
    return "est verrouillé par Quelmo sur une autre machine (" + DecritDetenteur(resultat.detenteur) + "). ";
}

// Occupe is a running program of this machine, so it is never offered for takeover; the default
// case covers Erreur, whose system error text ends the message.
std::string Refus(const ResultatVerrou& resultat, const std::string& chemin)
{
    switch (resultat.etat) {
    case EtatVerrou::Occupe:
        return "est déjà utilisé par Quelmo (" + DecritDetenteur(resultat.detenteur) + "). \n" + UnSeulProgramme;
    case EtatVerrou::AutreMachine:
    case EtatVerrou::Illisible: return VerrouEtranger(resultat) + "\n" + UnSeulProgramme;
    case EtatVerrou::Anormal:
        return std::string("ne peut être réservé à ce programme : son fichier de verrou \n  ") + chemin +
               " \nest " + resultat.erreur + ", et non un fichier ordinaire. \nSupprimez-le, puis recommencez.";
    default:
        return std::string("ne peut être réservé à ce programme : le fichier ") + NomFichierVerrou +
               " n'a pu être créé ni lu (" + resultat.erreur + ").";
    }
}

// Takes or examines a folder's lock through `tente` (given the lock file that the user
// agreed to take over, or none), asking about a lock of another machine as `reprise` says,
// and tells the user why when the folder may not be used.
EtatVerrou DecideVerrou(const std::function<ResultatVerrou(const VerrouTrouve* accorde)>& tente,
                        const std::string& designation, const std::string& dossier, RepriseAutreMachine reprise,
                        const std::string& conclusion)
{
    const std::string debut = designation + " \n  " + dossier + " \n";
    // The first attempt grants nothing, so only a lock of another machine or an unreadable one can
    // lead to the question.
    ResultatVerrou resultat = tente(nullptr);
    const bool etranger = resultat.etat == EtatVerrou::AutreMachine || resultat.etat == EtatVerrou::Illisible;
    // With Forcee no question is asked, and the takeover goes straight to the second attempt.
    if (etranger && reprise != RepriseAutreMachine::Refusee) {
        if (reprise == RepriseAutreMachine::Demander &&
            IU().Message(TitreMessage, debut + VerrouEtranger(resultat) + QuestionReprise, Icone::Question,
                         Boutons::OuiNonDefautNon) != Reponse::Oui)
            return resultat.etat;
        // That lock and no other: one taken meanwhile is refused below.
        const VerrouTrouve accorde = resultat.trouve;
        resultat = tente(&accorde);
    }
    // Both count as success; Libre comes only from examining.
    if (resultat.etat == EtatVerrou::Pris || resultat.etat == EtatVerrou::Libre) return resultat.etat;
    IU().Message(TitreMessage, debut + Refus(resultat, dossier + NomFichierVerrou) + conclusion, Icone::Erreur,
                 Boutons::Ok);
    return resultat.etat;
}

} // namespace

std::string DecritDetenteur(const DetenteurVerrou& detenteur)
{
    return "machine \"" + detenteur.machine + "\", processus " + std::to_string(detenteur.processus) +
           ", depuis le " + FormateDateHeure(FormatDateLong, detenteur.depuis);
}

EtatVerrou PrendVerrouDossier(VerrouDossier& verrou, const std::string& designation, const std::string& dossier,
                              RepriseAutreMachine reprise, const std::string& conclusion)
{
    return DecideVerrou([&](const VerrouTrouve* accorde) { return verrou.Prend(dossier, accorde); }, designation,
                        dossier, reprise, conclusion);
}

// The state is reset first, so one object can be taken again for another folder.
bool VerrouLecture::Prend(const std::string& designation, const std::string& dossier, RepriseAutreMachine reprise,
                          const std::string& conclusion)
{
    designation_ = designation;
    dossier_ = dossier;
    accorde_.reset();
    lecture_seule_ = false;
    // The lambda runs twice within DecideVerrou and keeps lecture_seule_: once writing was refused
    // for want of rights, the takeover attempt only examines.
    const auto tente = [&](const VerrouTrouve* accorde) {
        if (!lecture_seule_) {
            ResultatVerrou resultat = verrou_.Prend(dossier, accorde);
            // Only an error carries a system number; any other state has 0 and is returned as it
            // stands.
            const int numero = resultat.etat == EtatVerrou::Erreur ? resultat.numero : 0;
            if (numero != EACCES && numero != EPERM && numero != EROFS) return resultat;
            lecture_seule_ = true;
        }
        // Kept so that Confirme later lets through the same lock the user passed over.
        if (accorde) accorde_ = *accorde;
        return ExamineVerrou(dossier, accorde);
    };
    const EtatVerrou etat = DecideVerrou(tente, designation, dossier, reprise, conclusion);
    return etat == EtatVerrou::Pris || etat == EtatVerrou::Libre;
}

bool VerrouLecture::Confirme(const std::string& conclusion) const
{
    // This program's own lock passes, as the one passed over does.
    const VerrouTrouve propre{verrou_.Octets()};
    // ExamineVerrou treats the admitted bytes as granted, so this program's own lock judges Libre
    // rather than held.
    const VerrouTrouve* admis = verrou_.Tenu() ? &propre : accorde_ ? &*accorde_ : nullptr;
    // Refusee: a lock appearing since is reported, never asked about, and only Libre confirms.
    return DecideVerrou([&](const VerrouTrouve*) { return ExamineVerrou(dossier_, admis); }, designation_, dossier_,
                        RepriseAutreMachine::Refusee, conclusion) == EtatVerrou::Libre;
}

EtatVerrou PrendVerrouDonnees(VerrouDossier& verrou, const std::string& dossier, RepriseAutreMachine reprise,
                              const std::string& conclusion)
{
    return PrendVerrouDossier(verrou, "Le dossier de données", dossier, reprise, conclusion);
}

VerrouDossier& VerrouDuProgramme()
{
    // Built on first call and kept until the program ends.
    static VerrouDossier verrou;
    return verrou;
}

RepriseAutreMachine RepriseDuProgramme() { return g_reprise; }

EtatVerrou VerrouilleDossierDonnees(const std::string& dossier_application, RepriseAutreMachine reprise,
                                    const std::string& conclusion)
{
    // Must come before DossierApplication() below, which builds the data folder path from it.
    FixeDossierApplication(dossier_application);
    g_reprise = reprise;
    const std::string dossier = DossierApplication() + SousDossierDonnees;
    // Created before the lock, whose file is written inside this folder.
    CreeDossierDonnees(dossier);
    return PrendVerrouDonnees(VerrouDuProgramme(), dossier, reprise, conclusion);
}

} // namespace qlm
