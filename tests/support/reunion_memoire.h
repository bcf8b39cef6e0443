#pragma once
// A small meeting built in memory for the tests of slot tables, requests and checks.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/records/reunion.h"

namespace qlm::test {

// 2024-03-14 at hh:mm (and the next days with jour > 0).
TDateTime Heure(int h, int m, int jour = 0);

struct ReunionMemoire {
    RReunion reunion{RReunion::Vide{}};

    explicit ReunionMemoire(int32_t duree_rdv = 20);

    // A session; sessions are numbered when Prepare() runs.
    void Seance(TDateTime debut, TDateTime fin);
    // A class of the meeting with that number.
    void Classe(const std::string& nom, int32_t numero);
    // A pupil of the class with that number.
    REleve& Eleve(int32_t numero_classe, const std::string& nom, int32_t id);
    // A teacher teaching the subjects in the class (services entry {classe, sujets...}).
    RProf& Prof(const std::string& nom, int32_t id, int32_t numero_classe,
                std::vector<int32_t> disciplines = {1});

    // The common small case: one session from 8:00 to 10:00 and class 6A (number 1) with
    // DURAND Léa (10) and PETIT Jean (11); the teachers and Prepare() come after.
    void SeanceEtDeuxEleves();

    // Numbers the slots, gives everyone a window per whole session and a fresh table.
    void Prepare();

    REleve& E(int32_t id);
    RProf& P(int32_t id);

    // Books an appointment as a placement would: both tables, the pupil's placed request,
    // both counts; `deplacement` marks the pupil's travel slots around it.
    RRdv_dem& Rdv(int32_t id_eleve, int32_t id_prof, int32_t creneau, int32_t discipline = 1,
                  int32_t duree = 1, bool deplacement = false);
};

// A request {partner, length, priority, fixed slot, subject, status, slot}.
RRdv_dem Demande(int32_t partenaire, int32_t discipline = 1, int32_t duree = 1,
                 int32_t priorite = 0, int32_t creneau_fixe = RDV_LIBRE,
                 int32_t statut = RDV_NON_PLACE, int32_t creneau = RDV_NON_PLACE);

} // namespace qlm::test

namespace qlm {
// Requests compared word by word, and shown so, in the tests.
bool operator==(const RRdv_dem& a, const RRdv_dem& b);
void PrintTo(const RRdv_dem& demande, std::ostream* flux);
} // namespace qlm
