/*
 * Handles the meeting's appointment requests. Each request sits on one side: a pupil's names a
 * teacher id as `partenaire`, and a teacher's names a pupil id or RDV_PAUSE. The functions here
 * count requests, check and correct them against the teachers' services and the presence slots,
 * and sort them. They build the display lists, where the other side's requests are copied with the
 * author's id as partner. They also find the placed request behind an appointment and cancel
 * appointments in the `rdv_eff` slot tables, along with their travel slots.
 */
#include "data/meeting/demandes.h"

#include <algorithm>
#include <string>

#include "data/base/codes.h"
#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/meeting/creneaux.h"
#include "text/casse.h"

namespace qlm {

// A marker row, never placed and with a free slot, that the full lists put between a person's own
// requests and those the other side made about them.
RRdv_dem DemandeSeparateur()
{
    RRdv_dem separateur;
    separateur.partenaire = RDV_SEPARATEUR;
    separateur.duree = 1;
    separateur.priorite = 0;
    separateur.creneau_fixe = RDV_LIBRE;
    separateur.discipline = 0;
    separateur.statut = RDV_NON_PLACE;
    separateur.creneau = RDV_NON_PLACE;
    return separateur;
}

// Adds up every pupil's and every teacher's requests, then removes one for each teacher request
// (pauses aside) whose pupil holds the same request pointing back at the teacher, as
// RechercheDemande finds it. For example, a pupil asking teacher 12 and teacher 12 asking that
// pupil with matching fields give 2 - 1 = 1.
void CompteRdvDemandes(RReunion& reunion)
{
    int32_t total = 0;
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) total += int32_t(eleve.rdv_dem.size());
    for (const RProf& prof : reunion.profs) {
        total += int32_t(prof.rdv_dem.size());
        // A teacher's request mirrored by the pupil's request for him counts once.
        for (const RRdv_dem& demande : prof.rdv_dem) {
            // A pause has no pupil behind it, so it can have no mirror.
            if (demande.partenaire == RDV_PAUSE) continue;
            const REleve* eleve = RechercheEleve(reunion, demande.partenaire);
            if (!eleve) continue;
            RRdv_dem miroir = demande;
            miroir.partenaire = prof.id;
            if (RechercheDemande(eleve->rdv_dem.begin(), eleve->rdv_dem.end(), miroir) !=
                eleve->rdv_dem.end())
                --total;
        }
    }
    reunion.nb_rdv_demandes = total;
}

// Counts the requests that are still unplaced but tied to a fixed slot, on both sides.
int32_t CompteRdvAttentePlacementComplet(const RReunion& reunion)
{
    int32_t total = 0;
    auto compte = [&](const RIndividu& individu) {
        for (const RRdv_dem& demande : individu.rdv_dem)
            if (demande.statut == RDV_NON_PLACE && demande.creneau_fixe != RDV_LIBRE) ++total;
    };
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) compte(eleve);
    for (const RProf& prof : reunion.profs) compte(prof);
    return total;
}

namespace {

// The subject rule shared by both sides: the request's subject must be taught by the teacher
// in the class; failing that it takes his first subject there; with none it is invalid.
bool ValideDiscipline(const RProf& prof, int32_t numero_classe, RRdv_dem& demande)
{
    // A negative index means the teacher has no service in this class, so the request is invalid.
    const int index = IndexServiceClasse(prof, numero_classe);
    if (index < 0) return false;
    const std::vector<int32_t>& service = prof.services[size_t(index)];
    // The search starts at element 1, so element 0 of a service is never taken as a subject.
    if (std::find(service.begin() + 1, service.end(), demande.discipline) != service.end())
        return true;
    // A service holding only element 0 leaves no subject to fall back on.
    if (service.size() < 2) return false;
    demande.discipline = service[1];
    return true;
}

// Length, priority and fixed slot brought into range; true when something was corrected.
bool CorrigeDemande(const RIndividu& individu, const RReunion& reunion, int32_t priorite_max,
                    RRdv_dem& demande)
{
    bool corrige = false;
    // Each out-of-range field gets a default. A length outside 1..duree_max_dem becomes 1, and a
    // priority outside 0..priorite_max becomes 0. A fixed slot at which the person is absent is
    // freed and gets priority 7.
    if (demande.duree < 1 || demande.duree > reunion.duree_max_dem) {
        demande.duree = 1;
        corrige = true;
    }
    if (demande.priorite < 0 || demande.priorite > priorite_max) {
        demande.priorite = 0;
        corrige = true;
    }
    if (demande.creneau_fixe != RDV_LIBRE && !PresentAuCreneau(individu, demande.creneau_fixe)) {
        demande.creneau_fixe = RDV_LIBRE;
        demande.priorite = 7;
        corrige = true;
    }
    return corrige;
}

void SignaleCorrection(RIndividu& individu, RReunion& reunion)
{
    // The individual's bit 1 is set only once a placement exists, while the meeting is marked
    // modified in every case.
    if (reunion.etat_placement != 0) individu.modifs |= 1;
    ModifieReunion(reunion, true);
}

} // namespace

