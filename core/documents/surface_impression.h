#pragma once
// Where a document is drawn: one page at a time, in device pixels from the top-left corner
// of the printable area, texts measured and written in the print font last chosen. The
// app's canvas implements it over the printer with the printer's own metrics; tests record
// the calls.
#include <cstdint>
#include <string>

#include "data/display/mesures.h"

namespace qlm {

// The style a text is written in, exactly: what is not asked is off.
struct StyleTexte {
    bool gras = false;
    bool italique = false;
    bool souligne = false;
};

class SurfaceImpression : public MesureurTexte {
public:
    // Starts a print job under this title; false when it cannot start.
    virtual bool Commence(const std::string& titre) = 0;
    // Ends the job; false when the device could not finish it.
    virtual bool Termine() = 0;
    // Drops the job in progress (a file already begun is deleted); harmless without one.
    virtual void Abandonne() = 0;
    // The print font of this index at another size, without style or bold and underlined.
    virtual void ChoisitPoliceTaille(int index, int32_t taille, bool gras_souligne) = 0;
    // The print font of this index with exactly this style, at `taille` points when above
    // 0, else at its own size plus `taille` (0: its own size, -1: one point smaller).
    virtual void ChoisitPoliceStyle(int index, int32_t taille, StyleTexte style) = 0;
    // Writes the text with its top-left corner at (x, y).
    virtual void EcritTexte(int32_t x, int32_t y, const std::string& texte) = 0;
    // The outline of the rectangle from (gauche, haut) to (droite, bas), corners included.
    virtual void Cadre(int32_t gauche, int32_t haut, int32_t droite, int32_t bas) = 0;
    // A straight line from (x1, y1) to (x2, y2).
    virtual void Trait(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Ends the page and starts the next one; false when the device refuses.
    virtual bool NouvellePage() = 0;
    // The printable area.
    virtual int32_t LargeurPage() = 0;
    virtual int32_t HauteurPage() = 0;
};

} // namespace qlm
