#pragma once
// The generator's own random source: a Mersenne twister seeded from the instance's seed,
// independent of the program's generator. Every draw is computed here (no standard
// distribution, whose results differ between libraries), so a seed gives the same school
// on every machine.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace qlm::gen {

class Alea {
public:
    explicit Alea(uint32_t graine) : generateur_(graine) {}

    // 0 to n - 1 (n >= 1), without bias.
    int Entier(int n)
    {
        if (n <= 1) return 0;
        const uint32_t borne = uint32_t(n);
        const uint32_t limite = UINT32_MAX - UINT32_MAX % borne;
        uint32_t tirage;
        do tirage = generateur_();
        while (tirage >= limite);
        return int(tirage % borne);
    }
    // a to b inclusive.
    int Entre(int a, int b) { return a + Entier(b - a + 1); }
    // [0, 1)
    double Reel() { return double(generateur_()) / 4294967296.0; }
    bool Chance(double p) { return Reel() < p; }
    // A whole number whose mean is `moyenne`: uniform around it, never negative.
    int AutourDe(double moyenne)
    {
        const int base = int(moyenne);
        const int tirage = Entier(2 * base + 1);
        return tirage + (Chance(moyenne - base) ? 1 : 0);
    }
    // An index drawn with the given weights (at least one positive).
    int Pondere(const std::vector<double>& poids)
    {
        double total = 0;
        for (double p : poids) total += p;
        double cible = Reel() * total;
        for (size_t i = 0; i < poids.size(); ++i) {
            if (poids[i] <= 0) continue;
            if (cible < poids[i]) return int(i);
            cible -= poids[i];
        }
        for (size_t i = poids.size(); i-- > 0;)
            if (poids[i] > 0) return int(i);
        return 0;
    }
    template <class T>
    void Melange(std::vector<T>& valeurs)
    {
        for (size_t i = valeurs.size(); i > 1; --i) std::swap(valeurs[i - 1], valeurs[size_t(Entier(int(i)))]);
    }

private:
    std::mt19937 generateur_;
};

} // namespace qlm::gen
