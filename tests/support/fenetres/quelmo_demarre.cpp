/*
 * Sets up the program's start in a temporary base folder. The constructor copies the fixture's
 * data files into Data/, leaving out NomFichierEtab when avec_etab is false. It then installs a
 * one-printer driver owned by the object and sends password requests to the real password window.
 * Unless demarrer is false, it finishes by running Demarre. The destructor uninstalls the driver
 * before pilote_ is destroyed, so the global never points at a freed driver.
 */
#include "support/fenetres/quelmo_demarre.h"

#include <QPrinter>
#include <filesystem>

#include "data/base/globales.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/jeu_reunion.h"
#include "printing/imprimantes.h"
#include "shell/demarrage.h"

namespace qlm::test {

const std::string QuelmoDemarre::NomReunion = "Réunion parents-professeurs 6ème";
const std::string QuelmoDemarre::MotDePasseReunion = "Clé";

// One printer, usable.
class PiloteUnique : public PiloteImprimantes {
public:
    // "Essai" is both the only printer and the default, and every check on it succeeds, so no
    // printer problem can stop start-up; Cree returns a default QPrinter.
    std::vector<std::string> Liste() override { return {"Essai"}; }
    std::string ParDefaut() override { return "Essai"; }
    bool Utilisable(const std::string&) override { return true; }
    bool EtatLisible(const std::string&) override { return true; }
    std::unique_ptr<QPrinter> Cree(const std::string&) override { return std::make_unique<QPrinter>(); }
};

QuelmoDemarre::QuelmoDemarre() : QuelmoDemarre(Options{}) {}

QuelmoDemarre::QuelmoDemarre(Options options) : pilote_(std::make_unique<PiloteUnique>())
{
    namespace fs = std::filesystem;
    const fs::path source = test::FixtureReunion();
    fs::create_directories(Donnees());
    // copy_file copies single files, so the fixture folder is expected to hold only files.
    for (const fs::directory_entry& fichier : fs::directory_iterator(source))
        if (options.avec_etab || fichier.path().filename() != NomFichierEtab)
            fs::copy_file(fichier.path(), fs::path(Donnees()) / fichier.path().filename());
    InstallePiloteImprimantes(pilote_.get());
    MotsDePasseParLaFenetre(ui.iu);
    if (options.demarrer) Demarre();
}

QuelmoDemarre::~QuelmoDemarre() { InstallePiloteImprimantes(nullptr); }

void QuelmoDemarre::Demarre()
{
    InitialiseDonneesGlobales(base());
    InitialisationApplication();
    // Cleared so that a test sees only the messages that come after start-up.
    ui.iu.messages.clear();
}

} // namespace qlm::test
