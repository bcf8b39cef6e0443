#pragma once
// The lists of the school's structure printed from the structure editor: the subjects, the
// classes, the teachers with the classes and subjects they teach, the pupils of a class.
// Each is one job in the structure lists' font: the footer, the compact establishment
// header, the title centred in bold and underlined, the body continued under the title
// followed by " (suite)" on every new page. They throw ErreurQuelmo when the job fails;
// the job is then dropped.
#include <cstdint>

#include "data/records/structure.h"

namespace qlm {

class SurfaceImpression;

// "Liste des disciplines": each subject's name, with "  (abrégé)" when it has one.
void ImprimerDisciplines(SurfaceImpression& surface, const StructurePedagogique& s);
// "Liste des classes": each class's name (with its abbreviation), its level on the right.
void ImprimerClasses(SurfaceImpression& surface, const StructurePedagogique& s);
// "Liste des enseignants, classes et disciplines": each teacher underlined, then per service
// the class and, in italic, its subjects one a line (the first on the class's line). A
// service naming no class stops the list with "ERREUR dans ImprimerProfsClassesMatieres :
// classe inexistante"; a subject index naming no subject prints nothing.
void ImprimerProfsClassesMatieres(SurfaceImpression& surface, const StructurePedagogique& s);
// "Eleves de " + the class's name: its pupils in their order. Nothing for an unknown class.
void ImprimerElevesClasse(SurfaceImpression& surface, const StructurePedagogique& s, int32_t numero);

} // namespace qlm
