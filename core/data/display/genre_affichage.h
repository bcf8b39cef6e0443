#pragma once
// The four kinds of display window of the open meeting, in the order of their tool buttons
// (the value is the window's tag).
#include <array>

namespace qlm {

enum class GenreAffichage {
    Aucun = -1,
    DemandesParents = 0,      // the requests of a pupil's family
    DemandesProfesseurs = 1,  // the requests of a teacher
    RdvParents = 2,           // the placed appointments of a pupil's family
    RdvProfesseurs = 3,       // the placed appointments of a teacher
};

inline constexpr std::array<GenreAffichage, 4> GenresAffichage = {
    GenreAffichage::DemandesParents, GenreAffichage::DemandesProfesseurs, GenreAffichage::RdvParents,
    GenreAffichage::RdvProfesseurs};

// The displays of families choose their person through the level, class and pupil lists.
inline constexpr bool GenreParents(GenreAffichage genre)
{
    return genre == GenreAffichage::DemandesParents || genre == GenreAffichage::RdvParents;
}

} // namespace qlm
