#include "documents/selection_impression.h"

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "documents/blocs_rdv.h"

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

Participants Retenus(GenreAffichage genre, const Participants& personnes)
{
    if (!G.ImpressionModifiesSeulement) return personnes;
    Participants retenus;
    for (const RIndividu* personne : personnes)
        if (personne->modifs & BitModification(genre)) retenus.push_back(personne);
    return retenus;
}

bool ImpressionArretee()
{
    IU().TraiteEvenements();
    return G.ArretImpression != 0;
}

} // namespace qlm
