#include "requests/sauvegarde_demandes.h"

#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "data/meeting/reunion_courante.h"
#include "data/meeting/verifications.h"

namespace qlm {

bool SauvegardeDemandes(RReunion& reunion, CoteDemandes cote)
{
    if (!reunion.modifiee) return true;
    const bool parents = cote == CoteDemandes::Parents;
    EcritJournal(parents ? JournalDemandesParents : JournalDemandesProfs);
    CompteRdvDemandes(reunion);
    if (parents) AppliquePresenceEleves(reunion);
    else AppliquePresenceProfs(reunion);
    VerifieRdvEffectifs(reunion);
    return SauvegardeReunion(reunion, true);
}

bool AbandonneDemandes(RReunion& reunion)
{
    if (OuvreEtChargeReunion(reunion, false)) return true;
    if (G.ReunionCourante.get() == &reunion) FermeReunionCourante();
    else VideReunion(reunion);
    return false;
}

} // namespace qlm
