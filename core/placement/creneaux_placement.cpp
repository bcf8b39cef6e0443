// The slot-table primitives of a run: travel window, booking, holding and freeing a slot.
// Only families have travel slots; slot tables hold run numbers here.
#include <algorithm>

#include "data/base/erreurs.h"
#include "placement/moteur_placement.h"

namespace qlm {

namespace {

// In a family's table: free, absent or travel, i.e. neither an appointment nor a hold.
bool SansRdvNiReserve(int32_t valeur) { return valeur >= RDV_LIBRE && valeur <= RDV_PROF_SANS_CRENEAU; }

bool TientCreneau(int32_t valeur) { return EstPersonne(valeur) || valeur == CRENEAU_RESERVE; }

void MarqueDeplacement(std::vector<int32_t>& table, PlageCreneaux fenetre)
{
    for (int32_t k = fenetre.debut; k <= fenetre.fin; ++k)
        if (table[size_t(k)] == RDV_LIBRE) table[size_t(k)] = CRENEAU_DEPLACEMENT;
}

} // namespace

PlageCreneaux MoteurPlacement::FenetreDeplacement(int32_t premier, int32_t dernier) const
{
    const int32_t t = reunion_.intervalle;
    return {std::max(premier - t, 0), std::min(dernier + t, reunion_.nb_creneaux - 1)};
}

bool MoteurPlacement::DeplacementLibre(const REleve& eleve, PlageCreneaux bloc,
                                       PlageCreneaux fenetre) const
{
    for (int32_t k = fenetre.debut; k <= fenetre.fin; ++k) {
        if (k >= bloc.debut && k <= bloc.fin) continue;
        if (!SansRdvNiReserve(eleve.rdv_eff[size_t(k)])) return false;
    }
    return true;
}

void MoteurPlacement::InscritBloc(REleve& eleve, RProf& prof, PlageCreneaux fenetre, PlageCreneaux bloc)
{
    ++changements_;
    if (reunion_.intervalle > 0) MarqueDeplacement(eleve.rdv_eff, fenetre);
    for (int32_t k = bloc.debut; k <= bloc.fin; ++k) {
        eleve.rdv_eff[size_t(k)] = prof.indexcalc;
        prof.rdv_eff[size_t(k)] = eleve.indexcalc;
        SuitLibresProf(prof, k);
    }
}

void MoteurPlacement::SuitLibresProf(const RProf& prof, int32_t creneau)
{
    if (&prof != libres_de_) return;
    const size_t w = size_t(creneau) / 64;
    const uint64_t bit = uint64_t(1) << (size_t(creneau) % 64);
    const bool present = (MasquePresence(prof)[w] & bit) != 0;
    const int32_t valeur = prof.rdv_eff[size_t(creneau)];
    if (valeur == RDV_LIBRE && present) libres_prof_[w] |= bit;
    else libres_prof_[w] &= ~bit;
    if (!utiles_listes_) return;
    if (present && FamilleUtile(valeur)) utiles_prof_[w] |= bit;
    else utiles_prof_[w] &= ~bit;
}

int32_t MoteurPlacement::InscritRdv(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau)
{
    InscritBloc(eleve, prof, fenetre, PlageCreneaux{creneau, creneau});
    return RDV_PLACE;
}

void MoteurPlacement::ReserveCreneau(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau)
{
    ++changements_;
    if (reunion_.intervalle > 0) MarqueDeplacement(eleve.rdv_eff, fenetre);
    eleve.rdv_eff[size_t(creneau)] = CRENEAU_RESERVE;
    prof.rdv_eff[size_t(creneau)] = CRENEAU_RESERVE;
    SuitLibresProf(prof, creneau);
}

// The slot is freed first, so that an appointment at the first or last slot of the meeting
// does not stop the scan and leave its travel slots behind. Then the travel slots around it
// that no other appointment or hold needs are freed.
void MoteurPlacement::LibereCreneau(REleve& eleve, RProf& prof, PlageCreneaux fenetre, int32_t creneau)
{
    ++changements_;
    eleve.rdv_eff[size_t(creneau)] = RDV_LIBRE;
    prof.rdv_eff[size_t(creneau)] = RDV_LIBRE;
    SuitLibresProf(prof, creneau);

    const int32_t t = reunion_.intervalle;
    if (t <= 0) return;
    std::vector<int32_t>& table = eleve.rdv_eff;
    const int32_t n = int32_t(table.size());

    int32_t k = fenetre.debut;
    while (k > 0 && table[size_t(k)] == CRENEAU_DEPLACEMENT) --k;
    if (table[size_t(k)] == RDV_LIBRE || table[size_t(k)] == CRENEAU_ABSENT) k += 1;
    else if (TientCreneau(table[size_t(k)])) k += t + 1;

    int32_t m = fenetre.fin;
    while (m < n - 1 && table[size_t(m)] == CRENEAU_DEPLACEMENT) ++m;
    if (table[size_t(m)] == RDV_LIBRE || table[size_t(m)] == CRENEAU_ABSENT) m -= 1;
    else if (TientCreneau(table[size_t(m)])) m -= t + 1;

    for (int32_t j = std::max(k, 0); j <= std::min(m, n - 1); ++j)
        if (table[size_t(j)] == CRENEAU_DEPLACEMENT) table[size_t(j)] = RDV_LIBRE;
}

RRdv_dem& MoteurPlacement::RechercheLeRdvCalcul(RIndividu& a, RIndividu& b, int32_t creneau)
{
    for (RRdv_dem& demande : a.rdv_dem)
        if (demande.partenaire == b.indexcalc && demande.statut == RDV_PLACE && demande.creneau == creneau)
            return demande;
    for (RRdv_dem& demande : b.rdv_dem)
        if (demande.partenaire == a.indexcalc && demande.statut == RDV_PLACE && demande.creneau == creneau)
            return demande;
    throw ErreurQuelmo("Erreur dans RechercheLeRdvCalcul() : Rdv non trouvé.");
}

} // namespace qlm
