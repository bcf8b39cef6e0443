/*
 * Reads and writes the establishment's name and address in Etablissement.cfg, and commits the
 * details typed by the user. ChargeEtablissement reads the layout SauveEtablissement writes: tag,
 * warning line, name, address. EnregistreCoordonnees assigns to G.Structure first, and both savers
 * then write from there.
 */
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
    ListeLignes lignes;
    if (!lignes.ChargeSiPresent(chemin)) return;
    // Both lines are read before either is stored, so a file cut short after the name leaves both
    // fields empty, as cleared above.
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

bool EnregistreCoordonnees(const REtabCoordonnees& saisies)
{
    REtabCoordonnees& etab = G.Structure.EtabCoordonnees;
    const REtabCoordonnees anciennes = etab;
    // Example: only the telephone changed, so identite is false and only Etab.cfg is written.
    const bool identite = saisies.nom != etab.nom || saisies.adresse != etab.adresse;
    const bool contacts = saisies.telephone != etab.telephone || saisies.fax != etab.fax ||
                          saisies.internet != etab.internet || saisies.divers != etab.divers;
    // Assigned before saving, since both save functions write from G.Structure, not from
    // `saisies`.
    etab = saisies;
    etab.modifie = false;
    if (identite && !SauveEtablissement()) {
        etab = anciennes;
        return false;
    }
    if (contacts && !SauveStructurePedagogique()) {
        etab = anciennes;
        if (identite) SauveEtablissement();  // back to the name and address of Etab.cfg's time
        return false;
    }
    return true;
}

} // namespace qlm
