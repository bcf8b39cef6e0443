#include "shell/demarrage.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "data/base/globales.h"
#include "data/base/journal.h"
#include "printing/imprimantes.h"
#include "shell/aide.h"
#include "shell/application_quelmo.h"
#include "shell/boite_message.h"
#include "shell/fenetre_principale.h"
#include "shell/fin_programme.h"

namespace qlm {

namespace {
// The end routine already ran in this run.
bool g_fin_executee = false;
} // namespace

std::string DossierBase()
{
    const char* dossier = std::getenv("QUELMO_DOSSIER");
    return dossier && *dossier ? std::string(dossier) : DossierApplicationParDefaut();
}

void InitialisationApplication()
{
    g_fin_executee = false;
    OublieFinProgramme();
    ChoisirImprimanteAccessible(true);
}

void LanceReunionParametre(TFiche_FenetrePrincipale* fenetre, const std::string& parametre)
{
    G.ReunionCourante.reset();
    if (parametre.empty()) return;
    const auto trouvee = std::find_if(G.Reunions.begin(), G.Reunions.end(),
                                      [&](const RReunion& r) { return r.nom == parametre; });
    if (trouvee == G.Reunions.end()) {
        BoiteMessage(TitreErreur,
                     "La réunion \"" + parametre +
                         "\" fournie comme paramètre du lancement de Quelmo, n'existe pas. \n"
                         "Vérifier son nom ou sa présence dans la liste des réunions. ",
                     Icone::Erreur);
        return;
    }
    fenetre->OuvreReunion(*trouvee);
}

void TermineApplication()
{
    if (g_fin_executee) return;
    g_fin_executee = true;
    G.PolicesImpression.clear();
    // Without a data folder (the start failed before it was set) there is nowhere to write.
    if (!G.PrefQlm.dossier_donnees.empty()) SauvegardeJournal();
    G.Journal.clear();
    delete TFiche_Aide::Ouverte();
}

int ExecuteQuelmo(const std::string& parametre)
{
    g_fin_executee = false;
    try {
        InitialiseDonneesGlobales(DossierBase());
        InitialisationApplication();
        TFiche_FenetrePrincipale fenetre;
        fenetre.show();
        LanceReunionParametre(&fenetre, parametre);
        ExecuteBouclePrincipale();
        TermineApplication();
        return 0;
    } catch (const std::exception& e) {
        AfficheErreur(e.what());
    } catch (...) {
        AfficheErreur("");
    }
    TermineApplication();
    return 1;
}

} // namespace qlm
