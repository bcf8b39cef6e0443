/*
 * Turns a meeting's sessions into a numbered grid of appointment slots and keeps each
 * participant's presence windows and slot table (rdv_eff) in step with that grid. NumeroteCreneaux
 * writes the slot ranges into the sessions, and CalculCreneauxPresence and ConstruitTableCreneaux
 * read them, so numbering must come first. After the sessions are edited, ReinitialisePresences
 * re-aligns windows through RecaleHorairesSeances, which matches sessions by id against
 * seances_initiales, and only then renumbers the ids. On a placed meeting, AppliquePresenceProfs
 * and AppliquePresenceEleves free or cancel appointments that presence no longer allows.
 */
#include "data/meeting/creneaux.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/base/codes.h"
#include "data/base/erreurs.h"
#include "data/meeting/demandes.h"

namespace qlm {

// Slots are counted cumulatively. With duree_rdv 20 and sessions of 60 and 45 minutes, the first
// session gets slots 0 to 2, the second gets 45 / 20 = 2 slots (3 and 4), and nb_creneaux ends at
// 5. A session with no slot gets dernier_creneau = premier_creneau - 1, an empty range.
void NumeroteCreneaux(RReunion& reunion)
{
    reunion.nb_creneaux = 0;
    for (RSeance& seance : reunion.seances) {
        seance.premier_creneau = reunion.nb_creneaux;
        const int minutes = DureeMinutes(seance.fin, seance.debut);
        // A remainder shorter than one slot is dropped.
        seance.nb_creneaux = (reunion.duree_rdv > 0 && minutes > 0) ? minutes / reunion.duree_rdv : 0;
        reunion.nb_creneaux += seance.nb_creneaux;
        seance.dernier_creneau = reunion.nb_creneaux - 1;
        if (seance.horaires_modifies) FixeEtatPlacement(reunion, 0);
    }
    // Rebuilt in the same session order, so index k holds the start time of slot k.
    reunion.debut_creneaux.clear();
    reunion.debut_creneaux.reserve(size_t(reunion.nb_creneaux));
    for (const RSeance& seance : reunion.seances)
        for (int j = 0; j < seance.nb_creneaux; ++j)
            reunion.debut_creneaux.push_back(
                AjouteMinutes(seance.debut, (long long)j * reunion.duree_rdv));
}

bool ReunionSurUnJour(const RReunion& reunion)
{
    if (reunion.debut_creneaux.empty()) return true;
    return MemeJour(reunion.debut_creneaux.back(), reunion.debut_creneaux.front());
}

// Windows and sessions pair by index, up to the shorter list. Example with duree_rdv 20 and a
// session starting at 14:00 on slot P: a window from 14:10 to 15:00 gives a = 10 and ceil(0.5) =
// 1, so the first slot is P + 1. It gives b = 60 and floor(3) = 3, so the last slot is P + 2. The
// window thus holds the 14:20 and 14:40 slots.
void CalculCreneauxPresence(RIndividu& individu, const RReunion& reunion)
{
    const size_t n = std::min(reunion.seances.size(), individu.presences.size());
    const double duree = reunion.duree_rdv;
    for (size_t i = 0; i < n; ++i) {
        const RSeance& seance = reunion.seances[i];
        RSeance& fenetre = individu.presences[i];
        // Without a usable slot length, every window gets an empty range at its session's first
        // slot.
        if (duree < 1) {
            fenetre.premier_creneau = seance.premier_creneau;
            fenetre.dernier_creneau = seance.premier_creneau - 1;
            fenetre.nb_creneaux = 0;
            fenetre.non_vide = false;
            continue;
        }
        // Only the slots wholly inside the window belong to it.
        const int a = DureeMinutes(fenetre.debut, seance.debut);
        fenetre.premier_creneau = seance.premier_creneau + int32_t(std::ceil(a / duree));
        const int b = DureeMinutes(fenetre.fin, seance.debut);
        fenetre.dernier_creneau = seance.premier_creneau + int32_t(std::floor(b / duree)) - 1;
        // A window shorter than a slot can leave dernier below premier; the count is then held at
        // 0.
        fenetre.nb_creneaux = std::max(fenetre.dernier_creneau - fenetre.premier_creneau + 1, 0);
        fenetre.non_vide = fenetre.nb_creneaux != 0;
    }
}

void ConstruitTableCreneaux(RIndividu& individu, const RReunion& reunion)
{
    // The ranges are recomputed first because the table is filled from them.
    CalculCreneauxPresence(individu, reunion);
    individu.travail_a.clear();
    individu.travail_b.clear();
    individu.rdv_eff.assign(size_t(std::max(reunion.nb_creneaux, 0)), CRENEAU_ABSENT);
    if (individu.present) {
        const int32_t taille = int32_t(individu.rdv_eff.size());
        for (const RSeance& fenetre : individu.presences)
            for (int32_t k = fenetre.premier_creneau; k <= fenetre.dernier_creneau; ++k) {
                if (k < 0 || k >= taille) throw std::out_of_range("vector");
                individu.rdv_eff[size_t(k)] = RDV_LIBRE;
            }
    }
    // The table now holds no appointment, so the placed count and each request's status and slot
    // go back to RDV_NON_PLACE.
    individu.nb_rdv_places = 0;
    for (RRdv_dem& demande : individu.rdv_dem) demande.statut = demande.creneau = RDV_NON_PLACE;
}

bool PresentAuCreneau(const RIndividu& individu, int32_t creneau)
{
    for (const RSeance& fenetre : individu.presences)
        if (creneau >= fenetre.premier_creneau && creneau <= fenetre.dernier_creneau) return true;
    return false;
}

bool CreneauValide(const RReunion& reunion, int32_t creneau)
{
    return creneau >= 0 && creneau < reunion.nb_creneaux;
}

int NombreCreneauxPresence(const RIndividu& individu)
{
    int total = 0;
    for (const RSeance& fenetre : individu.presences) total += fenetre.nb_creneaux;
    return total;
}

int IndexSeanceParId(const std::vector<RSeance>& seances, int32_t id)
{
    for (size_t i = 0; i < seances.size(); ++i)
        if (seances[i].id == id) return int(i);
    return -1;
}

// Precondition: presences[k] belongs to seances_initiales[k]. Example of a whole move: a session
// from 14:00 to 16:00 moved to 15:00 to 17:00 gives decalage 60, and a window from 14:30 to 15:30
// becomes 15:30 to 16:30. If the session is only shortened to 14:00 to 15:00, the same window is
// clipped to 14:30 to 15:00 instead.
bool RecaleHorairesSeances(RIndividu& individu, const RReunion& reunion)
{
    // Windows follow their sessions by id; built aside so that a failure leaves them as
    // they were.
    std::vector<RSeance> nouvelles;
    std::vector<int> anciennes(reunion.seances.size(), -1);  // index in seances_initiales
    nouvelles.reserve(reunion.seances.size());
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        const RSeance& seance = reunion.seances[i];
        // A new session has no former window to carry over, so it gets an empty one.
        if (seance.id == -1) {
            nouvelles.emplace_back(std::string(), 0);
            continue;
        }
        const int k = IndexSeanceParId(reunion.seances_initiales, seance.id);
        if (k < 0 || size_t(k) >= individu.presences.size())
            throw ErreurQuelmo("Erreur RecaleHorairesSeances() : ancienne séance non trouvée");
        anciennes[i] = k;
        nouvelles.push_back(individu.presences[size_t(k)]);
    }
    individu.presences = std::move(nouvelles);

