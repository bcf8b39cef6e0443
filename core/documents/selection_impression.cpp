/*
 * Builds the ordered lists of persons a print goes through, narrows them to those changed for a
 * display kind, and polls for a stop between printed items. The lists hold pointers into the class
 * or meeting passed in, so that structure must outlive them and keep its elements where they are.
 */
#include "documents/selection_impression.h"

#include "data/base/interface_utilisateur.h"
#include "documents/blocs_rdv.h"
#include "documents/impression_reunion.h"

namespace qlm {

Participants ElevesClasse(const RClasse& classe)
{
    Participants personnes;
    for (const REleve& eleve : classe.eleves) personnes.push_back(&eleve);
    return personnes;
}

Participants ElevesReunion(const RReunion& reunion)
{
    Participants personnes;
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) personnes.push_back(&eleve);
    return personnes;
}

Participants ProfsReunion(const RReunion& reunion)
{
    Participants personnes;
    for (const RProf& prof : reunion.profs) personnes.push_back(&prof);
    return personnes;
}

Participants Retenus(GenreAffichage genre, const Participants& personnes, bool modifies_seulement)
{
    // Without the filter the input list comes back as a copy, in the same order.
    if (!modifies_seulement) return personnes;
    Participants retenus;
    for (const RIndividu* personne : personnes)
        if (personne->modifs & BitModification(genre)) retenus.push_back(personne);
    return retenus;
}

bool ImpressionArretee(const JetonArret& arret)
{
    // Events run first, so a click on the stop button made since the last poll is registered
    // before the token is read.
    IU().TraiteEvenements();
    return arret.ArretDemande();
}

} // namespace qlm
