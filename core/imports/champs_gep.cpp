/*
 * Finds QlmGep.chp and splits it into lines converted from Windows-1252 to UTF-8, each becoming a
 * column name at its line's index and marked absent until a table is read.
 */
#include "imports/champs_gep.h"

#include "data/files/lecture_fichier.h"
#include "imports/lecteur_dbf.h"
#include "text/encodage.h"

namespace qlm {

namespace {
// The lines of the file; none when it does not read.
std::vector<champGEP> LitLignes(const std::string& chemin)
{
    std::string octets;
    std::vector<champGEP> champs;
    if (LitFichierEntier(chemin, octets, TailleMaxSourceImport) != LectureFichier::Lue) return champs;
    size_t debut = 0;
    while (debut < octets.size()) {
        // Trace of "A\r\nB\n": a break at 1 gives "A", the following \n is skipped so debut is 3;
        // a break at 4 gives "B" and debut 5 ends the loop, giving two lines and no trailing empty
        // one.
        size_t fin = octets.find_first_of("\r\n", debut);
        if (fin == std::string::npos) fin = octets.size();
        champs.push_back({Cp1252VersUtf8(octets.substr(debut, fin - debut)), false});
        if (fin + 1 < octets.size() && octets[fin] == '\r' && octets[fin + 1] == '\n') ++fin;
        debut = fin + 1;
    }
    return champs;
}
} // namespace

std::vector<champGEP> ChargeChampsGEP(const std::string& dossier_application, const std::string& dossier_ressources)
{
    std::string chemin = TrouveFichierSansCasse(dossier_application, NomFichierChampsGEP);
    // The resources copy is looked up only when the application folder has no such file; a short
    // file in the application folder is not replaced by it.
    if (chemin.empty() && !dossier_ressources.empty())
        chemin = TrouveFichierSansCasse(dossier_ressources, NomFichierChampsGEP);
    if (chemin.empty()) return {};
    std::vector<champGEP> champs = LitLignes(chemin);
    if (champs.size() < NombreChampsGEP) champs.clear();
    return champs;
}

} // namespace qlm
