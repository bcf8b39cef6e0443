#pragma once
// The format of a slot's time label, from the current meeting's date display mode.
#include "temps/date_heure.h"

namespace qlm {

// Gives "t - dd/mm" or "t" for the label of the slot starting at `debut_creneau`.
// Mode 0 always shows the date; mode 1 on every label of a meeting over several days;
// mode 2 on the first label of each day: `derniere_date` is the last date shown, kept by
// the caller from one label to the next and updated here.
const char* LibelleHeure(TDateTime debut_creneau, TDateTime& derniere_date);

} // namespace qlm
