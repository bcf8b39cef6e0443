/*
 * Keeps the global meeting list `G.Reunions` as headers only: each entry is a copy of a meeting
 * emptied by `VideReunion`, with every class planning reset. Lookups by name, number or place scan
 * the list in order. `ActualiseListeReunions` overwrites the entry with the same number, and
 * `InscritDansListeReunions` appends when no entry has it.
 */
#include "data/meeting/liste_reunions.h"

#include "data/base/globales.h"

namespace qlm {

namespace {

// The copy keeps everything `VideReunion` leaves, then each class planning is reset, so an entry
// never carries a loaded meeting's placements.
RReunion EnteteReunion(const RReunion& reunion)
{
    RReunion entete = reunion;
    VideReunion(entete);
    for (RClasse& classe : entete.classes) InitPlanningClasse(classe);
    return entete;
}

} // namespace

const std::vector<RReunion>& ListeReunions() { return G.Reunions; }

const std::vector<std::string>& FichiersReunionsIllisibles() { return G.ReunionsIllisibles; }

const RReunion* ReunionNommee(const std::string& nom)
{
    for (const RReunion& reunion : G.Reunions)
        if (reunion.nom == nom) return &reunion;
    return nullptr;
}

// The returned pointer points into `G.Reunions`, so it stays valid only until the list grows or
// loses an entry.
const RReunion* ReunionNumero(int32_t numero)
{
    const std::optional<size_t> place = PlaceReunion(numero);
    return place ? &G.Reunions[*place] : nullptr;
}

std::optional<size_t> PlaceReunion(int32_t numero)
{
    for (size_t i = 0; i < G.Reunions.size(); ++i)
        if (G.Reunions[i].numero == numero) return i;
    return std::nullopt;
}

bool ActualiseListeReunions(const RReunion& reunion)
{
    for (RReunion& r : G.Reunions)
        if (r.numero == reunion.numero) {
            // The current meeting may be the entry itself.
            if (&r != &reunion) r = EnteteReunion(reunion);
            return true;
        }
    return false;
}

void InscritDansListeReunions(const RReunion& reunion)
{
    // A number already listed is overwritten in place, so the list never holds two entries with
    // the same number.
    if (!ActualiseListeReunions(reunion)) G.Reunions.push_back(EnteteReunion(reunion));
}

} // namespace qlm
