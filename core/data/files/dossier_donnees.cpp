#include "data/files/dossier_donnees.h"

#include <filesystem>
#include <vector>

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"

namespace qlm {

namespace fs = std::filesystem;

namespace {

// Something stands under the name: a file, or a link even to nothing (the load then says
// what it is), which a copy must not replace.
bool Occupe(const fs::path& chemin)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(chemin, ec));
}

bool Refuse(const std::string& texte)
{
    IU().Message(TitreMessage, texte + SuiteRefusBascule, Icone::Erreur, Boutons::Ok);
    return false;
}

bool CopieExemple(const fs::path& source, const fs::path& cible)
{
    std::error_code ec;
    if (!fs::is_regular_file(source / NomFichierEtab, ec))
        return Refuse("Les données de la configuration d'exemple sont introuvables (" + source.string() + ").");
    std::vector<fs::path> fichiers;
    for (const fs::directory_entry& entree : fs::directory_iterator(source, ec))
        if (entree.is_regular_file(ec) && entree.path().filename() != NomFichierEtab) fichiers.push_back(entree.path());
    fichiers.push_back(source / NomFichierEtab);
    for (const fs::path& fichier : fichiers) {
        const fs::path destination = cible / fichier.filename();
        if (Occupe(destination)) continue;
        // Copied under another name, then renamed: a file cut short never takes the place
        // of a whole one, which the next time would keep.
        fs::path provisoire = destination;
        provisoire += ".tmp";
        fs::remove(provisoire, ec);
        const bool copie = fs::copy_file(fichier, provisoire, ec) && !ec;
        if (copie) fs::rename(provisoire, destination, ec);
        if (!copie || ec) {
            fs::remove(provisoire, ec);
            return Refuse("Le fichier " + fichier.string() + " n'a pu être copié dans " + cible.string() + ".");
        }
    }
    return true;
}

} // namespace

bool PrepareDossierDonnees(const std::string& sous_dossier, const std::string& dossier_ressources)
{
    const fs::path dossier = fs::path(DossierApplication()) / sous_dossier;
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) {
        fs::create_directories(dossier, ec);
        if (!fs::is_directory(dossier, ec)) return Refuse("Le dossier " + dossier.string() + " n'a pu être créé.");
    }
    if (sous_dossier != SousDossierExemple || Occupe(dossier / NomFichierEtab)) return true;
    return CopieExemple(fs::path(dossier_ressources) / "Exemple", dossier);
}

} // namespace qlm
