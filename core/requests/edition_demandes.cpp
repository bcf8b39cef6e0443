/*
 * Keeps one participant's request rows in an editable state and writes them back into the meeting.
 * ChoisitParticipant sets the id, LignesParents or LignesProfesseur builds the rows, and Affiche
 * marks the stored requests on them and rebuilds the reservation table. Bascule, ChoisitPriorite,
 * ChoisitHoraire and CochePause then change rows and table together and set modifiee_. Valide
 * commits pauses and rows, runs the checks, sorts, marks the meeting modified and shows the
 * participant again. The anonymous-namespace helpers keep a request and its partner's mirror
 * consistent, cancelling placed appointments on both sides when a fixed time moves or a pause
 * takes a slot.
 */
#include "requests/edition_demandes.h"

#include <algorithm>
#include <unordered_map>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/textes_constants.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"

namespace qlm {

namespace {

bool EstPause(const RRdv_dem& demande) { return demande.partenaire == RDV_PAUSE; }

// A request holding only partner and subject, used as the lookup key for RechercheDemande; every
// other field keeps its default.
RRdv_dem Cle(int32_t partenaire, int32_t discipline)
{
    RRdv_dem cle;
    cle.partenaire = partenaire;
    cle.discipline = discipline;
    return cle;
}

// A fresh pause fixed at the slot: one slot long, with PrioritePause (9), one above
// PrioriteHoraireFixe (8), and subject -2, the same value rows and discipline_ start from.
RRdv_dem Pause(int32_t creneau)
{
    RRdv_dem pause;
    pause.partenaire = RDV_PAUSE;
    pause.duree = 1;
    pause.priorite = PrioritePause;
    pause.creneau_fixe = creneau;
    pause.discipline = -2;
    return pause;
}

// The partner of a request of that side: a teacher for a family, a pupil for a teacher.
RIndividu* Partenaire(RReunion& reunion, CoteDemandes cote, int32_t id)
{
    if (cote == CoteDemandes::Parents) return RechercheProf(reunion, id);
    return RechercheEleve(reunion, id);
}

CoteDemandes CoteDe(RReunion& reunion, const RIndividu& auteur)
{
    // The author counts as the family side only when the pupil lookup by his id returns that very
    // object, compared by address, not by id alone.
    return RechercheEleve(reunion, auteur.id) == &auteur ? CoteDemandes::Parents : CoteDemandes::Professeurs;
}

// The partner's request that mirrors the author's one, or null.
RRdv_dem* DemandeMiroir(RReunion& reunion, CoteDemandes cote, const RIndividu& auteur, const RRdv_dem& demande)
{
    // Pauses, and partner values that EstPersonne rejects, have no mirror.
    if (EstPause(demande) || !EstPersonne(demande.partenaire)) return nullptr;
    RIndividu* partenaire = Partenaire(reunion, cote, demande.partenaire);
    if (!partenaire) return nullptr;
    // The mirror is the partner's request keyed by the author's id and the same subject.
    const auto miroir = RechercheDemande(partenaire->rdv_dem.begin(), partenaire->rdv_dem.end(),
                                         Cle(auteur.id, demande.discipline));
    return miroir == partenaire->rdv_dem.end() ? nullptr : &*miroir;
}

CoteDemandes Autre(CoteDemandes cote)
{
    return cote == CoteDemandes::Parents ? CoteDemandes::Professeurs : CoteDemandes::Parents;
}

// A placed request's appointment, cancelled on both sides.
void AnnuleRdvPlace(RReunion& reunion, CoteDemandes cote, RIndividu& auteur, RRdv_dem& demande)
{
    // The roles swap with the side: for parents the author is the pupil and the partner the
    // teacher, for teachers the reverse.
    const bool parents = cote == CoteDemandes::Parents;
    REleve* eleve = parents ? RechercheEleve(reunion, auteur.id) : RechercheEleve(reunion, demande.partenaire);
    RProf* prof = parents ? RechercheProf(reunion, demande.partenaire) : RechercheProf(reunion, auteur.id);
    // Walks each slot the appointment covers, at least one even when duree is 0 or negative; e.g.
    // creneau 4 with duree 2 visits slots 4 and 5.
    for (int32_t s = demande.creneau; s < demande.creneau + std::max(demande.duree, 1); ++s) {
        // A missing person or an invalid slot stops the walk; the status reset below still
        // happens.
        if (!eleve || !prof || !CreneauValide(reunion, s)) break;
        const size_t i = size_t(s);
        // When the pupil's slot still names the teacher it is cancelled from the pupil's record;
        // when only the teacher's slot names the pupil, the teacher's slot alone is freed.
        if (i < eleve->rdv_eff.size() && eleve->rdv_eff[i] == prof->id) AnnuleRdvEffectif(*eleve, reunion, s);
        else if (i < prof->rdv_eff.size() && prof->rdv_eff[i] == eleve->id) LibereCreneauProf(*prof, reunion, s);
    }
    // The chained assignment gives both statut and creneau the value RDV_NON_PLACE.
    demande.statut = demande.creneau = RDV_NON_PLACE;
}

// A placed request's appointment cancelled on both sides; the request and its mirror back
// to not placed, so that the next run places the pair afresh.
void AnnulePaire(RReunion& reunion, CoteDemandes cote, RIndividu& auteur, RRdv_dem& demande_placee)
{
    RRdv_dem* miroir = DemandeMiroir(reunion, cote, auteur, demande_placee);
    AnnuleRdvPlace(reunion, cote, auteur, demande_placee);
    // The mirror's bookings are the ones just freed, so only its status and slot are reset.
    if (miroir) miroir->statut = miroir->creneau = RDV_NON_PLACE;
}

// A request given a new fixed time while its appointment, placed through it or through the
// partner's mirror, sits at another slot: the appointment is cancelled on both sides, so that
// the next run that places fixed times places it at the fixed time.
void AnnuleRdvAilleurs(RReunion& reunion, CoteDemandes cote, RIndividu& auteur, RRdv_dem& demande,
                       int32_t creneau_fixe)
{
    // A request placed itself is cancelled only when its slot differs from the new fixed time;
    // placed there already, it stays.
    if (demande.statut == RDV_PLACE) {
        if (demande.creneau != creneau_fixe) AnnulePaire(reunion, cote, auteur, demande);
        return;
    }
    // Otherwise the appointment may have been booked through the partner's mirror; it is then
    // cancelled from the partner's side, with the opposite side. Partenaire cannot return null
    // here, since DemandeMiroir found the mirror through it.
    RRdv_dem* miroir = DemandeMiroir(reunion, cote, auteur, demande);
    if (miroir && miroir->statut == RDV_PLACE && miroir->creneau != creneau_fixe)
        AnnulePaire(reunion, Autre(cote), *Partenaire(reunion, cote, demande.partenaire), *miroir);
}

// The appointment a teacher holds at that slot (a new pause takes it), cancelled on both sides.
void AnnuleRdvAuCreneau(RReunion& reunion, RIndividu& prof, int32_t creneau)
{
    // Nothing to do when the slot lies outside the teacher's bookings or holds no person.
    if (creneau < 0 || size_t(creneau) >= prof.rdv_eff.size() || !EstPersonne(prof.rdv_eff[size_t(creneau)])) return;
    REleve* eleve = RechercheEleve(reunion, prof.rdv_eff[size_t(creneau)]);
    // A request covers the slot when it is placed with that partner and the slot lies in [creneau,
    // creneau + max(duree, 1)); e.g. placed at 3 with duree 2 it covers 3 and 4.
    auto couvre = [creneau](const RRdv_dem& demande, int32_t partenaire) {
        return demande.partenaire == partenaire && demande.statut == RDV_PLACE && demande.creneau <= creneau &&
               creneau < demande.creneau + std::max(demande.duree, 1);
    };
    // The teacher's own requests are tried first, then the family's; the first covering one
    // cancels the pair. With none, a pupil booking naming the teacher is cancelled from the
    // pupil's record alone.
    if (eleve) {
        for (RRdv_dem& demande : prof.rdv_dem)
            if (couvre(demande, eleve->id)) return AnnulePaire(reunion, CoteDemandes::Professeurs, prof, demande);
        for (RRdv_dem& demande : eleve->rdv_dem)
            if (couvre(demande, prof.id)) return AnnulePaire(reunion, CoteDemandes::Parents, *eleve, demande);
        if (size_t(creneau) < eleve->rdv_eff.size() && eleve->rdv_eff[size_t(creneau)] == prof.id)
            return AnnuleRdvEffectif(*eleve, reunion, creneau);
    }
    // No request behind it: the teacher's half alone.
    LibereCreneauProf(static_cast<RProf&>(prof), reunion, creneau);
}

void EffaceDemandeCote(RReunion& reunion, CoteDemandes cote, RIndividu& auteur, size_t position)
{
    // The mirror is looked up while the request still exists. Only a mirror in RDV_DOUBLON state
    // is reset to not placed; any other state is kept.
    RRdv_dem* miroir = DemandeMiroir(reunion, cote, auteur, auteur.rdv_dem.at(position));
    if (miroir && miroir->statut == RDV_DOUBLON) miroir->statut = miroir->creneau = RDV_NON_PLACE;
    // Erasing shifts later requests down, so callers that erase several walk from the end.
    auteur.rdv_dem.erase(auteur.rdv_dem.begin() + std::ptrdiff_t(position));
}

} // namespace

void EffaceDemande(RReunion& reunion, RIndividu& auteur, size_t position)
{
    EffaceDemandeCote(reunion, CoteDe(reunion, auteur), auteur, position);
}

void EffaceToutesDemandes(RReunion& reunion, RIndividu& auteur)
{
    // The side is worked out once; erasing from the back keeps each position valid.
    const CoteDemandes cote = CoteDe(reunion, auteur);
    while (!auteur.rdv_dem.empty()) EffaceDemandeCote(reunion, cote, auteur, auteur.rdv_dem.size() - 1);
}

void VideCreneauxPartenaires(RReunion& reunion)
{
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) eleve.creneaux_partenaires.clear();
}

