#pragma once
// The fixed times a teacher's pause frees at its slot, and what gives them back. A pause
// ticked in a request window frees at once every fixed time at that slot: the window's rows,
// the participant's own requests and, for a teacher, the families' requests with him (each
// such family marked changed on a placed meeting). Until the window's edits are kept,
// unticking the pause gives back to each request still as the tick left it its fixed time and
// priority, and to a family its change flag; one changed since stays as it is. An untick that
// gives back all its tick freed undoes that tick whole.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/records/reunion.h"

namespace qlm {

struct LigneDemande;

class HorairesLiberes {
public:
    // Frees every fixed time at that slot and remembers what it freed. `familles`: the
    // participant is a teacher, whose families' requests are freed too.
    void Libere(RReunion& reunion, RIndividu& participant, bool familles, std::vector<LigneDemande>& lignes,
                int32_t creneau);
    struct Rendu {
        bool tenu = false;     // a row or a request of the participant holds the slot again
        bool complet = false;  // the slot was ticked since the edits were kept, and all it freed is back
    };
    // Gives back what the tick at that slot freed, where nothing changed it since, and forgets it.
    Rendu Rend(RReunion& reunion, RIndividu& participant, std::vector<LigneDemande>& lignes, int32_t creneau);
    // Some tick since the edits were kept is not undone whole.
    bool CochesEnCours() const { return !cochees_.empty(); }
    // The edits are kept: from now on an untick gives nothing back.
    void Oublie();

private:
    enum class Porteur { Ligne, Participant, Famille };
    // A request (or row) freed, by identity: its holder, and its partner and subject.
    struct Liberation {
        int32_t creneau;
        Porteur porteur;
        int32_t eleve;  // the family's pupil
        RRdv_dem cle;   // partner and subject
        int32_t priorite;  // before the tick; its fixed time was the slot
    };

    bool RendParticipant(RIndividu& participant, const std::vector<LigneDemande>& lignes, const Liberation& liberation);
    // False when the family's request changed since: it stays as it is.
    bool RendFamille(RReunion& reunion, const Liberation& liberation);
    void RendModifs(RReunion& reunion, const std::vector<int32_t>& eleves);

    std::vector<Liberation> liberations_;
    // The slots ticked since the edits were kept and not unticked since.
    std::vector<int32_t> cochees_;
    // The families' `modifs` before the first tick that freed one of their requests.
    std::unordered_map<int32_t, int32_t> modifs_avant_;
};

} // namespace qlm