    bool temps_perdu = false;
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        const RSeance& seance = reunion.seances[i];
        if (!seance.horaires_modifies) continue;
        RSeance& fenetre = individu.presences[i];
        RSeance* partiel = i < individu.presences_partiel.size() ? &individu.presences_partiel[i] : nullptr;
        // Taken before the move and the clips, to detect a window that had time and now has none.
        const bool avait_du_temps = fenetre.debut < fenetre.fin;
        // A session whose start and end moved by the same amount takes its windows along.
        if (anciennes[i] >= 0) {
            const RSeance& ancienne = reunion.seances_initiales[size_t(anciennes[i])];
            const int decalage = DureeMinutes(seance.debut, ancienne.debut);
            if (decalage != 0 && DureeMinutes(seance.fin, ancienne.fin) == decalage) {
                for (RSeance* f : {&fenetre, partiel}) {
                    if (!f) continue;
                    f->debut = AjouteMinutes(f->debut, decalage);
                    f->fin = AjouteMinutes(f->fin, decalage);
                }
                individu.etat = 4;
            }
        }
        if (fenetre.debut < seance.debut) {
            FixeDebutSeance(fenetre, seance.debut);
            // The partial window's start is set to the full window's new start, whatever it was
            // before.
            if (partiel) FixeDebutSeance(*partiel, fenetre.debut);
            individu.etat = 4;
        }
        if (fenetre.fin > seance.fin) {
            FixeFinSeance(fenetre, seance.fin);
            if (partiel) FixeFinSeance(*partiel, fenetre.fin);
            individu.etat = 4;
        }
        if (avait_du_temps && !(fenetre.debut < fenetre.fin)) temps_perdu = true;
    }
    return temps_perdu;
}

