#pragma once
// What the documents of a meeting's print read: the meeting, the school it belongs to, the
// options of the print and its stop token. The caller holds them for the print's length.
#include "data/records/reunion.h"
#include "data/records/structure.h"

namespace qlm {

struct OptionsImpression {
    // Only the persons changed since the last complete placement.
    bool modifies_seulement = false;
    // The requests left unplaced, under a person's effective appointments.
    bool rdv_impossibles = false;
};

// The stop of a print in progress: the print window's stop button sets it, and the print
// loops end before their next person once it is set.
class JetonArret {
public:
    void DemandeArret() { arret_ = true; }
    bool ArretDemande() const { return arret_; }

private:
    bool arret_ = false;
};

struct ImpressionReunion {
    // Its print measures are taken on the surface beforehand; its own setting says whether
    // the information texts for the parents are printed.
    const RReunion& reunion;
    // The subjects and rooms the tables name, the establishment of the page headers.
    const StructurePedagogique& structure;
    OptionsImpression options;
    const JetonArret& arret;
};

} // namespace qlm
