#include "data/files/fichier_etablissement.h"

#include "data/base/globales.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_lignes.h"
#include "data/files/fichier_structure.h"

namespace qlm {

std::string CheminEtablissement() { return G.PrefQlm.dossier_donnees + NomFichierEtablissement; }

void ChargeEtablissement(REtabCoordonnees& etab)
{
    etab.nom.clear();
    etab.adresse.clear();
    const std::string chemin = CheminEtablissement();
    if (!ListeLignes::Existe(chemin)) return;
    ListeLignes lignes;
    lignes.Charge(chemin);
    size_t position = 2;  // after the tag and the warning line
    std::string nom = lignes.LitTexte(position);
    std::string adresse = lignes.LitTexte(position);
    etab.nom = std::move(nom);
    etab.adresse = std::move(adresse);
}

bool SauveEtablissement()
{
    ListeLignes lignes;
    lignes.Ajoute(VersionFichiers);
    lignes.Ajoute(LigneAvertissement);
    lignes.Ajoute(TexteSurUneLigne(G.Structure.EtabCoordonnees.nom));
    lignes.Ajoute(TexteSurUneLigne(G.Structure.EtabCoordonnees.adresse));
    return EnregistreLignes(lignes, CheminEtablissement());
}

} // namespace qlm
