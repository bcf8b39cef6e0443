#include "structure_edit/nouveaux_index.h"

#include <algorithm>
#include <vector>

#include "data/base/erreurs.h"

namespace qlm {

int32_t DiscNouvelIndex(const StructurePedagogique& s, bool reunions_existent)
{
    int32_t maximum = 0;
    for (const RDiscipline& discipline : s.Disciplines) maximum = std::max(maximum, discipline.index);
    std::vector<bool> pris(size_t(maximum) + 2, false);
    for (const RDiscipline& discipline : s.Disciplines) {
        if (discipline.index < 0) continue;
        if (pris[size_t(discipline.index)])
            throw ErreurQuelmo("Erreur dans DiscNouvelIndex(), un index est dupliqué");
        pris[size_t(discipline.index)] = true;
    }
    if (reunions_existent) return maximum + 1;
    for (int32_t index = 1; index <= maximum + 1; ++index)
        if (!pris[size_t(index)]) return index;
    throw ErreurQuelmo("Erreur dans DiscNouvelIndex(), aucun nouvel index disponible");
}

int32_t NouvelIndexProf(StructurePedagogique& s) { return ++s.IdProfMax; }
int32_t NouvelIndexEleve(StructurePedagogique& s) { return ++s.IdEleveMax; }

} // namespace qlm
