#include "data/meeting/liste_reunions.h"

#include "data/base/globales.h"

namespace qlm {

namespace {

RReunion EnteteReunion(const RReunion& reunion)
{
    RReunion entete = reunion;
    VideReunion(entete);
    for (RClasse& classe : entete.classes) InitPlanningClasse(classe);
    return entete;
}

} // namespace

bool ActualiseListeReunions(const RReunion& reunion)
{
    for (RReunion& r : G.Reunions)
        if (r.numero == reunion.numero) {
            // The current meeting may be the entry itself.
            if (&r != &reunion) r = EnteteReunion(reunion);
            return true;
        }
    return false;
}

void InscritDansListeReunions(const RReunion& reunion)
{
    if (!ActualiseListeReunions(reunion)) G.Reunions.push_back(EnteteReunion(reunion));
}

} // namespace qlm
