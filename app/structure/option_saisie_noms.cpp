/*
 * Binds three radio buttons to one integer name-entry preference, chosen by pointer to member. The
 * stored value, clamped to 0–2, ticks its button. Ticking another button writes that button's
 * index into an edited copy of the preferences, which is then adopted.
 */
#include "structure/option_saisie_noms.h"

#include <QRadioButton>
#include <algorithm>

#include "data/files/copie_preferences.h"

namespace qlm {

void LieOptionSaisieNoms(const std::array<QRadioButton*, 3>& options, OptionSaisieNoms option)
{
    options[size_t(std::clamp(Preferences().*option, 0, 2))]->setChecked(true);
    for (int32_t i = 0; i < 3; ++i)
        QObject::connect(options[size_t(i)], &QRadioButton::toggled, options[size_t(i)], [i, option](bool coche) {
            // Only a tick that differs from the stored value commits, so the untick of the old
            // button changes nothing.
            if (coche && Preferences().*option != i) ChoisitSaisieNoms(option, i);
        });
}

void ChoisitSaisieNoms(OptionSaisieNoms option, int32_t valeur)
{
    EditionPreferences copie = OuvreEditionPreferences();
    copie.preferences.*option = valeur;
    AdoptePreferences(copie);
}

} // namespace qlm
