#pragma once
// A small placed meeting for the display tests, one session 08:00-10:00 on 2024-03-14 with
// 20-minute slots (0 08:00 .. 5 09:40). Subjects 1 "MATH" and 2 "FRAN", room 3 "B12" are in
// the school's structure (G.Structure): the globals are reset first.
//   Class 6A: DURAND Léa (10), PETIT Jean (11), MARTIN Zoé (12, absent).
//   Mme DUPONT (1, room B12), Mr LEROY (2, absent).
//   Léa -> DUPONT, MATH, priority 2: placed at slot 1; Léa's travel slots 0 and 2.
//   Léa -> LEROY, MATH: not placed (impossible).
//   DUPONT -> Jean, FRAN, fixed at slot 3: placed there.
//   DUPONT's pause at slot 4; Jean's slot 5 reserved by a displacement search.
#include "support/reunion_memoire.h"

namespace qlm::test {

struct ReunionAffichee : ReunionMemoire {
    ReunionAffichee();
};

} // namespace qlm::test
