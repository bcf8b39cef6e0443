/*
 * Keeps the teachers' service entries, each a vector whose element 0 is a class number and whose
 * later elements are subject indexes. Sorting orders each teacher's entries by class abbreviation;
 * the deletions strip a subject, or a class's whole entry, from every teacher and set
 * ProfesseursModifies. The remaining pairs fill a pick list (one mark per class of ClassesEtab or
 * per subject of Disciplines) and write the checked marks back; marks are matched to records by
 * position, so a reader and its Applique function must see the same ClassesEtab or Disciplines.
 */
#include "structure_edit/services_profs.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "text/casse.h"

namespace qlm {

namespace {

// Element 0 is skipped so a class number equal to a subject index is not taken for it; an empty
// entry gives false.
bool Contient(const EntreeService& entree, int32_t index)
{
    return std::find(entree.begin() + (entree.empty() ? 0 : 1), entree.end(), index) != entree.end();
}

} // namespace

void TrieServicesProfs(StructurePedagogique& s)
{
    // The byte-order key of the abbreviation of each class number (its first class), made
    // once for all the teachers.
    std::unordered_map<int32_t, std::string> cles;
    for (const RClasse& classe : s.ClassesEtab) cles.emplace(classe.numero, CleOctets(classe.abrege));
    using EntreeCle = std::pair<const std::string*, EntreeService>;  // no key: the class is gone
    for (RProf& prof : s.Professeurs) {
        std::vector<EntreeCle> entrees;
        for (EntreeService& entree : prof.services) {
            const auto cle = entree.empty() ? cles.end() : cles.find(entree[0]);
            // The pointer into cles stays valid because the map is not changed once filled; an
            // empty entry or one whose class number has no class gets a null key. The entry is
            // moved out, which is why services is rebuilt below.
            entrees.emplace_back(cle == cles.end() ? nullptr : &cle->second, std::move(entree));
        }
        std::stable_sort(entrees.begin(), entrees.end(), [](const EntreeCle& a, const EntreeCle& b) {
            // Null keys go last: a keyed entry precedes a null one, and two nulls compare equal so
            // stable_sort keeps their order.
            if (!a.first || !b.first) return a.first && !b.first;
            return *a.first < *b.first;
        });
        prof.services.clear();
        for (EntreeCle& entree : entrees) prof.services.push_back(std::move(entree.second));
    }
}

void SupprimeDisciplineServices(StructurePedagogique& s, int32_t index)
{
    for (RProf& prof : s.Professeurs)
        for (EntreeService& entree : prof.services) {
            // An entry with no subject is skipped; only the first occurrence of the index is
            // erased, a repeated one stays.
            if (entree.size() < 2) continue;
            const auto trouvee = std::find(entree.begin() + 1, entree.end(), index);
            if (trouvee == entree.end()) continue;
            entree.erase(trouvee);
            s.ProfesseursModifies = true;
        }
}

void SupprimeClasseServices(StructurePedagogique& s, int32_t numero)
{
    for (RProf& prof : s.Professeurs) {
        // A negative position means the teacher has no entry for the class; only one entry per
        // teacher is erased.
        const int position = IndexServiceClasse(prof, numero);
        if (position < 0) continue;
        prof.services.erase(prof.services.begin() + position);
        s.ProfesseursModifies = true;
    }
}

std::vector<bool> ClassesCocheesProf(const StructurePedagogique& s, const RProf& prof)
{
    std::vector<bool> cochees;
    // Mark i is class i of ClassesEtab.
    for (const RClasse& classe : s.ClassesEtab) cochees.push_back(IndexServiceClasse(prof, classe.numero) >= 0);
    return cochees;
}

void AppliqueClassesProf(const StructurePedagogique& s, RProf& prof, const std::vector<bool>& cochees)
{
    std::vector<EntreeService> services;
    // The shorter list bounds the loop, so a class with no mark counts as unchecked; an unchecked
    // class loses its entry and its subjects with it.
    for (size_t i = 0; i < s.ClassesEtab.size() && i < cochees.size(); ++i) {
        if (!cochees[i]) continue;
        const int32_t numero = s.ClassesEtab[i].numero;
        const int position = IndexServiceClasse(prof, numero);
        // A kept class copies its old entry whole; the braces make a one-element vector holding
        // the number, not numero zeros.
        services.push_back(position >= 0 ? prof.services[size_t(position)] : EntreeService{numero});
    }
    prof.services = std::move(services);
}

std::vector<bool> DisciplinesCocheesClasse(const StructurePedagogique& s, const RProf& prof, int32_t numero)
{
    const int position = IndexServiceClasse(prof, numero);
    std::vector<bool> cochees;
    for (const RDiscipline& discipline : s.Disciplines)
        cochees.push_back(position >= 0 && Contient(prof.services[size_t(position)], discipline.index));
    return cochees;
}

void AppliqueDisciplinesClasse(const StructurePedagogique& s, RProf& prof, int32_t numero,
                               const std::vector<bool>& cochees)
{
    const int position = IndexServiceClasse(prof, numero);
    // A class must first be checked through AppliqueClassesProf, or the marks are dropped here.
    if (position < 0) return;
    // The entry is rebuilt, not edited: with Disciplines A, B, C and marks for C and A, the entry
    // becomes {numero, A, C} whatever its old order, and subjects outside Disciplines are lost.
    EntreeService entree{numero};
    for (size_t i = 0; i < s.Disciplines.size() && i < cochees.size(); ++i)
        if (cochees[i]) entree.push_back(s.Disciplines[i].index);
    prof.services[size_t(position)] = std::move(entree);
}

std::vector<bool> DisciplinesToutesClasses(const StructurePedagogique& s, const RProf& prof)
{
    std::vector<bool> cochees;
    // A teacher with no services gets every mark false, where all_of on an empty range would give
    // true.
    for (const RDiscipline& discipline : s.Disciplines)
        cochees.push_back(!prof.services.empty() &&
                          std::all_of(prof.services.begin(), prof.services.end(), [&](const EntreeService& entree) {
                              return Contient(entree, discipline.index);
                          }));
    return cochees;
}

void AppliqueDisciplinesToutesClasses(const StructurePedagogique& s, RProf& prof, const std::vector<bool>& cochees,
                                      const std::vector<bool>& cochees_a_l_ouverture)
{
    auto marque = [](const std::vector<bool>& marques, size_t i) { return i < marques.size() && marques[i]; };
    for (EntreeService& entree : prof.services) {
        if (entree.empty()) continue;
        EntreeService nouvelle{entree[0]};
        for (size_t j = 1; j < entree.size(); ++j) {
            const int position = PositionDiscipline(s, entree[j]);
            // Only a subject checked at opening and unchecked now goes; one taught in some classes
            // only (unchecked at opening) stays, and so does an index not found in Disciplines.
            const bool retiree =
                position >= 0 && !marque(cochees, size_t(position)) && marque(cochees_a_l_ouverture, size_t(position));
            if (!retiree) nouvelle.push_back(entree[j]);
        }
        // A subject added goes before the first subject that follows it in Disciplines.
        for (size_t i = 0; i < s.Disciplines.size(); ++i) {
            // Example with Disciplines A, B, C: the entry {5, C} with A checked becomes {5, A, C},
            // A going before C, the first subject placed after it in Disciplines.
            if (!marque(cochees, i) || Contient(nouvelle, s.Disciplines[i].index)) continue;
            const auto place = std::find_if(nouvelle.begin() + 1, nouvelle.end(), [&](int32_t index) {
                return PositionDiscipline(s, index) > int(i);
            });
            nouvelle.insert(place, s.Disciplines[i].index);
        }
        entree = std::move(nouvelle);
    }
}

} // namespace qlm
