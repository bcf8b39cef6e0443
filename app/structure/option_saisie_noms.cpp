#include "structure/option_saisie_noms.h"

#include <QRadioButton>
#include <algorithm>

#include "data/base/globales.h"

namespace qlm {

void LieOptionSaisieNoms(const std::array<QRadioButton*, 3>& options, int32_t& preference)
{
    options[size_t(std::clamp(preference, 0, 2))]->setChecked(true);
    for (int32_t i = 0; i < 3; ++i)
        QObject::connect(options[size_t(i)], &QRadioButton::toggled, options[size_t(i)], [i, &preference](bool coche) {
            if (!coche || preference == i) return;
            preference = i;
            G.PreferencesModifiees = true;
        });
}

} // namespace qlm
