#pragma once
// Typing a date or a time part by part, the way people write it: "15/01/2027", or the parts
// one after the other with Right between them. The picker goes on to the next part by itself
// once a part is complete; a separator or Right typed just then is that same move, not a
// second one that would skip the month. Right and Left go from part to part, Home and End
// select the first and the last part, and a click in a part selects it.
#include <functional>

class QDateEdit;
class QDateTimeEdit;
class QObject;
class QTimeEdit;

namespace qlm {

void SaisieParParties(QDateTimeEdit* editeur);

// A date picker and a time picker that make one entry: Tab in the date goes on to the time,
// Shift+Tab in the time back to the date (when it can be changed), each starting with its
// first part. Tab in the time, or Shift+Tab in the first picker that can be changed, leaves
// the entry: `sortie` says where to (`arriere` for Shift+Tab). The filter that does it is
// returned; it belongs to the date picker.
QObject* EnchaineDateHeure(QDateEdit* date, QTimeEdit* heure, std::function<void(bool arriere)> sortie);

} // namespace qlm
