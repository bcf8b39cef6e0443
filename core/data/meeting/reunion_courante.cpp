#include "data/meeting/reunion_courante.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/ressources.h"
#include "data/files/changement_dossier.h"
#include "data/files/chargement_configuration.h"
#include "data/files/dossier_donnees.h"
#include "data/files/preferences.h"
#include "data/files/verrou_donnees.h"
#include "data/meeting/chargement_reunion.h"
#include "data/passwords/controle_mot_de_passe.h"

namespace qlm {

namespace {

Reponse Message(const std::string& texte, Icone icone, Boutons boutons = Boutons::Ok)
{
    return IU().Message(TitreMessage, texte, icone, boutons);
}

} // namespace

RReunion* ReunionCourante() { return G.ReunionCourante.get(); }

bool AutoriseAccesReunion(const RReunion& reunion)
{
    if (!G.PrefQlm.mdp_reunions || reunion.mot_de_passe.empty()) return true;
    return IU().DemandeMotDePasse(InviteMotDePasseReunion, reunion.mot_de_passe,
                                  AlternativeMotDePasseReunion(G.PrefQlm));
}

bool ChargeReunionCourante(const RReunion& reunion, bool attente)
{
    // Read before the open meeting is dropped: `reunion` may be an entry that a later
    // change of the list would move.
    auto chargee = std::make_unique<RReunion>(reunion);
    FermeReunionCourante();
    if (!OuvreEtChargeReunion(*chargee, attente)) return false;
    G.ReunionCourante = std::move(chargee);
    return true;
}

bool OuvreReunionCourante(const RReunion& reunion)
{
    if (!AutoriseAccesReunion(reunion)) return false;
    return ChargeReunionCourante(reunion, true);
}

void FermeReunionCourante()
{
    if (!G.ReunionCourante) return;
    VideReunion(*G.ReunionCourante);
    G.ReunionCourante.reset();
}

bool RechargeOuFermeReunion(RReunion& reunion)
{
    if (OuvreEtChargeReunion(reunion, false)) return true;
    if (G.ReunionCourante.get() == &reunion) FermeReunionCourante();
    else VideReunion(reunion);
    return false;
}

bool SupprimeReunion(size_t index)
{
    if (index >= G.Reunions.size()) return false;
    const RReunion& reunion = G.Reunions[index];
    const std::string question = "Suppression de la réunion \"" + reunion.nom +
                                 "\". \nCette suppression sera définitive. \n\nEtes-vous sûr de vouloir continuer ? ";
    if (Message(question, Icone::Question, Boutons::OuiNon) != Reponse::Oui) return false;
    if (!AutoriseAccesReunion(reunion)) return false;
    // A save of the open meeting would write the file again.
    if (G.ReunionCourante && G.ReunionCourante->numero == reunion.numero) FermeReunionCourante();
    std::error_code ec;
    const std::string chemin = CheminReunion(reunion.numero);
    if (!SupprimeFichierReunion(reunion) && std::filesystem::exists(chemin, ec)) {
        Message("Le fichier \"" + chemin + "\" n'a pu être supprimé. \nLa réunion \"" + reunion.nom +
                    "\" n'a pas été supprimée. ",
                Icone::Erreur);
        return false;
    }
    G.Reunions.erase(G.Reunions.begin() + std::ptrdiff_t(index));
    return true;
}

bool ModeExemple() { return G.ExempleActif; }

const char* SousDossierCourant() { return G.ExempleActif ? SousDossierExemple : SousDossierDonnees; }

std::string TitreApplicationCourant()
{
    return G.ExempleActif ? std::string(TitreApplication) + " - Exemple" : std::string(TitreApplication);
}

bool BasculeModeExemple()
{
    const bool sortie = G.ExempleActif;
    const char* sous_dossier = sortie ? SousDossierDonnees : SousDossierExemple;
    FermeReunionCourante();
    // The folder to go to is this program's before anything of it is read or written.
    CreeDossierDonnees(DossierApplication() + sous_dossier);
    VerrouDossier verrou;
    if (PrendVerrouDonnees(verrou, DossierApplication() + sous_dossier, RepriseAutreMachine::Demander,
                           SuiteRefusBascule) != EtatVerrou::Pris)
        return false;
    // A change of that folder that a stop interrupted is put right before anything is read.
    BilanRetablissement bilan;
    try {
        bilan = RetablitDossierDonnees(DossierApplication() + sous_dossier);
    } catch (const ErreurChangementBloque& blocage) {
        // A restore would put it right, but it would replace the files of the folder in use.
        throw ErreurFichier(blocage.constat() + "\nLe programme reste sur la configuration en cours. Confiez le dossier " +
                                DossierApplication() + sous_dossier + " à la personne qui assure votre assistance. ",
                            blocage.chemin(), 0);
    }
    if (!PrepareDossierDonnees(sous_dossier, DossierRessources())) return false;
    // What belongs to the folder being left is written into it.
    SauvegardeJournal();
    SauvegardePreferences(G.PrefQlm);
    Message(sortie ? "Sortie de la configuration d'exemple." : "Accès à la configuration d'exemple.",
            Icone::Information);
    // A refused load throws with memory and files as they were: the mode stays.
    ChargeConfiguration(sous_dossier);
    SignaleRetablissement(bilan);
    G.ExempleActif = !sortie;
    // The folder left is free for other programs.
    VerrouDuProgramme() = std::move(verrou);
    return true;
}

} // namespace qlm
