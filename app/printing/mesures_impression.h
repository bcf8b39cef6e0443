#pragma once
// The layout measures of a meeting on screen and on the selected printer.
#include <QFont>

#include "data/display/mesures.h"
#include "documents/mesures_impression.h"

namespace qlm {

struct RReunion;

// Fills the meeting's print block on the selected printer and returns the limits of its
// page. Throws ErreurQuelmo without a selected printer; without a meeting nothing happens
// and the limits are zero.
LimitesImpression CalculMesuresImpression(RReunion* reunion);

// Fills the meeting's screen block in the display font.
void CalculMesuresAffichage(RReunion* reunion, const QFont& police);
// The meeting's screen measures in this font, into a block of the caller's.
void MesureAffichage(const RReunion& reunion, const QFont& police, BlocMesures& bloc);

} // namespace qlm
