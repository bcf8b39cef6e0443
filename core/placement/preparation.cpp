// Preparing a run: deletion of the placement, mirror requests, run numbers, processing
// orders, narrowed presence of a partial run; and the way back after the run.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "data/base/aleatoire.h"
#include "data/base/erreurs.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "placement/moteur_placement.h"
#include "placement/options_placement.h"
#include "temps/date_heure.h"

namespace qlm {

namespace {

bool EstPause(const RRdv_dem& demande) { return demande.partenaire == RDV_PAUSE; }

// Where a meeting names a partner by number: the pupils' requests and slot tables name
// teachers, the teachers' ones name pupils.
enum class NumerosPartenaires { DemandesEleves, CreneauxEleves, DemandesProfs, CreneauxProfs };

// Every partner number of the meeting (the values that name a person) replaced by
// `convertit(numero, ou)`, pupils first, in meeting order.
template <class Conversion>
void ConvertitNumerosPartenaires(RReunion& reunion, Conversion convertit)
{
    // Pupils are rewritten first, then teachers. Values for which EstPersonne is false are left
    // unchanged.
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            for (RRdv_dem& demande : eleve.rdv_dem)
                if (EstPersonne(demande.partenaire))
                    demande.partenaire = convertit(demande.partenaire, NumerosPartenaires::DemandesEleves);
            for (int32_t& valeur : eleve.rdv_eff)
                if (EstPersonne(valeur)) valeur = convertit(valeur, NumerosPartenaires::CreneauxEleves);
        }
    for (RProf& prof : reunion.profs) {
        for (RRdv_dem& demande : prof.rdv_dem)
            if (EstPersonne(demande.partenaire))
                demande.partenaire = convertit(demande.partenaire, NumerosPartenaires::DemandesProfs);
        for (int32_t& valeur : prof.rdv_eff)
            if (EstPersonne(valeur)) valeur = convertit(valeur, NumerosPartenaires::CreneauxProfs);
    }
}

// The first two enum values are the pupils' side, whose numbers name teachers.
bool NommeUnProf(NumerosPartenaires ou)
{
    return ou == NumerosPartenaires::DemandesEleves || ou == NumerosPartenaires::CreneauxEleves;
}

// The lookup key sets only the partner and the discipline, leaving every other field at its
// default.
RRdv_dem CleMiroir(int32_t partenaire, const RRdv_dem& demande)
{
    RRdv_dem cle;
    cle.partenaire = partenaire;
    cle.discipline = demande.discipline;
    return cle;
}

RRdv_dem* Miroir(RIndividu& partenaire, int32_t id_auteur, const RRdv_dem& demande)
{
    const RRdv_dem cle = CleMiroir(id_auteur, demande);
    // The result points into the partner's rdv_dem and stays valid only while that vector is not
    // resized.
    const auto trouve = RechercheDemande(partenaire.rdv_dem.begin(), partenaire.rdv_dem.end(), cle);
    return trouve == partenaire.rdv_dem.end() ? nullptr : &*trouve;
}

void MetEnDoublon(RRdv_dem& demande)
{
    demande.statut = RDV_DOUBLON;
    demande.creneau = RDV_NON_PLACE;
}

// The chained assignment sets both the status and the slot to RDV_NON_PLACE.
void RemetNonPlace(RRdv_dem& demande) { demande.statut = demande.creneau = RDV_NON_PLACE; }

bool HoraireFixe(const RRdv_dem& demande) { return demande.creneau_fixe != RDV_LIBRE; }

// Of a teacher's request and the family's one, the one that yields: a request with a fixed
// time never yields to a free one; otherwise the lower priority, the teacher's on a tie.
RRdv_dem& Cede(RRdv_dem& demande_prof, RRdv_dem& demande_eleve)
{
    // A teacher fixed and a family free makes the family's request yield. With both free,
    // priorities 3 and 3 make the teacher's yield, and teacher 5 against family 2 makes the
    // family's yield.
    if (HoraireFixe(demande_prof) != HoraireFixe(demande_eleve))
        return HoraireFixe(demande_prof) ? demande_eleve : demande_prof;
    return demande_eleve.priorite >= demande_prof.priorite ? demande_prof : demande_eleve;
}

// A pair where neither side is placed: exactly one of them is handled by the other.
void UnSeulDoublon(RRdv_dem& demande_prof, RRdv_dem& demande_eleve)
{
    // The side with a fixed time keeps the pair, whatever it was handled by before: a run
    // that places fixed times places it there.
    if (HoraireFixe(demande_prof) != HoraireFixe(demande_eleve)) {
        RRdv_dem& libre = Cede(demande_prof, demande_eleve);
        // Comparing addresses picks the other side of the pair.
        RRdv_dem& fixe = &libre == &demande_prof ? demande_eleve : demande_prof;
        // A fixed side left as a doublon becomes its own request again. A free side that is
        // already a doublon is not touched.
        if (fixe.statut == RDV_DOUBLON) RemetNonPlace(fixe);
        if (libre.statut != RDV_DOUBLON) MetEnDoublon(libre);
        return;
    }
    const bool doublon_prof = demande_prof.statut == RDV_DOUBLON;
    const bool doublon_eleve = demande_eleve.statut == RDV_DOUBLON;
    // When both are doublons, the side that yields stays a doublon and the other is reset, leaving
    // exactly one side to handle the pair.
    if (doublon_prof && doublon_eleve) {
        RRdv_dem& cede = Cede(demande_prof, demande_eleve);
        RemetNonPlace(&cede == &demande_prof ? demande_eleve : demande_prof);
        return;
    }
    // With exactly one side already a doublon, the pair is consistent and nothing changes.
    if (doublon_prof || doublon_eleve) return;
    // When neither is a doublon, an untouched side yields first, the teacher's checked before the
    // family's, so a side that already failed keeps its failure status.
    if (demande_prof.statut == RDV_NON_PLACE) MetEnDoublon(demande_prof);
    else if (demande_eleve.statut == RDV_NON_PLACE) MetEnDoublon(demande_eleve);
    else MetEnDoublon(Cede(demande_prof, demande_eleve));  // both failed before
}

// A request handled by a mirror that no longer exists becomes a request of its own again.
void LibereDoublonsOrphelins(RReunion& reunion)
{
    for (RProf& prof : reunion.profs)
        for (RRdv_dem& demande : prof.rdv_dem) {
            // Teachers' pauses are skipped because their partner names no pupil.
            if (EstPause(demande) || demande.statut != RDV_DOUBLON) continue;
            REleve* eleve = RechercheEleve(reunion, demande.partenaire);
            // The request is reset when the partner is gone or has no matching request naming this
            // author.
            if (!eleve || !Miroir(*eleve, prof.id, demande)) RemetNonPlace(demande);
        }
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves)
            for (RRdv_dem& demande : eleve.rdv_dem) {
                if (demande.statut != RDV_DOUBLON) continue;
                RProf* prof = RechercheProf(reunion, demande.partenaire);
                if (!prof || !Miroir(*prof, eleve.id, demande)) RemetNonPlace(demande);
            }
}

