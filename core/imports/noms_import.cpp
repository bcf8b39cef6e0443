/*
 * Helpers shared by the imports: the trimmed key that NomsPris compares names by, a teacher's
 * civility from its text, and the test and listing of the pupil files in a folder, sorted by path.
 */
#include "imports/noms_import.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "text/casse.h"

namespace qlm {

namespace fs = std::filesystem;

std::string ElagueImport(const std::string& texte) { return Elague(texte); }

std::string NomsPris::Cle(const std::string& nom) const
{
    const std::string elague = ElagueImport(nom);
    // With SansCasse, names differing only in case or surrounding spaces give the same key.
    return comparaison_ == SansCasse ? CleSansCasse(elague) : elague;
}

int CiviliteGEP(const std::string& texte)
{
    if (texte.empty()) return 2;
    // Examples: "M." and "MR" give 2, "MME" gives 1, "MLLE" and a one-character text give 0.
    if (texte.size() >= 2) {
        if (texte[1] == '.' || texte[1] == 'R') return 2;
        if (texte[1] == 'M') return 1;
    }
    return 0;
}

bool EstFichierClasse(const std::string& nom_fichier)
{
    // "Qlm", five digits and ".cla" make 12 characters, as in "QLM00042.CLA".
    if (nom_fichier.size() != 12) return false;
    if (!EgalSansCasse(nom_fichier.substr(0, 3), "qlm") || !EgalSansCasse(nom_fichier.substr(8), ".cla")) return false;
    for (size_t i = 3; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(nom_fichier[i]))) return false;
    return true;
}

std::vector<std::string> FichiersClasses(const std::string& dossier)
{
    std::error_code erreur;
    std::vector<std::string> chemins;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
        // An entry whose type cannot be read is left out without stopping the scan; a symbolic
        // link to a regular file counts as a file.
        std::error_code erreur_fichier;
        if (it->is_regular_file(erreur_fichier) && EstFichierClasse(it->path().filename().string()))
            chemins.push_back(it->path().string());
    }
    std::sort(chemins.begin(), chemins.end());
    return chemins;
}

} // namespace qlm
