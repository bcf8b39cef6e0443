#pragma once
// The words the generator draws from: surnames, first names, subjects, rooms.
#include <string>
#include <vector>

namespace qlm::gen {

const std::vector<std::string>& NomsDeFamille();   // in capitals
// First names of pupils, or of adults (teachers).
const std::vector<std::string>& PrenomsFeminins(bool adulte);
const std::vector<std::string>& PrenomsMasculins(bool adulte);

// A subject of the collège with its weekly hours per class: the hours decide how many
// teachers teach it and how often families ask to see them.
struct MatiereCollege {
    std::string nom;
    std::string abrege;
    double heures;
};
const std::vector<MatiereCollege>& MatieresCollege();

} // namespace qlm::gen
