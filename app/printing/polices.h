#pragma once
// The program's stored fonts and colours as Qt sees them.
#include <QColor>
#include <QFont>

#include "data/files/preferences.h"

namespace qlm {

QFont PoliceQt(const RPolice& police);
// The font chosen in Qt's font dialog becomes the stored one: face, size and style; the
// colour and the character set stay. A font without point size keeps the old size.
void PrendPoliceQt(RPolice& police, const QFont& choisie);

// A colour value 0x00BBGGRR; a negative value (a system colour) gives `systeme`.
QColor CouleurQt(int32_t couleur, const QColor& systeme = Qt::black);

// The print font of this index (the defaults when the list is shorter; for the structure
// lists' font, Times New Roman 11 points in black).
RPolice PoliceImpression(int index);

} // namespace qlm