void ListeCreneauxPartenaires(RReunion& reunion)
{
    VideCreneauxPartenaires(reunion);
    // One pass over the teachers' requests: each pupil's list comes in teacher order, then
    // request order.
    std::unordered_map<int32_t, REleve*> eleves;
    // Pupils are indexed by id for the lookups below; with duplicate ids, emplace keeps the first.
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) eleves.emplace(eleve.id, &eleve);
    for (const RProf& prof : reunion.profs)
        for (const RRdv_dem& demande : prof.rdv_dem) {
            // Only valid fixed slots are listed; a request naming no known pupil is skipped.
            if (demande.creneau_fixe == RDV_LIBRE || !CreneauValide(reunion, demande.creneau_fixe)) continue;
            const auto eleve = eleves.find(demande.partenaire);
            if (eleve != eleves.end()) eleve->second->creneaux_partenaires.push_back(demande.creneau_fixe);
        }
}

// ---- The participant and its rows ----------------------------------------------------------

EditionDemandes::EditionDemandes(RReunion& reunion, CoteDemandes cote)
    : reunion_(reunion), cote_(cote)
{
    // The window's check box starts from the meeting's setting.
    priorite_auto = reunion.priorite_auto;
}

RIndividu* EditionDemandes::Participant() const
{
    // The participant is looked up by id at every call, so no pointer into the meeting's
    // containers is kept between calls.
    if (id_ == AucunParticipant) return nullptr;
    if (cote_ == CoteDemandes::Parents) return RechercheEleve(reunion_, id_);
    return RechercheProf(reunion_, id_);
}

