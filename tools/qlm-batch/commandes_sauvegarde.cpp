// sauvegarde, restaure: the backup window's two actions, its questions answered yes.
#include <filesystem>
#include <iostream>

#include "commandes.h"
#include "data/base/journal.h"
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

int Execute(const std::string& dossier_base, const std::vector<std::string>& arguments, const char* commande,
            bool (*action)(const std::string& dossier))
{
    const std::string dossier = DossierArgument(arguments, commande);
    if (dossier.empty()) return 2;
    DemarreCommeLeProgramme(dossier_base);
    const bool reussi = action(dossier);
    // The journal is written at the end of the run, as the program does when it closes.
    return SauvegardeJournal() && reussi ? 0 : 1;
}

} // namespace

int CommandeSauvegarde(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    return Execute(dossier_base, arguments, "sauvegarde", SauvegardeConfiguration);
}

int CommandeRestaure(const std::string& dossier_base, const std::vector<std::string>& arguments)
{
    return Execute(dossier_base, arguments, "restaure", RestaurationConfiguration);
}

} // namespace qlm::batch
