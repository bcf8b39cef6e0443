// sauvegarde, restaure: the backup window's two actions, its questions answered yes; restaure
// also where the start stops on a change it cannot take up, as the window offers it then.
#include <filesystem>
#include <iostream>

#include "commandes.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "data/files/sauvegarde_restauration.h"

namespace qlm::batch {

namespace {

// The folder named as the command's only argument, absolute and ending with '/' as the
// window's chooser gives it; "" after the usage line.
std::string DossierArgument(const std::vector<std::string>& arguments, const char* commande)
{
    std::error_code ec;
    const std::filesystem::path dossier =
        arguments.size() == 1 && !arguments[0].empty() ? std::filesystem::absolute(arguments[0], ec) : "";
    if (dossier.empty() || ec) {
        std::cerr << UsageCommande(commande) << std::endl;
        return {};
    }
    std::string texte = dossier.lexically_normal().string();
    if (texte.back() != '/') texte += '/';
    return texte;
}

// `apres_blocage`, when given, runs in place of `action` where the start stops on a change of
// the data folder that it can neither finish nor undo.
int Execute(const std::string& dossier_base, const std::vector<std::string>& arguments, const char* commande,
            bool (*action)(const std::string& dossier), bool (*apres_blocage)(const std::string& dossier) = nullptr)
{
    const std::string dossier = DossierArgument(arguments, commande);
    if (dossier.empty()) return 2;
    try {
        DemarreCommeLeProgramme(dossier_base);
    } catch (const ErreurChangementBloque& blocage) {
        if (!apres_blocage) throw;
        IU().Message(TitreMessage, blocage.what(), Icone::Avertissement, Boutons::Ok);
        action = apres_blocage;
    }
    const bool reussi = action(dossier);
    // The journal is written at the end of the run, as the program does when it closes.
    return SauvegardeJournal() && reussi ? 0 : 1;
}

} // namespace

int CommandeSauvegarde(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    return Execute(dossier_base, arguments, "sauvegarde", SauvegardeConfiguration);
}

// A start stopped on a change it cannot take up: the restore is what puts the folder right.
int CommandeRestaure(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    return Execute(dossier_base, arguments, "restaure", RestaurationConfiguration, RestaurationApresBlocage);
}

} // namespace qlm::batch
