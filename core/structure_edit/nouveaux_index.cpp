/*
 * Gives indexes to new records: subjects, rooms and classes share one template that scans a chosen
 * index field of their records, while teacher and pupil ids just raise a counter kept in the
 * structure. The template builds a table of taken indexes sized from the highest one seen, throws
 * when two records share an index, then returns either the first gap from 1 or one past the
 * highest.
 */
#include "structure_edit/nouveaux_index.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/base/erreurs.h"

namespace qlm {

namespace {

// The smallest index from 1 that is neither used nor reserved, or, with `a_la_suite`, one
// more than the highest of both.
template <class Enregistrement, class Champ>
int32_t NouvelIndex(const std::vector<Enregistrement>& enregistrements, Champ champ, bool a_la_suite,
                    int32_t plus_haut_vu, const std::set<int32_t>& reserves, const std::string& fonction)
{
    // The table must reach every index that can be marked: the highest of plus_haut_vu, the
    // records and the reserves, never below 0.
    int32_t maximum = std::max(0, plus_haut_vu);
    for (const Enregistrement& e : enregistrements) maximum = std::max(maximum, e.*champ);
    if (!reserves.empty()) maximum = std::max(maximum, *reserves.rbegin());
    // Two more than the maximum so that maximum + 1 can be probed below; indexes {1, 3} give a
    // table of 5 and the search returns 2.
    std::vector<bool> pris(size_t(maximum) + 2, false);
    for (const int32_t reserve : reserves)
        if (reserve >= 0) pris[size_t(reserve)] = true;
    for (const Enregistrement& e : enregistrements) {
        const int32_t index = e.*champ;
        if (index < 0) continue;
        // Only a clash between records throws; a record holding a reserved number is accepted, the
        // reserve having already marked it.
        if (pris[size_t(index)] && !reserves.count(index))
            throw ErreurQuelmo("Erreur dans " + fonction + "(), un index est dupliqué");
        pris[size_t(index)] = true;
    }
    // Gaps are ignored here: indexes {1, 3} with plus_haut_vu 7 give 8.
    if (a_la_suite) return maximum + 1;
    // Index 0 is never given; nothing above the maximum is marked, so maximum + 1 is the last
    // candidate.
    for (int32_t index = 1; index <= maximum + 1; ++index)
        if (!pris[size_t(index)]) return index;
    throw ErreurQuelmo("Erreur dans " + fonction + "(), aucun nouvel index disponible");
}

} // namespace

int32_t DiscNouvelIndex(const StructurePedagogique& s, bool reunions_existent, int32_t plus_haut_vu)
{
    return NouvelIndex(s.Disciplines, &RDiscipline::index, reunions_existent, plus_haut_vu, {}, "DiscNouvelIndex");
}

int32_t LieuNouvelIndex(const StructurePedagogique& s, bool reunions_existent, int32_t plus_haut_vu)
{
    return NouvelIndex(s.Salles, &RSalle::index, reunions_existent, plus_haut_vu, {}, "LieuNouvelIndex");
}

int32_t ClasseNouvelIndex(const StructurePedagogique& s, const std::set<int32_t>& reserves)
{
    return NouvelIndex(s.ClassesEtab, &RClasse::numero, false, 0, reserves, "ClasseNouvelIndex");
}

// The counter is raised before it is returned, so a structure whose counter is 0 gives 1 first.
int32_t NouvelIndexProf(StructurePedagogique& s) { return ++s.IdProfMax; }
int32_t NouvelIndexEleve(StructurePedagogique& s) { return ++s.IdEleveMax; }

} // namespace qlm
