#pragma once
// The words the generator draws from: surnames, first names, subjects, rooms.
#include <string>
#include <vector>

namespace qlm::gen {

const std::vector<std::string>& NomsDeFamille();   // in capitals
// First names of pupils, or of adults (teachers).
const std::vector<std::string>& PrenomsFeminins(bool adulte);
const std::vector<std::string>& PrenomsMasculins(bool adulte);

// A subject of the collège: its weekly hours per class decide how many teachers teach it;
// `attrait` is how often families ask to see its teacher (the main subjects most).
struct MatiereCollege {
    std::string nom;
    std::string abrege;
    double heures;
    double attrait;
};
// How often families ask to see the main teacher of the class.
inline constexpr double AttraitProfesseurPrincipal = 4;
const std::vector<MatiereCollege>& MatieresCollege();

} // namespace qlm::gen
