#pragma once
// What an instance looks like: the size of the school and the shape of its meeting.
#include <optional>
#include <string>
#include <vector>

namespace qlm::gen {

struct TailleInstance {
    std::string nom;
    // School
    int familles = 150;              // pupils, one family each
    int professeurs = 20;
    int niveaux = 1;                 // 1 to 4: "6ème", "5ème", "4ème", "3ème"
    int classes_par_niveau = 6;
    int salles = 10;
    // Meeting
    std::string nom_reunion = "Réunion parents-professeurs";
    int seances = 1;
    int creneaux_par_seance = 36;
    int duree_rdv = 5;               // minutes
    int intervalle = 0;              // families' travel gap, in slots (0 or 1)
    double demandes_par_famille = 3.6;     // mean number of requests of a family
    double demandes_par_professeur = 8;    // mean number of a teacher's own requests
    double part_miroirs = 0.1;       // a teacher's request chosen among the families' requests to him
    double part_fixes = 0.03;        // requests given a fixed time
    double part_pauses = 0.4;        // chance that a teacher pauses in a session
    double part_profs_presence_reduite = 0.4;     // teachers arriving late or leaving early
    double part_familles_presence_reduite = 0.8;  // families present part of a session only
    double part_familles_toutes_seances = 0.15;   // families coming to every session
    double part_familles_absentes = 0.02;         // families not attending at all
};

// The sizes the benchmarks, the tests and the example use: "S", "M", "L", "congestion"
// (L short of slots), "L4" and "L8" (L four and eight times over), "serre" (small and tight)
// and "exemple".
std::optional<TailleInstance> TailleParNom(const std::string& nom);
std::vector<std::string> NomsTailles();

} // namespace qlm::gen
