#pragma once
// The slot grid of a meeting and the presence windows of its participants: slot numbering,
// presence windows turned into slot ranges, slot tables rebuilt from presence, windows
// re-aligned after the sessions were edited, changed presence re-applied to placed tables.
#include <cstdint>
#include <vector>

#include "data/records/individu.h"
#include "data/records/reunion.h"

namespace qlm {

// Numbers the slots across the sessions (in `seances` order, no gap), sets each session's
// first and last slot and slot count, the meeting's `nb_creneaux`, and rebuilds
// `debut_creneaux`. A session whose times were edited resets the placement state to 0.
void NumeroteCreneaux(RReunion& reunion);

// True when the first and the last slot start on the same calendar day. The meeting must
// have at least one slot.
bool ReunionSurUnJour(const RReunion& reunion);

// Derives the slot range of each presence window of the person (one per session): only the
// slots lying wholly inside the window belong to it.
void CalculCreneauxPresence(RIndividu& individu, const RReunion& reunion);

// Rebuilds the slot table from the presence (RDV_LIBRE inside, CRENEAU_ABSENT outside, all
// CRENEAU_ABSENT when not present) and forgets every placement of the person's requests.
// A window reaching outside the meeting's slots raises std::out_of_range.
void ConstruitTableCreneaux(RIndividu& individu, const RReunion& reunion);

// True when the slot lies in [premier_creneau, dernier_creneau] of one presence window.
bool PresentAuCreneau(const RIndividu& individu, int32_t creneau);

// True when 0 <= creneau < nb_creneaux.
bool CreneauValide(const RReunion& reunion, int32_t creneau);

// Sum of the slot counts of the person's presence windows.
int NombreCreneauxPresence(const RIndividu& individu);

// Index of the first session with that id, or -1.
int IndexSeanceParId(const std::vector<RSeance>& seances, int32_t id);

// Re-aligns the person's windows to the meeting's sessions after the meeting window changed
// them: windows follow their sessions by id through `seances_initiales`, new sessions (id -1)
// give an empty window, windows of a session moved whole (start and end by the same amount)
// move with it, and windows of edited sessions are clipped to the session. True when a window
// that had some time has none left. Throws ErreurQuelmo when a session that is not new has no
// former counterpart.
bool RecaleHorairesSeances(RIndividu& individu, const RReunion& reunion);

// Brings each presence window (full and partial) of the person inside its session: a start
// before the session moves to its start, an end after it to its end, a window wholly
// outside shrinks to the nearer end. True when a window changed.
bool BornePresencesAuxSeances(RIndividu& individu, const RReunion& reunion);

// Removes all the person's requests and collapses each presence window to its start.
void EffaceDemandesEtPresences(RIndividu& individu);

// Re-apply the current presence of every teacher, resp. every pupil, to slot tables that hold
// a placement: absent slots inside presence become free, appointments outside presence or
// without a placed request behind them are cancelled. Nothing on a meeting never placed.
// Always true.
bool AppliquePresenceProfs(RReunion& reunion);
bool AppliquePresenceEleves(RReunion& reunion);

// After the meeting window's commit: re-aligns every participant's windows (new participants
// get one window per whole session) and renumbers the sessions. Returns the number of
// participants left with no time on a session where they had some.
int ReinitialisePresences(RReunion& reunion);

// Gives every participant a presence window equal to each whole session.
void AjustePresencesSeances(RReunion& reunion);

} // namespace qlm
