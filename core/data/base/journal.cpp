/*
 * Keeps the run's journal as lines in G.Journal, writes them to Journal.log in the data folder,
 * and resets or ends the session state that the run shares through G.
 */
#include "data/base/journal.h"

#include "data/base/aleatoire.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_lignes.h"
#include "temps/date_heure.h"

namespace qlm {

void EcritJournal(const std::string& texte, bool actif, bool horodate)
{
    if (!actif) return;
    if (horodate) G.Journal.push_back(FormateDateHeure("hh:mm:ss", Maintenant()) + "  " + texte);
    else G.Journal.push_back(texte);
}

bool SauvegardeJournal()
{
    ListeLignes lignes;
    // The journal is copied into the line list so that G.Journal itself stays untouched.
    lignes.lignes = G.Journal;
    return EnregistreLignes(lignes, G.PrefQlm.dossier_donnees + NomFichierJournal);
}

void InitialiseSession()
{
    G.Structure.IdEleveMax = 0;
    G.Structure.IdProfMax = 0;
    InitialiseAleatoire();
    IU().FixeDelaisConseils(1000, 500);
    G.ReunionCourante.reset();
    G.Journal.clear();
}

void TermineSession()
{
    G.PolicesImpression.clear();
    // With no data folder, the path would be relative, and EnregistreLignes would refuse it with
    // an error box.
    if (!G.PrefQlm.dossier_donnees.empty()) SauvegardeJournal();
    G.Journal.clear();
}

} // namespace qlm
