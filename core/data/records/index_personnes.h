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
        uint32_t classe;
        uint32_t rang;
    };
    bool Connue(const RReunion& reunion, int32_t id, Place& place) const;
    bool Connu(const RReunion& reunion, int32_t id, uint32_t& rang) const;
    void ConstruitEleves(const RReunion& reunion);
    void ConstruitProfs(const RReunion& reunion);

    std::unordered_map<int32_t, Place> eleves_;
    std::unordered_map<int32_t, uint32_t> profs_;
    bool eleves_construits_ = false;
    bool profs_construits_ = false;
};

} // namespace qlm
