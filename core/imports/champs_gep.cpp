#include "imports/champs_gep.h"

#include <fstream>
#include <iterator>

#include "imports/lecteur_dbf.h"
#include "text/encodage.h"

namespace qlm {

namespace {
std::vector<champGEP> LitLignes(const std::string& chemin)
{
    std::ifstream fichier(chemin, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
    std::vector<champGEP> champs;
    size_t debut = 0;
    while (debut < octets.size()) {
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
    if (chemin.empty() && !dossier_ressources.empty())
        chemin = TrouveFichierSansCasse(dossier_ressources, NomFichierChampsGEP);
    if (chemin.empty()) return {};
    std::vector<champGEP> champs = LitLignes(chemin);
    if (champs.size() < NombreChampsGEP) champs.clear();
    return champs;
}

} // namespace qlm