bool EchecPlacement(int32_t statut)
{
    // Five failure codes count as impossible. RDV_DOUBLON and RDV_NON_PLACE count in neither
    // counter.
    return statut == RDV_IMPOSSIBLE || statut == RDV_PROF_ABSENT || statut == RDV_PARENTS_ABSENTS ||
           statut == RDV_PROF_SANS_CRENEAU || statut == RDV_PARENTS_SANS_CRENEAU;
}

// The meeting's counters of placed and impossible appointments, from the requests' statuses.
void RecompteRdv(RReunion& reunion)
{
    // Both sides' requests are scanned, so a mirror pair with one doublon side counts once.
    int places = 0, impossibles = 0;
    auto compte = [&](const RIndividu& individu) {
        for (const RRdv_dem& demande : individu.rdv_dem) {
            if (demande.statut == RDV_PLACE) ++places;
            else if (EchecPlacement(demande.statut)) ++impossibles;
        }
    };
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) compte(eleve);
    for (const RProf& prof : reunion.profs) compte(prof);
    reunion.nb_rdv_places = places;
    reunion.nb_rdv_impossibles = impossibles;
}

// A new random permutation of 1..n in positions 1..n.
void PermutationAleatoire(std::vector<int>& ordre, int n)
{
    // Position 0 stays 0 and unused. Each i takes a random position and, if it is taken, moves
    // forward with wraparound to the next empty one, so every position 1..n ends up filled once.
    ordre.assign(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        // With n below 2 the only position is 1. With n equal to 0 the loop does not run.
        int r = n < 2 ? 1 : 1 + Aleatoire(n - 1);
        while (ordre[size_t(r)] != 0) r = r == n ? 1 : r + 1;
        ordre[size_t(r)] = i;
    }
}