void EditionDemandes::ChoisitParticipant(int32_t id)
{
    // Switching participant drops the edit flag and the pause liberations recorded for the
    // previous one; an id that finds nobody becomes AucunParticipant.
    id_ = id;
    modifiee_ = false;
    liberes_.Oublie();
    RIndividu* participant = Participant();
    if (!participant) id_ = AucunParticipant;
    // The window's room starts from the participant's, or 0 with none.
    salle_ = participant ? participant->salle : 0;
}

void EditionDemandes::LignesParents(int32_t numero_classe)
{
    lignes_.clear();
    for (const RProf& prof : reunion_.profs) {
        // Only teachers with a service for the class give rows; the service's elements from index
        // 1 on are read as subject ids, one row each.
        const int service = IndexServiceClasse(prof, numero_classe);
        if (service < 0) continue;
        const std::vector<int32_t>& entree = prof.services[size_t(service)];
        for (size_t i = 1; i < entree.size(); ++i) {
            const RDiscipline* discipline = RechercheDiscipline(G.Structure, entree[i]);
            // An unknown subject id ends the build with an exception, leaving lignes_ partly
            // filled.
            if (!discipline) throw ErreurQuelmo("Erreur AfficheProfsClasseReu() : discipline inexistante");
            LigneDemande ligne;
            ligne.nom = prof.nom;
            ligne.abrege = discipline->abrege;
            ligne.partenaire = prof.id;
            ligne.discipline = entree[i];
            lignes_.push_back(ligne);
        }
    }
}