// Example with a session from 14:00 to 16:00: a window 13:00 to 15:00 becomes 14:00 to 15:00, one
// from 13:00 to 13:30 becomes 14:00 to 14:00, and one from 17:00 to 18:00 becomes 16:00 to 16:00.
// The end is clamped from the new start, so it never falls before it.
bool BornePresencesAuxSeances(RIndividu& individu, const RReunion& reunion)
{
    bool change = false;
    for (std::vector<RSeance>* fenetres : {&individu.presences, &individu.presences_partiel}) {
        const size_t n = std::min(reunion.seances.size(), fenetres->size());
        for (size_t i = 0; i < n; ++i) {
            const RSeance& seance = reunion.seances[i];
            RSeance& fenetre = (*fenetres)[i];
            const TDateTime debut = std::clamp(fenetre.debut, seance.debut, seance.fin);
            const TDateTime fin = std::clamp(fenetre.fin, debut, seance.fin);
            if (debut == fenetre.debut && fin == fenetre.fin) continue;
            FixeDebutSeance(fenetre, debut);
            FixeFinSeance(fenetre, fin);
            change = true;
        }
    }
    return change;
}

void EffaceDemandesEtPresences(RIndividu& individu)
{
    individu.rdv_dem.clear();
    // A window whose end equals its start covers no slot but keeps its start time.
    for (RSeance& fenetre : individu.presences) FixeFinSeance(fenetre, fenetre.debut);
}

namespace {

// Inside one of the person's windows, and taking part at all.
bool DansPresence(const RIndividu& individu, int32_t creneau)
{
    return individu.present && PresentAuCreneau(individu, creneau);
}

// True when the slot is inside the person's table and holds that id. The callers use it to check
// that both halves of an appointment name each other.
bool TientId(const RIndividu& individu, int32_t creneau, int32_t id)
{
    return creneau >= 0 && size_t(creneau) < individu.rdv_eff.size() &&
           individu.rdv_eff[size_t(creneau)] == id;
}

// The slots of one person's table that the sessions cover, with whether each lies in the
// person's presence.
template <class Traitement>
void PourChaqueCreneau(const RReunion& reunion, RIndividu& individu, Traitement traitement)
{
    // Slots beyond the person's table size are skipped, so a short table is never indexed past its
    // end.
    for (const RSeance& seance : reunion.seances)
        for (int32_t s = seance.premier_creneau; s <= seance.dernier_creneau; ++s)
            if (s >= 0 && size_t(s) < individu.rdv_eff.size())
                traitement(s, DansPresence(individu, s));
}

// etat becomes 4 only on an actual change; MarqueLibre turns only an absent slot free and leaves
// appointments to the callers.
void MarqueAbsent(RIndividu& individu, int32_t creneau)
{
    int32_t& valeur = individu.rdv_eff[size_t(creneau)];
    if (valeur == CRENEAU_ABSENT) return;
    valeur = CRENEAU_ABSENT;
    individu.etat = 4;
}

void MarqueLibre(RIndividu& individu, int32_t creneau)
{
    int32_t& valeur = individu.rdv_eff[size_t(creneau)];
    if (valeur != CRENEAU_ABSENT) return;
    valeur = RDV_LIBRE;
    individu.etat = 4;
}

void TableAbsente(RIndividu& individu, const RReunion& reunion)
{
    individu.rdv_eff.assign(size_t(std::max(reunion.nb_creneaux, 0)), CRENEAU_ABSENT);
}

} // namespace

