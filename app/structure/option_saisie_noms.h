#pragma once
// The structure editor's " Saisie des noms " groups: three radio buttons showing a name-entry
// preference ("Sans changement", "Un seul prénom", "Plusieurs prénoms"). A click sets the
// preference at once and marks the preferences to be saved; Annuler does not take it back.
#include <array>
#include <cstdint>

class QRadioButton;

namespace qlm {

void LieOptionSaisieNoms(const std::array<QRadioButton*, 3>& options, int32_t& preference);

} // namespace qlm
