/*
 * Clamps an arrival or departure typed in a request window, stores it in the participant's
 * presence window for one session, then recomputes the slot ranges from the windows.
 */
#include "requests/horaires_presence.h"

#include "data/meeting/creneaux.h"

namespace qlm {

bool BorneHoraire(const RSeance& seance, const RSeance& fenetre, bool depart, TDateTime& valeur)
{
    bool depasse = false;
    auto borne = [&](bool hors, TDateTime limite) {
        if (!hors) return;
        valeur = limite;
        depasse = true;
    };
    // The session bounds are applied first and the window's other end last, so the window wins:
    // session 14:00–18:00, arrival 15:00, departure typed 13:00 becomes 14:00, then 15:00.
    borne(valeur < seance.debut, seance.debut);
    borne(valeur > seance.fin, seance.fin);
    if (depart) borne(valeur < fenetre.debut, fenetre.debut);
    else borne(valeur > fenetre.fin, fenetre.fin);
    return depasse;
}

bool FixeHorairePresence(RIndividu& individu, const RReunion& reunion, size_t index, bool depart,
                         TDateTime valeur)
{
    RSeance& fenetre = individu.presences.at(index);
    const bool depasse = BorneHoraire(reunion.seances.at(index), fenetre, depart, valeur);
    (depart ? fenetre.fin : fenetre.debut) = valeur;
    CalculCreneauxPresence(individu, reunion);
    return depasse;
}

} // namespace qlm
