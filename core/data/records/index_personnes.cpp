/*
 * Two Positions tables, one for pupils and one for teachers, are each filled lazily on the first
 * lookup. Every hit is checked against the meeting's current lists before it is returned. A failed
 * check leads to a rebuild only when the id is known to the table or found by a scan.
 */
#include "data/records/index_personnes.h"

#include "data/records/reunion.h"

#include <algorithm>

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

void IndexPersonnes::Positions::Vide(const std::vector<int32_t>& ids)
{
    // With no ids, or only negative ones, this stays -1, the vector gets size 0, and every id goes
    // to the map.
    int32_t plus_grand = -1;
    for (int32_t id : ids) plus_grand = std::max(plus_grand, id);
    // Example: 100 persons give a bound of 464. Ids up to 150 make a 151-entry vector; a single id
    // of 10000 caps it at 464, and larger ids go to the map.
    const size_t borne = 4 * ids.size() + 64;
    // The int64_t widening keeps an id of INT32_MAX from wrapping when 1 is added.
    directes_.assign(std::min(size_t(int64_t(plus_grand) + 1), borne), Place{});
    autres_.clear();
}

void IndexPersonnes::Positions::Ajoute(int32_t id, Place place)
{
    if (id >= 0 && size_t(id) < directes_.size()) {
        // The first place kept for an id matches a scan in meeting order. emplace in the map also
        // leaves an existing key untouched.
        if (directes_[size_t(id)].classe == Place::Absente) directes_[size_t(id)] = place;
    } else {
        autres_.emplace(id, place);
    }
}

const IndexPersonnes::Place* IndexPersonnes::Positions::Trouve(int32_t id) const
{
    if (id >= 0 && size_t(id) < directes_.size())
        return directes_[size_t(id)].classe == Place::Absente ? nullptr : &directes_[size_t(id)];
    const auto trouve = autres_.find(id);
    return trouve == autres_.end() ? nullptr : &trouve->second;
}

void IndexPersonnes::ConstruitEleves(const RReunion& reunion)
{
    std::vector<int32_t> ids;
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) ids.push_back(eleve.id);
    eleves_.Vide(ids);
    for (size_t c = 0; c < reunion.classes.size(); ++c) {
        const std::vector<REleve>& eleves = reunion.classes[c].eleves;
        for (size_t r = 0; r < eleves.size(); ++r) eleves_.Ajoute(eleves[r].id, Place{uint32_t(c), uint32_t(r)});
    }
    eleves_construits_ = true;
}

void IndexPersonnes::ConstruitProfs(const RReunion& reunion)
{
    std::vector<int32_t> ids;
    for (const RProf& prof : reunion.profs) ids.push_back(prof.id);
    profs_.Vide(ids);
    // Class 0 is only a marker here: it keeps the place from reading as Absente.
    for (size_t r = 0; r < reunion.profs.size(); ++r) profs_.Ajoute(reunion.profs[r].id, Place{0, uint32_t(r)});
    profs_construits_ = true;
}

bool IndexPersonnes::Connue(const RReunion& reunion, int32_t id, Place& place) const
{
    const Place* trouvee = eleves_.Trouve(id);
    if (!trouvee) return false;
    place = *trouvee;
    // The stored place is trusted only while it is in range and the record there still has that
    // id.
    return place.classe < reunion.classes.size() && place.rang < reunion.classes[place.classe].eleves.size() &&
           reunion.classes[place.classe].eleves[place.rang].id == id;
}

bool IndexPersonnes::Connu(const RReunion& reunion, int32_t id, Place& place) const
{
    const Place* trouvee = profs_.Trouve(id);
    if (!trouvee) return false;
    place = *trouvee;
    return place.rang < reunion.profs.size() && reunion.profs[place.rang].id == id;
}

bool IndexPersonnes::PlaceEleve(const RReunion& reunion, int32_t id, size_t& classe, size_t& rang)
{
    Place place{};
    if (!eleves_construits_) ConstruitEleves(reunion);
    if (!Connue(reunion, id, place)) {
        // A stale index: positions moved or the person came in since it was built.
        if (!eleves_.Trouve(id) && !ChercheEleve(reunion, id)) return false;
        ConstruitEleves(reunion);
        // After the rebuild, the second check fails only if the id is gone.
        if (!Connue(reunion, id, place)) return false;
    }
    classe = place.classe;
    rang = place.rang;
    return true;
}

bool IndexPersonnes::RangProf(const RReunion& reunion, int32_t id, size_t& rang)
{
    Place place{};
    if (!profs_construits_) ConstruitProfs(reunion);
    if (!Connu(reunion, id, place)) {
        if (!profs_.Trouve(id) && !ChercheProf(reunion, id)) return false;
        ConstruitProfs(reunion);
        if (!Connu(reunion, id, place)) return false;
    }
    rang = place.rang;
    return true;
}

} // namespace qlm
