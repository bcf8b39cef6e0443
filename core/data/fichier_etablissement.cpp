/*
 * Loads and saves the school's name and address in one file of the data folder. The file holds a
 * tag line, a warning line, then the two texts, each on one line.
 */
#include "data/fichier_etablissement.h"

#include "data/fichier_lignes.h"
#include "data/fichier_structure.h"
#include "data/globales.h"
#include "data/utilitaires.h"

namespace qlm {

std::string CheminEtablissement() { return G.PrefQlm.dossier_donnees + NomFichierEtablissement; }

void ChargeEtablissement()
{
    REtabCoordonnees& etab = G.EtabCoordonnees;
    // Both fields are cleared first, so a missing file leaves them empty.
    etab.nom.clear();
    etab.adresse.clear();
    const std::string chemin = CheminEtablissement();
    if (!ListeLignes::Existe(chemin)) return;
    ListeLignes lignes;
    lignes.Charge(chemin);
    size_t position = 2;  // after the tag and the warning line
    std::string nom = lignes.LitTexte(position);
    std::string adresse = lignes.LitTexte(position);
    // The fields are assigned only after both texts are read.
    etab.nom = std::move(nom);
    etab.adresse = std::move(adresse);
}

bool SauveEtablissement()
{
    ListeLignes lignes;
    lignes.Ajoute(VersionFichiers);
    lignes.Ajoute(LigneAvertissement);
    lignes.Ajoute(TexteSurUneLigne(G.EtabCoordonnees.nom));
    lignes.Ajoute(TexteSurUneLigne(G.EtabCoordonnees.adresse));
    return EnregistreLignes(lignes, CheminEtablissement());
}

} // namespace qlm
