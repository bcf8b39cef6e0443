#pragma once
// Typing a date or a time part by part, the way people write it: "15/01/2027", or the parts
// one after the other with Right between them. The picker goes on to the next part by itself
// once a part is complete; a separator or Right typed just then is that same move, not a
// second one that would skip the month. Right and Left go from part to part, and a click in
// a part selects it.
class QDateTimeEdit;

namespace qlm {

void SaisieParParties(QDateTimeEdit* editeur);

} // namespace qlm
