#pragma once
// Codes held by slot tables and requests. Every value from RDV_LIBRE upward is a code;
// every smaller value is a person id (or a run number during a placement run).
#include <cstdint>

namespace qlm {

inline constexpr int32_t RDV_LIBRE = 0x7FFFFF6C;
inline constexpr int32_t RDV_NON_PLACE = 0x7FFFFF6D;
inline constexpr int32_t CRENEAU_ABSENT = 0x7FFFFF6E;
inline constexpr int32_t RDV_PLACE = 0x7FFFFF6E;
inline constexpr int32_t RDV_IMPOSSIBLE = 0x7FFFFF6F;
inline constexpr int32_t CRENEAU_DEPLACEMENT = 0x7FFFFF70;
inline constexpr int32_t RDV_DOUBLON = 0x7FFFFF70;
inline constexpr int32_t RDV_PARENTS_ABSENTS = 0x7FFFFF76;
inline constexpr int32_t RDV_PROF_ABSENT = 0x7FFFFF77;
inline constexpr int32_t RDV_PROF_SANS_CRENEAU = 0x7FFFFF78;
inline constexpr int32_t RDV_PARENTS_SANS_CRENEAU = 0x7FFFFF79;
inline constexpr int32_t CRENEAU_RESERVE = 0x7FFFFF80;
inline constexpr int32_t RDV_PAUSE = 0x7FFFFFC6;
inline constexpr int32_t RDV_SEPARATEUR = 0x7FFFFFD0;
inline constexpr int32_t RDV_PROPRE = 0x7FFFFFD1;

// A slot value below RDV_LIBRE names a person.
inline constexpr bool EstPersonne(int32_t valeur) { return valeur < RDV_LIBRE; }

} // namespace qlm