void EditionDemandes::LignesProfesseur(int32_t numero_classe, int32_t discipline)
{
    lignes_.clear();
    const RClasse* classe = RechercheClasseReunion(reunion_, numero_classe);
    // With no such class, the current subject becomes -2 and no rows are built.
    discipline_ = classe ? discipline : -2;
    if (!classe) return;
    for (const REleve& eleve : classe->eleves) {
        LigneDemande ligne;
        ligne.nom = eleve.nom;
        ligne.partenaire = eleve.id;
        ligne.discipline = discipline;
        lignes_.push_back(ligne);
    }
}

void EditionDemandes::Affiche()
{
    // Rows first, then the table, which reads the participant's requests directly.
    MarqueDemandes();
    ConstruitTableReservation();
}

void EditionDemandes::MarqueDemandes()
{
    // Counters are kept only for families with automatic priorities; compteurs_[p] counts the
    // free-time requests of priority p, for p from 0 to 9.
    const bool compte = cote_ == CoteDemandes::Parents && priorite_auto;
    if (compte) compteurs_.fill(0);
    // Every row is reset first, so a row with no matching request shows as not asked.
    for (LigneDemande& ligne : lignes_) {
        ligne.demandee = false;
        ligne.priorite = ligne.priorite_comptee = 0;
        ligne.duree = 1;
        ligne.creneau_fixe = RDV_LIBRE;
    }
    const RIndividu* participant = Participant();
    if (!participant) return;
    for (LigneDemande& ligne : lignes_) {
        // On the teachers' side, each row notes whether the pupil's family holds its own request
        // to this teacher for the row's subject.
        const REleve* eleve = cote_ == CoteDemandes::Professeurs ? RechercheEleve(reunion_, ligne.partenaire) : nullptr;
        ligne.demande_famille =
            eleve && RechercheDemande(eleve->rdv_dem.begin(), eleve->rdv_dem.end(), Cle(id_, ligne.discipline)) !=
                         eleve->rdv_dem.end();
        // A row takes its values from the participant's request with the same partner and subject;
        // only requests without a fixed time, with a priority from 0 to 9, are counted.
        for (const RRdv_dem& demande : participant->rdv_dem) {
            if (demande.partenaire != ligne.partenaire || demande.discipline != ligne.discipline) continue;
            ligne.demandee = true;
            ligne.priorite = ligne.priorite_comptee = demande.priorite;
            ligne.duree = demande.duree;
            ligne.creneau_fixe = demande.creneau_fixe;
            if (compte && demande.creneau_fixe == RDV_LIBRE && demande.priorite >= 0 && demande.priorite <= 9)
                ++compteurs_[size_t(demande.priorite)];
        }
    }
}

// ---- Reservation table and fixed times -----------------------------------------------------

