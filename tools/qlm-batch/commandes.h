#pragma once
// The commands of qlm-batch: each group of commands lives in its own file and is listed
// in the table of main.cpp.
#include <string>
#include <vector>

#include "data/base/interface_utilisateur.h"
#include "data/records/reunion.h"

namespace qlm::batch {

// A command: its name, its usage line, and the function that runs it on the base folder
// with the arguments that follow the command name. Returns the exit code.
struct Commande {
    const char* nom;
    const char* usage;
    int (*execute)(const std::string& dossier_base, const std::vector<std::string>& arguments);
};

// Messages go to standard error; an error box counts as a failure of the run, a warning
// (a meeting file left out of the list, say) does not.
class ConsoleBatch : public InterfaceConsole {
public:
    Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                    Boutons boutons) override;
    bool erreur_signalee = false;
};

// "Usage : " and the command's usage line, as the table of main.cpp gives it.
std::string UsageCommande(const std::string& nom);

// What the program does at start-up: globals and preferences, run-state reset,
// establishment, structure, pupils and meetings.
void DemarreCommeLeProgramme(const std::string& dossier_base);

// commandes_config.cpp
int CommandeConfig(const std::string& dossier_base, const std::vector<std::string>& arguments);

// commandes_reunion.cpp
// The meeting number given as the command's only argument; false after the usage line.
bool LitNumeroReunionSeul(const std::vector<std::string>& arguments, const char* commande, int32_t& numero);
// After the start-up, the meeting with that number loaded in full as the current meeting;
// null after a message when there is none or it does not load.
RReunion* OuvreReunionNumero(const std::string& dossier_base, int32_t numero);
int CommandeListe(const std::string& dossier_base, const std::vector<std::string>& arguments);
int CommandeOuvre(const std::string& dossier_base, const std::vector<std::string>& arguments);
int CommandeResauve(const std::string& dossier_base, const std::vector<std::string>& arguments);

// commandes_placement.cpp
int CommandePlace(const std::string& dossier_base, const std::vector<std::string>& arguments);
int CommandeSupprime(const std::string& dossier_base, const std::vector<std::string>& arguments);

// commandes_import.cpp
int CommandeImportGEP(const std::string& dossier_base, const std::vector<std::string>& arguments);
int CommandeImportSconet(const std::string& dossier_base, const std::vector<std::string>& arguments);

// commandes_sauvegarde.cpp
int CommandeSauvegarde(const std::string& dossier_base, const std::vector<std::string>& arguments);
int CommandeRestaure(const std::string& dossier_base, const std::vector<std::string>& arguments);

// commandes_eleves.cpp
int CommandeImportEleves(const std::string& dossier_base, const std::vector<std::string>& arguments);

} // namespace qlm::batch
