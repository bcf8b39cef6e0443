#pragma once
// The appointment requests of a person: request identity and count, validation and
// correction, sort orders, the lists of requests involving a person, the placed request
// behind an appointment, cancelling one appointment, lookups by run number.
#include <cstdint>
#include <vector>

#include "data/records/individu.h"
#include "data/records/reunion.h"
#include "data/records/structure.h"

namespace qlm {

// The request identity: the first request of [premier, dernier) naming the same partner and
// the same subject as `cle` (its other words play no part); `dernier` when there is none.
template <class Iterateur>
Iterateur RechercheDemande(Iterateur premier, Iterateur dernier, const RRdv_dem& cle)
{
    for (; premier != dernier; ++premier)
        if (premier->partenaire == cle.partenaire && premier->discipline == cle.discipline)
            return premier;
    return dernier;
}

// The separator entry between a person's own requests and the other side's in the lists.
RRdv_dem DemandeSeparateur();

// Recounts `nb_rdv_demandes`: every pupil's and teacher's request (pauses included), a
// teacher's request mirrored by the pupil's request for him on the same subject counted once.
void CompteRdvDemandes(RReunion& reunion);

// The requests with a fixed time (pauses included) that are not placed yet and not handled
// by a mirror: a partial run leaves them to a complete run.
int32_t CompteRdvAttentePlacementComplet(const RReunion& reunion);

// Validate and correct the person's requests: invalid partners dropped, length, priority and
// fixed slot corrected. True when nothing had to be changed.
bool VerifieDemandesEleve(REleve& eleve, RReunion& reunion, const RClasse& classe);
bool VerifieDemandesProf(RProf& prof, RReunion& reunion);

// Whether one request names a valid partner; may rewrite its `discipline` to the partner's
// first subject in the class.
bool ValideDemandeEleve(const REleve& eleve, RReunion& reunion, const RClasse& classe,
                        RRdv_dem& demande);
bool ValideDemandeProf(const RProf& prof, RReunion& reunion, RRdv_dem& demande);

// The person's change flags (`modifs`).
int FlagsModification(const RIndividu& individu);

// Pupil: requests by teacher name; teacher: by class name then pupil name. Pauses follow in
// their previous order.
void TrieDemandesEleve(REleve& eleve, RReunion& reunion);
void TrieDemandesProf(RProf& prof, RReunion& reunion);

// Every request involving the person: own requests, the separator entry, then the other
// side's requests naming the person with `partenaire` rewritten to their author. The list is
// replaced.
void ListeDemandesRdvEleve(const REleve& eleve, std::vector<RRdv_dem>& liste,
                           const RReunion& reunion);
void ListeDemandesRdvEnseignant(const RProf& prof, std::vector<RRdv_dem>& liste,
                                const RReunion& reunion);

// The requests involving the person that are neither placed nor handled by their mirror,
// without separator (own pauses excluded). Entries are appended to `liste`, empty on entry.
void ListeRdvEleve(const REleve& eleve, std::vector<RRdv_dem>& liste, const RReunion& reunion);
void ListeRdvEnseignant(const RProf& prof, std::vector<RRdv_dem>& liste,
                        const RReunion& reunion);

// The placed request between A and B behind the appointment at that slot: A's first, then
// B's. A placed request of length d backs the slots creneau .. creneau + d - 1; one placed
// exactly at the slot is preferred. Throws ErreurQuelmo when neither side holds one.
RRdv_dem& RechercheLeRdv(RIndividu& a, RIndividu& b, int32_t creneau);

// The non-throwing search behind RechercheLeRdv: null when neither side holds the request.
RRdv_dem* DemandePlaceeAuCreneau(RIndividu& a, RIndividu& b, int32_t creneau);
const RRdv_dem* DemandePlaceeAuCreneau(const RIndividu& a, const RIndividu& b, int32_t creneau);

// True when a placed request of the pupil or of the teacher named by the pupil's slot backs
// the appointment at that slot.
bool RdvEffectifJustifie(const REleve& eleve, RReunion& reunion, int32_t creneau);

// Cancels the pupil's appointment at that slot: the teacher's half (when it names the pupil),
// the pupil's half and the pupil's travel slots around it; counts and change flags follow.
void AnnuleRdvEffectif(REleve& eleve, RReunion& reunion, int32_t creneau);

// Returns the placed request behind the pupil's appointment at that slot (when one backs it)
// to RDV_NON_PLACE and cancels the other slots of its block; the slot itself is left to the
// caller.
void RemetRdvNonPlace(REleve& eleve, RReunion& reunion, int32_t creneau);

// Frees a teacher's slot alone (count and change flags follow); the meeting's modified flag
// is not touched.
void LibereCreneauProf(RProf& prof, RReunion& reunion, int32_t creneau);

// The participant with that run number (`indexcalc`), or null.
REleve* RechercheEleveNumero(RReunion& reunion, int32_t numero);
RProf* RechercheProfNumero(RReunion& reunion, int32_t numero);

} // namespace qlm
