#pragma once
// The requests of one participant as the request windows edit them: one row per possible
// request (a teacher and subject of the pupil's class, or a pupil of the teacher's class for
// one subject), the reservation table that decides which slots may be fixed, the automatic
// priorities of families, the teachers' pauses, and the commit that writes the rows back
// into the participant's requests by request identity.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/reunion.h"
#include "requests/horaires_liberes.h"

namespace qlm {

enum class CoteDemandes { Parents, Professeurs };

// Priority of a request with a fixed time, and of a teacher's new request.
inline constexpr int32_t PrioriteHoraireFixe = 8;
inline constexpr int32_t PrioriteParDefaut = 7;
inline constexpr int32_t PrioritePause = 9;

inline constexpr const char* MessagePrioriteHoraireFixe =
    "La priorité d'un rendez-vous dont l'horaire est réservé n'est pas modifiable. ";

struct LigneDemande {
    std::string nom;         // the partner's name
    std::string abrege;      // parents: the subject's abbreviation
    int32_t partenaire = 0;  // the partner's id
    int32_t discipline = -2;
    bool demandee = false;
    int32_t priorite = 0;           // shown and stored; PrioriteHoraireFixe with a fixed time
    int32_t priorite_comptee = 0;   // parents: the priority the counters hold for the row
    int32_t duree = 1;
    int32_t creneau_fixe = RDV_LIBRE;
    // Teachers: the pupil's family asks this teacher for this subject itself.
    bool demande_famille = false;
};

class EditionDemandes {
public:
    EditionDemandes(RReunion& reunion, CoteDemandes cote);

    CoteDemandes Cote() const { return cote_; }
    RReunion& Reunion() const { return reunion_; }

    // The participant shown, by id; none with AucunParticipant. Looked up at each use.
    static constexpr int32_t AucunParticipant = -1;
    void ChoisitParticipant(int32_t id);
    int32_t IdParticipant() const { return id_; }
    RIndividu* Participant() const;

    // Rows. Parents: one per teacher of the meeting and subject of his services for the class
    // with that number (throws ErreurQuelmo on a subject that does not exist). Teachers: one
    // per pupil of the meeting's class with that number, for the subject.
    void LignesParents(int32_t numero_classe);
    void LignesProfesseur(int32_t numero_classe, int32_t discipline);
    const std::vector<LigneDemande>& Lignes() const { return lignes_; }
    int32_t DisciplineCourante() const { return discipline_; }

    // The participant's requests marked on the rows, the priority counters recounted (parents,
    // automatic priorities on), and the reservation table rebuilt: what showing a participant
    // does after the rows are built.
    void Affiche();

    // Automatic priorities of the family's new requests (the window's check box).
    bool priorite_auto = true;
    const std::array<int, 10>& CompteursPriorite() const { return compteurs_; }

    // The reservation table: CRENEAU_ABSENT outside presence, RDV_LIBRE free, CRENEAU_RESERVE
    // fixed by the participant (or, for a family, by a teacher with the pupil), RDV_PAUSE.
    const std::vector<int32_t>& TableReservation() const { return table_; }
    void ConstruitTableReservation();
    // The slots a row may take as fixed time, in time order: the free ones and its own.
    std::vector<int32_t> CreneauxOfferts(size_t ligne) const;

    // Edits of the rows.
    void Bascule(size_t ligne);
    // False, after the warning, when the row's time is fixed.
    bool PrioriteModifiable(size_t ligne) const;
    void ChoisitPriorite(size_t ligne, int32_t priorite);
    // RDV_LIBRE for "Non".
    void ChoisitHoraire(size_t ligne, int32_t creneau);

    // Teachers' pauses: the present slots with their state, and the tick of one.
    struct CreneauPause {
        int32_t creneau;
        bool pause;
    };
    std::vector<CreneauPause> Pauses() const;
    // A tick frees at once every fixed time at that slot between the teacher and a family, the
    // teacher's own requests and rows and the families' requests with him: each goes back to
    // "Non", 7. Unticked before the edits are kept (Valide, another participant), the pause
    // gives back each one that nothing changed since; when that is all of them, the tick is
    // undone whole and no edit of the window.
    void CochePause(int32_t creneau, bool pause);

    // Presence of the participant, the full sessions, the room (teachers), deleting every
    // request: each marks the window modified.
    void ChangePresence(bool present);
    void HoraireComplet();
    void ChoisitSalle(int32_t salle);
    void SupprimeToutesDemandes();

    // Uncommitted edits of the window (its own flag, never the participant's `etat`): the edits
    // made, and the pauses ticked that no untick undid whole.
    bool Modifiee() const { return modifiee_ || liberes_.CochesEnCours(); }
    void MarqueModifiee() { modifiee_ = true; }

    // Writes the rows (and the pauses) into the participant's requests, checks and sorts them
    // and marks the meeting modified, then shows the participant again. Nothing when there is
    // no edit.
    void Valide();

private:
    void MarqueDemandes();
    int32_t PrioriteAutomatique(const LigneDemande& ligne);
    void Decompte(int32_t priorite);
    void EnregistrerDemandes(RIndividu& participant);
    void EnregistrerPauses(RIndividu& participant);
    void ReservePause(RIndividu& participant, RRdv_dem& pause);
    void MarqueTable(int32_t creneau, int32_t code);

    RReunion& reunion_;
    CoteDemandes cote_;
    int32_t id_ = AucunParticipant;
    int32_t discipline_ = -2;
    std::vector<LigneDemande> lignes_;
    std::vector<int32_t> table_;
    std::array<int, 10> compteurs_{};
    int32_t salle_ = 0;
    bool modifiee_ = false;
    HorairesLiberes liberes_;
};

// Erases the person's request at that place; the partner's mirror request that it handled
// becomes a request of its own again.
void EffaceDemande(RReunion& reunion, RIndividu& auteur, size_t position);
// Erases every request of the person (pauses included), mirrors freed as above.
void EffaceToutesDemandes(RReunion& reunion, RIndividu& auteur);

// Pupils' partner-reserved slots: the fixed slots of the teachers' requests naming each pupil
// (filled while a parents' window is open, emptied when it closes).
void ListeCreneauxPartenaires(RReunion& reunion);
void VideCreneauxPartenaires(RReunion& reunion);

} // namespace qlm
