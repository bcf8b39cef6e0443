/*
 * Keeps the run's journal as lines in memory and writes them to Journal.log in the data folder;
 * InitialiseSession empties it along with the session state.
 */
#include "data/journal.h"

#include "data/aleatoire.h"
#include "data/fichier_lignes.h"
#include "data/globales.h"
#include "data/interface_utilisateur.h"
#include "data/utilitaires.h"
#include "temps/date_heure.h"

namespace qlm {

void EcritJournal(const std::string& texte, bool actif, bool horodate)
{
    if (!actif) return;
    // A timestamped line begins with the time as hh:mm:ss and two spaces.
    if (horodate) G.Journal.push_back(FormateDateHeure("hh:mm:ss", Maintenant()) + "  " + texte);
    else G.Journal.push_back(texte);
}

bool SauvegardeJournal()
{
    ListeLignes lignes;
    lignes.lignes = G.Journal;
    return EnregistreLignes(lignes, G.PrefQlm.dossier_donnees + NomFichierJournal);
}

void InitialiseSession()
{
    G.IdEleveMax = 0;
    G.IdProfMax = 0;
    InitialiseAleatoire();
    IU().FixeDelaisConseils(1000, 500);
    G.ReunionCourante.reset();
    G.Journal.clear();
}

} // namespace qlm
