#pragma once
// Who a print takes, in order, and the stop of a print in progress.
#include <vector>

#include "data/display/genre_affichage.h"

namespace qlm {

class JetonArret;
struct RClasse;
struct RIndividu;
struct RReunion;

using Participants = std::vector<const RIndividu*>;

// The class's pupils in its order; every pupil of the meeting class by class; every teacher.
Participants ElevesClasse(const RClasse& classe);
Participants ElevesReunion(const RReunion& reunion);
Participants ProfsReunion(const RReunion& reunion);

// The persons the print takes: all of them, or, with `modifies_seulement`, those whose
// change flags hold the kind's bit.
Participants Retenus(GenreAffichage genre, const Participants& personnes, bool modifies_seulement);

// Lets pending window events run (the stop button among them); true when the print's stop
// was asked.
bool ImpressionArretee(const JetonArret& arret);

} // namespace qlm
