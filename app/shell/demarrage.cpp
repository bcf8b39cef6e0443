#include "shell/demarrage.h"

#include <cstdlib>
#include <exception>

#include "data/base/dossier_application.h"
#include "data/base/textes_constants.h"
#include "data/base/journal.h"
#include "data/files/changement_dossier.h"
#include "data/files/sauvegarde_restauration.h"
#include "data/files/verrou_donnees.h"
#include "data/meeting/liste_reunions.h"
#include "data/meeting/reunion_courante.h"
#include "printing/imprimantes.h"
#include "base/aide.h"
#include "base/application_quelmo.h"
#include "base/boite_message.h"
#include "base/choix_fichier.h"
#include "shell/fenetre_principale.h"
#include "base/fin_programme.h"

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

// The start stopped on a change of the data folder that it can neither finish nor undo: the
// message, and the restore that puts it right offered. False when the user declines it.
bool ProposeRestauration(const ErreurChangementBloque& blocage)
{
    if (BoiteMessage(TitreErreur, std::string(blocage.what()) + "\n\nVoulez-vous restaurer une sauvegarde maintenant ?",
                     Icone::Erreur, Boutons::OuiNon) != Reponse::Oui)
        return false;
    DemandeFichier demande;
    demande.dossier_seul = true;
    demande.titre = "Répertoire de Sauvegarde - Restauration";
    demande.dossier = DossierApplication();
    std::string dossier = ChoisitFichier(nullptr, demande);
    if (dossier.empty()) return true;  // asked again
    if (dossier.back() != '/') dossier += '/';
    RestaurationApresBlocage(dossier);
    return true;
}

void InitialisationApplication()
{
    g_fin_executee = false;
    OublieFinProgramme();
    ChoisirImprimanteAccessible(true);
}

void LanceReunionParametre(TFiche_FenetrePrincipale* fenetre, const std::string& parametre)
{
    FermeReunionCourante();
    if (parametre.empty()) return;
    const RReunion* trouvee = ReunionNommee(parametre);
    if (!trouvee) {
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
    TermineSession();
    VerrouDuProgramme().Libere();
    delete TFiche_Aide::Ouverte();
}

int ExecuteQuelmo(const std::string& parametre)
{
    g_fin_executee = false;
    try {
        // A folder used by another program is not read, and nothing is written in it.
        if (VerrouilleDossierDonnees(DossierBase(), RepriseAutreMachine::Demander, " \nFin du programme.") !=
            EtatVerrou::Pris)
            return 1;
        // Until the data folder reads, or the user gives up: a restore may put it right.
        for (bool lue = false; !lue;) {
            try {
                InitialiseDonneesGlobales(DossierBase());
                lue = true;
            } catch (const ErreurChangementBloque& blocage) {
                if (!ProposeRestauration(blocage)) {
                    TermineApplication();
                    return 1;
                }
            }
        }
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
