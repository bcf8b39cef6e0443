// The slot search of a complete run: can the two meet at all, then a slot free for both,
// else one obtained by moving an appointment in the way, else (extended mode) by moving
// appointments recursively, down to a bounded depth.
#include <algorithm>
#include <stdexcept>

#include "data/interface_utilisateur.h"
#include "placement/moteur_placement.h"

namespace qlm {

namespace {

// The person's presence windows as sorted, merged slot ranges inside the meeting.
std::vector<PlageCreneaux> PlagesPresence(const RIndividu& individu, int32_t nb_creneaux)
{
    std::vector<PlageCreneaux> plages;
    for (const RSeance& fenetre : individu.presences) {
        const PlageCreneaux plage{std::max(fenetre.premier_creneau, 0),
                                  std::min(fenetre.dernier_creneau, nb_creneaux - 1)};
        if (plage.debut <= plage.fin) plages.push_back(plage);
    }
    std::sort(plages.begin(), plages.end(),
              [](const PlageCreneaux& a, const PlageCreneaux& b) { return a.debut < b.debut; });
    std::vector<PlageCreneaux> fusion;
    for (const PlageCreneaux& plage : plages) {
        if (!fusion.empty() && plage.debut <= fusion.back().fin + 1)
            fusion.back().fin = std::max(fusion.back().fin, plage.fin);
        else
            fusion.push_back(plage);
    }
    return fusion;
}

bool CreneauLibreEnPresence(const RIndividu& individu, int32_t nb_creneaux)
{
    for (const PlageCreneaux& plage : PlagesPresence(individu, nb_creneaux))
        for (int32_t k = plage.debut; k <= plage.fin; ++k)
            if (individu.rdv_eff[size_t(k)] == RDV_LIBRE) return true;
    return false;
}

} // namespace

// A free slot of a complete run lies inside the presence of its person (the tables were
// rebuilt from presence and nothing frees an absent slot), so the searches only look where
// both are present, in increasing slot order.
std::vector<PlageCreneaux> MoteurPlacement::PlagesCommunes(const RIndividu& a, const RIndividu& b) const
{
    const std::vector<PlageCreneaux> pa = PlagesPresence(a, reunion_.nb_creneaux);
    const std::vector<PlageCreneaux> pb = PlagesPresence(b, reunion_.nb_creneaux);
    std::vector<PlageCreneaux> communes;
    size_t i = 0, j = 0;
    while (i < pa.size() && j < pb.size()) {
        const PlageCreneaux commune{std::max(pa[i].debut, pb[j].debut), std::min(pa[i].fin, pb[j].fin)};
        if (commune.debut <= commune.fin) communes.push_back(commune);
        if (pa[i].fin < pb[j].fin) ++i;
        else ++j;
    }
    return communes;
}

REleve& MoteurPlacement::EleveNumero(int32_t numero)
{
    REleve* eleve = eleves_calc_.at(size_t(numero));
    if (!eleve) throw std::out_of_range("vector");
    return *eleve;
}

RProf& MoteurPlacement::ProfNumero(int32_t numero)
{
    RProf* prof = profs_calc_.at(size_t(numero));
    if (!prof) throw std::out_of_range("vector");
    return *prof;
}

void MoteurPlacement::Signale(RechercheCreneau recherche)
{
    bool& deja = signale_[int(recherche)];
    if (deja) return;
    deja = true;
    suivi_.AfficheIndicateur(recherche);
}

int32_t MoteurPlacement::VerifieCompatibilite(const REleve& eleve, const RProf& prof) const
{
    if (!prof.present) return RDV_PROF_ABSENT;
    if (!eleve.present) return RDV_PARENTS_ABSENTS;
    bool chevauchement = false;
    const size_t fenetres = std::min(eleve.presences.size(), prof.presences.size());
    for (size_t i = 0; i < fenetres && !chevauchement; ++i)
        chevauchement = std::max(eleve.presences[i].premier_creneau, prof.presences[i].premier_creneau) <=
                        std::min(eleve.presences[i].dernier_creneau, prof.presences[i].dernier_creneau);
    if (!chevauchement) return RDV_IMPOSSIBLE;
    if (!CreneauLibreEnPresence(prof, reunion_.nb_creneaux)) return RDV_PROF_SANS_CRENEAU;
    if (!CreneauLibreEnPresence(eleve, reunion_.nb_creneaux)) return RDV_PARENTS_SANS_CRENEAU;
    return 1;
}

bool MoteurPlacement::PlaceRdv(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    return PlaceRdvNiveau(eleve, prof, demande, 0);
}

bool MoteurPlacement::PlaceRdvNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau)
{
    IU().TraiteEvenements();
    if (arret_) return false;
    if (PlaceRdvDirect(eleve, prof, demande)) return true;
    if (PlaceRdvEchange(eleve, prof, demande)) return true;
    return reunion_.mode_etendu && PlaceRdvDeplacementNiveau(eleve, prof, demande, niveau);
}

