#pragma once
// The program's file and folder dialogs go through ChoisitFichier, so that tests can answer
// them.
#include <functional>
#include <string>

class QWidget;

namespace qlm {

struct DemandeFichier {
    bool enregistrer = false;  // a file to write (its replacement is asked by the caller)
    bool dossier_seul = false;  // a folder, not a file (one can be typed or created)
    std::string titre;
    std::string filtre;     // Qt's form: "Fichiers Texte (*.txt);;Tous les fichiers (*)"
    std::string dossier;    // where the dialog opens
    std::string extension;  // added to a name typed without one
};

// The path chosen, "" when cancelled.
std::string ChoisitFichier(QWidget* parent, const DemandeFichier& demande);
// Tests: this function answers instead of the dialog (an empty function restores it).
void RepondChoixFichier(std::function<std::string(const DemandeFichier&)> reponse);

} // namespace qlm
