#pragma once
// The padlock of a totally locked meeting, laid in a dialog's bottom panel, hidden.
class QLabel;

namespace qlm {

class TFicheStandard;

QLabel* AjouteImageVerrouillage(TFicheStandard* fiche);

} // namespace qlm
