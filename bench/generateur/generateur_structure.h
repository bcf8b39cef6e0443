#pragma once
// The school of an instance: subjects, levels, classes with their pupils, teachers with
// their services, rooms and the establishment's details, in the global containers.
#include "alea.h"
#include "taille_instance.h"

namespace qlm::gen {

// Replaces the school's containers (G.Disciplines, G.Niveaux, G.ClassesEtab, G.Groupes,
// G.Professeurs, G.Salles, G.EtabCoordonnees, G.IdEleveMax, G.IdProfMax).
void GenereStructure(Alea& alea, const TailleInstance& taille);

} // namespace qlm::gen