// The order re-sorted by appointments held: counts in increasing order (negative ones
// first), and within one count the old order read from a random start, wrapping around.
template <class Personne>
void TrieParRdvTenus(std::vector<int>& ordre, const std::vector<Personne*>& par_numero)
{
    // Positions are grouped by placed count, and std::map yields the groups in ascending key
    // order. A number with no person counts as 0.
    const int n = int(ordre.size()) - 1;
    std::map<int32_t, std::vector<int>> positions_par_compte;
    for (int q = 1; q <= n; ++q) {
        const size_t numero = size_t(ordre[size_t(q)]);
        const Personne* personne = numero < par_numero.size() ? par_numero[numero] : nullptr;
        positions_par_compte[personne ? personne->nb_rdv_places : 0].push_back(q);
    }
    std::vector<int> nouvel_ordre(size_t(n) + 1, 0);
    size_t k = 1;
    for (const auto& [compte, positions] : positions_par_compte) {
        // Each group gets its own random start. Positions not below the start come first, then the
        // earlier ones; for example, positions {2,5,7} with start 4 give 5, 7, 2.
        const int depart = n < 2 ? 1 : 1 + Aleatoire(n - 1);
        const auto milieu = std::lower_bound(positions.begin(), positions.end(), depart);
        for (auto it = milieu; it != positions.end(); ++it) nouvel_ordre[k++] = ordre[size_t(*it)];
        for (auto it = positions.begin(); it != milieu; ++it) nouvel_ordre[k++] = ordre[size_t(*it)];
    }
    // Every position lands in exactly one group, so positions 1..n of the new order are all
    // written.
    ordre = std::move(nouvel_ordre);
}

} // namespace

void SupprimePlacement(RReunion& reunion)
{
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            ConstruitTableCreneaux(eleve, reunion);
            eleve.modifs = 0;
        }
    for (RProf& prof : reunion.profs) {
        ConstruitTableCreneaux(prof, reunion);
        prof.modifs = 0;
    }
    ModifieReunion(reunion, true);
    // State 0 records that there is no placement. Finished runs record 1 (complete) or 2 (partial)
    // through TerminePlacement.
    FixeEtatPlacement(reunion, 0);
}

void MoteurPlacement::PreparePlacementComplet()
{
    // The order matters here. Mirrors are resolved while partners are still named by id, since
    // TraiteRdvReciproques looks them up with RechercheEleve, and ConstruitIndexCalc then turns
    // ids into run numbers.
    qlm::SupprimePlacement(reunion_);
    TraiteRdvReciproques(true);
    ConstruitIndexCalc();
    ConstruireOrdrePlacement(true);
    // The last argument is 0 here, while a partial run passes the placements already held.
    suivi_.InitialiseProgression(reunion_.nb_rdv_demandes, reunion_.nb_rdv_places,
                                 reunion_.nb_rdv_impossibles, 0);
}

void MoteurPlacement::PreparePlacementPartiel()
{
    // Mirrors are resolved on ids, before ConstruitIndexCalc converts them.
    TraiteRdvReciproques(false);
    // The stored counters may be stale (requests edited or deleted since the last run, mirrors
    // resolved just now): they start from what the requests hold.
    RecompteRdv(reunion_);
    ConstruitIndexCalc();
    ConstruireOrdrePlacement(true);
    // Run windows are computed once, before any partial placement, so they reflect the
    // appointments held at the start of the run.
    CalculePlagesPresence();
    suivi_.InitialiseProgression(reunion_.nb_rdv_demandes, reunion_.nb_rdv_places,
                                 reunion_.nb_rdv_impossibles, reunion_.nb_rdv_places);
}

