/*
 * Helpers that assemble a meeting in memory for tests. Sessions, classes, pupils and teachers are
 * appended to the owned reunion. Prepare() then numbers the slots and builds each person's table,
 * and Rdv() needs those tables before it writes into both partners' tables. E and P find people by
 * id and throw logic_error when one is missing.
 */
#include "support/reunion_memoire.h"

#include <stdexcept>

#include "data/meeting/creneaux.h"

namespace qlm::test {

// jour 1 gives March 15 at h:m.
TDateTime Heure(int h, int m, int jour) { return EncodeDateHeure(2024, 3, 14 + jour, h, m); }

ReunionMemoire::ReunionMemoire(int32_t duree_rdv)
{
    reunion.duree_rdv = duree_rdv;
    reunion.duree_max_dem = 4;
    reunion.intervalle = 0;
}

void ReunionMemoire::Seance(TDateTime debut, TDateTime fin)
{
    // Name and index come from the count before the push: the third session is "Séance 3", index
    // 2.
    RSeance seance("Séance " + std::to_string(reunion.seances.size() + 1),
                   int32_t(reunion.seances.size()));
    FixeDebutSeance(seance, debut);
    FixeFinSeance(seance, fin);
    reunion.seances.push_back(seance);
}

void ReunionMemoire::Classe(const std::string& nom, int32_t numero)
{
    RClasse classe;
    classe.nom = nom;
    classe.numero = numero;
    classe.etat_eleves = EtatEleves::PlanningGarde;
    reunion.classes.push_back(classe);
    reunion.num_classes.push_back(numero);
}

void ReunionMemoire::SeanceEtDeuxEleves()
{
    Seance(Heure(8, 0), Heure(10, 0));
    Classe("6A", 1);
    Eleve(1, "DURAND Léa", 10);
    Eleve(1, "PETIT Jean", 11);
}

REleve& ReunionMemoire::Eleve(int32_t numero_classe, const std::string& nom, int32_t id)
{
    for (RClasse& classe : reunion.classes)
        if (classe.numero == numero_classe) {
            // Goes into the first class with that number; the returned reference may dangle once
            // another pupil joins that class.
            classe.eleves.emplace_back(std::string(), nom, id, 1, 1);
            return classe.eleves.back();
        }
    throw std::logic_error("classe absente");
}

RProf& ReunionMemoire::Prof(const std::string& nom, int32_t id, int32_t numero_classe,
                            std::vector<int32_t> disciplines)
{
    // The short name is the first three letters, or the whole name if it is shorter.
    RProf prof(nom, nom.substr(0, 3), "-", "-", "-", id, 1, 1);
    // Services entry: the class number, then the subjects; e.g. class 1 with {1, 2} gives {1, 1,
    // 2}.
    std::vector<int32_t> service{numero_classe};
    service.insert(service.end(), disciplines.begin(), disciplines.end());
    prof.services.push_back(service);
    reunion.profs.push_back(prof);
    reunion.id_profs.push_back(id);
    return reunion.profs.back();
}

void ReunionMemoire::Prepare()
{
    NumeroteCreneaux(reunion);
    auto prepare = [&](RIndividu& individu) {
        individu.presences = reunion.seances;
        individu.presences_partiel = reunion.seances;
        ConstruitTableCreneaux(individu, reunion);
    };
    for (RProf& prof : reunion.profs) prepare(prof);
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) prepare(eleve);
}

REleve& ReunionMemoire::E(int32_t id)
{
    REleve* eleve = RechercheEleve(reunion, id);
    if (!eleve) throw std::logic_error("élève absent");
    return *eleve;
}

RProf& ReunionMemoire::P(int32_t id)
{
    RProf* prof = RechercheProf(reunion, id);
    if (!prof) throw std::logic_error("professeur absent");
    return *prof;
}

RRdv_dem& ReunionMemoire::Rdv(int32_t id_eleve, int32_t id_prof, int32_t creneau,
                              int32_t discipline, int32_t duree, bool deplacement)
{
    REleve& eleve = E(id_eleve);
    RProf& prof = P(id_prof);
    // Each slot gets the partner's id on both sides and adds one to both counts; e.g. creneau 1,
    // duree 2 fills slots 1 and 2. at() throws for a slot past the table.
    for (int32_t k = creneau; k < creneau + duree; ++k) {
        eleve.rdv_eff.at(size_t(k)) = prof.id;
        prof.rdv_eff.at(size_t(k)) = eleve.id;
        ++eleve.nb_rdv_places;
        ++prof.nb_rdv_places;
    }
    if (deplacement) {
        // Only free neighbours inside the table become travel slots: creneau 1, duree 1 checks
        // slots 0 and 2.
        for (int32_t k : {creneau - 1, creneau + duree})
            if (k >= 0 && size_t(k) < eleve.rdv_eff.size() && eleve.rdv_eff[size_t(k)] == RDV_LIBRE)
                eleve.rdv_eff[size_t(k)] = CRENEAU_DEPLACEMENT;
    }
    eleve.rdv_dem.push_back(
        Demande(prof.id, discipline, duree, 0, RDV_LIBRE, RDV_PLACE, creneau));
    return eleve.rdv_dem.back();
}

RRdv_dem Demande(int32_t partenaire, int32_t discipline, int32_t duree, int32_t priorite,
                 int32_t creneau_fixe, int32_t statut, int32_t creneau)
{
    // RRdv_dem stores length and priority before subject, unlike the parameter order.
    return RRdv_dem{partenaire, duree, priorite, creneau_fixe, discipline, statut, creneau};
}

} // namespace qlm::test

namespace qlm {

bool operator==(const RRdv_dem& a, const RRdv_dem& b)
{
    // All seven fields are compared, so two requests that differ only in status are unequal.
    return a.partenaire == b.partenaire && a.duree == b.duree && a.priorite == b.priorite &&
           a.creneau_fixe == b.creneau_fixe && a.discipline == b.discipline &&
           a.statut == b.statut && a.creneau == b.creneau;
}

void PrintTo(const RRdv_dem& d, std::ostream* flux)
{
    *flux << "{" << d.partenaire << ", " << d.duree << ", " << d.priorite << ", "
          << d.creneau_fixe << ", " << d.discipline << ", " << d.statut << ", " << d.creneau << "}";
}

} // namespace qlm
