/*
 * Builds the placement tests' school and meeting through the program's globals. The constructor
 * points the data folder into a temporary folder, fills G.Structure with two classes, pupils and
 * teachers, makes G.ReunionCourante the meeting, and builds each person's slot table. Presence,
 * Demande, DemandeProf and Pause then alter single persons, and Compte counts the requests
 * afterwards. ReunionAleatoire drives all of it from one seeded generator.
 */
#include "support/reunion_placement.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "temps/date_heure.h"

namespace qlm::test {

namespace {

// Minutes per slot; it is also the meeting's duree_rdv, so a session of n slots lasts n*10
// minutes.
constexpr int DureeCreneau = 10;

RClasse ClasseEcole(const std::string& nom, int32_t numero)
{
    RClasse classe;
    classe.nom = nom;
    classe.abrege = nom;
    classe.niveau = "3ème";
    classe.numero = numero;
    classe.etat_eleves = EtatEleves::PlanningGarde;
    return classe;
}

} // namespace

ReunionPlacement::ReunionPlacement(std::vector<int> creneaux_par_seance, int eleves, int profs, int intervalle)
    : nb_eleves_(eleves), nb_profs_(profs)
{
    // The base folder lives inside the temporary folder, so Sauve() writes there; the directory
    // exists before anything is saved.
    G.PrefQlm.dossier_donnees = dossier_.chemin() + "Data/";
    std::filesystem::create_directories(G.PrefQlm.dossier_donnees);

    G.Structure.Disciplines.emplace_back("Mathématiques", "MATHS", 1);
    G.Structure.Disciplines.emplace_back("Français", "FRAN", 2);
    G.Structure.Niveaux.push_back("3ème");
    G.Structure.ClassesEtab.push_back(ClasseEcole("3A", 1));
    G.Structure.ClassesEtab.push_back(ClasseEcole("3B", 2));
    // Pupils alternate, with even indexes going to 3A and odd ones to 3B, and ids start at 1; e.g.
    // 5 pupils give 3A ids 1, 3, 5 and 3B ids 2, 4.
    for (int i = 0; i < eleves; ++i)
        G.Structure.ClassesEtab[size_t(i % 2)].eleves.emplace_back(std::string(), "ELEVE " + std::to_string(i + 1),
                                                         i + 1, 0, 1);
    for (int i = 0; i < profs; ++i) {
        RProf prof("PROF " + std::to_string(i + 1), "P" + std::to_string(i + 1), "-", "-", "-", i + 1, 0, 1);
        prof.services = {{1, 1, 2}, {2, 1, 2}};
        G.Structure.Professeurs.push_back(prof);
    }
    G.Structure.IdEleveMax = eleves;
    G.Structure.IdProfMax = profs;

    // Replaces any current meeting; reunion_ points into this global, so it stays valid only while
    // G.ReunionCourante holds this meeting.
    G.ReunionCourante = std::make_unique<RReunion>(RReunion::Vide{});
    RReunion& r = *G.ReunionCourante;
    reunion_ = &r;
    r.nom = "Réunion de test";
    r.numero = 1;
    r.duree_rdv = DureeCreneau;
    r.duree_max_dem = 4;
    r.intervalle = intervalle;
    r.placement_complet = true;
    r.mode_etendu = true;
    for (size_t i = 0; i < creneaux_par_seance.size(); ++i) {
        RSeance seance("Séance " + std::to_string(i + 1), int32_t(i));
        // One session a day, from March 11 at 17:00; e.g. 10 slots end at 18:40.
        seance.debut = EncodeDateHeure(2024, 3, 11 + int(i), 17, 0);
        seance.fin = AjouteMinutes(seance.debut, creneaux_par_seance[i] * DureeCreneau);
        r.seances.push_back(seance);
    }
    r.seances_initiales = r.seances;
    r.num_classes = {1, 2};
    r.classes = G.Structure.ClassesEtab;
    r.nb_classes = 2;
    SynchroniseProfsReunion(r);
    ConstruitListeEleves(r);
    NumeroteCreneaux(r);
    auto prepare = [&](RIndividu& individu) {
        // Reserving PlaceDemandes keeps the references returned by Demande valid until a person
        // holds more than 32 requests.
        individu.rdv_dem.reserve(PlaceDemandes);
        individu.presences = r.seances;
        individu.presences_partiel = r.seances;
        ConstruitTableCreneaux(individu, r);
    };
    for (RClasse& classe : r.classes)
        for (REleve& eleve : classe.eleves) prepare(eleve);
    for (RProf& prof : r.profs) prepare(prof);
}

REleve& ReunionPlacement::E(int i)
{
    // Index i maps to id i+1 as set by the constructor, so E(0) is ELEVE 1.
    REleve* eleve = RechercheEleve(reunion(), i + 1);
    if (!eleve) throw std::logic_error("élève absent");
    return *eleve;
}

RProf& ReunionPlacement::P(int i)
{
    RProf* prof = RechercheProf(reunion(), i + 1);
    if (!prof) throw std::logic_error("professeur absent");
    return *prof;
}

void ReunionPlacement::Presence(RIndividu& individu, int seance, int premier, int dernier)
{
    RReunion& r = reunion();
    const RSeance& s = r.seances.at(size_t(seance));
    RSeance& fenetre = individu.presences.at(size_t(seance));
    // An empty range collapses the window to the session start, which leaves the person no slot in
    // that session.
    if (premier > dernier) {
        fenetre.debut = fenetre.fin = s.debut;
    } else {
        // Slots are numbered across the meeting; premier_creneau turns them into offsets. With
        // 10-minute slots and a session starting at slot 10, premier 12 opens 20 minutes in and
        // dernier 13 closes 40 minutes in.
        fenetre.debut = AjouteMinutes(s.debut, (premier - s.premier_creneau) * r.duree_rdv);
        fenetre.fin = AjouteMinutes(s.debut, (dernier + 1 - s.premier_creneau) * r.duree_rdv);
    }
    individu.presences_partiel = individu.presences;
    ConstruitTableCreneaux(individu, r);
}

RRdv_dem& ReunionPlacement::Demande(REleve& eleve, const RProf& prof, int priorite, int duree,
                                    int32_t creneau_fixe, int discipline)
{
    eleve.rdv_dem.push_back(RRdv_dem{prof.id, duree, priorite, creneau_fixe, discipline, RDV_NON_PLACE, RDV_NON_PLACE});
    return eleve.rdv_dem.back();
}

RRdv_dem& ReunionPlacement::DemandeProf(RProf& prof, const REleve& eleve, int priorite, int duree,
                                        int32_t creneau_fixe, int discipline)
{
    prof.rdv_dem.push_back(RRdv_dem{eleve.id, duree, priorite, creneau_fixe, discipline, RDV_NON_PLACE, RDV_NON_PLACE});
    return prof.rdv_dem.back();
}

RRdv_dem& ReunionPlacement::Pause(RProf& prof, int32_t creneau)
{
    // A pause is a one-slot teacher request with partner RDV_PAUSE, priority 9, subject -2 and its
    // slot fixed.
    prof.rdv_dem.push_back(RRdv_dem{RDV_PAUSE, 1, 9, creneau, -2, RDV_NON_PLACE, RDV_NON_PLACE});
    return prof.rdv_dem.back();
}

void ReunionPlacement::Compte() { CompteRdvDemandes(reunion()); }

bool ReunionPlacement::Sauve() { return SauvegardeReunion(reunion(), false); }

std::unique_ptr<ReunionPlacement> ReunionAleatoire(uint32_t graine, const ParametresAleatoires& p)
{
    auto reunion = std::make_unique<ReunionPlacement>(p.creneaux_par_seance, p.eleves, p.profs, p.intervalle);
    RReunion& r = reunion->reunion();
    std::mt19937 alea(graine);
    auto entier = [&](int bas, int haut) { return std::uniform_int_distribution<int>(bas, haut)(alea); };
    auto chance = [&](double part) { return std::uniform_real_distribution<double>(0, 1)(alea) < part; };

    // A slot inside the person's presence, or RDV_LIBRE when it has none.
    auto creneau_present = [&](const RIndividu& individu) {
        std::vector<int32_t> creneaux;
        for (int32_t s = 0; s < r.nb_creneaux; ++s)
            if (PresentAuCreneau(individu, s)) creneaux.push_back(s);
        return creneaux.empty() ? RDV_LIBRE : creneaux[size_t(entier(0, int(creneaux.size()) - 1))];
    };
    auto presence_aleatoire = [&](RIndividu& individu, double reduite, double absente) {
        for (size_t i = 0; i < r.seances.size(); ++i) {
            const RSeance& s = r.seances[i];
            // Per session: absence is drawn first; otherwise a reduced window is drawn only when
            // the session has more than two slots.
            if (chance(absente)) {
                reunion->Presence(individu, int(i), 1, 0);
            } else if (chance(reduite) && s.nb_creneaux > 2) {
                // The start leaves at least two slots after it and the end falls after the start,
                // so a reduced window spans two slots or more; slots 0..9 give a start in 0..7.
                const int debut = entier(s.premier_creneau, s.dernier_creneau - 2);
                reunion->Presence(individu, int(i), debut, entier(debut + 1, s.dernier_creneau));
            }
        }
    };

    for (int i = 0; i < p.profs; ++i) {
        RProf& prof = reunion->P(i);
        presence_aleatoire(prof, 0.3, 0.1);
        if (chance(0.05)) {
            prof.present = 0;
            ConstruitTableCreneaux(prof, r);
        }
    }
    for (int i = 0; i < p.eleves; ++i) {
        REleve& eleve = reunion->E(i);
        presence_aleatoire(eleve, 0.5, 0.25);
        if (chance(0.03)) {
            eleve.present = 0;
            ConstruitTableCreneaux(eleve, r);
        }
    }

    auto duree = [&]() { return entier(1, std::max(p.duree_max, 1)); };
    for (int i = 0; i < p.eleves; ++i) {
        REleve& eleve = reunion->E(i);
        // The count moves by one either way around the setting and never goes below zero; a
        // setting of 3 gives 2 to 4.
        const int nombre = std::max(0, p.demandes_par_eleve + entier(-1, 1));
        for (int k = 0; k < nombre; ++k) {
            const RProf& prof = reunion->P(entier(0, p.profs - 1));
            const int discipline = entier(1, 2);
            RRdv_dem cle;
            cle.partenaire = prof.id;
            cle.discipline = discipline;
            // A partner and subject pair that was already requested is skipped, so a pupil may end
            // up with fewer requests than drawn.
            if (RechercheDemande(eleve.rdv_dem.begin(), eleve.rdv_dem.end(), cle) != eleve.rdv_dem.end()) continue;
            const int32_t fixe = chance(0.06) ? creneau_present(eleve) : RDV_LIBRE;
            // A request with a fixed slot gets priority 8; the others get 8 one time in twenty,
            // and 0 to 7 otherwise.
            const int priorite = fixe != RDV_LIBRE ? 8 : chance(0.05) ? 8 : entier(0, 7);
            reunion->Demande(eleve, prof, priorite, duree(), fixe, discipline);
        }
    }
    for (int i = 0; i < p.profs; ++i) {
        RProf& prof = reunion->P(i);
        const int nombre = std::max(0, p.demandes_par_prof + entier(-1, 1));
        for (int k = 0; k < nombre; ++k) {
            REleve& eleve = reunion->E(entier(0, p.eleves - 1));
            int discipline = entier(1, 2);
            // Often the mirror of a request of the family.
            for (const RRdv_dem& demande : eleve.rdv_dem)
                if (demande.partenaire == prof.id && chance(0.7)) discipline = demande.discipline;
            RRdv_dem cle;
            cle.partenaire = eleve.id;
            cle.discipline = discipline;
            if (RechercheDemande(prof.rdv_dem.begin(), prof.rdv_dem.end(), cle) != prof.rdv_dem.end()) continue;
            const int32_t fixe = chance(0.05) ? creneau_present(prof) : RDV_LIBRE;
            const int priorite = fixe != RDV_LIBRE ? 8 : entier(0, 9);
            reunion->DemandeProf(prof, eleve, priorite, duree(), fixe, discipline);
        }
        // About 40% of teachers get a pause at a slot where they are present; a teacher with no
        // such slot gets none.
        if (chance(0.4)) {
            const int32_t s = creneau_present(prof);
            if (s != RDV_LIBRE) reunion->Pause(prof, s);
        }
    }
    reunion->Compte();
    return reunion;
}

} // namespace qlm::test