void MoteurPlacement::TerminePlacement(int32_t etat, TDateTime& date_placement)
{
    FixeEtatPlacement(reunion_, etat);
    // Run numbers are turned back into ids before the run state is dropped, because that
    // conversion reads eleves_calc_ and profs_calc_.
    VideEtatCalcul(true);
    date_placement = Maintenant();
    // The success rate is placed divided by requested, or 0 when nothing was requested. For
    // example, 45 of 60 gives 0.75.
    reunion_.taux_reussite =
        reunion_.nb_rdv_demandes ? double(reunion_.nb_rdv_places) / reunion_.nb_rdv_demandes : 0.0;
}

void MoteurPlacement::TerminePlacementComplet() { TerminePlacement(1, reunion_.date_placement_complet); }

void MoteurPlacement::TerminePlacementPartiel() { TerminePlacement(2, reunion_.date_placement_partiel); }

void MoteurPlacement::TraiteRdvReciproques(bool complet)
{
    // Only a partial run first frees doublons whose mirror is gone, so the pairs below start from
    // consistent statuses.
    if (!complet) LibereDoublonsOrphelins(reunion_);

    for (RProf& prof : reunion_.profs)
        for (RRdv_dem& demande : prof.rdv_dem) {
            if (EstPause(demande)) continue;
            REleve* eleve = RechercheEleve(reunion_, demande.partenaire);
            // Pairs are found from the teacher side only.
            if (!eleve) continue;
            RRdv_dem* miroir = Miroir(*eleve, prof.id, demande);
            if (!miroir) continue;
            if (complet) {
                // Cede chooses which side becomes the doublon, and both slots are reset. The other
                // side's status is left as it was.
                MetEnDoublon(Cede(demande, *miroir));
                demande.creneau = miroir->creneau = RDV_NON_PLACE;
            } else if (demande.statut != RDV_PLACE && miroir->statut != RDV_PLACE) {
                UnSeulDoublon(demande, *miroir);
            } else {
                // A placed appointment is never undone here.
                MetEnDoublon(demande.statut != RDV_PLACE ? demande : *miroir);
            }
        }
}

void MoteurPlacement::ConstruitIndexCalc()
{
    // Entry 0 is unused in both tables, so each holds count + 1 entries. A negative count is
    // treated as 0.
    eleves_calc_.assign(size_t(std::max(reunion_.nb_eleves, 0)) + 1, nullptr);
    profs_calc_.assign(size_t(std::max(reunion_.nb_profs, 0)) + 1, nullptr);
    // Range-checked with the standard error the run shows.
    auto entree = [](auto& par_numero, size_t n) -> auto& {
        if (n >= par_numero.size()) throw std::out_of_range("vector");
        return par_numero[n];
    };
    size_t n = 1;
    for (RClasse& classe : reunion_.classes)
        for (REleve& eleve : classe.eleves) {
            // indexcalc is the person's run number, 1-based in meeting order.
            eleve.indexcalc = int32_t(n);
            entree(eleves_calc_, n) = &eleve;
            ++n;
        }
    n = 1;
    for (RProf& prof : reunion_.profs) {
        prof.indexcalc = int32_t(n);
        entree(profs_calc_, n) = &prof;
        ++n;
    }
    plages_eleves_.assign(eleves_calc_.size(), {});
    plages_profs_.assign(profs_calc_.size(), {});
    for (size_t k = 1; k < eleves_calc_.size(); ++k)
        if (eleves_calc_[k]) plages_eleves_[k] = PlagesDePresence(*eleves_calc_[k], reunion_.nb_creneaux);
    for (size_t k = 1; k < profs_calc_.size(); ++k)
        if (profs_calc_[k]) plages_profs_[k] = PlagesDePresence(*profs_calc_[k], reunion_.nb_creneaux);
    // Each person's mask, entry 0 included, is appended in run-number order to one flat vector.
    auto masques = [this](const std::vector<std::vector<PlageCreneaux>>& plages, MasqueCreneaux& presence) {
        presence.clear();
        for (const std::vector<PlageCreneaux>& plages_personne : plages) {
            const MasqueCreneaux masque = MasqueDePlages(plages_personne, reunion_.nb_creneaux);
            presence.insert(presence.end(), masque.begin(), masque.end());
        }
    };
    mots_presence_ = MotsMasque(reunion_.nb_creneaux);
    masques(plages_eleves_, presence_eleves_);
    masques(plages_profs_, presence_profs_);
    hors_listes_.assign(eleves_calc_.size(), 0);
    // Partner ids become run numbers last, which needs every indexcalc set above.
    RemplaceIndexParIndexCalc();
}

