// The slot search of a complete run: can the two meet at all, then a slot free for both,
// else one obtained by moving an appointment in the way, else (extended mode) by moving
// appointments recursively, down to a bounded depth.
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "data/base/interface_utilisateur.h"
#include "placement/moteur_placement.h"

namespace qlm {

namespace {

bool CreneauLibreDans(const RIndividu& individu, const std::vector<PlageCreneaux>& plages)
{
    for (const PlageCreneaux& plage : plages)
        for (int32_t k = plage.debut; k <= plage.fin; ++k)
            if (individu.rdv_eff[size_t(k)] == RDV_LIBRE) return true;
    return false;
}

} // namespace

std::vector<PlageCreneaux> PlagesDePresence(const RIndividu& individu, int32_t nb_creneaux)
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

MasqueCreneaux MasqueDePlages(const std::vector<PlageCreneaux>& plages, int32_t nb_creneaux)
{
    MasqueCreneaux masque(MotsMasque(nb_creneaux), 0);
    for (const PlageCreneaux& plage : plages)
        for (int32_t s = std::max(plage.debut, 0); s <= plage.fin && s < nb_creneaux; ++s)
            masque[size_t(s) / 64] |= uint64_t(1) << (size_t(s) % 64);
    return masque;
}

// A free slot of a complete run lies inside the presence of its person (the tables were
// rebuilt from presence and nothing frees an absent slot), so the searches only look where
// both are present.
template <class Action>
bool MoteurPlacement::PourChaqueCreneauCommun(const REleve& eleve, const RProf& prof, Action&& action) const
{
    std::vector<PlageCreneaux> secours_eleve, secours_prof;
    const std::vector<PlageCreneaux>& pe = PlagesPresence(eleve, secours_eleve);
    const std::vector<PlageCreneaux>& pp = PlagesPresence(prof, secours_prof);
    size_t i = 0, j = 0;
    while (i < pe.size() && j < pp.size()) {
        const int32_t fin = std::min(pe[i].fin, pp[j].fin);
        for (int32_t s = std::max(pe[i].debut, pp[j].debut); s <= fin; ++s)
            if (action(s)) return true;
        if (pe[i].fin < pp[j].fin) ++i;
        else ++j;
    }
    return false;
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
    std::vector<PlageCreneaux> secours;
    if (!CreneauLibreDans(prof, PlagesPresence(prof, secours))) return RDV_PROF_SANS_CRENEAU;
    if (!CreneauLibreDans(eleve, PlagesPresence(eleve, secours))) return RDV_PARENTS_SANS_CRENEAU;
    return 1;
}

bool MoteurPlacement::PlaceRdv(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    libres_de_ = nullptr;
    return PlaceRdvNiveau(eleve, prof, demande, 0);
}

bool MoteurPlacement::PlaceRdvNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau,
                                     bool direct_impossible)
{
    IU().TraiteEvenements();
    if (arret_) return false;
    if (direct_impossible) Signale(RechercheCreneau::Directe);
    else if (PlaceRdvDirect(eleve, prof, demande)) return true;
    if (Echange(eleve, prof, demande)) return true;
    return reunion_.mode_etendu && PlaceRdvDeplacementNiveau(eleve, prof, demande, niveau, true);
}

bool MoteurPlacement::PlaceRdvDirect(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    Signale(RechercheCreneau::Directe);
    const bool deplacement = reunion_.intervalle > 0;
    return PourChaqueCreneauCommun(eleve, prof, [&](int32_t s) {
        if (eleve.rdv_eff[size_t(s)] != RDV_LIBRE || prof.rdv_eff[size_t(s)] != RDV_LIBRE) return false;
        const PlageCreneaux fenetre = FenetreDeplacement(s);
        if (deplacement && !DeplacementLibre(eleve, s, fenetre)) return false;
        demande.statut = InscritRdv(eleve, prof, fenetre, s);
        demande.creneau = s;
        return true;
    });
}

