#pragma once
// The structure edited as a copy: an editor or an import takes a copy of G.Structure,
// edits it, checks it here and commits it with one save and one assignment.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/structure.h"

namespace qlm {

// The check before a commit: when the teachers changed, they are sorted by name (byte
// order of the Windows-1252 forms); then the services are cleaned (VerifieServices).
// True when the services needed cleaning.
bool VerifieStructure(StructurePedagogique& copie);

// The school's structure as saved: what an editor copies.
const StructurePedagogique& StructureEnregistree();

// Etab.cfg and the pupil file of each class whose etat_eleves is AEnregistrer, with the
// files of `a_supprimer` (paths in the data folder) deleted, as one change of the data
// folder (EnregistreFichiers); only then are the copy's flags cleared and the written
// classes' etat_eleves set to Enregistres. On failure: false, the user told, the copy and
// the files as they were.
bool EcritStructure(StructurePedagogique& copie, const std::vector<std::string>& a_supprimer);

// Commits the copy: Etab.cfg (always) and the pupil file of each class whose etat_eleves
// is AEnregistrer, written as SauveStructurePedagogique and SauvegardeFichierClasse write
// them, as one change of the data folder (EnregistreFichiers).
// Only then are the copy's flags cleared, the written classes' etat_eleves set to
// Enregistres and the copy moved into G.Structure (the copy is left empty). On failure:
// false, the user told, G.Structure, the copy and the files as they were. The pupil files
// of `classes_supprimees` (class numbers) are deleted in the same change.
bool EnregistreStructure(StructurePedagogique& copie, const std::vector<int32_t>& classes_supprimees = {});

} // namespace qlm
