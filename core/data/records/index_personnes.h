#pragma once
// The meeting's persons by id in constant time: where each pupil (class, rank) and each
// teacher (rank) stands in the meeting's lists. The index is a cache that the lookups keep in
// step with the lists themselves: a position is trusted only when it still holds that id, a
// position that no longer does rebuilds the index, and an id the index does not know is
// searched in the lists (rebuilding the index when it is found there). Whatever changes the
// lists (loads, windows, copies of the meeting), a lookup finds what a scan of the lists in
// meeting order finds; only an absent id costs that scan.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qlm {

struct RReunion;

class IndexPersonnes {
public:
    // The pupil's class and rank in it; false when no pupil of the meeting has that id.
    bool PlaceEleve(const RReunion& reunion, int32_t id, size_t& classe, size_t& rang);
    // The teacher's rank in the meeting's teachers; false when none has that id.
    bool RangProf(const RReunion& reunion, int32_t id, size_t& rang);

private:
    struct Place {
        uint32_t classe = Absente;
        uint32_t rang = 0;
        static constexpr uint32_t Absente = UINT32_MAX;
    };
    // Positions by id: in a plain vector for the ids up to a few times the persons' count
    // (ids are given in sequence, so nearly all of them), in a hash map for the others.
    class Positions {
    public:
        void Vide(const std::vector<int32_t>& ids);
        void Ajoute(int32_t id, Place place);  // the first one given for an id is kept
        const Place* Trouve(int32_t id) const;

    private:
        std::vector<Place> directes_;
        std::unordered_map<int32_t, Place> autres_;
    };

    bool Connue(const RReunion& reunion, int32_t id, Place& place) const;
    bool Connu(const RReunion& reunion, int32_t id, Place& place) const;
    void ConstruitEleves(const RReunion& reunion);
    void ConstruitProfs(const RReunion& reunion);

    Positions eleves_;
    Positions profs_;
    bool eleves_construits_ = false;
    bool profs_construits_ = false;
};

} // namespace qlm
