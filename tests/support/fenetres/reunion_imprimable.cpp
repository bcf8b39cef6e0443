/*
 * Builds the global state a printing test needs: globals reset, the PDF printer enabled through
 * QUELMO_IMPRIMANTE_PDF with no driver installed, and a data folder inside the temporary folder.
 * It also sets an establishment, one subject, one room, and an in-memory meeting moved into
 * G.ReunionCourante. The destructor removes the driver and the variable and resets the globals.
 */
#include "support/fenetres/reunion_imprimable.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/base/globales.h"
#include "printing/fichier_pdf.h"
#include "printing/imprimantes.h"
#include "support/reunion_memoire.h"

namespace qlm::test {

ReunionImprimable::ReunionImprimable()
{
    ReinitialiseDonneesGlobales();
    setenv("QUELMO_IMPRIMANTE_PDF", "1", 1);
    InstallePiloteImprimantes(nullptr);
    G.PrefQlm.dossier_donnees = dossier_.chemin() + "Data/";
    std::filesystem::create_directories(G.PrefQlm.dossier_donnees);
    ChoisirImprimanteAccessible(false);
    G.Structure.EtabCoordonnees.nom = "Collège";
    G.Structure.EtabCoordonnees.adresse = "Paris";
    G.Structure.Disciplines = {RDiscipline("Mathématiques", "MATH", 1)};
    G.Structure.Salles = {RSalle("B12")};
    // Index 4 is what the teacher's salle = 4 below refers to.
    G.Structure.Salles[0].index = 4;
    ReunionMemoire m;
    m.reunion.nom = "Réunion";
    m.reunion.etat_placement = 1;
    m.SeanceEtDeuxEleves();
    m.Prof("MARTIN", 1, 1, {1}).salle = 4;
    m.Prepare();
    m.Rdv(10, 1, 2);
    // The meeting is moved out of m, which is not used afterwards.
    G.ReunionCourante = std::make_unique<RReunion>(std::move(m.reunion));
}

ReunionImprimable::~ReunionImprimable()
{
    InstallePiloteImprimantes(nullptr);
    unsetenv("QUELMO_IMPRIMANTE_PDF");
    ReinitialiseDonneesGlobales();
}

std::string ReunionImprimable::Impressions() const { return DossierImpressions(); }

} // namespace qlm::test
