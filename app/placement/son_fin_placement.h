#pragma once
// The sound that ends a placement run: notify.wav of the resources folder, played through
// Qt Multimedia when the program was built with it, else through the desktop's sound
// player, else the system beep stands for it.
#include <QString>

namespace qlm {

enum class LectureSon { QtMultimedia, Lecteur, Bip };

// The path of notify.wav ("" when the resources are missing).
QString CheminSonFinPlacement();

// Starts playing the file and returns at once; says how it was played.
LectureSon JoueSon(const QString& chemin);
inline LectureSon JoueSonFinPlacement() { return JoueSon(CheminSonFinPlacement()); }

} // namespace qlm
