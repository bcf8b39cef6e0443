#pragma once
// The run's random generator (the placement's shuffled orders draw from it).
#include <cstdint>

namespace qlm {

// Seeds from the clock, unless a fixed seed was set.
void InitialiseAleatoire();
// A fixed seed, so that runs can be repeated; every later InitialiseAleatoire reuses it.
void FixeGraineAleatoire(uint32_t graine);
void OublieGraineFixe();
// A number from 0 to n - 1 (n >= 1).
int Aleatoire(int n);

} // namespace qlm
