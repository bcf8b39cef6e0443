// import-gep and import-sconet: the imports of the structure editor, run on a data folder.
#include <filesystem>
#include <functional>
#include <iostream>

#include "commandes.h"
#include "data/base/dossier_application.h"
#include "data/base/journal.h"
#include "data/base/ressources.h"
#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "data/files/copie_structure.h"
#include "data/meeting/liste_reunions.h"
#include "imports/import_gep.h"
#include "imports/import_sconet.h"
#include "structure_edit/edition_structure.h"
#include "structure_edit/import_edition.h"

namespace qlm::batch {

namespace {


// The word's box in the choice; false for an unknown word.
bool CocheCategorie(const std::string& mot, ChoixImport& choix)
{
    // Each known word sets one box, and a repeated word leaves it set.
    if (mot == "divisions") choix.classes_eleves = true;
    else if (mot == "matieres") choix.disciplines = true;
    else if (mot == "professeurs") choix.professeurs = true;
    else if (mot == "principaux") choix.profs_principaux = true;
    else return false;
    return true;
}

// The categories asked, all those allowed when none; false after the message when the
// files do not allow them.
bool CategoriesDemandees(ChoixImport& choix, const ChoixImport& permis, const std::string& fichiers,
                         const std::string& usage)
{
    // With no word given, the choice becomes every category the files allow. If the files allow
    // none, the choice stays empty, and the test below fails with the message.
    if (choix.Aucun()) choix = permis;
    // An explicit choice must lie within what the files allow. For example, asking for
    // "principaux" when only disciplines and teachers are allowed is refused.
    if (!choix.Aucun() && choix.PermisPar(permis)) return true;
    std::cerr << "Les fichiers " << fichiers << " ne permettent pas cette importation.\n" << usage << std::endl;
    return false;
}

// The memo of the import tabs: one line of standard output each.
void LigneSortie(const std::string& ligne) { std::cout << ligne << '\n'; }

// As the structure editor does it: the import run on the edited structure, then OK when it
// succeeded.
int ImporteEtEnregistre(const std::function<bool(StructurePedagogique&)>& import)
{
    EditionStructure edition = OuvreEditionStructure(StructureEnregistree(), !ListeReunions().empty());
    // The && means the edit is saved only when the import succeeded.
    const bool reussi = ImporteDansEdition(edition, import) && EnregistreEdition(edition);
    std::cout.flush();
    // SauvegardeJournal is called first, so the journal is written even when the import or the
    // save failed.
    return SauvegardeJournal() && reussi ? 0 : 1;
}

} // namespace

int CommandeImportGEP(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        std::cerr << UsageCommande("import-gep") << std::endl;
        return 2;
    }
    const std::string dossier_gep = arguments[0];
    // The allowed categories come from the GEP folder alone, before the data folder is started. An
    // unusable GEP folder therefore exits with 2 without loading any data.
    const ChoixImport permis = CategoriesPermises(VerifieFichiersGEP(dossier_gep));
    ChoixImport choix;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (!CocheCategorie(arguments[i], choix)) {
            std::cerr << "Catégorie inconnue : " << arguments[i] << '\n' << UsageCommande("import-gep") << std::endl;
            return 2;
        }
    }
    if (!CategoriesDemandees(choix, permis, "GEP de " + dossier_gep, UsageCommande("import-gep"))) return 2;

    DemarreCommeLeProgramme(dossier_base);
    ContexteImportGEP contexte;
    contexte.dossier_gep = dossier_gep;
    // Without the GEP field descriptions, nothing can be read, so the run stops with 1 before the
    // structure is touched.
    contexte.champs = ChargeChampsGEP(DossierApplication(), DossierRessources());
    if (contexte.champs.empty()) {
        std::cout << TexteChampsGEPIndisponibles << std::endl;
        return 1;
    }
    contexte.saisie_noms_import = Preferences().saisie_noms_import;
    contexte.reunions_existent = !ListeReunions().empty();
    contexte.memo = LigneSortie;
    // The lambda takes contexte and choix by reference; both live until ImporteEtEnregistre
    // returns.
    return ImporteEtEnregistre([&](StructurePedagogique& s) { return ImporteGEP(s, contexte, choix); });
}

int CommandeImportSconet(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    ChoixImport choix;
    CheminsSconet chemins;
    bool fichier_donne = false;
    // Category words, folders and XML files may come in any order; every word that is not a
    // category counts as a path.
    for (const std::string& argument : arguments) {
        if (CocheCategorie(argument, choix)) continue;
        fichier_donne = true;
        std::error_code erreur;
        // With an error_code, a failed check returns false, so an unreadable path is handled as a
        // file below.
        if (std::filesystem::is_directory(argument, erreur)) {
            // A file of the folder that does not load was named: nothing is imported.
            CheminsSconet trouves;
            if (!RechercheFichiersSconet(argument, trouves)) return 1;
            // A folder fills only the slots still empty, so a file named earlier keeps its slot. A
            // file named after a folder that already filled its slot is refused as a second file
            // below.
            for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
                if (chemins[size_t(ligne)].empty()) chemins[size_t(ligne)] = trouves[size_t(ligne)];
            continue;
        }
        const std::optional<std::string> racine = RacineFichierXML(argument, true);
        if (!racine) return 1;
        // The XML root element's name chooses the slot; a negative slot means the root matches no
        // expected Sconet file.
        const int ligne = LignePourRacine(*racine);
        if (ligne < 0) {
            IU().Message(TitreMessage, "Le fichier  " + argument + "\nne correspond pas au fichier attendu.",
                         Icone::Erreur, Boutons::Ok);
            return 1;
        }
        // Each slot takes one file: two files with the same root stop the run with 1.
        if (!chemins[size_t(ligne)].empty()) {
            IU().Message(TitreMessage,
                         "Le fichier  " + argument + "\nest un second fichier " + *racine + " : le fichier " +
                             chemins[size_t(ligne)] + " a déjà été donné.",
                         Icone::Erreur, Boutons::Ok);
            return 1;
        }
        chemins[size_t(ligne)] = argument;
    }
    // Category words alone name no file, so the run stops with the usage line.
    if (!fichier_donne) {
        std::cerr << UsageCommande("import-sconet") << std::endl;
        return 2;
    }
    ChoixImport coches = choix;
    // The call gets a copy, so choix still holds only the words given when CategoriesDemandees
    // reads it.
    const ChoixImport permis = MajChoixImportSconet(chemins, coches);
    if (!CategoriesDemandees(choix, permis, "Sconet - STSWeb donnés", UsageCommande("import-sconet"))) return 2;

    // The data folder is started only after every check of the command line, so a usage error
    // returns 2 with no data loaded.
    DemarreCommeLeProgramme(dossier_base);
    ContexteImportSconet contexte;
    contexte.chemins = chemins;
    contexte.saisie_noms_import = Preferences().saisie_noms_import;
    contexte.reunions_existent = !ListeReunions().empty();
    contexte.memo = LigneSortie;
    return ImporteEtEnregistre([&](StructurePedagogique& s) { return ImporteSconet(s, contexte, choix); });
}

} // namespace qlm::batch
