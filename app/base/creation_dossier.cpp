/*
 * Makes sure a path named in a folder chooser exists: any existing path passes at once, otherwise
 * the user is asked, the folder is created with its missing parents, and an error box reports a
 * failure.
 */
#include "base/creation_dossier.h"

#include <filesystem>

#include "data/base/erreurs_systeme.h"
#include "data/base/textes_constants.h"
#include "base/boite_message.h"

namespace qlm {

bool DossierPresentOuCree(const std::string& dossier)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dossier, ec)) return true;
    if (BoiteMessage(TitreMessage, "Le répertoire \n  " + dossier + " \nn'existe pas. \n\nVoulez-vous le créer ?",
                     Icone::Question, Boutons::OuiNon) != Reponse::Oui)
        return false;
    fs::create_directories(dossier, ec);
    if (fs::is_directory(dossier)) return true;
    BoiteMessage(TitreMessage, "Impossible de créer le répertoire \n  " + dossier + " \n" + TexteErreurSysteme(ec.value()), Icone::Erreur);
    return false;
}

} // namespace qlm