void EditionDemandes::ConstruitTableReservation()
{
    // Every slot starts absent; a negative nb_creneaux gives an empty table.
    table_.assign(size_t(std::max(reunion_.nb_creneaux, 0)), CRENEAU_ABSENT);
    const RIndividu* participant = Participant();
    if (!participant) return;
    // Each presence session opens its slots, both ends included; at() throws on a slot past the
    // table.
    for (const RSeance& presence : participant->presences)
        for (int32_t s = presence.premier_creneau; s <= presence.dernier_creneau; ++s) table_.at(size_t(s)) = RDV_LIBRE;
    // Fixed times override presence: a pause's slot shows RDV_PAUSE, any other fixed slot
    // CRENEAU_RESERVE.
    for (const RRdv_dem& demande : participant->rdv_dem)
        if (demande.creneau_fixe != RDV_LIBRE)
            table_.at(size_t(demande.creneau_fixe)) = EstPause(demande) ? RDV_PAUSE : CRENEAU_RESERVE;
    // Slots that teachers fixed with this pupil, as filled by ListeCreneauxPartenaires, are
    // reserved too, unless the participant is absent there.
    for (int32_t s : participant->creneaux_partenaires)
        if (table_.at(size_t(s)) != CRENEAU_ABSENT) table_[size_t(s)] = CRENEAU_RESERVE;
}

void EditionDemandes::MarqueTable(int32_t creneau, int32_t code)
{
    // Slots outside the table are ignored.
    if (creneau >= 0 && size_t(creneau) < table_.size()) table_[size_t(creneau)] = code;
}

std::vector<int32_t> EditionDemandes::CreneauxOfferts(size_t ligne) const
{
    std::vector<int32_t> creneaux;
    // The row's own fixed slot is offered although the table marks it reserved, so the current
    // choice stays selectable.
    const int32_t propre = lignes_.at(ligne).creneau_fixe;
    for (size_t s = 0; s < table_.size(); ++s)
        if (table_[s] == RDV_LIBRE || int32_t(s) == propre) creneaux.push_back(int32_t(s));
    return creneaux;
}

void EditionDemandes::Decompte(int32_t priorite)
{
    // Only priorities 1 to 7 are given back, and a counter never drops below 0; other values leave
    // the counters alone.
    if (priorite >= 1 && priorite <= 7 && compteurs_[size_t(priorite)] > 0) --compteurs_[size_t(priorite)];
}

// Hands out the highest priority from 7 down to 1 whose counter is 0 and marks it taken; e.g. with
// 7 and 6 in use it returns 5. With all seven in use, or automatic priorities off, it returns 0.
int32_t EditionDemandes::PrioriteAutomatique(const LigneDemande& ligne)
{
    const RProf* prof = RechercheProf(reunion_, ligne.partenaire);
    // A teacher marked absent gets 0 when the meeting asks for it, before the automatic rule.
    if (reunion_.prof_absent_prio0 && prof && !prof->present) return 0;
    if (!priorite_auto) return 0;
    for (int32_t p = 7; p >= 1; --p)
        if (compteurs_[size_t(p)] == 0) {
            compteurs_[size_t(p)] = 1;
            return p;
        }
    return 0;
}

void EditionDemandes::Bascule(size_t index)
{
    LigneDemande& ligne = lignes_.at(index);
    // Asking a row gives a family an automatic priority and a teacher PrioriteParDefaut; dropping
    // it gives back its counter and frees its fixed slot in the table. Either way the duration and
    // fixed time reset.
    ligne.demandee = !ligne.demandee;
    if (ligne.demandee) {
        ligne.priorite = ligne.priorite_comptee =
            cote_ == CoteDemandes::Parents ? PrioriteAutomatique(ligne) : PrioriteParDefaut;
    } else {
        if (cote_ == CoteDemandes::Parents) Decompte(ligne.priorite_comptee);
        if (ligne.creneau_fixe != RDV_LIBRE) MarqueTable(ligne.creneau_fixe, RDV_LIBRE);
        ligne.priorite = ligne.priorite_comptee = 0;
    }
    ligne.duree = 1;
    ligne.creneau_fixe = RDV_LIBRE;
    modifiee_ = true;
}

