#pragma once
// The school of an instance: subjects, levels, classes with their pupils, teachers with
// their services, rooms and the establishment's details, in the global containers.
#include "alea.h"
#include "taille_instance.h"

namespace qlm::gen {

// Replaces the school's containers (G.Structure.Disciplines, G.Structure.Niveaux, G.Structure.ClassesEtab, G.Structure.Groupes,
// G.Structure.Professeurs, G.Structure.Salles, G.Structure.EtabCoordonnees, G.Structure.IdEleveMax, G.Structure.IdProfMax).
void GenereStructure(Alea& alea, const TailleInstance& taille);

} // namespace qlm::gen
