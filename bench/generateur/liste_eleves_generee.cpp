// Pupil text files of any length for the pupils tab's import.
#include <fstream>
#include <stdexcept>

#include "exports.h"
#include "noms_francais.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm::gen {

namespace {

// The i-th name of a sequence without repeats, all of the same shape whatever the list's
// length: surname, first name and a second first name.
std::string NomNumero(size_t i)
{
    const std::vector<std::string>& noms = NomsDeFamille();
    static const std::vector<std::string> prenoms = [] {
        std::vector<std::string> tous = PrenomsFeminins(false);
        const std::vector<std::string>& masculins = PrenomsMasculins(false);
        tous.insert(tous.end(), masculins.begin(), masculins.end());
        return tous;
    }();
    // Past the surname-first-name pairs, the second first name shifts by one.
    const size_t paires = noms.size() * prenoms.size();
    const size_t rang = i / noms.size();
    return noms[i % noms.size()] + " " + prenoms[rang % prenoms.size()] + "-" +
           prenoms[(rang + 1 + i / paires) % prenoms.size()];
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
