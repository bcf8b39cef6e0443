/*
 * Keeps the selected printer as a global pointer, with its name and the object behind it, chosen
 * among the printers the installed driver reports. Selection owns the printer object. Deselection
 * clears only the pointer and the name, so the previous object lives until the next selection or a
 * driver change replaces it. A post-routine, registered at the first selection, frees the object
 * before the application object goes. Both the start-up choice and the set-up window's answer end
 * in Selectionne.
 */
#include "printing/imprimantes.h"

#include <QApplication>
#include <QPrinter>

#include "data/base/textes_constants.h"
#include "printing/fiche_configuration_imprimante.h"
#include "printing/pilote_systeme.h"
#include "base/boite_message.h"

namespace qlm {

QPrinter* ImprimanteChoisie = nullptr;

namespace {

PiloteImprimantes* g_pilote = nullptr;
std::unique_ptr<QPrinter> g_objet;  // the printer object behind ImprimanteChoisie
std::string g_nom;

// The printer object goes before the application object.
void LibereObjetImprimante()
{
    ImprimanteChoisie = nullptr;
    g_nom.clear();
    g_objet.reset();
}

void Selectionne(const std::string& nom, std::unique_ptr<QPrinter> imprimante)
{
    // The static initializer registers the post-routine only once, at the first selection, however
    // many selections follow.
    static const bool liberation_prevue = (qAddPostRoutine(LibereObjetImprimante), true);
    (void)liberation_prevue;
    // A printer object from the set-up window is kept as the user left it; without one, the driver
    // makes one with the default set-up.
    g_objet = imprimante ? std::move(imprimante) : Pilote().Cree(nom);
    g_nom = nom;
    ImprimanteChoisie = g_objet.get();
}

void Deselectionne()
{
    ImprimanteChoisie = nullptr;
    g_nom.clear();
}

} // namespace

PiloteImprimantes& Pilote()
{
    static PiloteSysteme systeme;
    // Without an installed driver, the system driver serves; it is built at the first call.
    return g_pilote ? *g_pilote : systeme;
}

void InstallePiloteImprimantes(PiloteImprimantes* pilote)
{
    g_pilote = pilote;
    // The old printer object came from the former driver, so both the selection and the object are
    // dropped and a new selection is needed.
    Deselectionne();
    g_objet.reset();
}

const std::string& NomImprimanteChoisie() { return g_nom; }

void ChoisirImprimanteAccessible(bool signaler)
{
    Deselectionne();
    PiloteImprimantes& pilote = Pilote();
    const std::string defaut = pilote.ParDefaut();
    // The default is taken only when it opens; otherwise the list is searched in order, skipping
    // the default already tried.
    if (!defaut.empty() && pilote.Utilisable(defaut)) {
        Selectionne(defaut, nullptr);
        return;
    }
    if (signaler) {
        BoiteMessage(TitreMessage,
                     "L'imprimante par défaut ne semble pas accessible depuis ce poste.\n"
                     "Une autre imprimante sera si possible sélectionnée.",
                     Icone::Erreur);
    }
    for (const std::string& nom : pilote.Liste()) {
        if (nom != defaut && pilote.Utilisable(nom)) {
            Selectionne(nom, nullptr);
            return;
        }
    }
    if (signaler) {
        BoiteMessage(TitreMessage,
                     "Aucune imprimante ne semble accessible depuis ce poste.\n"
                     "Si vous utilisez un réseau, vérifiez la connexion de votre poste et des "
                     "imprimantes au réseau.",
                     Icone::Erreur);
    }
}

bool ImprimanteInaccessible()
{
    if (!ImprimanteChoisie) return true;
    // Each call queries the driver again, so a printer that was selected can become inaccessible
    // later.
    return !Pilote().EtatLisible(g_nom);
}

void AppliqueConfigurationImprimante(std::optional<ChoixImprimante> choix)
{
    if (!choix) {
        // Cancelling with nothing selected still tries to select a printer, and tells the user of
        // any failure.
        if (!ImprimanteChoisie) ChoisirImprimanteAccessible(true);
        return;
    }
    if (Pilote().Utilisable(choix->nom)) {
        Selectionne(choix->nom, std::move(choix->imprimante));
        return;
    }
    // The message names the selection that stays, which may be none.
    const std::string suite = ImprimanteChoisie
                                  ? "L'imprimante « " + g_nom + " » reste sélectionnée."
                                  : std::string("Aucune imprimante n'est sélectionnée.");
    BoiteMessage(TitreMessage,
                 "L'imprimante « " + choix->nom + " » ne semble pas accessible depuis ce poste.\n" + suite,
                 Icone::Erreur);
}

void ConfigurerImprimante()
{
    TFiche_ConfigurationImprimante fiche(QApplication::activeWindow(), Pilote().Liste(), g_nom);
    std::optional<ChoixImprimante> choix;
    if (fiche.exec() == QDialog::Accepted) choix = fiche.Choix();
    AppliqueConfigurationImprimante(std::move(choix));
}

} // namespace qlm