bool EditionDemandes::PrioriteModifiable(size_t ligne) const
{
    if (lignes_.at(ligne).creneau_fixe == RDV_LIBRE) return true;
    // The warning is shown here, so callers only act on the result.
    IU().Message(TitreMessage, MessagePrioriteHoraireFixe, Icone::Avertissement, Boutons::Ok);
    return false;
}

void EditionDemandes::ChoisitPriorite(size_t index, int32_t priorite)
{
    LigneDemande& ligne = lignes_.at(index);
    // Rows not asked, or with a fixed time, keep their priority.
    if (!ligne.demandee || ligne.creneau_fixe != RDV_LIBRE) return;
    if (cote_ == CoteDemandes::Parents) {
        // The count moves from the old priority to the new one; e.g. 5 to 3 lowers compteurs_[5]
        // and raises compteurs_[3].
        Decompte(ligne.priorite_comptee);
        if (priorite >= 1 && priorite <= 7) ++compteurs_[size_t(priorite)];
    }
    ligne.priorite = ligne.priorite_comptee = priorite;
    modifiee_ = true;
}

void EditionDemandes::ChoisitHoraire(size_t index, int32_t creneau)
{
    LigneDemande& ligne = lignes_.at(index);
    if (!ligne.demandee) return;
    // The row's old fixed slot goes back to free in the table before any new one is taken.
    if (ligne.creneau_fixe != RDV_LIBRE) MarqueTable(ligne.creneau_fixe, RDV_LIBRE);
    if (creneau == RDV_LIBRE) {
        // Dropping the fixed time lowers only PrioriteHoraireFixe to the default; any other
        // priority stays.
        if (ligne.priorite == PrioriteHoraireFixe) ligne.priorite = PrioriteParDefaut;
    } else {
        // Any fixed time forces PrioriteHoraireFixe (8), which lies outside the 1 to 7 counters.
        ligne.priorite = PrioriteHoraireFixe;
        MarqueTable(creneau, CRENEAU_RESERVE);
    }
    ligne.creneau_fixe = creneau;
    modifiee_ = true;
}

// ---- Pauses --------------------------------------------------------------------------------

std::vector<EditionDemandes::CreneauPause> EditionDemandes::Pauses() const
{
    std::vector<CreneauPause> pauses;
    // Each present slot, in time order, is listed and marked ticked when the table shows
    // RDV_PAUSE.
    for (size_t s = 0; s < table_.size(); ++s)
        if (table_[s] != CRENEAU_ABSENT) pauses.push_back({int32_t(s), table_[s] == RDV_PAUSE});
    return pauses;
}

void EditionDemandes::CochePause(int32_t creneau, bool pause)
{
    RIndividu* participant = Participant();
    // Nothing happens without a participant, or for a slot outside the table or absent.
    if (!participant || creneau < 0 || size_t(creneau) >= table_.size() || table_[size_t(creneau)] == CRENEAU_ABSENT)
        return;
    if (pause) {
        // An edit until an untick undoes it whole.
        liberes_.Libere(reunion_, *participant, cote_ == CoteDemandes::Professeurs, lignes_, creneau);
        MarqueTable(creneau, RDV_PAUSE);
        return;
    }
    // The untick gives back what the tick freed; the slot shows reserved when a row or request
    // took its fixed time back there, otherwise free. When everything came back, the window's flag
    // stays as it was.
    const HorairesLiberes::Rendu rendu = liberes_.Rend(reunion_, *participant, lignes_, creneau);
    MarqueTable(creneau, rendu.tenu ? CRENEAU_RESERVE : RDV_LIBRE);
    if (!rendu.complet) modifiee_ = true;
}

// ---- Whole-participant edits ---------------------------------------------------------------

void EditionDemandes::ChangePresence(bool present)
{
    RIndividu* participant = Participant();
    // Nothing changes when the state is already the one asked for.
    if (!participant || bool(participant->present) == present) return;
    participant->present = present ? 1 : 0;
    // Coming present resets both presence lists to the meeting's full sessions; going absent keeps
    // them until Valide erases them.
    if (present) participant->presences = participant->presences_partiel = reunion_.seances;
    modifiee_ = true;
}

