/*
 * One process-wide Mersenne Twister. InitialiseAleatoire reseeds it from the fixed seed when one
 * is set, otherwise from the clock; OublieGraineFixe only affects the next InitialiseAleatoire.
 */
#include "data/base/aleatoire.h"

#include <chrono>
#include <optional>
#include <random>

namespace qlm {
namespace {
std::mt19937 g_generateur;
std::optional<uint32_t> g_graine_fixe;
} // namespace

void InitialiseAleatoire()
{
    if (g_graine_fixe) {
        g_generateur.seed(*g_graine_fixe);
        return;
    }
    g_generateur.seed(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void FixeGraineAleatoire(uint32_t graine)
{
    g_graine_fixe = graine;
    g_generateur.seed(graine);
}

void OublieGraineFixe() { g_graine_fixe.reset(); }

int Aleatoire(int n)
{
    // Draws nothing when n ≤ 1, so the sequence is not advanced.
    if (n <= 1) return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(g_generateur));
}

} // namespace qlm
