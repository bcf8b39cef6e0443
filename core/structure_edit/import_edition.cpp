#include "structure_edit/import_edition.h"

#include <string>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "data/files/lecture_fichier.h"

namespace qlm {

namespace {

// The file's bytes, "" when it does not read.
std::string OctetsFichier(const std::string& chemin)
{
    std::string octets;
    LitFichierEntier(chemin, octets);
    return octets;
}

// G.Structure as the files now hold it; unchanged when they cannot be read. The name and
// address, kept in Etablissement.cfg, stay as they are.
void RelitStructure()
{
    StructurePedagogique lue;
    lue.EtabCoordonnees = G.Structure.EtabCoordonnees;
    try {
        if (!LitStructurePedagogique(lue)) return;
        ChargeElevesClasses(lue);
    } catch (const std::exception&) {
        return;
    }
    RazModifications(lue);
    G.Structure = std::move(lue);
}

} // namespace

bool ImporteDansEdition(EditionStructure& e, const std::function<bool(StructurePedagogique&)>& import)
{
    const std::string avant = OctetsFichier(G.PrefQlm.fichier_etab);
    const bool reussi = import(e.copie);
    if (OctetsFichier(G.PrefQlm.fichier_etab) != avant) RelitStructure();
    for (const RClasse& classe : e.copie.ClassesEtab) e.classes_supprimees.erase(classe.numero);
    return reussi;
}

} // namespace qlm
