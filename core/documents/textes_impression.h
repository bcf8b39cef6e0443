#pragma once
// The job titles and the messages of the appointment sheets and listings, by kind.
#include <string>

#include "data/display/genre_affichage.h"

namespace qlm {

// "Quelmo - Parents [nom] (demandes de rendez-vous)", "Quelmo - nom (rendez-vous effectifs)"...
std::string TitreFiche(GenreAffichage genre, const std::string& nom);
// "Quelmo - Listing parents 3A (...)", or of the teachers without a class name.
std::string TitreListing(GenreAffichage genre, const std::string& nom_classe);
// The person's sheet is not printed: nothing changed since the last complete placement.
const char* MessagePersonneInchangee(GenreAffichage genre);
// Nobody of the class (`classe`) or of the meeting changed since the last complete placement.
const char* MessageAucunModifie(GenreAffichage genre, bool classe);

} // namespace qlm