// The pupil argument is not used. The partner must be a known teacher who teaches a subject in the
// pupil's class.
bool ValideDemandeEleve(const REleve&, RReunion& reunion, const RClasse& classe, RRdv_dem& demande)
{
    const RProf* prof = RechercheProf(reunion, demande.partenaire);
    return prof && ValideDiscipline(*prof, classe.numero, demande);
}

// The partner must be a known pupil whose class can be found, and the teacher must teach a subject
// there.
bool ValideDemandeProf(const RProf& prof, RReunion& reunion, RRdv_dem& demande)
{
    if (!RechercheEleve(reunion, demande.partenaire)) return false;
    const RClasse* classe = RechercheClasseEleve(reunion, demande.partenaire);
    return classe && ValideDiscipline(prof, classe->numero, demande);
}

// Presence slots are computed before the loop, whose fixed-slot check relies on PresentAuCreneau.
// Invalid requests are dropped and the others are kept corrected. The result is true only when
// nothing changed. Pupils allow priorities up to 8.
bool VerifieDemandesEleve(REleve& eleve, RReunion& reunion, const RClasse& classe)
{
    CalculCreneauxPresence(eleve, reunion);
    bool change = false;
    std::vector<RRdv_dem> gardees;
    gardees.reserve(eleve.rdv_dem.size());
    for (RRdv_dem demande : eleve.rdv_dem) {
        if (!ValideDemandeEleve(eleve, reunion, classe, demande)) {
            change = true;
            continue;
        }
        change |= CorrigeDemande(eleve, reunion, 8, demande);
        gardees.push_back(demande);
    }
    eleve.rdv_dem = std::move(gardees);
    if (change) SignaleCorrection(eleve, reunion);
    return !change;
}

bool VerifieDemandesProf(RProf& prof, RReunion& reunion)
{
    // A room number that the school structure no longer has is reset to 0.
    if (prof.salle != 0 && !RechercheSalle(G.Structure, prof.salle)) prof.salle = 0;
    CalculCreneauxPresence(prof, reunion);
    bool change = false;
    std::vector<RRdv_dem> gardees;
    gardees.reserve(prof.rdv_dem.size());
    for (RRdv_dem demande : prof.rdv_dem) {
        // A pause is kept only while the teacher is present at its fixed slot. It gets no subject
        // or range check.
        if (demande.partenaire == RDV_PAUSE) {
            if (PresentAuCreneau(prof, demande.creneau_fixe)) gardees.push_back(demande);
            else change = true;
            continue;
        }
        if (!ValideDemandeProf(prof, reunion, demande)) {
            change = true;
            continue;
        }
        // Teachers allow priorities up to 9, one more than pupils.
        change |= CorrigeDemande(prof, reunion, 9, demande);
        gardees.push_back(demande);
    }
    prof.rdv_dem = std::move(gardees);
    if (change) SignaleCorrection(prof, reunion);
    return !change;
}

int FlagsModification(const RIndividu& individu) { return individu.modifs; }

namespace {

// Non-pause requests ordered by a text key (French collation), pauses after them in their
// previous order.
template <class Cle>
void TrieDemandes(std::vector<RRdv_dem>& demandes, Cle cle)
{
    // Pauses are set aside before sorting and appended afterwards, so they always end the list.
    std::vector<std::pair<std::string, RRdv_dem>> triees;
    std::vector<RRdv_dem> pauses;
    for (const RRdv_dem& demande : demandes) {
        if (demande.partenaire == RDV_PAUSE) pauses.push_back(demande);
        else triees.emplace_back(cle(demande), demande);
    }
    // The stable sort keeps requests with equal keys in their previous order. An unknown partner
    // gets an empty key.
    std::stable_sort(triees.begin(), triees.end(), [](const auto& a, const auto& b) {
        return CompareFrancais(a.first, b.first) < 0;
    });
    demandes.clear();
    for (const auto& entree : triees) demandes.push_back(entree.second);
    demandes.insert(demandes.end(), pauses.begin(), pauses.end());
}

} // namespace

