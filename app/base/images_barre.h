#pragma once
// The pictures of the meeting tool bar, 18 x 18, drawn by the program: 1 meeting
// information, 3 to 6 the four display kinds, 7 to 10 the same kinds shown active,
// 12 print, 13 grid, 14 placement.
#include <QPixmap>

namespace qlm {

inline constexpr int ImageInfo = 1;
inline constexpr int ImagePremierAffichage = 3;
inline constexpr int DecalageImageActive = 4;
inline constexpr int ImageImpression = 12;
inline constexpr int ImageGrille = 13;
inline constexpr int ImagePlacement = 14;

// The properties a tool button carries: its picture's index, and for the display buttons
// (and their windows) the display kind.
inline constexpr const char* ProprieteImage = "quelmo_image";
inline constexpr const char* ProprieteGenre = "Tag";

// An empty picture for an index without one.
QPixmap ImageBarreReunion(int index);

} // namespace qlm
