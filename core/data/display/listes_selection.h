#pragma once
// What the level, class, pupil and teacher selectors list, in the order they show it.
#include <string>
#include <vector>

namespace qlm {

struct RClasse;
struct RReunion;

// Every distinct non-empty level of the meeting's classes, in class order.
std::vector<std::string> NiveauxReunion(const RReunion& reunion);

// The classes of one level, in order; every class for "Tous niveaux".
std::vector<RClasse*> ClassesDuNiveau(std::vector<RClasse>& classes, const std::string& niveau);

// The first class of the meeting whose name is exactly this one, or null.
RClasse* RechercheClasseReunionNom(RReunion& reunion, const std::string& nom);

} // namespace qlm
