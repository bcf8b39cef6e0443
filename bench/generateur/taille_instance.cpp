#include "taille_instance.h"

namespace qlm::gen {

namespace {

std::vector<TailleInstance> Tailles()
{
    TailleInstance s;  // one level, one session
    s.nom = "S";

    TailleInstance m;
    m.nom = "M";
    m.familles = 600;
    m.professeurs = 50;
    m.niveaux = 4;
    m.classes_par_niveau = 6;
    m.salles = 25;
    m.seances = 2;
    m.creneaux_par_seance = 40;
    m.demandes_par_professeur = 8;

    TailleInstance l;
    l.nom = "L";
    l.familles = 1500;
    l.professeurs = 120;
    l.niveaux = 4;
    l.classes_par_niveau = 15;
    l.salles = 50;
    l.seances = 2;
    l.creneaux_par_seance = 42;
    l.intervalle = 1;
    l.demandes_par_professeur = 10;

    // A collège of two levels of three classes, two evenings of ten-minute appointments.
    TailleInstance exemple;
    exemple.nom = "exemple";
    exemple.nom_reunion = "Rencontres parents-professeurs du premier trimestre";
    exemple.familles = 150;
    exemple.professeurs = 20;
    exemple.niveaux = 2;
    exemple.classes_par_niveau = 3;
    exemple.salles = 6;
    exemple.seances = 2;
    exemple.creneaux_par_seance = 18;
    exemple.duree_rdv = 10;
    exemple.intervalle = 1;
    exemple.demandes_par_famille = 2.4;
    exemple.demandes_par_professeur = 5;
    exemple.part_pauses = 0.3;

    return {s, m, l, exemple};
}

} // namespace

std::optional<TailleInstance> TailleParNom(const std::string& nom)
{
    for (const TailleInstance& taille : Tailles())
        if (taille.nom == nom) return taille;
    return std::nullopt;
}

std::vector<std::string> NomsTailles()
{
    std::vector<std::string> noms;
    for (const TailleInstance& taille : Tailles()) noms.push_back(taille.nom);
    return noms;
}

} // namespace qlm::gen
