#pragma once
// The structure editor's " Saisie des noms " groups: three radio buttons showing a name-entry
// preference ("Sans changement", "Un seul prénom", "Plusieurs prénoms"). A click commits the
// preference at once, marked to be saved; Annuler does not take it back.
#include <array>
#include <cstdint>

#include "data/files/preferences.h"

class QRadioButton;

namespace qlm {

using OptionSaisieNoms = int32_t QlmPreferences::*;

void LieOptionSaisieNoms(const std::array<QRadioButton*, 3>& options, OptionSaisieNoms option);

// The name-entry preference takes this value (0 to 2) at once, to be saved with the
// preferences.
void ChoisitSaisieNoms(OptionSaisieNoms option, int32_t valeur);

} // namespace qlm