void MoteurPlacement::RemplaceIndexParIndexCalc()
{
    // The sizes must match nb_eleves + 1 and nb_profs + 1, as ConstruitIndexCalc builds them.
    if (eleves_calc_.size() != size_t(std::max(reunion_.nb_eleves, 0)) + 1 ||
        profs_calc_.size() != size_t(std::max(reunion_.nb_profs, 0)) + 1)
        throw ErreurQuelmo(
            "Erreur E1 dans RemplaceIndexParIndexCalc() : taille vecteur élèves ou profs incorrecte");

    // The array is indexed by the NumerosPartenaires value, so its order follows the enum.
    static constexpr const char* Erreurs[] = {
        "Erreur E2 dans RemplaceIndexParIndexCalc() : rdv_dem[k] erreur prof ou indexcalc",
        "Erreur E3 dans RemplaceIndexParIndexCalc() : rdv_eff[k] erreur prof ou indexcalc",
        "Erreur E4 dans RemplaceIndexParIndexCalc() : rdv_dem[k] erreur élève ou indexcalc",
        "Erreur E5 dans RemplaceIndexParIndexCalc() : rdv_eff[k] erreur élève ou indexcalc",
    };
    ConvertitNumerosPartenaires(reunion_, [&](int32_t id, NumerosPartenaires ou) {
        const RIndividu* partenaire =
            NommeUnProf(ou) ? static_cast<const RIndividu*>(RechercheProf(reunion_, id)) : RechercheEleve(reunion_, id);
        // An indexcalc of 0 means the person got no run number, and the conversion throws with the
        // message for where the value was found.
        if (!partenaire || partenaire->indexcalc == 0) throw ErreurQuelmo(Erreurs[int(ou)]);
        return partenaire->indexcalc;
    });
}

void MoteurPlacement::RemplaceIndexCalcParIndex()
{
    static constexpr const char* Erreurs[] = {
        "Erreur E1 dans RemplaceIndexCalcParIndex() : rdv_dem[k] erreur prof",
        "Erreur E4 dans RemplaceIndexCalcParIndex() : rdv_eff[k] erreur prof",
        "Erreur E3 dans RemplaceIndexCalcParIndex() : rdv_dem[k] erreur élève",
        "Erreur E4 dans RemplaceIndexCalcParIndex() : rdv_eff[k] erreur élève",
    };
    ConvertitNumerosPartenaires(reunion_, [&](int32_t numero, NumerosPartenaires ou) {
        const auto id = [&](const auto& par_numero) {
            // A run number must lie in 1..size-1 and map to a person, and that person's id is
            // returned.
            if (numero < 1 || size_t(numero) >= par_numero.size() || !par_numero[size_t(numero)])
                throw ErreurQuelmo(Erreurs[int(ou)]);
            return par_numero[size_t(numero)]->id;
        };
        return NommeUnProf(ou) ? id(profs_calc_) : id(eleves_calc_);
    });
}

