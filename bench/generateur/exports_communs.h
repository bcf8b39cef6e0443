#pragma once
// What the GEP and Sconet writers read alike from the generated school.
#include <cstddef>
#include <string>
#include <vector>

#include "data/records/structure.h"

namespace qlm::gen {

// One (teacher, class, subject) of the teachers' services, the main teachers left out; in
// the order of the teachers, then of their services.
struct ServiceGenere {
    const RProf* prof;
    const RClasse* classe;
    const RDiscipline* discipline;
};
std::vector<ServiceGenere> ServicesGeneres();

// The school's pupils with their classes, in name order over the whole school (as the
// exports list them: the pupils of a class spread over the list).
struct EleveGenere {
    const REleve* eleve;
    const RClasse* classe;
};
std::vector<EleveGenere> ElevesParNom();

// The main teacher of the class, or null.
const RProf* ProfPrincipalDe(const RClasse& classe);

// The subjects an export lists: all but the two pseudo-subjects.
std::vector<const RDiscipline*> DisciplinesExportees();
// A six-digit Sconet code of a subject.
std::string CodeSconet(const RDiscipline& discipline);

// Every 25th teacher (from the 13th) has a homonym in the exports: his name in small
// letters under another identifier.
bool AUnHomonyme(size_t rang_prof);

} // namespace qlm::gen
