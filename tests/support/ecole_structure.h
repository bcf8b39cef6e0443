#pragma once
// A small school written to the data folder of a temporary base folder: subjects Maths (1),
// Physique (2), "Professeur principal" (3), "Sans discipline" (4); levels 5ème and 4ème;
// classes 4C (number 3) and 5B (number 7), each with pupils in its file; two teachers; the
// rooms Préau (1) and CDI (2). G.Structure holds it as loaded back from the files.
#include <string>
#include <vector>

namespace qlm::test {

void EcritEcoleStructure();
// Etab.cfg and every pupil file of the data folder, by file name, as bytes.
std::vector<std::pair<std::string, std::string>> FichiersStructure();

} // namespace qlm::test
