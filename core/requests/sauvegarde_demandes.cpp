/*
 * Saves a meeting after request edits. The count, the presence and the appointment checks all run
 * before the file is written.
 */
#include "requests/sauvegarde_demandes.h"

#include "data/base/journal.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "data/meeting/verifications.h"

namespace qlm {

bool SauvegardeDemandes(RReunion& reunion, CoteDemandes cote)
{
    if (!reunion.modifiee) return true;
    const bool parents = cote == CoteDemandes::Parents;
    EcritJournal(parents ? JournalDemandesParents : JournalDemandesProfs);
    CompteRdvDemandes(reunion);
    // Only the presence of the side whose requests were edited, pupils or teachers, is applied to
    // the slot tables.
    if (parents) AppliquePresenceEleves(reunion);
    else AppliquePresenceProfs(reunion);
    VerifieRdvEffectifs(reunion);
    return SauvegardeReunion(reunion, true);
}

} // namespace qlm
