// liste, ouvre, resauve: the meetings of a data folder, listed, loaded in full, written back.
#include <iostream>

#include "commandes.h"
#include "data/base/journal.h"
#include "data/files/fichier_lignes.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/liste_reunions.h"
#include "data/meeting/reunion_courante.h"

namespace qlm::batch {

namespace {

// The journal is written at the end of every run, as the program does when it closes.
int Termine(bool reussi) { return SauvegardeJournal() && reussi ? 0 : 1; }

} // namespace

bool LitNumeroReunionSeul(const std::vector<std::string>& arguments, const char* commande, int32_t& numero)
{
    if (arguments.size() == 1 && TexteVersEntier(arguments[0], numero)) return true;
    std::cerr << UsageCommande(commande) << std::endl;
    return false;
}

RReunion* OuvreReunionNumero(const std::string& dossier_base, int32_t numero)
{
    DemarreCommeLeProgramme(dossier_base);
    // The data folder's owner drives it: no meeting password is asked.
    if (const RReunion* reunion = ReunionNumero(numero))
        return ChargeReunionCourante(*reunion, true) ? ReunionCourante() : nullptr;
    std::cerr << "Aucune réunion ne porte le numéro " << numero << "." << std::endl;
    return nullptr;
}

int CommandeListe(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    if (!arguments.empty()) {
        std::cerr << "La commande liste ne prend pas d'argument." << std::endl;
        return 2;
    }
    DemarreCommeLeProgramme(dossier_base);
    for (const RReunion& reunion : ListeReunions()) std::cout << reunion.numero << '\t' << reunion.nom << '\n';
    std::cout.flush();
    // The list speaks for every meeting file: one that does not read makes it short.
    return Termine(FichiersReunionsIllisibles().empty());
}

int CommandeOuvre(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    int32_t numero = 0;
    if (!LitNumeroReunionSeul(arguments, "ouvre", numero)) return 2;
    const RReunion* reunion = OuvreReunionNumero(dossier_base, numero);
    if (reunion) {
        std::cout << "Réunion " << reunion->numero << '\t' << reunion->nom << '\n'
                  << "Séances " << reunion->seances.size() << '\n'
                  << "Créneaux " << reunion->nb_creneaux << '\n'
                  << "Classes " << reunion->nb_classes << '\n'
                  << "Professeurs " << reunion->nb_profs << '\n'
                  << "Eleves " << reunion->nb_eleves << '\n'
                  << "Demandes " << reunion->nb_rdv_demandes << '\n'
                  << "Placés " << reunion->nb_rdv_places << '\n'
                  << "Impossibles " << reunion->nb_rdv_impossibles << std::endl;
    }
    return Termine(reunion != nullptr);
}

int CommandeResauve(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    int32_t numero = 0;
    if (!LitNumeroReunionSeul(arguments, "resauve", numero)) return 2;
    RReunion* reunion = OuvreReunionNumero(dossier_base, numero);
    return Termine(reunion && SauvegardeReunion(*reunion, true));
}

} // namespace qlm::batch
