/*
 * Gives read access to the preferences and printing fonts in global state, hands out a copy to
 * edit, and commits that copy in one of two ways. EnregistrePreferences writes Preferences.cfg
 * first and adopts the copy only once that succeeds. AdoptePreferences adopts it at once and
 * leaves the write for later.
 */
#include "data/files/copie_preferences.h"

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/utilitaires.h"
#include "data/files/fichier_lignes.h"

namespace qlm {

const QlmPreferences& Preferences() { return G.PrefQlm; }

const std::vector<RPolice>& PolicesImpression() { return G.PolicesImpression; }

EditionPreferences OuvreEditionPreferences() { return {G.PrefQlm, G.PolicesImpression, false}; }

bool EnregistrePreferences(EditionPreferences& copie)
{
    const ListeLignes lignes = LignesPreferences(copie.preferences, copie.polices);
    // A failed write returns before any assignment, so the globals and the copy's `modifiees` flag
    // are left as they were.
    if (!EnregistreLignes(lignes, copie.preferences.fichier_preferences)) return false;
    G.PrefQlm = copie.preferences;
    G.PolicesImpression = copie.polices;
    G.PreferencesModifiees = false;
    copie.modifiees = false;
    IU().ActiveConseils(G.PrefQlm.afficher_conseils);
    return true;
}

void AdoptePreferences(const EditionPreferences& copie)
{
    G.PrefQlm = copie.preferences;
    G.PolicesImpression = copie.polices;
    G.PreferencesModifiees = true;
}

bool SauvegardePreferencesModifiees() { return SauvegardePreferences(G.PrefQlm); }

} // namespace qlm