bool MoteurPlacement::PlaceRdvDirect(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    Signale(RechercheCreneau::Directe);
    const bool deplacement = reunion_.intervalle > 0;
    for (const PlageCreneaux& plage : PlagesCommunes(eleve, prof))
        for (int32_t s = plage.debut; s <= plage.fin; ++s) {
            if (eleve.rdv_eff[size_t(s)] != RDV_LIBRE || prof.rdv_eff[size_t(s)] != RDV_LIBRE) continue;
            const PlageCreneaux fenetre = FenetreDeplacement(s);
            if (deplacement && !DeplacementLibre(eleve, s, fenetre)) continue;
            demande.statut = InscritRdv(eleve, prof, fenetre, s);
            demande.creneau = s;
            return true;
        }
    return false;
}

bool MoteurPlacement::PlaceRdvEchange(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    Signale(RechercheCreneau::Echange);
    return Deplace(eleve, prof, demande, 0, false);
}

bool MoteurPlacement::PlaceRdvDeplacement(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    return PlaceRdvDeplacementNiveau(eleve, prof, demande, 0);
}

bool MoteurPlacement::PlaceRdvDeplacementNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau)
{
    if (niveau >= profondeur_max_) return false;
    Signale(RechercheCreneau::Deplacement);
    return Deplace(eleve, prof, demande, niveau, true);
}

bool MoteurPlacement::ReplaceDeplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif)
{
    return recursif ? PlaceRdvNiveau(eleve, prof, demande, niveau + 1) : PlaceRdvDirect(eleve, prof, demande);
}

bool MoteurPlacement::Deplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif)
{
    const bool deplacement = reunion_.intervalle > 0;
    const std::vector<PlageCreneaux> plages = PlagesCommunes(eleve, prof);

    auto place_a = [&](int32_t s, const PlageCreneaux& fenetre) {
        demande.statut = InscritRdv(eleve, prof, fenetre, s);
        demande.creneau = s;
        return true;
    };

    // Another family leaves the teacher's slot.
    for (const PlageCreneaux& plage : plages)
        for (int32_t s = plage.debut; s <= plage.fin; ++s) {
            const int32_t occupant = prof.rdv_eff[size_t(s)];
            if (eleve.rdv_eff[size_t(s)] != RDV_LIBRE || !EstPersonne(occupant)) continue;
            const PlageCreneaux fenetre = FenetreDeplacement(s);
            if (deplacement && !DeplacementLibre(eleve, s, fenetre)) continue;
            REleve& autre = EleveNumero(occupant);
            if (&autre == &eleve) continue;
            RRdv_dem& deplacee = RechercheLeRdvCalcul(autre, prof, s);
            if (deplacee.creneau_fixe != RDV_LIBRE) continue;
            LibereCreneau(autre, prof, fenetre, s);
            ReserveCreneau(eleve, prof, fenetre, s);
            if (ReplaceDeplace(autre, prof, deplacee, niveau, recursif)) return place_a(s, fenetre);
            LibereCreneau(eleve, prof, fenetre, s);
            InscritRdv(autre, prof, fenetre, s);
        }

    // The family leaves another teacher's slot; it keeps an appointment there, so its
    // travel slots around it hold.
    for (const PlageCreneaux& plage : plages)
        for (int32_t s = plage.debut; s <= plage.fin; ++s) {
            const int32_t occupant = eleve.rdv_eff[size_t(s)];
            if (prof.rdv_eff[size_t(s)] != RDV_LIBRE || !EstPersonne(occupant)) continue;
            RProf& autre = ProfNumero(occupant);
            if (&autre == &prof) continue;
            RRdv_dem& deplacee = RechercheLeRdvCalcul(eleve, autre, s);
            if (deplacee.creneau_fixe != RDV_LIBRE) continue;
            const PlageCreneaux fenetre = FenetreDeplacement(s);
            LibereCreneau(eleve, autre, fenetre, s);
            ReserveCreneau(eleve, prof, fenetre, s);
            if (ReplaceDeplace(eleve, autre, deplacee, niveau, recursif)) return place_a(s, fenetre);
            LibereCreneau(eleve, prof, fenetre, s);
            InscritRdv(eleve, autre, fenetre, s);
        }
    return false;
}

} // namespace qlm
