#pragma once
// What a sheet and a listing print for one participant: the person line, the columns and
// the table of requests or of effective appointments, with its counts and status texts.
#include <cstdint>

#include "data/display/genre_affichage.h"

namespace qlm {

struct RIndividu;
class MiseEnPage;

// How a document spaces a participant's table: the bottom limit and the space kept at the
// top of a continued page, the gap after the count line and before the unplaced requests,
// and whether the information texts for the parents follow a family's appointments.
struct EcartsParticipant {
    int32_t limite = 0;
    int32_t reprise = 0;
    int32_t apres_compte = 0;
    int32_t avant_impossibles = 0;
    bool informations = false;
};

// The bit of a person's `modifs` that the kind of document follows: 1 for the requests,
// 2 for the effective appointments.
int BitModification(GenreAffichage genre);

// Prints the person (a pupil for the families' kinds, a teacher otherwise) from `y`, which
// ends below the last row.
void ImprimeParticipant(MiseEnPage& page, GenreAffichage genre, const RIndividu& personne, int32_t& y,
                        const EcartsParticipant& ecarts);

} // namespace qlm
