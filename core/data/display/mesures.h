#pragma once
// The text widths and line heights that display windows and printed documents lay out
// with. The measuring itself (fonts, device) belongs to whoever draws; this file only
// knows what is measured, in which font and in which order.
#include <array>
#include <cstdint>
#include <string>

namespace qlm {

struct RReunion;

using BlocMesures = std::array<int32_t, 15>;

// Measures texts on one device, in the font last chosen.
class MesureurTexte {
public:
    virtual ~MesureurTexte() = default;
    // Chooses a print font by its index in the print fonts (a screen measurer, which works
    // in one font, ignores it).
    virtual void ChoisitPolice(int index) = 0;
    virtual int32_t Largeur(const std::string& texte) = 0;
    virtual int32_t Hauteur(const std::string& texte) = 0;
};

// The print block: every entry, each in its print font.
void MesureBlocImpression(const RReunion& reunion, MesureurTexte& mesureur, BlocMesures& bloc);

// The screen block, all in the measurer's one font; entries 6 and 12 are left as they are.
void MesureBlocAffichage(const RReunion& reunion, MesureurTexte& mesureur, BlocMesures& bloc);

} // namespace qlm
