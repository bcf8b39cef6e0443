// import-gep: the GEP import of the structure editor, run on a data folder.
#include <iostream>

#include "commandes.h"
#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/base/ressources.h"
#include "imports/import_gep.h"
#include "structure_edit/enregistrement_structure.h"

namespace qlm::batch {

namespace {

const char* const UsageImportGEP =
    "Usage : import-gep <dossier GEP> [divisions] [matieres] [professeurs] [principaux]";

// The word's box in the choice; false for an unknown word.
bool CocheCategorie(const std::string& mot, ChoixImportGEP& choix)
{
    if (mot == "divisions") choix.classes_eleves = true;
    else if (mot == "matieres") choix.disciplines = true;
    else if (mot == "professeurs") choix.professeurs = true;
    else if (mot == "principaux") choix.profs_principaux = true;
    else return false;
    return true;
}

bool Permis(const ChoixImportGEP& choix, const ChoixImportGEP& permis)
{
    return (!choix.classes_eleves || permis.classes_eleves) && (!choix.disciplines || permis.disciplines) &&
           (!choix.professeurs || permis.professeurs) && (!choix.profs_principaux || permis.profs_principaux);
}

} // namespace

int CommandeImportGEP(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        std::cerr << UsageImportGEP << std::endl;
        return 2;
    }
    const std::string dossier_gep = arguments[0];
    const ChoixImportGEP permis = CategoriesPermises(VerifieFichiersGEP(dossier_gep));
    ChoixImportGEP choix;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (!CocheCategorie(arguments[i], choix)) {
            std::cerr << "Catégorie inconnue : " << arguments[i] << '\n' << UsageImportGEP << std::endl;
            return 2;
        }
    }
    if (choix.Aucun()) choix = permis;
    if (choix.Aucun() || !Permis(choix, permis)) {
        std::cerr << "Les fichiers GEP de " << dossier_gep << " ne permettent pas cette importation.\n"
                  << UsageImportGEP << std::endl;
        return 2;
    }

    DemarreCommeLeProgramme(dossier_base);
    ContexteImportGEP contexte;
    contexte.dossier_gep = dossier_gep;
    contexte.champs = ChargeChampsGEP(DossierApplication(), DossierRessources());
    if (contexte.champs.empty()) {
        std::cout << TexteChampsGEPIndisponibles << std::endl;
        return 1;
    }
    contexte.saisie_noms_import = G.PrefQlm.saisie_noms_import;
    contexte.reunions_existent = !G.Reunions.empty();
    contexte.memo = [](const std::string& ligne) { std::cout << ligne << '\n'; };

    const bool reussi = ImporteGEP(G.Structure, contexte, choix) && EnregistreStructureValidee();
    std::cout.flush();
    return SauvegardeJournal() && reussi ? 0 : 1;
}

} // namespace qlm::batch
