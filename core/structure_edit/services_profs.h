#pragma once
// The teachers' services: entries {class number, subject index...}. Their order, what a
// deleted subject or class leaves, and the three pick lists of the structure editor.
#include <cstdint>
#include <vector>

#include "data/records/structure.h"

namespace qlm {

using EntreeService = std::vector<int32_t>;

// Each teacher's entries sorted by their class's abbreviation (byte order), an entry whose
// class no longer exists after every other one; equal keys keep their order.
void TrieServicesProfs(StructurePedagogique& s);

// Every teacher loses the subject (its first occurrence in each entry) or his entry for the
// class; a change sets ProfesseursModifies.
void SupprimeDisciplineServices(StructurePedagogique& s, int32_t index);
void SupprimeClasseServices(StructurePedagogique& s, int32_t numero);

// The classes list: one mark per class of ClassesEtab, checked for those the teacher has.
std::vector<bool> ClassesCocheesProf(const StructurePedagogique& s, const RProf& prof);
// New services from the checked classes, in the order of ClassesEtab: a class kept keeps its
// entry, a new one gets an entry holding only its number.
void AppliqueClassesProf(const StructurePedagogique& s, RProf& prof, const std::vector<bool>& cochees);

// The subjects list of one class: one mark per subject of Disciplines.
std::vector<bool> DisciplinesCocheesClasse(const StructurePedagogique& s, const RProf& prof, int32_t numero);
// The class's entry becomes its number followed by the checked subjects, in the order of
// Disciplines (no entry for the class: nothing changes).
void AppliqueDisciplinesClasse(const StructurePedagogique& s, RProf& prof, int32_t numero,
                               const std::vector<bool>& cochees);

// The subjects list of all the teacher's classes: checked, the subjects taught in every one.
std::vector<bool> DisciplinesToutesClasses(const StructurePedagogique& s, const RProf& prof);
// Each entry merged with the list by subject identity: a checked subject missing from the
// entry is added (after the entry's own ones, in the order of Disciplines); a subject checked
// at opening and unchecked now is removed; every other subject of the entry stays where it is.
void AppliqueDisciplinesToutesClasses(const StructurePedagogique& s, RProf& prof, const std::vector<bool>& cochees,
                                      const std::vector<bool>& cochees_a_l_ouverture);

} // namespace qlm
