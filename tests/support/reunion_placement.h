#pragma once
// A school and one meeting built for the placement tests. The school lives in the global
// containers of a fresh base folder, so that the meeting can be written to its file and read
// back; the meeting is G.ReunionCourante. Sessions are given by their slot counts (one day
// each, from 17:00, 10-minute slots); everyone is present for every whole session until told
// otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/reunion.h"
#include "support/dossier_temporaire.h"

namespace qlm::test {

class ReunionPlacement {
public:
    static constexpr size_t PlaceDemandes = 32;

    // Pupils alternate between two classes; every teacher teaches subjects 1 and 2 in both.
    ReunionPlacement(std::vector<int> creneaux_par_seance, int eleves, int profs, int intervalle = 0);

    RReunion& reunion() { return *reunion_; }
    // The i-th pupil (0-based, in meeting order) and the i-th teacher.
    REleve& E(int i);
    RProf& P(int i);
    int NbEleves() const { return nb_eleves_; }
    int NbProfs() const { return nb_profs_; }

    // Presence in session `seance` over the meeting's slots [premier, dernier]; an empty
    // range (premier > dernier) leaves the person without slot in that session. The slot
    // table is rebuilt.
    void Presence(RIndividu& individu, int seance, int premier, int dernier);

    // A pupil's request for the teacher, a teacher's request for the pupil, a pause. Room
    // for PlaceDemandes requests per person is kept, so the references returned stay valid.
    RRdv_dem& Demande(REleve& eleve, const RProf& prof, int priorite = 0, int duree = 1,
                      int32_t creneau_fixe = RDV_LIBRE, int discipline = 1);
    RRdv_dem& DemandeProf(RProf& prof, const REleve& eleve, int priorite = 0, int duree = 1,
                          int32_t creneau_fixe = RDV_LIBRE, int discipline = 1);
    RRdv_dem& Pause(RProf& prof, int32_t creneau);

    // Counts the requests (nb_rdv_demandes), as the windows do before a run.
    void Compte();
    // Writes the meeting file.
    bool Sauve();

private:
    DossierTemporaire dossier_;
    RReunion* reunion_ = nullptr;
    int nb_eleves_ = 0;
    int nb_profs_ = 0;
};

// A random meeting: presence, requests (mirrors, fixed times, lengths 1 to 2, priorities 0
// to 9 for teachers), pauses and a few absent persons, all from the seed.
struct ParametresAleatoires {
    std::vector<int> creneaux_par_seance{10, 8};
    int eleves = 24;
    int profs = 6;
    int intervalle = 1;
    int demandes_par_eleve = 3;
    int demandes_par_prof = 2;
    int duree_max = 1;  // lengths from 1 to this
};

std::unique_ptr<ReunionPlacement> ReunionAleatoire(uint32_t graine, const ParametresAleatoires& parametres);

} // namespace qlm::test
