/*
 * Builds the placed meeting the display tests read: the globals are reset and given subjects and a
 * room, then the session, pupils and teachers are added, their slot tables are built, and only
 * then are appointments, requests, a pause and a reserved slot written straight into those tables.
 */
#include "support/reunion_affichee.h"

#include "data/base/globales.h"

namespace qlm::test {

ReunionAffichee::ReunionAffichee()
{
    ReinitialiseDonneesGlobales();
    G.Structure.Disciplines = {RDiscipline("Mathématiques", "MATH", 1), RDiscipline("Français", "FRAN", 2)};
    RSalle salle("B12");
    salle.index = 3;
    G.Structure.Salles = {salle};

    SeanceEtDeuxEleves();
    reunion.classes[0].abrege = "6A";
    Eleve(1, "MARTIN Zoé", 12).present = 0;
    Prof("DUPONT", 1, 1, {1, 2});
    Prof("LEROY", 2, 1, {1});
    P(1).civilite = 1;
    P(1).salle = 3;
    P(2).present = 0;
    // The rdv_eff indexing below needs the tables built here.
    Prepare();

    Rdv(10, 1, 1, 1, 1, true).priorite = 2;
    E(10).rdv_dem.push_back(Demande(2, 1));
    RProf& prof = P(1);
    prof.rdv_dem.push_back(Demande(11, 2, 1, 0, 3, RDV_PLACE, 3));
    prof.rdv_eff[3] = 11;
    E(11).rdv_eff[3] = 1;
    prof.rdv_dem.push_back(Demande(RDV_PAUSE, 0, 1, 9, 4));
    prof.rdv_eff[4] = RDV_PAUSE;
    E(11).rdv_eff[5] = CRENEAU_RESERVE;
    reunion.etat_placement = 1;
}

} // namespace qlm::test
