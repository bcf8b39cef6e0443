#pragma once
// The meeting record and the operations that keep its derived fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/index_personnes.h"
#include "data/records/individu.h"
#include "data/records/structure.h"

namespace qlm {

// The meeting's lock: none, total (no placement and no change of the placed appointments),
// partial (only a partial run). The meeting file keeps its value.
enum class Verrouillage : int32_t { Aucun = 0, Total = 1, Partiel = 2 };

struct RReunion {
    std::string nom;
    std::string mot_de_passe;
    std::string informations;
    std::array<std::string, 3> textes_reserves;
    int32_t numero = 0;
    int32_t nb_creneaux = 0;
    bool modifiee_depuis_placement = false;
    int32_t nb_classes = 0;
    int32_t nb_profs = 0;
    int32_t nb_eleves = 0;
    int32_t nb_rdv_places = 0;
    int32_t nb_rdv_impossibles = 0;
    int32_t nb_rdv_demandes = 0;
    std::array<int32_t, 2> compteurs_reserves{};
    std::array<int32_t, 4> valeurs_reservees{};
    bool prof_absent_prio0 = true;
    bool priorite_auto = true;
    int32_t intervalle = 1;
    int32_t impression_infos = 0;
    bool impression_feuilles = true;
    double taux_reussite = 0;
    TDateTime date_placement_complet = 0;
    TDateTime date_placement_partiel = 0;
    TDateTime date_impr_profs = 0;
    TDateTime date_impr_parents = 0;
    bool placement_complet = true;
    bool mode_etendu = true;
    int32_t options_presence = 0;
    Verrouillage verrou = Verrouillage::Aucun;
    int32_t affichage_dates = 0;
    std::vector<RSeance> seances;
    std::vector<RSeance> seances_initiales;
    std::vector<RClasse> classes;
    std::vector<RProf> profs;
    std::vector<int32_t> num_classes;
    std::vector<int32_t> id_eleves;
    std::vector<int32_t> id_profs;
    std::vector<TDateTime> debut_creneaux;
    std::array<int32_t, 15> mesures_impression{};
    std::array<int32_t, 15> mesures_affichage{};
    int32_t duree_rdv = 5;
    int32_t etat_placement = 0;
    int32_t duree_max_dem = 4;
    bool modifiee = false;
    // Where each person stands in `classes` and `profs`, for the lookups by id below; it
    // follows the lists by itself.
    mutable IndexPersonnes index_personnes;

    // A new meeting with the defaults (NouvelleReunion): one session "Séance 1", 5 minutes,
    // the smallest free number.
    RReunion();
    // A record with every field at zero or empty and no session, for readers that fill it.
    struct Vide {};
    explicit RReunion(Vide);

    bool operator==(const RReunion& autre) const { return nom == autre.nom; }
};

inline RReunion NouvelleReunion() { return RReunion(); }

void FixeDureeRdv(RReunion& reunion, int32_t minutes);
void FixeLongueurMaxRdv(RReunion& reunion, int32_t n);
void FixeEtatPlacement(RReunion& reunion, int32_t etat);
void ModifieReunion(RReunion& reunion, bool modifiee);
void ChangeOptionPlacement(RReunion& reunion, int32_t bits, bool actif);

int32_t NumeroReunionLibre();
std::string CheminReunion(int32_t numero);  // data folder + "Qlm%05d.reu"
bool SupprimeFichierReunion(const RReunion& reunion);
bool ReunionContientClasse(const RReunion& reunion, const RClasse* classe);
void SynchroniseProfsReunion(RReunion& reunion);
void ConstruitListeEleves(RReunion& reunion);
void VideReunion(RReunion& reunion);

// Lookups by id in constant time; null when the meeting has no such person.
REleve* RechercheEleve(RReunion& reunion, int32_t id);
RProf* RechercheProf(RReunion& reunion, int32_t id);
RClasse* RechercheClasseEleve(RReunion& reunion, int32_t id_eleve);
const REleve* RechercheEleve(const RReunion& reunion, int32_t id);
const RProf* RechercheProf(const RReunion& reunion, int32_t id);
const RClasse* RechercheClasseEleve(const RReunion& reunion, int32_t id_eleve);
// The meeting's class of that number, or null.
RClasse* RechercheClasseReunion(RReunion& reunion, int32_t numero);
const RClasse* RechercheClasseReunion(const RReunion& reunion, int32_t numero);

} // namespace qlm