void EditionDemandes::HoraireComplet()
{
    // Pending edits are committed first, so the checks run over the saved requests.
    Valide();
    RIndividu* participant = Participant();
    if (!participant) return;
    participant->presences = participant->presences_partiel = reunion_.seances;
    modifiee_ = true;
    if (cote_ == CoteDemandes::Parents) {
        // On the family side the checks run against the pupil's class; when no class is found,
        // only the presence slots are recomputed.
        if (const RClasse* classe = RechercheClasseEleve(reunion_, id_))
            VerifieDemandesEleve(static_cast<REleve&>(*participant), reunion_, *classe);
        else
            CalculCreneauxPresence(*participant, reunion_);
    } else {
        VerifieDemandesProf(static_cast<RProf&>(*participant), reunion_);
    }
    // The checks may have changed requests, so the participant is shown again.
    Affiche();
}

void EditionDemandes::ChoisitSalle(int32_t salle)
{
    salle_ = salle;
    modifiee_ = true;
}

void EditionDemandes::SupprimeToutesDemandes()
{
    RIndividu* participant = Participant();
    if (!participant) return;
    // A teacher's pauses come from the list of pauses, with the status of those that stay.
    for (size_t i = participant->rdv_dem.size(); i-- > 0;)
        if (!EstPause(participant->rdv_dem[i])) EffaceDemandeCote(reunion_, cote_, *participant, i);
    if (cote_ == CoteDemandes::Professeurs) EnregistrerPauses(*participant);
    modifiee_ = true;
    Affiche();
}

// ---- The commit ----------------------------------------------------------------------------

// A new pause on a placed meeting: the appointment it falls on is cancelled and the pause
// takes the slot at once, as a complete run books it, so that no run puts an appointment there.
void EditionDemandes::ReservePause(RIndividu& participant, RRdv_dem& pause)
{
    // Only a free booking slot takes the pause; if the slot is out of range or still occupied
    // after the cancel, the pause stays not placed.
    const int32_t s = pause.creneau_fixe;
    AnnuleRdvAuCreneau(reunion_, participant, s);
    if (s < 0 || size_t(s) >= participant.rdv_eff.size() || participant.rdv_eff[size_t(s)] != RDV_LIBRE) return;
    participant.rdv_eff[size_t(s)] = RDV_PAUSE;
    // The pause is counted among the participant's placed appointments.
    ++participant.nb_rdv_places;
    pause.statut = RDV_PLACE;
    pause.creneau = s;
}

void EditionDemandes::EnregistrerPauses(RIndividu& participant)
{
    // Non-pause requests keep their order; the pauses are rebuilt from the table's ticks in time
    // order, reusing the old pause at the same slot with its status, or making a new one with
    // Pause().
    std::vector<RRdv_dem> demandes;
    std::vector<RRdv_dem> anciennes;
    for (const RRdv_dem& demande : participant.rdv_dem)
        (EstPause(demande) ? anciennes : demandes).push_back(demande);
    for (const CreneauPause& creneau : Pauses()) {
        if (!creneau.pause) continue;
        auto ancienne = std::find_if(anciennes.begin(), anciennes.end(), [&](const RRdv_dem& pause) {
            return pause.creneau_fixe == creneau.creneau;
        });
        if (ancienne != anciennes.end()) {
            demandes.push_back(*ancienne);
            anciennes.erase(ancienne);
        } else {
            demandes.push_back(Pause(creneau.creneau));
        }
    }
    // A pause taken away frees its slot.
    for (const RRdv_dem& pause : anciennes)
        if (pause.statut == RDV_PLACE && pause.creneau >= 0 && size_t(pause.creneau) < participant.rdv_eff.size() &&
            participant.rdv_eff[size_t(pause.creneau)] == RDV_PAUSE)
            participant.rdv_eff[size_t(pause.creneau)] = RDV_LIBRE;
    // Pauses no longer ticked are dropped here, their RDV_PAUSE bookings already freed above.
    participant.rdv_dem = std::move(demandes);
    // Before any placement run (etat_placement 0) new pauses wait for the run; after one, each
    // pause not yet placed books its slot at once.
    if (reunion_.etat_placement == 0) return;
    for (RRdv_dem& pause : participant.rdv_dem)
        if (EstPause(pause) && pause.statut == RDV_NON_PLACE) ReservePause(participant, pause);
}

