#pragma once
// The program started in a fresh base folder as at launch, before its main window: the
// meeting fixture's data folder copied as Data/, the global containers initialised, the
// start-up routine run, a usable fake printer, messages answered by the scripted stand-in,
// passwords asked by the program's password window.
#include <memory>
#include <string>

#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm::test {

class PiloteUnique;

class QuelmoDemarre {
public:
    struct Options {
        bool avec_etab = true;     // Etab.cfg copied
        bool demarrer = true;      // initialisation and start-up run at once
    };
    QuelmoDemarre();
    explicit QuelmoDemarre(Options options);
    ~QuelmoDemarre();

    // The initialisation and the start-up routine (when not run by the constructor).
    void Demarre();

    const std::string& base() const { return dossier_.chemin(); }
    std::string Donnees() const { return base() + "Data/"; }
    // The fixture's meeting file and name (meeting number 1).
    std::string FichierReunion() const { return Donnees() + "Qlm00001.reu"; }
    static const std::string NomReunion;
    static const std::string MotDePasseReunion;

    InterfaceScripteeInstallee ui;

private:
    DossierTemporaire dossier_;
    std::unique_ptr<PiloteUnique> pilote_;
};

} // namespace qlm::test
