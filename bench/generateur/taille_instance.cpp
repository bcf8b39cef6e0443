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

    // L where most families come for part of one evening only and most teachers arrive late
    // or leave early, with more requests each: the slots run short.
    TailleInstance congestion = l;
    congestion.nom = "congestion";
    congestion.demandes_par_famille = 4.5;
    congestion.part_profs_presence_reduite = 0.8;
    congestion.part_familles_presence_reduite = 0.95;
    congestion.part_familles_toutes_seances = 0.0;

    // L four and eight times over: families, teachers, classes, rooms.
    auto multiple_de_l = [&l](const char* nom, int facteur) {
        TailleInstance grande = l;
        grande.nom = nom;
        grande.familles = l.familles * facteur;
        grande.professeurs = l.professeurs * facteur;
        grande.classes_par_niveau = l.classes_par_niveau * facteur;
        grande.salles = l.salles * facteur;
        return grande;
    };

    // Few slots, one evening, families asking many teachers: the teachers' slots run out.
    TailleInstance serre;
    serre.nom = "serre";
    serre.familles = 60;
    serre.professeurs = 16;
    serre.classes_par_niveau = 2;
    serre.salles = 6;
    serre.creneaux_par_seance = 16;
    serre.intervalle = 1;
    serre.demandes_par_famille = 5;
    serre.demandes_par_professeur = 4;
    serre.part_familles_presence_reduite = 0.3;
    serre.part_profs_presence_reduite = 0.2;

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

    return {s, m, l, congestion, multiple_de_l("L4", 4), multiple_de_l("L8", 8), serre, exemple};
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