bool MoteurPlacement::PlaceRdvEchange(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    libres_de_ = nullptr;
    return Echange(eleve, prof, demande);
}

bool MoteurPlacement::Echange(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    Signale(RechercheCreneau::Echange);
    return Deplace(eleve, prof, demande, 0, false);
}

bool MoteurPlacement::PlaceRdvDeplacement(REleve& eleve, RProf& prof, RRdv_dem& demande)
{
    libres_de_ = nullptr;
    return PlaceRdvDeplacementNiveau(eleve, prof, demande, 0, false);
}

bool MoteurPlacement::PlaceRdvDeplacementNiveau(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau,
                                                bool apres_echange)
{
    if (niveau >= profondeur_max_) return false;
    Signale(RechercheCreneau::Deplacement);
    return Deplace(eleve, prof, demande, niveau, true, apres_echange);
}

// After the exchange failed on the same tables, every appointment moved by a displacement
// has already failed to find a slot directly after the same move: its search skips that try.
bool MoteurPlacement::ReplaceDeplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif,
                                     bool apres_echange)
{
    return recursif ? PlaceRdvNiveau(eleve, prof, demande, niveau + 1, apres_echange)
                    : PlaceRdvDirect(eleve, prof, demande);
}

namespace {

bool LibreOuDeplacement(int32_t valeur) { return valeur == RDV_LIBRE || valeur == CRENEAU_DEPLACEMENT; }

// Whether `accepte` holds for one of the slots of both sets.
template <class Accepte>
bool UnCreneauDesDeux(const MasqueCreneaux& creneaux, const uint64_t* autres, Accepte accepte)
{
    for (size_t mot = 0; mot < creneaux.size(); ++mot)
        for (uint64_t bits = creneaux[mot] & autres[mot]; bits != 0; bits &= bits - 1)
            if (accepte(int32_t(mot * 64 + size_t(std::countr_zero(bits))))) return true;
    return false;
}

// Two sets of a few words each, compared word by word.
bool MemesCreneaux(const MasqueCreneaux& a, const MasqueCreneaux& b)
{
    if (a.size() != b.size()) return false;
    for (size_t mot = 0; mot < a.size(); ++mot)
        if (a[mot] != b[mot]) return false;
    return true;
}

// The slots of the presence whose table value passes `garde`, as a set of `mots` words.
template <class Garde>
void CreneauxOuverts(const std::vector<PlageCreneaux>& plages, const std::vector<int32_t>& table, Garde garde,
                     size_t mots, MasqueCreneaux& creneaux)
{
    creneaux.assign(mots, 0);
    for (const PlageCreneaux& plage : plages)
        for (int32_t s = plage.debut; s <= plage.fin; ++s)
            if (garde(table[size_t(s)])) creneaux[size_t(s) / 64] |= uint64_t(1) << (size_t(s) % 64);
}

} // namespace

// The teacher's free slots, listed once for a teacher and kept from one exchange to the next
// with the same teacher: the slot-table primitives keep them in step with his table, until
// the next search begins.
void MoteurPlacement::ListeLibresProf(const RProf& prof)
{
    if (libres_de_ == &prof) return;
    std::vector<PlageCreneaux> plages;
    CreneauxOuverts(PlagesPresence(prof, plages), prof.rdv_eff, [](int32_t v) { return v == RDV_LIBRE; },
                    MotsMasque(reunion_.nb_creneaux), libres_prof_);
    libres_de_ = &prof;
    utiles_listes_ = false;
    ++changements_;
}

bool MoteurPlacement::FamilleUtile(int32_t occupant) const
{
    return EstPersonne(occupant) &&
           UnCreneauDesDeux(libres_utiles_, MasquePresence(PersonneNumero(eleves_calc_, occupant)),
                            [](int32_t) { return true; });
}