void MoteurPlacement::VideEtatCalcul(bool rendre_ids)
{
    // With false the state is dropped without turning numbers back into ids.
    if (rendre_ids) RemplaceIndexCalcParIndex();
    eleves_calc_.clear();
    profs_calc_.clear();
    plages_eleves_.clear();
    plages_profs_.clear();
    libres_de_ = nullptr;
    presence_eleves_.clear();
    presence_profs_.clear();
    hors_listes_.clear();
    ordre_eleves_.clear();
    ordre_profs_.clear();
}

void MoteurPlacement::ConstruireOrdrePlacement(bool premier_passage)
{
    // The random generator is initialised on every call, including once per priority level.
    InitialiseAleatoire();
    const int p = std::max(reunion_.nb_eleves, 0);
    const int t = std::max(reunion_.nb_profs, 0);
    // A fresh permutation is made on the first pass, or whenever the person counts no longer match
    // the stored orders.
    if (premier_passage || ordre_eleves_.size() != size_t(p) + 1 ||
        ordre_profs_.size() != size_t(t) + 1) {
        PermutationAleatoire(ordre_eleves_, p);
        PermutationAleatoire(ordre_profs_, t);
    }
    // On later passes the order is re-sorted so that persons with fewer placed appointments come
    // first.
    if (!premier_passage) {
        TrieParRdvTenus(ordre_eleves_, eleves_calc_);
        TrieParRdvTenus(ordre_profs_, profs_calc_);
    }

    // Checks that the pupil order is a permutation: a repeated number throws ErreurQuelmo, and
    // at() throws for a number above p.
    marques_.assign(size_t(p) + 1, 0);
    for (int i = 1; i <= p; ++i) {
        int& marque = marques_.at(size_t(ordre_eleves_[size_t(i)]));
        if (marque)
            throw ErreurQuelmo(premier_passage
                                   ? "Erreur dans ConstruireOrdrePlacement() : 1er passage, élève dupliqué"
                                   : "Erreur dans ConstruireOrdrePlacement() : 2ème passage, élève dupliqué");
        marque = 1;
    }
}

void MoteurPlacement::CalculePlagesPresence()
{
    const OptionsPlacement options = OptionsPlacementReunion(reunion_);
    for (RClasse& classe : reunion_.classes)
        for (REleve& eleve : classe.eleves) {
            // Run windows start as the full presence windows.
            eleve.presences_partiel = eleve.presences;
            // With the option set, a family's window shrinks to the span of its existing
            // appointments.
            if (options.meme_presence_parents) RestreintPlagePresence(eleve);
        }
    for (RProf& prof : reunion_.profs) {
        prof.presences_partiel = prof.presences;
        if (options.meme_presence_profs) RestreintPlagePresence(prof);
    }
}

void MoteurPlacement::RestreintPlagePresence(RIndividu& individu)
{
    const size_t fenetres = std::min(individu.presences.size(), individu.presences_partiel.size());
    for (size_t i = 0; i < fenetres; ++i) {
        const RSeance& presence = individu.presences[i];
        RSeance& partiel = individu.presences_partiel[i];
        // Both bounds stay -1 when the window holds no appointment. For example, appointments at 3
        // and 6 in window 1..8 give 3..6.
        int32_t premier = -1, dernier = -1;
        for (int32_t k = presence.premier_creneau; k <= presence.dernier_creneau; ++k)
            if (EstPersonne(individu.rdv_eff.at(size_t(k)))) {
                premier = k;
                break;
            }
        // The backward search runs only if the forward one found an appointment.
        for (int32_t k = presence.dernier_creneau; premier >= 0 && k >= presence.premier_creneau; --k)
            if (EstPersonne(individu.rdv_eff.at(size_t(k)))) {
                dernier = k;
                break;
            }
        if (premier >= 0) {
            partiel.premier_creneau = premier;
            partiel.dernier_creneau = dernier;
        } else {
            // With no appointment the first slot is set one past the last, giving an empty window
            // such as 4..3 and nb_creneaux 0.
            partiel.premier_creneau = partiel.dernier_creneau + 1;
        }
        partiel.nb_creneaux = partiel.dernier_creneau - partiel.premier_creneau + 1;
        partiel.non_vide = partiel.nb_creneaux > 0;
    }
}

} // namespace qlm
