#include "structure_edit/services_profs.h"

#include <algorithm>

#include "text/casse.h"

namespace qlm {

void TrieServicesProfs(StructurePedagogique& s)
{
    auto abrege = [&s](const std::vector<int32_t>& entree) -> std::string {
        const RClasse* classe = entree.empty() ? nullptr : RechercheClasseEtab(s, entree[0]);
        return classe ? classe->abrege : std::string();
    };
    for (RProf& prof : s.Professeurs)
        std::sort(prof.services.begin(), prof.services.end(),
                  [&](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
                      return CompareOctets(abrege(a), abrege(b)) < 0;
                  });
}

} // namespace qlm
