// The steps of a partial run: new and failed requests get a block of consecutive slots
// inside the overlap of both persons' run windows; nothing placed is moved.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/base/interface_utilisateur.h"
#include "placement/moteur_placement.h"
#include "placement/priorite.h"

namespace qlm {

void MoteurPlacement::PlaceRdvPartielParPriorite()
{
    // These are per-run tallies shown at the end: placements made, and the net change of the
    // impossible count.
    places_partiel_ = 0;
    variation_impossibles_ = 0;
    auto a_traiter = [](const RRdv_dem& demande, int priorite) {
        // Unlike a complete run, requests that failed before are retried, meaning any status other
        // than placed or doublon. Each is tried once per priority level, with no repeat pass.
        return demande.statut != RDV_PLACE && demande.statut != RDV_DOUBLON &&
               demande.creneau_fixe == RDV_LIBRE && EstPersonne(demande.partenaire) &&
               PrioriteDePlacement(demande) == priorite;
    };
    for (int priorite = PrioriteMaxPlacement; priorite >= 0; --priorite) {
        ConstruireOrdrePlacement(false);
        for (size_t i = 1; i < ordre_profs_.size(); ++i) {
            RProf& prof = ProfNumero(ordre_profs_[i]);
            for (RRdv_dem& demande : prof.rdv_dem)
                if (a_traiter(demande, priorite))
                    TraiteDemandePartielle(EleveNumero(demande.partenaire), prof, demande);
        }
        for (size_t i = 1; i < ordre_eleves_.size(); ++i) {
            REleve& eleve = EleveNumero(ordre_eleves_[i]);
            for (RRdv_dem& demande : eleve.rdv_dem)
                if (a_traiter(demande, priorite))
                    TraiteDemandePartielle(eleve, ProfNumero(demande.partenaire), demande);
        }
    }
    // The change is shown with an explicit sign. For example, -3 becomes "- 3" and 2 becomes "+
    // 2".
    const std::string impossibles = variation_impossibles_ < 0
                                        ? "- " + std::to_string(std::abs(variation_impossibles_))
                                        : "+ " + std::to_string(variation_impossibles_);
    suivi_.AfficheChangementsPartiels("+ " + std::to_string(places_partiel_), impossibles);
}

void MoteurPlacement::TraiteDemandePartielle(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    // Whether the request was untouched before this attempt decides the counters, because an
    // earlier failure was already counted as impossible.
    const bool nouvelle = demande.statut == RDV_NON_PLACE;
    if (PlaceRdvPartiel(eleve, prof, demande)) {
        suivi_.AvanceJauge();
        ++reunion_.nb_rdv_places;
        ++places_partiel_;
        // A retried failure that now succeeds moves from the impossible count to the placed count.
        if (!nouvelle) {
            --reunion_.nb_rdv_impossibles;
            --variation_impossibles_;
        }
    } else if (nouvelle) {
        // Counted as impossible, so it says so, even when no start was even tried.
        if (demande.statut == RDV_NON_PLACE) {
            demande.statut = RDV_IMPOSSIBLE;
            demande.creneau = RDV_NON_PLACE;
        }
        ++reunion_.nb_rdv_impossibles;
        ++variation_impossibles_;
    } else {
        // A retried request that fails again changes no counter, so the display is not refreshed.
        return;
    }
    suivi_.AfficheCompteurs(reunion_.nb_rdv_places, reunion_.nb_rdv_impossibles);
}

bool MoteurPlacement::PlaceRdvPartiel(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    // The interface processes pending events before each attempt. Once arret_ is set every
    // remaining attempt fails, and a new request is then counted as impossible.
    IU().TraiteEvenements();
    if (arret_) return false;
    // Only a request never handled before gets this code, so a previously failed one keeps its
    // earlier reason.
    auto refuse = [&](int32_t code) {
        if (demande.statut == RDV_NON_PLACE) {
            demande.statut = code;
            demande.creneau = RDV_NON_PLACE;
        }
        return false;
    };
    if (!prof.present) return refuse(RDV_PROF_ABSENT);
    if (!eleve.present) return refuse(RDV_PARENTS_ABSENTS);

    // Only sessions present in all three tables are searched.
    const size_t seances = std::min({reunion_.seances.size(), eleve.presences_partiel.size(),
                                     prof.presences_partiel.size()});
    for (size_t i = 0; i < seances; ++i) {
        const RSeance& seance = reunion_.seances[i];
        const RSeance& fenetre_eleve = eleve.presences_partiel[i];
        const RSeance& fenetre_prof = prof.presences_partiel[i];
        // A block stays inside its session.
        const int32_t bas = std::max({fenetre_eleve.premier_creneau, fenetre_prof.premier_creneau,
                                      seance.premier_creneau, 0});
        const int32_t haut = std::min({fenetre_eleve.dernier_creneau, fenetre_prof.dernier_creneau,
                                       seance.dernier_creneau, reunion_.nb_creneaux - 1});
        // Starts are tried from the earliest, and the first block that fits and can be written
        // wins.
        for (int32_t debut = bas; debut <= haut; ++debut) {
            BlocRdv bloc;
            if (BlocCreneaux(demande, bloc, haut, debut) && InscritRdvPartiel(eleve, prof, bloc, demande))
                return true;
        }
    }
    return false;
}

bool MoteurPlacement::BlocCreneaux(const RRdv_dem& demande, BlocRdv& bloc, int32_t borne, int32_t debut) const
{
    // A duration below 1 counts as one slot. For example, debut 5 with duree 3 gives 5..7, which
    // is rejected when the bound is 6.
    const int32_t duree = std::max<int32_t>(demande.duree, 1);
    bloc.creneaux = PlageCreneaux{debut, debut + duree - 1};
    if (bloc.creneaux.fin > borne) return false;
    // The same travel window as a complete run: across sessions, clipped to the meeting.
    bloc.tampon = reunion_.intervalle > 0 ? FenetreDeplacement(bloc.creneaux.debut, bloc.creneaux.fin)
                                          : bloc.creneaux;
    return true;
}

bool MoteurPlacement::InscritRdvPartiel(REleve& eleve, RProf& prof, const BlocRdv& bloc, RRdv_dem& demande)
{
    bool libre = true;
    // Every slot of the block must be free for both persons. The loop stops at the first busy one.
    for (int32_t k = bloc.creneaux.debut; k <= bloc.creneaux.fin && libre; ++k)
        libre = eleve.rdv_eff[size_t(k)] == RDV_LIBRE && prof.rdv_eff[size_t(k)] == RDV_LIBRE;
    // The travel check runs only after the block itself was found free.
    if (libre && reunion_.intervalle > 0) libre = DeplacementLibre(eleve, bloc.creneaux, bloc.tampon);
    if (!libre) {
        // An earlier failure reason is kept. Only an untouched request is marked impossible here.
        if (demande.statut == RDV_NON_PLACE) {
            demande.statut = RDV_IMPOSSIBLE;
            demande.creneau = RDV_NON_PLACE;
        }
        return false;
    }
    // InscritBloc receives both the widened buffer and the block itself.
    InscritBloc(eleve, prof, bloc.tampon, bloc.creneaux);
    demande.statut = RDV_PLACE;
    demande.creneau = bloc.creneaux.debut;
    // The value 2 in modifs marks a person changed by a partial run, and SupprimePlacement resets
    // modifs to 0.
    eleve.modifs |= 2;
    prof.modifs |= 2;
    return true;
}

} // namespace qlm