void TrieDemandesEleve(REleve& eleve, RReunion& reunion)
{
    TrieDemandes(eleve.rdv_dem, [&](const RRdv_dem& demande) {
        const RProf* prof = RechercheProf(reunion, demande.partenaire);
        return prof ? prof->nom : std::string();
    });
}

void TrieDemandesProf(RProf& prof, RReunion& reunion)
{
    // The key is the class name followed by the pupil name, so a teacher's requests are grouped by
    // class and then by pupil.
    TrieDemandes(prof.rdv_dem, [&](const RRdv_dem& demande) {
        const REleve* eleve = RechercheEleve(reunion, demande.partenaire);
        const RClasse* classe = RechercheClasseEleve(reunion, demande.partenaire);
        return (classe ? classe->nom : std::string()) + (eleve ? eleve->nom : std::string());
    });
}

namespace {

// Both placed and duplicate requests count as handled. Every other status counts as not placed.
bool NonPlacee(const RRdv_dem& demande)
{
    return demande.statut != RDV_PLACE && demande.statut != RDV_DOUBLON;
}

// The other side's requests naming the person, each with its author as partner. `garde`
// chooses which are taken.
template <class Garde>
void AjouteDemandesDesProfs(int32_t id_eleve, const RReunion& reunion, std::vector<RRdv_dem>& liste,
                            Garde garde)
{
    // Each request is copied, so the teacher's own request keeps its partner. The copy takes the
    // teacher's id so the list shows who asked.
    for (const RProf& prof : reunion.profs)
        for (RRdv_dem demande : prof.rdv_dem)
            if (demande.partenaire == id_eleve && garde(demande)) {
                demande.partenaire = prof.id;
                liste.push_back(demande);
            }
}

template <class Garde>
void AjouteDemandesDesEleves(int32_t id_prof, const RReunion& reunion, std::vector<RRdv_dem>& liste,
                             Garde garde)
{
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves)
            for (RRdv_dem demande : eleve.rdv_dem)
                if (demande.partenaire == id_prof && garde(demande)) {
                    demande.partenaire = eleve.id;
                    liste.push_back(demande);
                }
}

bool Toutes(const RRdv_dem&) { return true; }

// Keeps only the unplaced requests whose partner EstPersonne accepts.
void AjouteDemandesPropresNonPlacees(const RIndividu& individu, std::vector<RRdv_dem>& liste)
{
    for (const RRdv_dem& demande : individu.rdv_dem)
        if (NonPlacee(demande) && EstPersonne(demande.partenaire)) liste.push_back(demande);
}

} // namespace

// The liste is rebuilt from scratch: the pupil's own requests, then the separator, then every
// teacher request naming the pupil, placed or not.
void ListeDemandesRdvEleve(const REleve& eleve, std::vector<RRdv_dem>& liste, const RReunion& reunion)
{
    liste.clear();
    liste.reserve(eleve.rdv_dem.size() + 1 + reunion.profs.size());
    liste.insert(liste.end(), eleve.rdv_dem.begin(), eleve.rdv_dem.end());
    liste.push_back(DemandeSeparateur());
    AjouteDemandesDesProfs(eleve.id, reunion, liste, Toutes);
}

void ListeDemandesRdvEnseignant(const RProf& prof, std::vector<RRdv_dem>& liste,
                                const RReunion& reunion)
{
    size_t nb_eleves = 0;
    for (const RClasse& classe : reunion.classes) nb_eleves += classe.eleves.size();
    liste.clear();
    liste.reserve(prof.rdv_dem.size() + 1 + nb_eleves);
    liste.insert(liste.end(), prof.rdv_dem.begin(), prof.rdv_dem.end());
    liste.push_back(DemandeSeparateur());
    AjouteDemandesDesEleves(prof.id, reunion, liste, Toutes);
}

