#include "data/files/chargement_configuration.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"
#include "data/files/preferences.h"
#include "data/meeting/chargement_reunion.h"

namespace qlm {

namespace {

// What a load replaces in the global containers, taken aside while it runs and put back
// when it is refused.
class EtatAvantChargement {
public:
    EtatAvantChargement()
        : preferences_(G.PrefQlm), structure_(std::move(G.Structure)), reunions_(std::move(G.Reunions)),
          courante_(std::move(G.ReunionCourante)), journal_(G.Journal)
    {
        G.Structure = StructurePedagogique{};
        G.Reunions.clear();
    }
    ~EtatAvantChargement()
    {
        if (valide_) return;
        G.PrefQlm = std::move(preferences_);
        G.Structure = std::move(structure_);
        G.Reunions = std::move(reunions_);
        G.ReunionCourante = std::move(courante_);
        G.Journal = std::move(journal_);
    }
    void Valide() { valide_ = true; }

private:
    QlmPreferences preferences_;
    StructurePedagogique structure_;
    std::vector<RReunion> reunions_;
    std::unique_ptr<RReunion> courante_;
    std::vector<std::string> journal_;
    bool valide_ = false;
};

} // namespace

void ChargeConfiguration(const std::string& sous_dossier)
{
    bool etab_present = false;
    PreferencesLues preferences;
    {
        EtatAvantChargement avant;
        InitDossiers(G.PrefQlm, sous_dossier);
        preferences = LitPreferences(G.PrefQlm);
        InitialiseSession();
        ChargeEtablissement(G.Structure.EtabCoordonnees);
        etab_present = LitStructurePedagogique(G.Structure);
        if (etab_present) {
            ChargeElevesClasses(G.Structure);
            // The headers name their classes in the structure just read.
            ChargeListeReunions();
        }
        avant.Valide();
    }
    EcritJournal("Chargement de la configuration");
    AppliquePreferences(std::move(preferences), G.PrefQlm);
    EnregistreStructureLue(etab_present);
}

} // namespace qlm
