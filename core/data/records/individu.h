#pragma once
// Person, request and session records.
#include <cstdint>
#include <string>
#include <vector>

#include "data/base/codes.h"
#include "temps/date_heure.h"

namespace qlm {

// One appointment request: seven signed 32-bit words, in the file's order.
struct RRdv_dem {
    int32_t partenaire = 0;
    int32_t duree = 1;
    int32_t priorite = 0;
    int32_t creneau_fixe = RDV_LIBRE;
    int32_t discipline = -2;
    int32_t statut = RDV_NON_PLACE;
    int32_t creneau = RDV_NON_PLACE;
};

// One session of a meeting, or one presence window of a person inside a session.
struct RSeance {
    std::string nom;
    int32_t id = 0;
    int32_t premier_creneau = 0;
    int32_t dernier_creneau = 0;
    int32_t nb_creneaux = 0;
    bool horaires_modifies = false;
    bool non_vide = true;
    TDateTime debut = 0;
    TDateTime fin = 0;

    RSeance();  // empty name, id 0, start = end = now to the minute
    RSeance(std::string nom, int32_t id);
};

void FixeDebutSeance(RSeance& seance, TDateTime dt);
void FixeFinSeance(RSeance& seance, TDateTime dt);
bool SeanceSurUnJour(const RSeance& seance);

// One person taking part in meetings.
struct RIndividu {
    std::string nom;
    std::string id_sconet;
    int32_t id = 0;
    int32_t etat = 0;
    int32_t present = 1;
    int32_t salle = 0;
    int32_t indexcalc = 0;
    int32_t nb_rdv_places = 0;
    std::vector<RRdv_dem> rdv_dem;
    std::vector<int32_t> creneaux_partenaires;
    std::vector<int32_t> rdv_eff;
    std::vector<int32_t> entiers_reserves;
    std::vector<int32_t> travail_a;
    std::vector<int32_t> travail_b;
    std::vector<RSeance> presences;
    std::vector<RSeance> presences_partiel;
    int32_t modifs = 0;

    RIndividu() = default;
    RIndividu(std::string nom, int32_t id, int32_t etat, int32_t present);

protected:
    // What the copy assignments of a pupil and a teacher share (see the copy rule below):
    // the name, ids and etat, and the planning (CopiePlanningIndividu).
    void CopieDonnees(const RIndividu& autre);
};

// Copy rule of the persons. A copy assignment copies the record's data but not its run
// fields: indexcalc, nb_rdv_places and creneaux_partenaires (and, for a teacher,
// entiers_reserves) keep the target's values; a copy construction (a copy into a list, a
// copy of a whole StructurePedagogique) therefore leaves them 0 or empty. A move, by
// construction or assignment, keeps every field. A teacher's copy forces a civilite outside
// 0..2 to 2.

// A pupil, standing for the family.
struct REleve : RIndividu {
    std::string texte_reserve;

    REleve() = default;
    REleve(std::string texte_reserve, std::string nom, int32_t id, int32_t etat, int32_t present);
    REleve(const REleve& autre);
    REleve& operator=(const REleve& autre);
    REleve(REleve&&) = default;
    REleve& operator=(REleve&&) = default;
};

// A teacher.
struct RProf : RIndividu {
    std::string abrege;
    std::string id_gep = "-";
    std::string reserve_1 = "-";
    std::string reserve_2 = "-";
    std::vector<std::vector<int32_t>> services;
    int32_t civilite = 2;

    RProf() = default;
    RProf(std::string nom, std::string abrege, std::string id_gep, std::string reserve_1,
          std::string reserve_2, int32_t id, int32_t etat, int32_t present);
    RProf(const RProf& autre);
    RProf& operator=(const RProf& autre);
    RProf(RProf&&) = default;
    RProf& operator=(RProf&&) = default;
};

void CopiePlanningIndividu(RIndividu& destination, const RIndividu& source);
void InitPlanningIndividu(RIndividu& individu);

bool AjouteServiceProf(RProf& prof, int32_t numero_classe, int32_t index_discipline);
bool EnseigneDansClasse(const RProf& prof, int32_t numero_classe);

// The teacher's civility ("Mle", "Mme", "Mr"; "Mr" for an index out of range), and the way
// displays and sheets name him: civility, a blank, the name.
const char* TexteCivilite(const RProf& prof);
std::string CiviliteEtNom(const RProf& prof);
int IndexServiceClasse(const RProf& prof, int32_t numero_classe);

} // namespace qlm
