/*
 * Builds, copies and edits person and session records. Copy assignment goes through CopieDonnees
 * and CopiePlanningIndividu, which copy data fields only, while the copy constructors start from
 * an empty record and then assign. Session edits keep the start never after the end, rounding both
 * to the minute.
 */
#include "data/records/individu.h"

#include <algorithm>

#include "data/base/textes_constants.h"

namespace qlm {

RSeance::RSeance() : RSeance(std::string(), 0) {}

RSeance::RSeance(std::string nom_seance, int32_t id_seance) : nom(std::move(nom_seance)), id(id_seance)
{
    // Start and end are equal, so a new session spans no time until it is edited.
    debut = fin = CoupeALaMinute(Maintenant());
}

void FixeDebutSeance(RSeance& seance, TDateTime dt)
{
    seance.debut = CoupeALaMinute(dt);
    // The end is pulled forward when needed: for 14:00–16:00, a new start of 17:00 makes the end
    // 17:00 as well.
    if (!(seance.debut < seance.fin)) seance.fin = seance.debut;
}

void FixeFinSeance(RSeance& seance, TDateTime dt)
{
    seance.fin = CoupeALaMinute(dt);
    // Symmetric to FixeDebutSeance: an end set before the start drags the start back to it.
    if (!(seance.debut < seance.fin)) seance.debut = seance.fin;
}

bool SeanceSurUnJour(const RSeance& seance) { return MemeJour(seance.debut, seance.fin); }

RIndividu::RIndividu(std::string nom_individu, int32_t id_individu, int32_t etat_individu,
                     int32_t present_individu)
    : nom(std::move(nom_individu)), id(id_individu), etat(etat_individu), present(present_individu)
{
}

void RIndividu::CopieDonnees(const RIndividu& autre)
{
    nom = autre.nom;
    id_sconet = autre.id_sconet;
    id = autre.id;
    etat = autre.etat;
    // The planning copy includes present, so the constructor's value is overwritten.
    CopiePlanningIndividu(*this, autre);
}

REleve::REleve(std::string reserve, std::string nom_eleve, int32_t id_eleve, int32_t etat_eleve,
               int32_t present_eleve)
    : RIndividu(std::move(nom_eleve), id_eleve, etat_eleve, present_eleve),
      texte_reserve(std::move(reserve))
{
}

// A copy into a new record starts from zeros and empty lists, then assigns.
REleve::REleve(const REleve& autre) : RIndividu(std::string(), 0, 0, 0) { *this = autre; }

REleve& REleve::operator=(const REleve& autre)
{
    // Self-assignment returns at once, with nothing copied.
    if (this == &autre) return *this;
    CopieDonnees(autre);
    texte_reserve = autre.texte_reserve;
    // A pupil's copy carries entiers_reserves; a teacher's does not.
    entiers_reserves = autre.entiers_reserves;
    return *this;
}

RProf::RProf(std::string nom_prof, std::string abrege_prof, std::string gep, std::string r1,
             std::string r2, int32_t id_prof, int32_t etat_prof, int32_t present_prof)
    : RIndividu(std::move(nom_prof), id_prof, etat_prof, present_prof),
      abrege(std::move(abrege_prof)), id_gep(std::move(gep)), reserve_1(std::move(r1)),
      reserve_2(std::move(r2))
{
}

RProf::RProf(const RProf& autre) : RIndividu(std::string(), 0, 0, 0)
{
    id_gep.clear();
    reserve_1.clear();
    reserve_2.clear();
    civilite = 0;
    *this = autre;
}

RProf& RProf::operator=(const RProf& autre)
{
    if (this == &autre) return *this;
    CopieDonnees(autre);
    abrege = autre.abrege;
    // An out-of-range civility becomes 2, the same fallback TexteCivilite uses.
    civilite = (autre.civilite < 0 || autre.civilite > 2) ? 2 : autre.civilite;
    services = autre.services;
    id_gep = autre.id_gep;
    reserve_1 = autre.reserve_1;
    reserve_2 = autre.reserve_2;
    return *this;
}

void CopiePlanningIndividu(RIndividu& destination, const RIndividu& source)
{
    destination.salle = source.salle;
    destination.rdv_dem = source.rdv_dem;
    destination.travail_a = source.travail_a;
    destination.travail_b = source.travail_b;
    destination.rdv_eff = source.rdv_eff;
    destination.modifs = source.modifs;
    destination.presences = source.presences;
    destination.present = source.present;
    destination.presences_partiel = source.presences_partiel;
}

void InitPlanningIndividu(RIndividu& individu)
{
    individu.rdv_dem.clear();
    individu.travail_a.clear();
    individu.travail_b.clear();
    individu.rdv_eff.clear();
    individu.presences.clear();
    individu.presences_partiel.clear();
    individu.etat = 0;
    individu.modifs = 0;
    // A reset person is marked present (1), and the room goes back to 0. Name, ids and the run
    // fields are left as they are.
    individu.present = 1;
    individu.salle = 0;
}

int IndexServiceClasse(const RProf& prof, int32_t numero_classe)
{
    for (size_t i = 0; i < prof.services.size(); ++i)
        if (!prof.services[i].empty() && prof.services[i][0] == numero_classe) return int(i);
    return -1;
}

const char* TexteCivilite(const RProf& prof)
{
    return Civilites[prof.civilite >= 0 && prof.civilite <= 2 ? prof.civilite : 2];
}

std::string CiviliteEtNom(const RProf& prof) { return std::string(TexteCivilite(prof)) + " " + prof.nom; }

bool EnseigneDansClasse(const RProf& prof, int32_t numero_classe)
{
    return IndexServiceClasse(prof, numero_classe) >= 0;
}

bool AjouteServiceProf(RProf& prof, int32_t numero_classe, int32_t index_discipline)
{
    const int i = IndexServiceClasse(prof, numero_classe);
    if (i < 0) {
        // A first service for the class: class 3 with discipline 5 adds {3, 5}.
        prof.services.push_back({numero_classe, index_discipline});
        return true;
    }
    auto& entree = prof.services[size_t(i)];
    // The search starts after the class number, so a discipline index equal to the class number is
    // not mistaken for a duplicate. Adding {3, 5} again returns false, while {3, 7} makes the
    // entry {3, 5, 7}.
    if (std::find(entree.begin() + 1, entree.end(), index_discipline) != entree.end()) return false;
    entree.push_back(index_discipline);
    return true;
}

} // namespace qlm
