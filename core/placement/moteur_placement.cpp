// The frame of a run: start and results display, journal, checks after the run, verdict,
// the stop and the failure (both discard the run by reloading the meeting, saved before the
// run when it held unsaved changes), and the two buttons that start a run or delete the
// placement. A run refuses to start inside another.
#include "placement/moteur_placement.h"

#include <exception>
#include <thread>

#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/textes_constants.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "data/meeting/reunion_courante.h"
#include "data/meeting/verifications.h"

namespace qlm {

namespace {

// Set for the life of a run, whichever way it ends.
class RunEnCours {
public:
    explicit RunEnCours(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
    ~RunEnCours() { drapeau_ = false; }
    RunEnCours(const RunEnCours&) = delete;
    RunEnCours& operator=(const RunEnCours&) = delete;

private:
    bool& drapeau_;
};

} // namespace

bool VerifieVerrouillage(bool verrou_total, bool verrou_partiel, bool placement_complet)
{
    if (verrou_total) {
        IU().Message(TitreMessage, MessageVerrouTotal, Icone::Avertissement, Boutons::Ok);
        return false;
    }
    if (verrou_partiel && placement_complet) {
        IU().Message(TitreMessage, MessageVerrouPartiel, Icone::Avertissement, Boutons::Ok);
        return false;
    }
    return true;
}

MoteurPlacement::MoteurPlacement(RReunion& reunion, SuiviPlacement& suivi) : reunion_(reunion), suivi_(suivi) {}

ResultatPlacement MoteurPlacement::LancePlacement(bool verrou_total, bool verrou_partiel)
{
    if (en_cours_ || reunion_fermee_) return {};
    if (!VerifieVerrouillage(verrou_total, verrou_partiel, reunion_.placement_complet)) return {};
    CompteRdvDemandes(reunion_);
    if (reunion_.nb_rdv_demandes == 0) {
        IU().Message(TitreApplication, MessageAucuneDemande, Icone::Aucune, Boutons::Ok);
        return {};
    }
    SablierActif sablier;
    return reunion_.placement_complet ? PlacementComplet() : PlacementPartiel();
}

ResultatPlacement MoteurPlacement::LancePlacement(Verrouillage verrou)
{
    return LancePlacement(verrou == Verrouillage::Total, verrou == Verrouillage::Partiel);
}

bool MoteurPlacement::DemandeSuppressionPlacement(bool verrouillee)
{
    if (en_cours_ || reunion_fermee_) return false;
    if (verrouillee) {
        IU().Message(TitreAvertissement, MessageSuppressionVerrouillee, Icone::Avertissement, Boutons::Ok);
        return false;
    }
    if (IU().Message(TitreMessage, QuestionSuppressionPlacement, Icone::Question, Boutons::OuiNon) != Reponse::Oui)
        return false;
    return SupprimePlacement();
}

bool MoteurPlacement::SupprimePlacement()
{
    if (en_cours_) return false;
    qlm::SupprimePlacement(reunion_);
    return true;
}

ResultatPlacement MoteurPlacement::PlacementComplet() { return ExecutePlacement(true); }

ResultatPlacement MoteurPlacement::PlacementPartiel() { return ExecutePlacement(false); }

ResultatPlacement MoteurPlacement::ExecutePlacement(bool complet)
{
    ResultatPlacement resultat;
    if (en_cours_) return resultat;
    // A stop or a failure reloads the meeting from its file: what an earlier run of this
    // window left in memory goes there first, so that only this run is discarded.
    if (reunion_.modifiee) SauvegardeReunion(reunion_, false);
    RunEnCours run(en_cours_);
    try {
        Deroule(complet, resultat);
    } catch (const std::exception& erreur) {
        IU().Message(TitreErreur, erreur.what(), Icone::Erreur, Boutons::Ok);
        VideEtatCalcul(false);
        resultat.reunion_fermee = !RechargeReunion();
        suivi_.FermeFenetre();
        resultat.fin = FinPlacement::Echouee;
        resultat.verification_ok = false;
    }
    return resultat;
}

void MoteurPlacement::Deroule(bool complet, ResultatPlacement& resultat)
{
    arret_ = false;
    for (bool& deja : signale_) deja = false;
    suivi_.AfficheDebutPlacement();

    if (complet) {
        PreparePlacementComplet();
        EcritJournal("Placement complet des rendez-vous");
        PlacePauses();
        PlaceRdvFixes();
        PlaceRdvParPriorite();
        TerminePlacementComplet();
    } else {
        EcritJournal("Placement partiel des rendez-vous");
        PreparePlacementPartiel();
        PlaceRdvPartielParPriorite();
        ModifieReunion(reunion_, true);
        TerminePlacementPartiel();
    }

    if (pause_finale_.count() > 0) std::this_thread::sleep_for(pause_finale_);
    resultat.verification_ok = VerifieCoherenceReunion(reunion_);
    resultat.verdict = std::string(complet ? "Placement complet terminé - Vérification : "
                                           : "Placement partiel terminé - Vérification : ") +
                       (resultat.verification_ok ? "OK" : "erreurs - correction");
    suivi_.AfficheVerdict(resultat.verdict);
    suivi_.AfficheResultatsPlacement(reunion_.nb_rdv_places);
    suivi_.JoueSonFin();

    if (arret_) {
        resultat.verdict = VerdictInterrompu;
        suivi_.AfficheVerdict(resultat.verdict);
        IU().Message(TitreApplication, MessageArretPlacement, Icone::Aucune, Boutons::Ok);
        resultat.reunion_fermee = !RechargeReunion();
        resultat.fin = FinPlacement::Interrompue;
        return;
    }
    resultat.fin = FinPlacement::Terminee;
}

bool MoteurPlacement::RechargeReunion()
{
    VideReunion(reunion_);
    // When the file cannot be read back, what memory holds is no meeting to show or save.
    if (!RechargeOuFermeReunion(reunion_)) {
        reunion_fermee_ = true;
        suivi_.ReunionFermee();
        return false;
    }
    suivi_.ReunionRechargee();
    return true;
}

} // namespace qlm
