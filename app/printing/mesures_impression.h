#pragma once
// The layout measures of a meeting on screen and on the selected printer.
#include <QFont>
#include <cstdint>

namespace qlm {

struct RReunion;

// The vertical limits of the printed listings, in printer pixels: the gap unit (three
// heading lines) and the lowest usable line position.
extern int32_t HautImpression;
extern int32_t BasImpression;

// Fills the meeting's print block and the two limits on the selected printer. Throws
// ErreurQuelmo without a selected printer; nothing happens without a meeting.
void CalculMesuresImpression(RReunion* reunion);

// Fills the meeting's screen block in the display font.
void CalculMesuresAffichage(RReunion* reunion, const QFont& police);

} // namespace qlm