// For each teacher slot, a value that is no person follows presence directly. A pupil id is first
// checked against that pupil's own table. A teacher who is not present ends with a table that is
// all absent, whatever the loop did.
bool AppliquePresenceProfs(RReunion& reunion)
{
    if (reunion.etat_placement == 0) return true;
    for (RProf& prof : reunion.profs) {
        PourChaqueCreneau(reunion, prof, [&](int32_t s, bool present) {
            const int32_t valeur = prof.rdv_eff[size_t(s)];
            if (!EstPersonne(valeur)) {
                if (present) MarqueLibre(prof, s);
                else MarqueAbsent(prof, s);
                return;
            }
            REleve* eleve = RechercheEleve(reunion, valeur);
            // A half whose pupil is gone or holds something else at that slot is freed alone.
            if (!eleve || !TientId(*eleve, s, prof.id)) LibereCreneauProf(prof, reunion, s);
            else if (!present) {
                // Outside presence, the pupil's request goes back to unplaced before the
                // appointment is cancelled.
                RemetRdvNonPlace(*eleve, reunion, s);
                AnnuleRdvEffectif(*eleve, reunion, s);
            } else if (!RdvEffectifJustifie(*eleve, reunion, s))
                AnnuleRdvEffectif(*eleve, reunion, s);
            // Marking absent comes last, after any freeing or cancelling has run on the slot.
            if (!present) MarqueAbsent(prof, s);
        });
        if (!prof.present) TableAbsente(prof, reunion);
    }
    return true;
}

// Outside presence, the request is put back, the appointment cancelled and the slot marked absent.
// Inside presence, an appointment whose teacher half does not name the pupil, or that is no longer
// justified, is cancelled.
bool AppliquePresenceEleves(RReunion& reunion)
{
    if (reunion.etat_placement == 0) return true;
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            PourChaqueCreneau(reunion, eleve, [&](int32_t s, bool present) {
                const int32_t valeur = eleve.rdv_eff[size_t(s)];
                if (!EstPersonne(valeur)) {
                    if (present) MarqueLibre(eleve, s);
                    else MarqueAbsent(eleve, s);
                    return;
                }
                const RProf* prof = RechercheProf(reunion, valeur);
                const bool apparie = prof && TientId(*prof, s, eleve.id);
                if (!present) {
                    RemetRdvNonPlace(eleve, reunion, s);
                    AnnuleRdvEffectif(eleve, reunion, s);
                    MarqueAbsent(eleve, s);
                } else if (!apparie || !RdvEffectifJustifie(eleve, reunion, s))
                    AnnuleRdvEffectif(eleve, reunion, s);
            });
            if (!eleve.present) TableAbsente(eleve, reunion);
        }
    return true;
}

// Teachers with etat 0 and classes in state Enregistres, the values GardeRdVElevesProfsReu leaves
// on persons it did not copy, join whole: every window equals its session. Everyone else gets etat
// 2 and is re-aligned. Each such person counts once in the result if they lost time on any window.
int ReinitialisePresences(RReunion& reunion)
{
    int sans_presence = 0;
    auto rejoint = [&](RIndividu& individu) {
        individu.etat = 4;
        individu.presences = reunion.seances;
        individu.presences_partiel = reunion.seances;
        individu.present = 1;
    };
    for (RProf& prof : reunion.profs) {
        if (prof.etat != 0) {
            prof.etat = 2;
            if (RecaleHorairesSeances(prof, reunion)) ++sans_presence;
        } else
            rejoint(prof);
    }
    for (RClasse& classe : reunion.classes) {
        if (classe.etat_eleves != EtatEleves::Enregistres) {
            classe.etat_eleves = EtatEleves::PlanningRecale;
            for (REleve& eleve : classe.eleves) {
                eleve.etat = 2;
                if (RecaleHorairesSeances(eleve, reunion)) ++sans_presence;
            }
        } else {
            classe.etat_eleves = EtatEleves::Rejointe;
            for (REleve& eleve : classe.eleves) rejoint(eleve);
        }
    }
    // Renumbered only after every re-alignment, because those matched sessions by their former
    // ids; the next edit compares against this snapshot.
    for (size_t i = 0; i < reunion.seances.size(); ++i) {
        reunion.seances[i].horaires_modifies = false;
        reunion.seances[i].id = int32_t(i);
    }
    reunion.seances_initiales = reunion.seances;
    return sans_presence;
}

void AjustePresencesSeances(RReunion& reunion)
{
    auto ajuste = [&](RIndividu& individu) {
        individu.presences.resize(reunion.seances.size(), RSeance(std::string(), 0));
        individu.presences_partiel.resize(reunion.seances.size(), RSeance(std::string(), 0));
        for (size_t i = 0; i < reunion.seances.size(); ++i)
            individu.presences[i] = individu.presences_partiel[i] = reunion.seances[i];
        individu.etat = 4;
    };
    for (RProf& prof : reunion.profs) ajuste(prof);
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) ajuste(eleve);
}

} // namespace qlm