// Appends to whatever liste already holds and does not clear it first. Only unplaced requests are
// added, from both sides.
void ListeRdvEleve(const REleve& eleve, std::vector<RRdv_dem>& liste, const RReunion& reunion)
{
    AjouteDemandesPropresNonPlacees(eleve, liste);
    AjouteDemandesDesProfs(eleve.id, reunion, liste, NonPlacee);
}

void ListeRdvEnseignant(const RProf& prof, std::vector<RRdv_dem>& liste, const RReunion& reunion)
{
    AjouteDemandesPropresNonPlacees(prof, liste);
    AjouteDemandesDesEleves(prof.id, reunion, liste, NonPlacee);
}

namespace {

// A placed request of `auteur` naming `partenaire`: exactly at the slot, or (when `etendu`)
// with the slot inside its block creneau .. creneau + duree - 1.
const RRdv_dem* DemandePlacee(const RIndividu& auteur, int32_t partenaire, int32_t creneau,
                              bool etendu)
{
    // Only placed requests match. The block end is computed in 64 bits, and a length below 1
    // counts as 1. For example, a request placed at slot 10 with length 3 matches slot 10
    // directly, and slots 11 and 12 only when etendu is true.
    for (const RRdv_dem& demande : auteur.rdv_dem) {
        if (demande.partenaire != partenaire || demande.statut != RDV_PLACE) continue;
        if (demande.creneau == creneau) return &demande;
        const int64_t fin = int64_t(demande.creneau) + std::max(demande.duree, 1) - 1;
        if (etendu && creneau > demande.creneau && creneau <= fin) return &demande;
    }
    return nullptr;
}

} // namespace

// `a`'s requests are looked at before `b`'s at each stage.
const RRdv_dem* DemandePlaceeAuCreneau(const RIndividu& a, const RIndividu& b, int32_t creneau)
{
    // A request placed exactly at the slot wins over one whose block merely covers it.
    for (bool etendu : {false, true}) {
        if (const RRdv_dem* demande = DemandePlacee(a, b.id, creneau, etendu)) return demande;
        if (const RRdv_dem* demande = DemandePlacee(b, a.id, creneau, etendu)) return demande;
    }
    return nullptr;
}

RRdv_dem* DemandePlaceeAuCreneau(RIndividu& a, RIndividu& b, int32_t creneau)
{
    return const_cast<RRdv_dem*>(
        DemandePlaceeAuCreneau(static_cast<const RIndividu&>(a), static_cast<const RIndividu&>(b),
                               creneau));
}

// Callers of this version are sure the appointment exists, and it throws when none is found.
RRdv_dem& RechercheLeRdv(RIndividu& a, RIndividu& b, int32_t creneau)
{
    RRdv_dem* demande = DemandePlaceeAuCreneau(a, b, creneau);
    if (!demande) throw ErreurQuelmo("Erreur : rdv non trouvé dans RechercheLeRdv()");
    return *demande;
}

// True when the pupil's slot holds a teacher and a placed request from either side covers that
// slot.
bool RdvEffectifJustifie(const REleve& eleve, RReunion& reunion, int32_t creneau)
{
    if (creneau < 0 || size_t(creneau) >= eleve.rdv_eff.size()) return false;
    const int32_t id_prof = eleve.rdv_eff[size_t(creneau)];
    if (!EstPersonne(id_prof)) return false;
    if (DemandePlacee(eleve, id_prof, creneau, true)) return true;
    const RProf* prof = RechercheProf(reunion, id_prof);
    return prof && DemandePlacee(*prof, eleve.id, creneau, true);
}

void LibereCreneauProf(RProf& prof, RReunion& reunion, int32_t creneau)
{
    // at() throws on a slot outside the teacher's table.
    prof.rdv_eff.at(size_t(creneau)) = RDV_LIBRE;
    --prof.nb_rdv_places;
    // The teacher is marked with state 4, and bit 2 of his changes is set once a placement exists.
    prof.etat = 4;
    if (reunion.etat_placement != 0) prof.modifs |= 2;
}

