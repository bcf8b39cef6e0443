// place, supprime: the placement window's "&Placement" and "Supprimer le placement"
// buttons on one meeting of a data folder, the meeting saved afterwards as the window does
// when it closes.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

#include "commandes.h"
#include "data/base/aleatoire.h"
#include "data/base/journal.h"
#include "data/base/textes_constants.h"
#include "data/files/fichier_lignes.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "placement/moteur_placement.h"
#include "placement/options_placement.h"

namespace qlm::batch {

namespace {

// The command's arguments.
struct ArgumentsPlace {
    int32_t numero = 0;
    std::optional<bool> complet;  // --complet or --partiel; else the meeting's own option
    std::optional<bool> etendu;   // --etendu or --normal; likewise
    std::optional<uint32_t> graine;
};

// One of two opposite switches; false when the other one was given too.
bool Choisit(std::optional<bool>& choix, bool valeur)
{
    if (choix && *choix != valeur) return false;
    choix = valeur;
    return true;
}

std::optional<ArgumentsPlace> LitArguments(const std::vector<std::string>& arguments)
{
    ArgumentsPlace options;
    bool numero_lu = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        int32_t valeur = 0;
        if (argument == "--partiel" || argument == "--complet") {
            if (!Choisit(options.complet, argument == "--complet")) return std::nullopt;
        } else if (argument == "--normal" || argument == "--etendu") {
            if (!Choisit(options.etendu, argument == "--etendu")) return std::nullopt;
        } else if (argument == "--graine" && i + 1 < arguments.size() && TexteVersEntier(arguments[i + 1], valeur) &&
                   valeur >= 0) {
            options.graine = uint32_t(valeur);
            ++i;
        } else if (!numero_lu && TexteVersEntier(argument, valeur)) {
            options.numero = valeur;
            numero_lu = true;
        } else {
            return std::nullopt;
        }
    }
    if (!numero_lu) return std::nullopt;
    return options;
}

// The window saves a modified meeting when it closes; the journal is written at the end.
// A refused run leaves the meeting file as it was.
int Ferme(RReunion& reunion, bool reussi, bool refuse = false)
{
    const bool sauvee = refuse || !reunion.modifiee || SauvegardeReunion(reunion, false);
    return SauvegardeJournal() && sauvee && reussi ? 0 : 1;
}

} // namespace

int CommandePlace(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    const std::optional<ArgumentsPlace> options = LitArguments(arguments);
    if (!options) {
        std::cerr << UsageCommande("place") << std::endl;
        return 2;
    }
    RReunion* reunion = OuvreReunionNumero(dossier_base, options->numero);
    if (!reunion) return 1;

    // The type and mode buttons write into the meeting, as in the window.
    const OptionsPlacement enregistrees = OptionsPlacementReunion(*reunion);
    OptionsPlacement choisies = enregistrees;
    if (options->complet) choisies.complet = *options->complet;
    if (options->etendu) choisies.mode_etendu = *options->etendu;
    if (choisies != enregistrees) {
        FixeOptionsPlacement(*reunion, choisies);
        ModifieReunion(*reunion, true);
    }
    if (options->graine) FixeGraineAleatoire(*options->graine);
    else OublieGraineFixe();

    SuiviPlacementMuet suivi;
    MoteurPlacement moteur(*reunion, suivi);
    moteur.FixePauseFinale(std::chrono::milliseconds(0));
    const bool complet = choisies.complet;
    const auto debut = std::chrono::steady_clock::now();
    const ResultatPlacement resultat = moteur.LancePlacement(choisies.verrou);
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (resultat.reunion_fermee) {  // its file no longer loads: nothing to save
        SauvegardeJournal();
        return 1;
    }

    if (resultat.fin == FinPlacement::Terminee) {
        char taux[32];
        std::snprintf(taux, sizeof taux, "%.2f %%", 100.0 * reunion->taux_reussite);
        char duree[32];
        std::snprintf(duree, sizeof duree, "%.3f s", secondes);
        std::cout << "Placement " << (complet ? "complet" : "partiel") << " en mode "
                  << (choisies.mode_etendu ? "étendu" : "normal") << '\n'
                  << "Demandés " << reunion->nb_rdv_demandes << '\n'
                  << "Placés " << reunion->nb_rdv_places << '\n'
                  << "Impossibles " << reunion->nb_rdv_impossibles << '\n'
                  << "En attente d'un placement complet " << CompteRdvAttentePlacementComplet(*reunion) << '\n'
                  << "Taux de réussite " << taux << '\n'
                  << resultat.verdict << '\n'
                  << "Durée " << duree << std::endl;
    }
    return Ferme(*reunion, resultat.fin == FinPlacement::Terminee, resultat.fin == FinPlacement::Refusee);
}

int CommandeSupprime(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    int32_t numero = 0;
    if (!LitNumeroReunionSeul(arguments, "supprime", numero)) return 2;
    RReunion* reunion = OuvreReunionNumero(dossier_base, numero);
    if (!reunion) return 1;
    SuiviPlacementMuet suivi;
    MoteurPlacement moteur(*reunion, suivi);
    const bool supprime = moteur.DemandeSuppressionPlacement(OptionsPlacementReunion(*reunion).verrou);
    if (supprime) std::cout << "Placement supprimé" << std::endl;
    return Ferme(*reunion, supprime);
}

} // namespace qlm::batch
