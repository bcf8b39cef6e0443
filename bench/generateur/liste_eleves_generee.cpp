// Pupil text files of any length for the pupils tab's import.
#include <fstream>
#include <stdexcept>

#include "exports.h"
#include "noms_francais.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm::gen {

namespace {

// The i-th name of a sequence without repeats: surname, first name, and past the
// surname-first-name pairs a second first name.
std::string NomNumero(size_t i)
{
    const std::vector<std::string>& noms = NomsDeFamille();
    static const std::vector<std::string> prenoms = [] {
        std::vector<std::string> tous = PrenomsFeminins(false);
        const std::vector<std::string>& masculins = PrenomsMasculins(false);
        tous.insert(tous.end(), masculins.begin(), masculins.end());
        return tous;
    }();
    std::string nom = noms[i % noms.size()] + " " + prenoms[(i / noms.size()) % prenoms.size()];
    const size_t paires = noms.size() * prenoms.size();
    if (i >= paires) nom += "-" + prenoms[(i / paires - 1) % prenoms.size()];
    return nom;
}

} // namespace

void EcritListeEleves(const std::string& chemin, int nombre)
{
    std::string octets;
    size_t inedits = 0;
    for (int ligne = 0; ligne < nombre; ++ligne) {
        std::string nom;
        if (ligne % 40 == 39) nom = "";
        else if (ligne % 25 == 24) nom = Minuscules(NomNumero(inedits / 2));
        else nom = NomNumero(inedits++);
        octets += Utf8VersCp1252(nom) + "\r\n";
    }
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier << octets;
    if (!fichier.flush()) throw std::runtime_error("écriture impossible : " + chemin);
}

} // namespace qlm::gen