// The teacher's slots held by a family present at one of his free slots: only such a family
// can leave him for another of his slots. Listed against his free slots as they are, kept in
// step with his table by the slot-table primitives, and listed again when his free slots have
// changed since.
void MoteurPlacement::ListeUtilesProf(const RProf& prof)
{
    ListeLibresProf(prof);
    if (utiles_listes_ && MemesCreneaux(libres_utiles_, libres_prof_)) return;
    libres_utiles_ = libres_prof_;
    utiles_listes_ = true;
    ++changements_;
    std::vector<PlageCreneaux> plages;
    CreneauxOuverts(PlagesPresence(prof, plages), prof.rdv_eff, [this](int32_t v) { return FamilleUtile(v); },
                    MotsMasque(reunion_.nb_creneaux), utiles_prof_);
}

void MoteurPlacement::ListeOuvertsEleve(const REleve& eleve)
{
    std::vector<PlageCreneaux> plages;
    CreneauxOuverts(PlagesPresence(eleve, plages), eleve.rdv_eff, LibreOuDeplacement, MotsMasque(reunion_.nb_creneaux),
                    ouverts_eleve_);
    ouverts_eleve_listes_ = true;
}

// Whether the appointment moved out of slot `quitte` by an exchange could find a slot
// directly afterwards: a slot other than `quitte` where both are present, the teacher free
// and the family free or kept only by travel (which the move may free). The teacher who
// loses a family keeps his table but for `quitte`, and so does the family that leaves a
// teacher: the slots open to them are those before any of the exchange's moves, which all
// put the tables back when they fail. When there is none, the direct search after the move
// is bound to fail, and the move need not be made.
// Here another family leaves the request's teacher (his free slots listed).
bool MoteurPlacement::ReplacementPossible(const REleve& deplace, int32_t quitte) const
{
    return UnCreneauDesDeux(libres_prof_, MasquePresence(deplace), [&](int32_t s) {
        return s != quitte && LibreOuDeplacement(deplace.rdv_eff[size_t(s)]);
    });
}

// Here the request's family leaves another teacher; its open slots are listed when first needed.
bool MoteurPlacement::ReplacementPossible(const REleve& eleve, const RProf& prof_deplace, int32_t quitte)
{
    if (!ouverts_eleve_listes_) ListeOuvertsEleve(eleve);
    return UnCreneauDesDeux(ouverts_eleve_, MasquePresence(prof_deplace), [&](int32_t s) {
        return s != quitte && prof_deplace.rdv_eff[size_t(s)] == RDV_LIBRE;
    });
}

// `famille_part` on each slot of the family's presence held by a family of the teacher that
// could find another of his free slots, in increasing order, until it returns true.
template <class Action>
bool MoteurPlacement::FamillesUtilesPartent(const REleve& eleve, const RProf& prof, Action&& famille_part)
{
    ListeUtilesProf(prof);
    MasqueCreneaux copie;
    return UnCreneauDesDeux(utiles_prof_, PresenceGardee(eleve, copie), famille_part);
}

// The family's presence set, copied into `copie` when it lies in the buffer that the next
// search step would reuse (a person outside the run).
const uint64_t* MoteurPlacement::PresenceGardee(const REleve& eleve, MasqueCreneaux& copie) const
{
    const uint64_t* presence = MasquePresence(eleve);
    if (presence != masque_secours_.data()) return presence;
    copie = masque_secours_;
    return copie.data();
}

