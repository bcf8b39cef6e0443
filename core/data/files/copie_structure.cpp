/*
 * Commits an edited copy of the school structure. The structure file and the class files marked
 * AEnregistrer go in one EnregistreFichiers call, together with the files of deleted classes. Only
 * after that call succeeds is the copy marked saved and moved into the global structure.
 */
#include "data/files/copie_structure.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/base/globales.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_structure.h"
#include "text/casse.h"

namespace qlm {

const StructurePedagogique& StructureEnregistree() { return G.Structure; }

bool VerifieStructure(StructurePedagogique& copie)
{
    // Teachers are re-sorted by name only when their list was changed.
    if (copie.ProfesseursModifies)
        TrieParOctets(copie.Professeurs, [](const RProf& prof) -> const std::string& { return prof.nom; }, true);
    return VerifieServices(copie);
}

bool EcritStructure(StructurePedagogique& copie, const std::vector<std::string>& a_supprimer)
{
    std::vector<FichierAEnregistrer> fichiers;
    for (const RClasse& classe : copie.ClassesEtab)
        if (classe.etat_eleves == EtatEleves::AEnregistrer)
            fichiers.push_back({CheminClasse(classe.numero), LignesClasse(classe)});
    // The structure file is written even when no class file is.
    fichiers.push_back({G.PrefQlm.fichier_etab, LignesStructure(copie)});
    // On failure no flag is reset, so the copy can be saved again unchanged.
    if (!EnregistreFichiers(fichiers, a_supprimer)) return false;

    for (RClasse& classe : copie.ClassesEtab)
        if (classe.etat_eleves == EtatEleves::AEnregistrer) classe.etat_eleves = EtatEleves::Enregistres;
    RazModifications(copie);
    return true;
}

bool EnregistreStructure(StructurePedagogique& copie, const std::vector<int32_t>& classes_supprimees)
{
    std::vector<std::string> supprimes;
    for (const int32_t numero : classes_supprimees) supprimes.push_back(CheminClasse(numero));
    if (!EcritStructure(copie, supprimes)) return false;
    // Only after the write does the copy replace the structure in use; the caller's object is then
    // reset to an empty structure.
    G.Structure = std::move(copie);
    copie = StructurePedagogique();
    return true;
}

} // namespace qlm
