#pragma once
// An import run from the structure editor. It works on the edited copy and writes Etab.cfg
// and the pupil files step by step, with no undo: what it wrote is then the school's
// structure, whether the editor closes with OK or Annuler.
#include <functional>

#include "structure_edit/edition_structure.h"

namespace qlm {

// Runs `import` on the edited copy and returns its result (true: the success box was shown).
// When the import wrote Etab.cfg, G.Structure is read back from the files; the classes
// deleted in the session whose numbers the import gave again are no longer deleted at OK.
bool ImporteDansEdition(EditionStructure& e, const std::function<bool(StructurePedagogique&)>& import);

} // namespace qlm