// Whether the family `deplace`, taken by a displacement from the teacher's slot `quitte`, could
// be placed again at the last level, where only the direct search and the exchange remain.
// After the move the teacher's free slots are the same (his slot passes from the family to
// the request), and so are the slots of the families he meets that could find one of them
// (the request's family holds `quitte` only, which is not free). Both searches then need one
// of his free slots in the presence of `deplace` (the direct search, and a move taking
// `deplace` from another teacher), or, for the exchange, another family of his met in that
// presence that could find one of his free slots.
bool MoteurPlacement::DernierNiveauPossible(const REleve& deplace, const RProf& prof, int32_t quitte)
{
    ListesAJour(prof);
    if (HorsListes(deplace)) return false;
    MasqueCreneaux copie;
    const uint64_t* presence = PresenceGardee(deplace, copie);
    if (UnCreneauDesDeux(libres_prof_, presence, [](int32_t) { return true; })) return true;
    return UnCreneauDesDeux(utiles_prof_, presence, [&](int32_t s) {
        const REleve& autre = EleveNumero(prof.rdv_eff[size_t(s)]);
        return s != quitte && &autre != &deplace && ReplacementPossible(autre, s);
    });
}

// Whether the family `deplace`, taken by a displacement from the teacher's slot, could be
// placed again at the level before the last. After the move his free slots are the same
// and his slots held by families that could find one have lost at most the slot left, so a
// family that met neither list before the move meets neither after it. A family meeting
// neither fails the direct search, the exchange and the move taking it from another
// teacher; and the moves taking another family from him there need such a family, present
// where `deplace` is, that meets one of the lists.
bool MoteurPlacement::AvantDernierNiveauPossible(const REleve& deplace, const RProf& prof)
{
    ListesAJour(prof);
    if (!HorsListes(deplace)) return true;
    ListeAtteints(prof);
    MasqueCreneaux copie;
    return UnCreneauDesDeux(atteints_, PresenceGardee(deplace, copie),
                            [&](int32_t s) { return prof.rdv_eff[size_t(s)] != deplace.indexcalc; });
}

// Listed once for the moves tried on the same tables (lists up to date).
void MoteurPlacement::ListeAtteints(const RProf& prof)
{
    if (atteints_changements_ == changements_) return;
    atteints_.assign(MotsMasque(reunion_.nb_creneaux), 0);
    std::vector<PlageCreneaux> plages;
    for (const PlageCreneaux& plage : PlagesPresence(prof, plages))
        for (int32_t s = plage.debut; s <= plage.fin; ++s) {
            const int32_t occupant = prof.rdv_eff[size_t(s)];
            if (EstPersonne(occupant) && !HorsListes(EleveNumero(occupant)))
                atteints_[size_t(s) / 64] |= uint64_t(1) << (size_t(s) % 64);
        }
    atteints_changements_ = changements_;
}

// Whether the family's presence meets neither the teacher's free slots nor his slots held by
// families that could find one (lists up to date); remembered until the lists change. False
// for a person outside the run.
bool MoteurPlacement::HorsListes(const REleve& famille)
{
    const size_t numero = size_t(famille.indexcalc);
    if (numero >= hors_listes_.size() || eleves_calc_[numero] != &famille) return false;
    uint64_t& connu = hors_listes_[numero];
    if (connu >> 1 == version_listes_) return (connu & 1) != 0;
    const uint64_t* presence = MasquePresence(famille);
    const bool hors = !UnCreneauDesDeux(libres_prof_, presence, [](int32_t) { return true; }) &&
                      !UnCreneauDesDeux(utiles_prof_, presence, [](int32_t) { return true; });
    connu = version_listes_ << 1 | uint64_t(hors);
    return hors;
}

// The teacher's lists brought up to date when the tables or the lists may have changed
// since the last time, and given a new version when they have.
void MoteurPlacement::ListesAJour(const RProf& prof)
{
    if (libres_de_ == &prof && changements_ == changements_vus_) return;
    ListeUtilesProf(prof);
    changements_vus_ = changements_;
    if (MemesCreneaux(libres_prof_, libres_vus_) && MemesCreneaux(utiles_prof_, utiles_vus_)) return;
    libres_vus_ = libres_prof_;
    utiles_vus_ = utiles_prof_;
    ++version_listes_;
}

