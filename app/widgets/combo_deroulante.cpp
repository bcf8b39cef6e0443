/*
 * Emits Deroule before the base class drops the list down, so connected slots run first.
 */
#include "widgets/combo_deroulante.h"

namespace qlm {

void ComboDeroulante::showPopup()
{
    emit Deroule();
    QComboBox::showPopup();
}

} // namespace qlm