void AnnuleRdvEffectif(REleve& eleve, RReunion& reunion, int32_t creneau)
{
    std::vector<int32_t>& table = eleve.rdv_eff;
    const int32_t n = int32_t(table.size());
    // Nothing to cancel where the pupil holds no appointment.
    if (creneau < 0 || creneau >= n || !EstPersonne(table[size_t(creneau)])) return;

    // The teacher's half only when it is this appointment's: a third person's stays.
    RProf* prof = RechercheProf(reunion, table[size_t(creneau)]);
    // The teacher's slot is freed only if it still holds this pupil.
    if (prof && size_t(creneau) < prof->rdv_eff.size() && prof->rdv_eff[size_t(creneau)] == eleve.id)
        LibereCreneauProf(*prof, reunion, creneau);

    table[size_t(creneau)] = RDV_LIBRE;
    --eleve.nb_rdv_places;

    // The pupil's travel slots are cleared over the range [a, b]. For example, with t = 1, the
    // pupil's appointment at 5 and travel slots at 4 and 6 surrounded by free slots: a goes from 4
    // back to 3, which is free, so a = 4. b goes from 6 to 7, which is free, so b = 6. Slots 4 to
    // 6 are cleared.
    const int32_t t = reunion.intervalle;
    if (t > 0) {
        auto valeur = [&](int32_t k) { return table[size_t(k)]; };
        auto libre = [&](int32_t k) { return valeur(k) == RDV_LIBRE || valeur(k) == CRENEAU_ABSENT; };
        // Travel slots before: an earlier appointment keeps its own.
        int32_t a = std::max(creneau - t, 0);
        while (a >= 1 && valeur(a) == CRENEAU_DEPLACEMENT) --a;
        // If an appointment sits at 3 instead, a = 3 + t + 1 = 5, and travel slot 4 stays as that
        // appointment's.
        if (libre(a)) a += 1;
        else if (EstPersonne(valeur(a))) a += t + 1;
        // And after.
        int32_t b = std::min(creneau + t, n - 1);
        while (b < n - 1 && valeur(b) == CRENEAU_DEPLACEMENT) ++b;
        if (libre(b)) b -= 1;
        else if (EstPersonne(valeur(b))) b -= t + 1;
        // The bounds are clamped again, since the adjustments can push a below 0 or b past the
        // end.
        for (int32_t k = std::max(a, 0); k <= b && k < n; ++k) table[size_t(k)] = RDV_LIBRE;
    }

    // The pupil is marked with state 4, and his bit 2 is set once a placement exists.
    ModifieReunion(reunion, true);
    eleve.etat = 4;
    if (reunion.etat_placement != 0) eleve.modifs |= 2;
}

// Finds the placed request behind the pupil's appointment at `creneau` and puts it back to
// unplaced. Its other block slots that still hold the teacher are cancelled. The slot `creneau`
// itself is not cancelled here.
void RemetRdvNonPlace(REleve& eleve, RReunion& reunion, int32_t creneau)
{
    if (creneau < 0 || size_t(creneau) >= eleve.rdv_eff.size()) return;
    if (!EstPersonne(eleve.rdv_eff[size_t(creneau)])) return;
    RProf* prof = RechercheProf(reunion, eleve.rdv_eff[size_t(creneau)]);
    if (!prof) return;
    RRdv_dem* demande = DemandePlaceeAuCreneau(eleve, *prof, creneau);
    if (!demande) return;
    // The other slots of the block that this request backs go with it.
    std::vector<int32_t> autres;
    const int32_t debut = demande->creneau;
    const int32_t fin = debut + std::max(demande->duree, 1) - 1;
    // The slots are collected before the status changes, because DemandePlaceeAuCreneau only finds
    // placed requests. Once the request is unplaced, the comparison with `demande` would match
    // nothing.
    for (int32_t k = std::max(debut, 0); k <= fin && size_t(k) < eleve.rdv_eff.size(); ++k)
        if (k != creneau && eleve.rdv_eff[size_t(k)] == prof->id &&
            DemandePlaceeAuCreneau(eleve, *prof, k) == demande)
            autres.push_back(k);
    demande->statut = RDV_NON_PLACE;
    demande->creneau = RDV_NON_PLACE;
    for (int32_t k : autres) AnnuleRdvEffectif(eleve, reunion, k);
}

// The match is on indexcalc, not on id.
REleve* RechercheEleveNumero(RReunion& reunion, int32_t numero)
{
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves)
            if (eleve.indexcalc == numero) return &eleve;
    return nullptr;
}

RProf* RechercheProfNumero(RReunion& reunion, int32_t numero)
{
    for (RProf& prof : reunion.profs)
        if (prof.indexcalc == numero) return &prof;
    return nullptr;
}

} // namespace qlm
