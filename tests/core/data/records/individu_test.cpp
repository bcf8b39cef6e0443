/*
 * Checks the person records and their helpers. It covers session bounds set through
 * FixeDebutSeance and FixeFinSeance, the defaults of an appointment request, and the REleve and
 * RProf constructors. It also covers the copy and move rules: copies drop the computation fields
 * while moves carry them over. Other checks cover the clamping of civilite, the planning copy and
 * reset helpers, and the teacher's service list. Remplit fills two records from different bases so
 * every assertion can tell which record a value came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/records/individu.h"

namespace qlm {
namespace {

// Bounds are assigned directly, not through the setters, so values such as 10.5 are kept exactly
// as given.
RSeance SeanceDe(TDateTime debut, TDateTime fin)
{
    RSeance s("S", 3);
    s.debut = debut;
    s.fin = fin;
    return s;
}

// A person whose every field differs from a fresh record's.
template <class T>
void Remplit(T& p, int32_t base)
{
    p.nom = "Nom " + std::to_string(base);
    p.id_sconet = "SC" + std::to_string(base);
    p.id = base;
    p.etat = 4;
    p.present = 0;
    p.salle = base + 1;
    p.indexcalc = base + 2;
    p.nb_rdv_places = base + 3;
    // The request's partner equals the base, so a copied request is recognised by partenaire 10
    // versus 50.
    p.rdv_dem = {RRdv_dem{base, 2, 5, 7, 11, RDV_PLACE, 7}};
    p.creneaux_partenaires = {base, base};
    p.rdv_eff = {base, RDV_LIBRE, CRENEAU_ABSENT};
    // The reserved integer is base + 9, giving 19 for base 10 and 59 for base 50.
    p.entiers_reserves = {base + 9};
    p.travail_a = {1};
    p.travail_b = {2, 3};
    p.presences = {SeanceDe(10.5, 10.75)};
    p.presences_partiel = {SeanceDe(10.5, 10.6)};
    p.modifs = 3;
}

TEST(RSeanceTest, ConstructeurEtSettersCoupentALaMinute)
{
    // The two values differ only by 45.3 seconds, which the setters must drop.
    const TDateTime avec_secondes = EncodeDateHeure(2026, 3, 2, 10, 7, 45, 300);
    const TDateTime a_la_minute = EncodeDateHeure(2026, 3, 2, 10, 7);

    const RSeance neuve("Séance 1", 0);
    EXPECT_EQ(neuve.debut, neuve.fin);
    EXPECT_EQ(neuve.debut, CoupeALaMinute(neuve.debut));
    EXPECT_TRUE(neuve.non_vide);
    EXPECT_FALSE(neuve.horaires_modifies);
    EXPECT_EQ(neuve.nb_creneaux, 0);

    RSeance s = SeanceDe(EncodeDateHeure(2026, 3, 2, 9, 0), EncodeDateHeure(2026, 3, 2, 12, 0));
    // Setting the start truncates it to the minute and leaves the end unchanged; the next block
    // checks the same for the end.
    FixeDebutSeance(s, avec_secondes);
    EXPECT_DOUBLE_EQ(s.debut, a_la_minute);
    EXPECT_DOUBLE_EQ(s.fin, EncodeDateHeure(2026, 3, 2, 12, 0));

    s = SeanceDe(EncodeDateHeure(2026, 3, 2, 9, 0), EncodeDateHeure(2026, 3, 2, 12, 0));
    FixeFinSeance(s, avec_secondes);
    EXPECT_DOUBLE_EQ(s.fin, a_la_minute);
    EXPECT_DOUBLE_EQ(s.debut, EncodeDateHeure(2026, 3, 2, 9, 0));
}

TEST(RSeanceTest, UnSetterQuiCroiseLesBornesVideLaSeance)
{
    const TDateTime neuf = EncodeDateHeure(2026, 3, 2, 9, 0);
    const TDateTime midi = EncodeDateHeure(2026, 3, 2, 12, 0);

    RSeance s = SeanceDe(neuf, midi);
    // An end of 8:00 before the 9:00 start drags the start back to 8:00, leaving an empty session
    // at the new time.
    FixeFinSeance(s, EncodeDateHeure(2026, 3, 2, 8, 0));
    EXPECT_DOUBLE_EQ(s.debut, EncodeDateHeure(2026, 3, 2, 8, 0));
    EXPECT_DOUBLE_EQ(s.fin, s.debut);

    s = SeanceDe(neuf, midi);
    FixeDebutSeance(s, EncodeDateHeure(2026, 3, 2, 13, 0));
    EXPECT_DOUBLE_EQ(s.fin, EncodeDateHeure(2026, 3, 2, 13, 0));
    EXPECT_DOUBLE_EQ(s.debut, s.fin);

    s = SeanceDe(neuf, midi);
    FixeDebutSeance(s, midi);  // start equal to the end: still empty at that time
    EXPECT_DOUBLE_EQ(s.debut, midi);
    EXPECT_DOUBLE_EQ(s.fin, midi);
}

TEST(RSeanceTest, SurUnJour)
{
    EXPECT_TRUE(SeanceSurUnJour(SeanceDe(EncodeDateHeure(2026, 3, 2, 0, 0), EncodeDateHeure(2026, 3, 2, 23, 59))));
    // Ending at midnight of the next day counts as a second day, even though the session lasts
    // only one hour.
    EXPECT_FALSE(SeanceSurUnJour(SeanceDe(EncodeDateHeure(2026, 3, 2, 23, 0), EncodeDateHeure(2026, 3, 3, 0, 0))));
}

TEST(RRdvDemTest, NouvelleDemande)
{
    const RRdv_dem d;
    EXPECT_EQ(d.partenaire, 0);
    EXPECT_EQ(d.duree, 1);
    EXPECT_EQ(d.priorite, 0);
    EXPECT_EQ(d.creneau_fixe, RDV_LIBRE);
    EXPECT_EQ(d.discipline, -2);
    EXPECT_EQ(d.statut, RDV_NON_PLACE);
    EXPECT_EQ(d.creneau, RDV_NON_PLACE);
}

TEST(RIndividuTest, Constructeurs)
{
    // The id of -1 is stored as given; the four counters are checked together through their sum.
    const REleve e("", "DUPONT Jean", -1, 0, 1);
    EXPECT_EQ(e.nom, "DUPONT Jean");
    EXPECT_EQ(e.id, -1);
    EXPECT_EQ(e.present, 1);
    EXPECT_TRUE(e.id_sconet.empty());
    EXPECT_TRUE(e.texte_reserve.empty());
    EXPECT_EQ(e.salle + e.indexcalc + e.nb_rdv_places + e.modifs, 0);

    const RProf p("", "", "-", "-", "-", -1, 0, 1);
    EXPECT_EQ(p.id_gep, "-");
    EXPECT_EQ(p.reserve_1, "-");
    EXPECT_EQ(p.reserve_2, "-");
    EXPECT_TRUE(p.services.empty());
    EXPECT_TRUE(p.rdv_dem.empty());
}

// Assignment copies identity, state, requests and presences, but not indexcalc, nb_rdv_places or
// creneaux_partenaires. For example, with a target base of 50 these stay at 52, 53 and {50, 50}.
TEST(RIndividuTest, AffectationEleveGardeLesChampsDeCalculDeLaCible)
{
    REleve source;
    Remplit(source, 10);
    source.texte_reserve = "réservé";
    REleve cible;
    Remplit(cible, 50);

    cible = source;
    EXPECT_EQ(cible.nom, source.nom);
    EXPECT_EQ(cible.id_sconet, source.id_sconet);
    EXPECT_EQ(cible.texte_reserve, "réservé");
    EXPECT_EQ(cible.id, 10);
    EXPECT_EQ(cible.etat, 4);
    EXPECT_EQ(cible.present, 0);
    EXPECT_EQ(cible.salle, 11);
    EXPECT_EQ(cible.modifs, 3);
    EXPECT_EQ(cible.rdv_dem.at(0).partenaire, 10);
    EXPECT_EQ(cible.rdv_eff, source.rdv_eff);
    EXPECT_EQ(cible.entiers_reserves, source.entiers_reserves);
    EXPECT_EQ(cible.travail_a, source.travail_a);
    EXPECT_EQ(cible.travail_b, source.travail_b);
    EXPECT_DOUBLE_EQ(cible.presences.at(0).fin, 10.75);
    EXPECT_DOUBLE_EQ(cible.presences_partiel.at(0).fin, 10.6);
    // Not copied: the target keeps its own.
    EXPECT_EQ(cible.indexcalc, 52);
    EXPECT_EQ(cible.nb_rdv_places, 53);
    EXPECT_EQ(cible.creneaux_partenaires, (std::vector<int32_t>{50, 50}));

    // A new record made by copy has those fields at zero.
    const REleve copie(source);
    EXPECT_EQ(copie.id, 10);
    EXPECT_EQ(copie.indexcalc, 0);
    EXPECT_EQ(copie.nb_rdv_places, 0);
    EXPECT_TRUE(copie.creneaux_partenaires.empty());
    std::vector<REleve> liste;
    // push_back of a named record copies it, so the list entry follows the copy rule: indexcalc is
    // 0 while the requests are kept.
    liste.push_back(source);
    EXPECT_EQ(liste[0].indexcalc, 0);
    EXPECT_EQ(liste[0].rdv_dem.size(), 1u);
}

// A teacher's assignment also copies abrege, id_gep, the reserved strings, services and civilite.
// Unlike a pupil's, it leaves entiers_reserves alone.
TEST(RIndividuTest, AffectationProf)
{
    RProf source;
    Remplit(source, 10);
    source.abrege = "DUP";
    source.id_gep = "G12";
    source.reserve_1 = "r1";
    source.reserve_2 = "r2";
    source.services = {{4, 1, 2}};
    source.civilite = 1;
    RProf cible;
    Remplit(cible, 50);

    cible = source;
    EXPECT_EQ(cible.nom, source.nom);
    EXPECT_EQ(cible.abrege, "DUP");
    EXPECT_EQ(cible.id_gep, "G12");
    EXPECT_EQ(cible.reserve_1, "r1");
    EXPECT_EQ(cible.reserve_2, "r2");
    EXPECT_EQ(cible.services, source.services);
    EXPECT_EQ(cible.civilite, 1);
    EXPECT_EQ(cible.id, 10);
    EXPECT_EQ(cible.salle, 11);
    EXPECT_EQ(cible.present, 0);
    EXPECT_EQ(cible.id_sconet, source.id_sconet);
    EXPECT_EQ(cible.etat, 4);
    EXPECT_EQ(cible.modifs, 3);
    EXPECT_EQ(cible.rdv_dem.at(0).partenaire, 10);
    EXPECT_EQ(cible.rdv_eff, source.rdv_eff);
    EXPECT_EQ(cible.travail_b, source.travail_b);
    EXPECT_DOUBLE_EQ(cible.presences_partiel.at(0).fin, 10.6);
    EXPECT_EQ(cible.presences.size(), 1u);
    // Not copied, unlike a pupil: the reserved integers too.
    EXPECT_EQ(cible.entiers_reserves, (std::vector<int32_t>{59}));
    EXPECT_EQ(cible.indexcalc, 52);
    EXPECT_EQ(cible.nb_rdv_places, 53);
    EXPECT_EQ(cible.creneaux_partenaires, (std::vector<int32_t>{50, 50}));

    const RProf copie(source);
    // Copy construction of a teacher leaves entiers_reserves empty while still copying id_gep.
    EXPECT_TRUE(copie.entiers_reserves.empty());
    EXPECT_EQ(copie.indexcalc, 0);
    EXPECT_EQ(copie.id_gep, "G12");
}

// A move hands the whole record over, run fields included, where a copy drops them.
TEST(RIndividuTest, DeplacementGardeLesChampsDeCalcul)
{
    REleve eleve;
    Remplit(eleve, 10);
    RProf prof;
    Remplit(prof, 20);

    // Move construction for the pupil and move assignment for the teacher; both keep base + 2,
    // base + 3 and the partner slots.
    const REleve eleve_deplace(std::move(eleve));
    RProf prof_deplace;
    prof_deplace = std::move(prof);
    EXPECT_EQ(eleve_deplace.indexcalc, 12);
    EXPECT_EQ(eleve_deplace.nb_rdv_places, 13);
    EXPECT_EQ(eleve_deplace.creneaux_partenaires, (std::vector<int32_t>{10, 10}));
    EXPECT_EQ(prof_deplace.indexcalc, 22);
    EXPECT_EQ(prof_deplace.nb_rdv_places, 23);
    EXPECT_EQ(prof_deplace.entiers_reserves, (std::vector<int32_t>{29}));
    EXPECT_EQ(prof_deplace.rdv_dem.size(), 1u);

    // Growing a list moves its records: nothing is lost on the way.
    std::vector<RProf> liste;
    liste.push_back(std::move(prof_deplace));
    // The 64 additions make the vector grow. A copy would reset indexcalc to 0, so finding 22
    // afterwards shows the records were moved.
    for (int i = 0; i < 64; ++i) liste.emplace_back();
    EXPECT_EQ(liste[0].indexcalc, 22);
    EXPECT_EQ(liste[0].entiers_reserves, (std::vector<int32_t>{29}));
}

TEST(RIndividuTest, CiviliteHorsBornesDevientMr)
{
    const struct {
        int32_t donnee, copiee;
    } cas[] = {{0, 0}, {2, 2}, {5, 2}, {-1, 2}, {3, 2}};
    for (const auto& c : cas) {
        RProf p;
        p.civilite = c.donnee;
        RProf cible;
        cible = p;
        EXPECT_EQ(cible.civilite, c.copiee) << c.donnee;
        EXPECT_EQ(RProf(p).civilite, c.copiee) << c.donnee;
    }
}

TEST(RIndividuTest, CopiePlanningNeCopieQueLePlanning)
{
    RProf source;
    Remplit(source, 10);
    RProf cible;
    Remplit(cible, 50);
    // The target is set present so that taking the source's 0 is visible.
    cible.present = 1;

    // Copies salle, requests, effective appointments, work lists, modifs, present and both
    // presence lists; name, id, etat, id_sconet, reserved integers and indexcalc are left alone.
    CopiePlanningIndividu(cible, source);
    EXPECT_EQ(cible.salle, 11);
    EXPECT_EQ(cible.rdv_dem.at(0).partenaire, 10);
    EXPECT_EQ(cible.rdv_eff, source.rdv_eff);
    EXPECT_EQ(cible.travail_b, source.travail_b);
    EXPECT_EQ(cible.modifs, 3);
    EXPECT_EQ(cible.present, 0);
    EXPECT_DOUBLE_EQ(cible.presences.at(0).fin, 10.75);
    EXPECT_DOUBLE_EQ(cible.presences_partiel.at(0).fin, 10.6);
    // Identity and the rest stay.
    EXPECT_EQ(cible.nom, "Nom 50");
    EXPECT_EQ(cible.id, 50);
    EXPECT_EQ(cible.etat, 4);
    EXPECT_EQ(cible.id_sconet, "SC50");
    EXPECT_EQ(cible.entiers_reserves, (std::vector<int32_t>{59}));
    EXPECT_EQ(cible.indexcalc, 52);
}

TEST(RIndividuTest, InitPlanning)
{
    RProf p;
    Remplit(p, 10);
    // Empties every planning list, sets etat, modifs and salle to 0 and present to 1, and leaves
    // identity, reserved integers and computation fields as they were.
    InitPlanningIndividu(p);
    EXPECT_TRUE(p.rdv_dem.empty());
    EXPECT_TRUE(p.rdv_eff.empty());
    EXPECT_TRUE(p.travail_a.empty());
    EXPECT_TRUE(p.travail_b.empty());
    EXPECT_TRUE(p.presences.empty());
    EXPECT_TRUE(p.presences_partiel.empty());
    EXPECT_EQ(p.etat, 0);
    EXPECT_EQ(p.modifs, 0);
    EXPECT_EQ(p.present, 1);
    EXPECT_EQ(p.salle, 0);
    EXPECT_EQ(p.nom, "Nom 10");
    EXPECT_EQ(p.id, 10);
    EXPECT_EQ(p.id_sconet, "SC10");
    EXPECT_EQ(p.entiers_reserves, (std::vector<int32_t>{19}));
    EXPECT_EQ(p.creneaux_partenaires, (std::vector<int32_t>{10, 10}));
}

TEST(RIndividuTest, Services)
{
    RProf p;
    EXPECT_FALSE(EnseigneDansClasse(p, 3));
    EXPECT_EQ(IndexServiceClasse(p, 3), -1);

    // Each service entry starts with a class number followed by that class's subjects. Adding a
    // subject to a known class appends it to that class's entry, and adding a pair already present
    // returns false.
    EXPECT_TRUE(AjouteServiceProf(p, 3, 7));
    EXPECT_FALSE(AjouteServiceProf(p, 3, 7));
    EXPECT_TRUE(AjouteServiceProf(p, 5, 3));  // a subject index equal to a class number
    EXPECT_TRUE(AjouteServiceProf(p, 3, 3));  // is not taken for the class number
    EXPECT_FALSE(AjouteServiceProf(p, 5, 3));
    EXPECT_TRUE(AjouteServiceProf(p, 3, 8));
    // Class 3 gathered subjects 7, 3 and 8 in one entry, while class 5 got its own entry.
    EXPECT_EQ(p.services, (std::vector<std::vector<int32_t>>{{3, 7, 3, 8}, {5, 3}}));

    EXPECT_TRUE(EnseigneDansClasse(p, 5));
    EXPECT_EQ(IndexServiceClasse(p, 5), 1);
    EXPECT_FALSE(EnseigneDansClasse(p, 7));  // a subject, not a class
    // An empty entry inserted at the front shifts class 3 to index 1 without being taken as a
    // match.
    p.services.insert(p.services.begin(), std::vector<int32_t>{});  // an empty entry is skipped
    EXPECT_EQ(IndexServiceClasse(p, 3), 1);
}

} // namespace
} // namespace qlm
