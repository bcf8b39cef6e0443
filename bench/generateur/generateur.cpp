/*
 * Builds a school and its meeting into the global containers from a seed and a size, and writes
 * them out with the program's own savers. GenereInstance draws everything from a single Alea, the
 * structure first and then meeting number 1, so the same seed and size give the same data.
 * EcritDossierDonnees points the preferences at the folder and then saves preferences, structure,
 * establishment, every class and every meeting, stopping at the first failure.
 */
#include "generateur.h"

#include <filesystem>

#include "alea.h"
#include "data/base/globales.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"
#include "data/files/preferences.h"
#include "data/meeting/chargement_reunion.h"
#include "generateur_reunion.h"
#include "generateur_structure.h"

namespace qlm::gen {

void GenereInstance(uint32_t graine, const TailleInstance& taille)
{
    // The structure and the meeting share this one random source, so swapping the two calls would
    // change both.
    Alea alea(graine);
    // The old meetings are dropped before the new structure is built, since they refer to the
    // previous school.
    G.Reunions.clear();
    G.ReunionCourante.reset();
    GenereStructure(alea, taille);
    G.Reunions.push_back(GenereReunion(alea, taille, 1));
}

bool EcritDossierDonnees(const std::string& dossier)
{
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    if (erreur) return false;
    std::string donnees = dossier;
    // A trailing '/' is added so that the file names below append straight onto the folder.
    if (donnees.empty() || donnees.back() != '/') donnees += '/';
    G.PrefQlm.dossier_donnees = donnees;
    G.PrefQlm.fichier_etab = donnees + NomFichierEtab;
    G.PrefQlm.fichier_preferences = donnees + NomFichierPreferences;

    // Default preferences, read back once as every start of the program does.
    PreferencesParDefaut(G.PrefQlm);
    G.PreferencesModifiees = true;
    if (!SauvegardePreferences(G.PrefQlm)) return false;
    // Reading back right after saving leaves G.PrefQlm exactly as a start of the program would
    // load it.
    ChargePreferences(G.PrefQlm);
    if (!SauveStructurePedagogique() || !SauveEtablissement()) return false;
    // Classes are saved one by one, and the first failure returns false with the remaining files
    // unwritten.
    for (RClasse& classe : G.Structure.ClassesEtab)
        if (!SauvegardeFichierClasse(classe)) return false;
    for (RReunion& reunion : G.Reunions)
        if (!SauvegardeReunion(reunion, false)) return false;
    return true;
}

} // namespace qlm::gen
