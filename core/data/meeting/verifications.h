#pragma once
// Consistency checks of a meeting. Each verdict is one journal line (four blanks, no time).
#include <cstdint>

#include "data/records/individu.h"
#include "data/records/reunion.h"

namespace qlm {

// The request checks: teachers', then families', then the request count.
void VerifieDemandesRdv(RReunion& reunion);
void VerifieDemandesRdvEnseignants(RReunion& reunion);
void VerifieDemandesRdvParents(RReunion& reunion);

// The appointment checks, all four in order; true when all four pass. Each check passes at
// once, writing nothing, on a meeting never placed.
bool VerifieCoherenceReunion(RReunion& reunion);
// Only reports: no slot other than CRENEAU_ABSENT outside a person's presence.
bool VerifieRdvPresence(RReunion& reunion);
// Recounts `nb_rdv_places` and cancels what the two slot tables do not agree on.
bool VerifieRdvEffectifs(RReunion& reunion);
// Only reports: the families' travel gap around every appointment.
bool VerifieTempsDeplacement(RReunion& reunion);
// Only reports: placed fixed-time requests sit at their fixed slot.
bool VerifieRdvFixes(RReunion& reunion);

// The slots within `intervalle` of the appointment at `creneau` (its own slots excepted) are
// travel slots, free or absent.
bool TempsDeplacementRespecte(const REleve& eleve, const RReunion& reunion, int32_t creneau);

} // namespace qlm
