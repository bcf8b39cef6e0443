#include "data/records/index_personnes.h"

#include "data/records/reunion.h"

namespace qlm {

namespace {

// The first pupil with that id in meeting order, by a scan of the lists.
bool ChercheEleve(const RReunion& reunion, int32_t id)
{
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves)
            if (eleve.id == id) return true;
    return false;
}

bool ChercheProf(const RReunion& reunion, int32_t id)
{
    for (const RProf& prof : reunion.profs)
        if (prof.id == id) return true;
    return false;
}

} // namespace

void IndexPersonnes::ConstruitEleves(const RReunion& reunion)
{
    eleves_.clear();
    for (size_t c = 0; c < reunion.classes.size(); ++c) {
        const std::vector<REleve>& eleves = reunion.classes[c].eleves;
        for (size_t r = 0; r < eleves.size(); ++r) eleves_.emplace(eleves[r].id, Place{uint32_t(c), uint32_t(r)});
    }
    eleves_construits_ = true;
}

void IndexPersonnes::ConstruitProfs(const RReunion& reunion)
{
    profs_.clear();
    for (size_t r = 0; r < reunion.profs.size(); ++r) profs_.emplace(reunion.profs[r].id, uint32_t(r));
    profs_construits_ = true;
}

bool IndexPersonnes::Connue(const RReunion& reunion, int32_t id, Place& place) const
{
    const auto trouve = eleves_.find(id);
    if (trouve == eleves_.end()) return false;
    place = trouve->second;
    return place.classe < reunion.classes.size() && place.rang < reunion.classes[place.classe].eleves.size() &&
           reunion.classes[place.classe].eleves[place.rang].id == id;
}

bool IndexPersonnes::Connu(const RReunion& reunion, int32_t id, uint32_t& rang) const
{
    const auto trouve = profs_.find(id);
    if (trouve == profs_.end()) return false;
    rang = trouve->second;
    return rang < reunion.profs.size() && reunion.profs[rang].id == id;
}

bool IndexPersonnes::PlaceEleve(const RReunion& reunion, int32_t id, size_t& classe, size_t& rang)
{
    Place place{};
    if (!eleves_construits_) ConstruitEleves(reunion);
    if (!Connue(reunion, id, place)) {
        // A stale index: positions moved or the person came in since it was built.
        if (eleves_.count(id) == 0 && !ChercheEleve(reunion, id)) return false;
        ConstruitEleves(reunion);
        if (!Connue(reunion, id, place)) return false;
    }
    classe = place.classe;
    rang = place.rang;
    return true;
}

bool IndexPersonnes::RangProf(const RReunion& reunion, int32_t id, size_t& rang)
{
    uint32_t place = 0;
    if (!profs_construits_) ConstruitProfs(reunion);
    if (!Connu(reunion, id, place)) {
        if (profs_.count(id) == 0 && !ChercheProf(reunion, id)) return false;
        ConstruitProfs(reunion);
        if (!Connu(reunion, id, place)) return false;
    }
    rang = place;
    return true;
}

} // namespace qlm