bool MoteurPlacement::Deplace(REleve& eleve, RProf& prof, RRdv_dem& demande, int niveau, bool recursif,
                              bool apres_echange)
{
    const bool deplacement = reunion_.intervalle > 0;
    if (!recursif) {
        ListeLibresProf(prof);
        ouverts_eleve_listes_ = false;
    }
    // The appointment that holds slot s (eleve_deplace with prof_deplace) gives it up to this
    // request and is placed again; when it finds no other slot, everything is put back.
    auto echange = [&](REleve& eleve_deplace, RProf& prof_deplace, int32_t s, const PlageCreneaux& fenetre) {
        RRdv_dem& deplacee = RechercheLeRdvCalcul(eleve_deplace, prof_deplace, s);
        if (deplacee.creneau_fixe != RDV_LIBRE) return false;
        LibereCreneau(eleve_deplace, prof_deplace, fenetre, s);
        ReserveCreneau(eleve, prof, fenetre, s);
        if (ReplaceDeplace(eleve_deplace, prof_deplace, deplacee, niveau, recursif, apres_echange)) {
            demande.statut = InscritRdv(eleve, prof, fenetre, s);
            demande.creneau = s;
            return true;
        }
        LibereCreneau(eleve, prof, fenetre, s);
        InscritRdv(eleve_deplace, prof_deplace, fenetre, s);
        return false;
    };

    // Another family leaves the teacher's slot. (The checks before a move only read the
    // tables, so their order does not matter; the cheapest come first.) An exchange only
    // looks at the slots of families that could find another of his free slots.
    auto famille_part = [&](int32_t s) {
        const int32_t occupant = prof.rdv_eff[size_t(s)];
        if (eleve.rdv_eff[size_t(s)] != RDV_LIBRE || !EstPersonne(occupant)) return false;
        REleve& autre = EleveNumero(occupant);
        if (&autre == &eleve) return false;
        if (!recursif && !ReplacementPossible(autre, s)) return false;
        if (recursif && niveau + 1 >= profondeur_max_ && !DernierNiveauPossible(autre, prof, s)) return false;
        if (recursif && niveau + 2 == profondeur_max_ && !AvantDernierNiveauPossible(autre, prof)) return false;
        const PlageCreneaux fenetre = FenetreDeplacement(s);
        if (deplacement && !DeplacementLibre(eleve, s, fenetre)) return false;
        return echange(autre, prof, s, fenetre);
    };
    // At the level before the last, a family known to fail the last level's test is passed
    // over without a call.
    const bool avant_dernier = recursif && niveau + 1 >= profondeur_max_;
    auto famille_part_avant_dernier = [&](int32_t s) {
        return !HorsListesConnue(prof, prof.rdv_eff[size_t(s)]) && famille_part(s);
    };
    if (avant_dernier ? PourChaqueCreneauCommun(eleve, prof, famille_part_avant_dernier)
        : recursif    ? PourChaqueCreneauCommun(eleve, prof, famille_part)
                      : FamillesUtilesPartent(eleve, prof, famille_part))
        return true;

    // The family leaves another teacher's slot; it keeps an appointment there, so its
    // travel slots around it hold. That slot must be free for the teacher: with none of his
    // free slots in the family's presence, there is nothing to try.
    ListeLibresProf(prof);
    if (!UnCreneauDesDeux(libres_prof_, MasquePresence(eleve), [](int32_t) { return true; })) return false;
    return PourChaqueCreneauCommun(eleve, prof, [&](int32_t s) {
        const int32_t occupant = eleve.rdv_eff[size_t(s)];
        if (prof.rdv_eff[size_t(s)] != RDV_LIBRE || !EstPersonne(occupant)) return false;
        RProf& autre = ProfNumero(occupant);
        if (&autre == &prof) return false;
        if (!recursif && !ReplacementPossible(eleve, autre, s)) return false;
        return echange(eleve, autre, s, FenetreDeplacement(s));
    });
}

} // namespace qlm
