#pragma once
// Every message box of the program goes through BoiteMessage, so that tests can read and
// answer it (it reaches the installed user interface).
#include <string>

#include "data/base/interface_utilisateur.h"

class QWidget;

namespace qlm {

// A message box with a title, a text, an icon and buttons; returns the button pressed.
Reponse BoiteMessage(const std::string& titre, const std::string& texte, Icone icone,
                     Boutons boutons = Boutons::Ok);

// The Qt box itself, over the active window; the Qt user interface calls it.
Reponse MontreBoiteMessage(const std::string& titre, const std::string& texte, Icone icone,
                           Boutons boutons);

} // namespace qlm
