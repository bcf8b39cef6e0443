#include "data/display/libelles.h"

#include "data/base/globales.h"
#include "data/meeting/creneaux.h"

namespace qlm {

const char* LibelleHeure(TDateTime debut_creneau, TDateTime& derniere_date)
{
    const RReunion* reunion = G.ReunionCourante.get();
    const int mode = reunion ? reunion->affichage_dates : 0;
    // A meeting without slots has no label to show: it counts as one day.
    const bool un_jour = !reunion || reunion->debut_creneaux.empty() || ReunionSurUnJour(*reunion);
    if (mode == 2 && !un_jour) {
        if (!MemeJour(debut_creneau, derniere_date)) {
            derniere_date = debut_creneau;
            return FormatHeureJour;
        }
        return FormatHeure;
    }
    if (mode != 0 && un_jour) return FormatHeure;
    return FormatHeureJour;
}

} // namespace qlm
