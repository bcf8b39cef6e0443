// The steps of a complete run: pauses, fixed-time requests, then the other requests from
// priority 7 down to 0, teachers' requests before families' at each priority.
#include <algorithm>

#include "data/records/reunion.h"
#include "placement/moteur_placement.h"
#include "placement/priorite.h"

namespace qlm {

// Every request outcome of a complete run passes through here. It bumps one of the meeting's two
// counters, refreshes the displayed counters and moves the progress gauge one step.
void MoteurPlacement::CompteResultat(bool place)
{
    if (place) ++reunion_.nb_rdv_places;
    else ++reunion_.nb_rdv_impossibles;
    suivi_.AfficheCompteurs(reunion_.nb_rdv_places, reunion_.nb_rdv_impossibles);
    suivi_.AvanceJauge();
}

void MoteurPlacement::PlacePauses()
{
    for (RProf& prof : reunion_.profs)
        for (RRdv_dem& demande : prof.rdv_dem) {
            // Only unplaced pause requests are handled, and a pause goes to its creneau_fixe only,
            // with no search for another slot.
            if (demande.partenaire != RDV_PAUSE || demande.statut != RDV_NON_PLACE) continue;
            const int32_t s = demande.creneau_fixe;
            // The range test short-circuits before rdv_eff is indexed, so a negative or too large
            // fixed slot makes the pause impossible.
            const bool libre = s >= 0 && s < int32_t(prof.rdv_eff.size()) && prof.rdv_eff[size_t(s)] == RDV_LIBRE;
            if (libre) {
                prof.rdv_eff[size_t(s)] = RDV_PAUSE;
                demande.statut = RDV_PLACE;
                demande.creneau = s;
            } else {
                demande.statut = RDV_IMPOSSIBLE;
                demande.creneau = RDV_NON_PLACE;
            }
            CompteResultat(libre);
        }
    ModifieReunion(reunion_, true);
}

void MoteurPlacement::PlaceRdvFixes()
{
    auto fixe_a_placer = [](const RRdv_dem& demande) {
        // Only requests still at RDV_NON_PLACE qualify, so doublons and requests already handled
        // are skipped.
        return demande.creneau_fixe != RDV_LIBRE && demande.statut == RDV_NON_PLACE &&
               EstPersonne(demande.partenaire);
    };
    // Position 0 of the order vectors is unused and positions 1..n hold run numbers. Pupils' fixed
    // requests are tried before teachers' ones.
    for (size_t i = 1; i < ordre_eleves_.size(); ++i) {
        REleve& eleve = EleveNumero(ordre_eleves_[i]);
        for (RRdv_dem& demande : eleve.rdv_dem) {
            if (!fixe_a_placer(demande)) continue;
            PlaceRdvFixe(eleve, ProfNumero(demande.partenaire), demande);
            CompteResultat(demande.statut == RDV_PLACE);
        }
    }
    for (size_t i = 1; i < ordre_profs_.size(); ++i) {
        RProf& prof = ProfNumero(ordre_profs_[i]);
        for (RRdv_dem& demande : prof.rdv_dem) {
            if (!fixe_a_placer(demande)) continue;
            PlaceRdvFixe(EleveNumero(demande.partenaire), prof, demande);
            CompteResultat(demande.statut == RDV_PLACE);
        }
    }
    ModifieReunion(reunion_, true);
}

void MoteurPlacement::PlaceRdvFixe(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    // Any compatibility result other than 1 becomes the request's status as it is, so the failure
    // reason from VerifieCompatibilite is what gets stored.
    const int32_t compatibilite = VerifieCompatibilite(eleve, prof);
    if (compatibilite != 1) {
        demande.statut = compatibilite;
        demande.creneau = RDV_NON_PLACE;
        return;
    }
    const int32_t s = demande.creneau_fixe;
    // The fixed slot must lie inside the meeting and be free on both sides. No other slot is
    // tried.
    if (s >= 0 && s < reunion_.nb_creneaux && eleve.rdv_eff[size_t(s)] == RDV_LIBRE &&
        prof.rdv_eff[size_t(s)] == RDV_LIBRE) {
        const PlageCreneaux fenetre = FenetreDeplacement(s);
        // With no travel interval there is nothing to check around the slot. Otherwise
        // DeplacementLibre must accept the pupil's travel window around s.
        if (reunion_.intervalle <= 0 || DeplacementLibre(eleve, s, fenetre)) {
            // The status is whatever InscritRdv returns, and the slot is recorded as s in every
            // case.
            demande.statut = InscritRdv(eleve, prof, fenetre, s);
            demande.creneau = s;
            return;
        }
    }
    demande.statut = RDV_IMPOSSIBLE;
    demande.creneau = RDV_NON_PLACE;
}

void MoteurPlacement::TraiteDemandePriorite(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    const int32_t compatibilite = VerifieCompatibilite(eleve, prof);
    if (compatibilite != 1) {
        demande.statut = compatibilite;
        demande.creneau = RDV_NON_PLACE;
    } else if (!PlaceRdv(eleve, prof, demande)) {
        demande.statut = RDV_IMPOSSIBLE;
        demande.creneau = RDV_NON_PLACE;
    }
    // The outcome is counted even when compatibility failed, so each handled request moves the
    // gauge once.
    CompteResultat(demande.statut == RDV_PLACE);
}

void MoteurPlacement::PlaceRdvParPriorite()
{
    auto a_traiter = [](const RRdv_dem& demande, int priorite) {
        return demande.statut == RDV_NON_PLACE && demande.creneau_fixe == RDV_LIBRE &&
               EstPersonne(demande.partenaire) && PrioriteDePlacement(demande) == priorite;
    };
    // Priorities go from PrioriteMaxPlacement down to 0. At each level the order is rebuilt (not a
    // first pass), putting persons with fewer placed appointments first.
    for (int priorite = PrioriteMaxPlacement; priorite >= 0; --priorite) {
        ConstruireOrdrePlacement(false);
        bool trouve;
        // Passes repeat while a pass handled at least one request. The loop ends once a whole pass
        // finds no request at this priority left at RDV_NON_PLACE.
        do {
            trouve = false;
            for (size_t i = 1; i < ordre_profs_.size(); ++i) {
                RProf& prof = ProfNumero(ordre_profs_[i]);
                for (RRdv_dem& demande : prof.rdv_dem)
                    if (a_traiter(demande, priorite)) {
                        trouve = true;
                        TraiteDemandePriorite(EleveNumero(demande.partenaire), prof, demande);
                    }
            }
        } while (trouve);
        // Families' requests at this priority are taken only after the teachers' loop has run dry.
        do {
            trouve = false;
            for (size_t i = 1; i < ordre_eleves_.size(); ++i) {
                REleve& eleve = EleveNumero(ordre_eleves_[i]);
                for (RRdv_dem& demande : eleve.rdv_dem)
                    if (a_traiter(demande, priorite)) {
                        trouve = true;
                        TraiteDemandePriorite(eleve, ProfNumero(demande.partenaire), demande);
                    }
            }
        } while (trouve);
    }
}

} // namespace qlm