void EditionDemandes::EnregistrerDemandes(RIndividu& participant)
{
    // Each row is matched to the participant's request by partner and subject: an unasked row
    // erases it, an asked row creates or updates it. Requests that no row shows are left alone.
    for (const LigneDemande& ligne : lignes_) {
        const RRdv_dem cle = Cle(ligne.partenaire, ligne.discipline);
        auto trouvee = RechercheDemande(participant.rdv_dem.begin(), participant.rdv_dem.end(), cle);
        const bool existe = trouvee != participant.rdv_dem.end();
        if (!ligne.demandee) {
            if (existe)
                EffaceDemandeCote(reunion_, cote_, participant,
                                  size_t(trouvee - participant.rdv_dem.begin()));
            continue;
        }
        if (!existe) {
            // A new request starts from the key, one slot long.
            RRdv_dem demande = cle;
            demande.duree = 1;
            demande.priorite = ligne.priorite;
            demande.creneau_fixe = ligne.creneau_fixe;
            participant.rdv_dem.push_back(demande);
            // The partner's mirror may hold the appointment at another time.
            if (ligne.creneau_fixe != RDV_LIBRE)
                AnnuleRdvAilleurs(reunion_, cote_, participant, participant.rdv_dem.back(), ligne.creneau_fixe);
            continue;
        }
        RRdv_dem& demande = *trouvee;
        // A new or moved fixed time cancels an appointment placed elsewhere before the request
        // changes; going back to a free time cancels nothing.
        const bool nouvel_horaire = ligne.creneau_fixe != RDV_LIBRE && ligne.creneau_fixe != demande.creneau_fixe;
        if (nouvel_horaire) AnnuleRdvAilleurs(reunion_, cote_, participant, demande, ligne.creneau_fixe);
        demande.priorite = ligne.priorite;
        // The duration is set back to 1 on every commit.
        demande.duree = 1;
        demande.creneau_fixe = ligne.creneau_fixe;
    }
}

void EditionDemandes::Valide()
{
    RIndividu* participant = Participant();
    // Nothing happens without a participant or without edits.
    if (!participant || !Modifiee()) return;
    // Only the teachers' side saves a room.
    if (cote_ == CoteDemandes::Professeurs) participant->salle = salle_;
    // An absent participant loses every request, mirrors freed, then requests and presences
    // through EffaceDemandesEtPresences.
    if (!participant->present) {
        EffaceToutesDemandes(reunion_, *participant);
        EffaceDemandesEtPresences(*participant);
    } else {
        if (cote_ == CoteDemandes::Professeurs) EnregistrerPauses(*participant);
        EnregistrerDemandes(*participant);
    }
    if (cote_ == CoteDemandes::Parents) {
        auto& eleve = static_cast<REleve&>(*participant);
        if (const RClasse* classe = RechercheClasseEleve(reunion_, id_)) VerifieDemandesEleve(eleve, reunion_, *classe);
        TrieDemandesEleve(eleve, reunion_);
    } else {
        auto& prof = static_cast<RProf&>(*participant);
        VerifieDemandesProf(prof, reunion_);
        TrieDemandesProf(prof, reunion_);
    }
    ModifieReunion(reunion_, true);
    // After a placement run, the participant's flags from FlagsModification get the low bit set.
    if (reunion_.etat_placement != 0) participant->modifs = FlagsModification(*participant) | 1;
    participant->etat = 0;
    // The window's flag and the recorded pause liberations are cleared, so an untick can no longer
    // give back what was committed.
    modifiee_ = false;
    liberes_.Oublie();
    // The checks may have corrected what the rows said.
    Affiche();
}

} // namespace qlm
