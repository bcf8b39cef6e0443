/*
 * Unit tests for the structure lookups, discipline addition, service repair, flag reset and copy
 * rules, with every function given G.Structure as an explicit argument. The fixture resets the
 * global data before and after each test, and its two static helpers build minimal classes and
 * teachers. Each test fills only the lists its calls read. Several checks compare returned
 * pointers with the addresses of vector elements, so those vectors must not grow between filling
 * and checking.
 */
#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "data/records/structure.h"

namespace qlm {
namespace {

using Services = std::vector<std::vector<int32_t>>;

class StructureEcole : public ::testing::Test {
protected:
    // Resetting on both sides keeps global lists and flags from leaking into or out of this suite.
    void SetUp() override { ReinitialiseDonneesGlobales(); }
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    // The short name is set equal to the name, and the code string stays empty unless a test needs
    // NumeroClasseCode.
    static RClasse Classe(const std::string& nom, int32_t numero, const std::string& code = "")
    {
        RClasse c;
        c.nom = nom;
        c.abrege = nom;
        c.numero = numero;
        c.code_str = code;
        return c;
    }

    // The short name is the first three bytes of the name, and the GEP identifier defaults to "-".
    // Each service is a class number followed by discipline indexes, and the whole list is moved
    // in.
    static RProf Prof(const std::string& nom, int32_t id, Services services, const std::string& gep = "-")
    {
        RProf p(nom, nom.substr(0, 3), gep, "-", "-", id, 0, 1);
        p.services = std::move(services);
        return p;
    }
};

TEST_F(StructureEcole, RecherchesParIndexEtParCode)
{
    // Two disciplines share index 4, so RechercheDiscipline must return the first one in list
    // order.
    G.Structure.Disciplines = {RDiscipline("Mathématiques", "MAT", 4), RDiscipline("Anglais", "ANG", 9),
                     RDiscipline("Mathématiques bis", "MAT", 4)};
    G.Structure.Disciplines[1].code_gep = "0600";
    G.Structure.Salles = {RSalle("A1"), RSalle("B2")};
    // RSalle starts at index -1, as checked in ConstructeursEtEtablissement, so both rooms are
    // numbered by hand.
    G.Structure.Salles[0].index = 1;
    G.Structure.Salles[1].index = 2;

    EXPECT_EQ(RechercheDiscipline(G.Structure, 4), &G.Structure.Disciplines[0]);  // first match
    EXPECT_EQ(RechercheDiscipline(G.Structure, 5), nullptr);
    EXPECT_EQ(PositionDiscipline(G.Structure, 9), 1);
    // A missing discipline gives -2 here, not the -1 the other lookups return, so callers of
    // PositionDiscipline must not test for -1.
    EXPECT_EQ(PositionDiscipline(G.Structure, 5), -2);
    EXPECT_EQ(IndexDisciplineNom(G.Structure, "Anglais"), 9);
    EXPECT_EQ(IndexDisciplineNom(G.Structure, "anglais"), -1);  // exact comparison
    EXPECT_EQ(IndexDisciplineCodeGEP(G.Structure, "0600"), 9);
    EXPECT_EQ(IndexDisciplineCodeGEP(G.Structure, "0601"), -1);
    EXPECT_EQ(RechercheSalle(G.Structure, 2), &G.Structure.Salles[1]);
    // -1 is the default room index, yet nothing matches it because both rooms were renumbered.
    EXPECT_EQ(RechercheSalle(G.Structure, -1), nullptr);
}

TEST_F(StructureEcole, RecherchesDeClassesEtDeProfs)
{
    // Lookups by class name and by code are case sensitive, so "6a" and "5b-code" find nothing.
    G.Structure.ClassesEtab = {Classe("6A", 3, "6A-CODE"), Classe("5B", 7, "5B-CODE")};
    G.Structure.Professeurs = {Prof("MARTIN Paul", 12, {}, "P12"), Prof("DURAND Anne", 15, {}, "P15")};

    EXPECT_EQ(RechercheClasseNom(G.Structure, "5B"), &G.Structure.ClassesEtab[1]);
    EXPECT_EQ(RechercheClasseNom(G.Structure, "6a"), nullptr);
    EXPECT_EQ(RechercheClasseEtab(G.Structure, 7), &G.Structure.ClassesEtab[1]);
    EXPECT_EQ(RechercheClasseEtab(G.Structure, 5), nullptr);
    // IndexClasseEtab returns the position in the vector (1), not the class number (7).
    EXPECT_EQ(IndexClasseEtab(G.Structure, 7), 1);
    EXPECT_EQ(IndexClasseEtab(G.Structure, 5), -1);
    EXPECT_EQ(NumeroClasseCode(G.Structure, "5B-CODE"), 7);
    EXPECT_EQ(NumeroClasseCode(G.Structure, "5b-code"), -1);
    EXPECT_EQ(RechercheProfEtab(G.Structure, 15), &G.Structure.Professeurs[1]);
    EXPECT_EQ(RechercheProfEtab(G.Structure, 3), nullptr);
    // IdProfIdentifiantGEP maps a GEP identifier to the teacher id, with -1 when no teacher has
    // it.
    EXPECT_EQ(IdProfIdentifiantGEP(G.Structure, "P15"), 15);
    EXPECT_EQ(IdProfIdentifiantGEP(G.Structure, "P16"), -1);
}

TEST_F(StructureEcole, ClasseDansReunion)
{
    G.Structure.ClassesEtab = {Classe("6A", 3), Classe("5B", 7)};
    EXPECT_FALSE(ClasseDansReunion(&G.Structure.ClassesEtab[0]));  // no meeting at all

    // Only num_classes is consulted. Class 7 appears in the first meeting and class 3 in none,
    // while 9 matches no class at all. A null class pointer yields false.
    RReunion r{RReunion::Vide{}};
    r.num_classes = {7};
    G.Reunions.push_back(r);
    r.num_classes = {9};
    G.Reunions.push_back(r);
    EXPECT_FALSE(ClasseDansReunion(&G.Structure.ClassesEtab[0]));
    EXPECT_TRUE(ClasseDansReunion(&G.Structure.ClassesEtab[1]));
    EXPECT_FALSE(ClasseDansReunion(nullptr));
}

TEST_F(StructureEcole, AjouteDisciplineIgnoreLaCasse)
{
    // A real addition leaves libelle_long empty and raises DisciplinesModifiees.
    AjouteDiscipline(G.Structure, "Physique", "PHY", 2);
    ASSERT_EQ(G.Structure.Disciplines.size(), 1u);
    EXPECT_EQ(G.Structure.Disciplines[0].nom, "Physique");
    EXPECT_EQ(G.Structure.Disciplines[0].abrege, "PHY");
    EXPECT_EQ(G.Structure.Disciplines[0].index, 2);
    EXPECT_TRUE(G.Structure.Disciplines[0].libelle_long.empty());
    EXPECT_TRUE(G.Structure.DisciplinesModifiees);

    G.Structure.DisciplinesModifiees = false;
    // Names are compared without regard to case, accented capitals included. "PHYSIQUE" and
    // "ÉDUCATION MUSICALE" are therefore refused, and the entry added at 4 keeps its index.
    AjouteDiscipline(G.Structure, "PHYSIQUE", "X", 3);
    AjouteDiscipline(G.Structure, "éducation musicale", "EM", 4);
    AjouteDiscipline(G.Structure, "ÉDUCATION MUSICALE", "EM", 5);  // accented capitals count as the same
    EXPECT_EQ(G.Structure.Disciplines.size(), 2u);
    EXPECT_EQ(G.Structure.Disciplines[1].index, 4);
}

TEST_F(StructureEcole, AjouteDisciplineNeSignaleRienSansAjout)
{
    G.Structure.Disciplines = {RDiscipline("Physique", "PHY", 2)};
    // A refused addition must leave the modified flag down.
    AjouteDiscipline(G.Structure, "physique", "PHY", 3);
    EXPECT_FALSE(G.Structure.DisciplinesModifiees);
}

TEST_F(StructureEcole, VerifieServicesNettoieLesEntrees)
{
    G.Structure.Disciplines = {RDiscipline("Mathématiques", "MAT", 1), RDiscipline("Sans discipline", "SD", 6),
                     RDiscipline("Anglais", "ANG", 3)};
    G.Structure.ClassesEtab = {Classe("6A", 10), Classe("5B", 20)};
    // Classes 10 and 20 exist, and so do disciplines 1, 6 and 3. Anything else in a service is
    // stale.
    G.Structure.Professeurs = {
        Prof("A", 1, {{10, 1, 3}, {20, 1}}),           // already sound
        Prof("B", 2, {{99, 1}, {20}, {}, {10, 42}}),   // deleted class, bare class, empty, deleted subject
        Prof("C", 3, {{10, 6, 1}, {20, 42, 3, 6}}),     // "Sans discipline" next to real subjects
    };

    // Trace for B: {99, 1} is dropped, {20} gets "Sans discipline" (6), {} is dropped, and unknown
    // 42 in {10, 42} becomes 6. For C, 6 is removed next to real subjects, and so is 42. No
    // discipline is added because "Sans discipline" already exists.
    EXPECT_TRUE(VerifieServices(G.Structure));
    EXPECT_TRUE(G.Structure.ProfesseursModifies);
    EXPECT_FALSE(G.Structure.DisciplinesModifiees);
    EXPECT_EQ(G.Structure.Professeurs[0].services, (Services{{10, 1, 3}, {20, 1}}));
    EXPECT_EQ(G.Structure.Professeurs[1].services, (Services{{20, 6}, {10, 6}}));
    EXPECT_EQ(G.Structure.Professeurs[2].services, (Services{{10, 1}, {20, 3}}));

    // A second pass finds nothing to do and leaves the flag alone.
    G.Structure.ProfesseursModifies = false;
    // On services that are already repaired it returns false and does not touch the flag, so
    // repeated calls change nothing.
    EXPECT_FALSE(VerifieServices(G.Structure));
    EXPECT_FALSE(G.Structure.ProfesseursModifies);
}

TEST_F(StructureEcole, VerifieServicesAjouteSansDiscipline)
{
    G.Structure.Disciplines = {RDiscipline("Mathématiques", "MAT", 4), RDiscipline("Anglais", "ANG", 9)};
    G.Structure.ClassesEtab = {Classe("6A", 10)};
    G.Structure.Professeurs = {Prof("A", 1, {{10}})};

    // With no "Sans discipline", one is appended with an index one above the highest existing one
    // (9 + 1 = 10). DisciplinesModifiees is raised, and the bare service then points at it.
    EXPECT_TRUE(VerifieServices(G.Structure));
    ASSERT_EQ(G.Structure.Disciplines.size(), 3u);
    EXPECT_EQ(G.Structure.Disciplines[2].nom, "Sans discipline");
    EXPECT_EQ(G.Structure.Disciplines[2].abrege, "SD");
    EXPECT_EQ(G.Structure.Disciplines[2].index, 10);
    EXPECT_TRUE(G.Structure.DisciplinesModifiees);
    EXPECT_EQ(G.Structure.Professeurs[0].services, (Services{{10, 10}}));

    // With no subject at all it takes index 0.
    G.Structure.Disciplines.clear();
    G.Structure.Professeurs = {Prof("A", 1, {{10}})};
    // An empty discipline list gives the added entry index 0, and the bare service {10} becomes
    // {10, 0}.
    VerifieServices(G.Structure);
    ASSERT_EQ(G.Structure.Disciplines.size(), 1u);
    EXPECT_EQ(G.Structure.Disciplines[0].index, 0);
    EXPECT_EQ(G.Structure.Professeurs[0].services, (Services{{10, 0}}));
}

TEST_F(StructureEcole, VerifieServicesPrendSansDisciplineEcritAutrement)
{
    // A subject that differs only in case blocks the addition: it serves as "Sans discipline",
    // and no service ends with a subject that does not exist.
    G.Structure.Disciplines = {RDiscipline("SANS DISCIPLINE", "SD", 5)};
    G.Structure.ClassesEtab = {Classe("6A", 10)};
    G.Structure.Professeurs = {Prof("A", 1, {{10}, {10, 77}})};

    // The unknown 77 and the bare entry both become 5, the index of the entry written in capitals.
    EXPECT_TRUE(VerifieServices(G.Structure));
    EXPECT_EQ(G.Structure.Disciplines.size(), 1u);
    EXPECT_EQ(G.Structure.Professeurs[0].services, (Services{{10, 5}, {10, 5}}));
}

// An editor's copy follows the persons' copy rule; the commit's move keeps what the copy holds.
TEST_F(StructureEcole, CopieSansChampsDeCalculDeplacementComplet)
{
    StructurePedagogique s;
    s.ClassesEtab = {Classe("6A", 3)};
    s.ClassesEtab[0].eleves.push_back(REleve("", "DUPONT Jean", 8, 0, 1));
    s.ClassesEtab[0].eleves[0].indexcalc = 5;
    s.ClassesEtab[0].eleves[0].rdv_dem.push_back(RRdv_dem{});
    s.Professeurs = {Prof("MARTIN Loïc", 4, {{3, 2}})};
    s.Professeurs[0].nb_rdv_places = 7;
    s.ProfesseursModifies = true;

    // Copying zeroes indexcalc and nb_rdv_places but keeps the requests, the services and the
    // modified flags.
    const StructurePedagogique copie = s;
    EXPECT_EQ(copie.ClassesEtab[0].eleves[0].indexcalc, 0);
    EXPECT_EQ(copie.ClassesEtab[0].eleves[0].rdv_dem.size(), 1u);
    EXPECT_EQ(copie.Professeurs[0].nb_rdv_places, 0);
    EXPECT_EQ(copie.Professeurs[0].services, (Services{{3, 2}}));
    EXPECT_TRUE(copie.ProfesseursModifies);

    // Moving keeps the calculation fields, so 5 and 7 survive.
    const StructurePedagogique deplacee = std::move(s);
    EXPECT_EQ(deplacee.ClassesEtab[0].eleves[0].indexcalc, 5);
    EXPECT_EQ(deplacee.Professeurs[0].nb_rdv_places, 7);
}

TEST_F(StructureEcole, RazModificationsLaisseLesGroupes)
{
    G.Structure.DisciplinesModifiees = G.Structure.ClassesModifiees = G.Structure.GroupesModifies = G.Structure.NiveauxModifies = true;
    G.Structure.ProfesseursModifies = G.Structure.ElevesModifies = G.Structure.SallesModifiees = G.PreferencesModifiees = true;
    // Six flags are cleared, while GroupesModifies and the global PreferencesModifiees stay
    // raised.
    RazModifications(G.Structure);
    EXPECT_FALSE(G.Structure.DisciplinesModifiees || G.Structure.ClassesModifiees || G.Structure.NiveauxModifies ||
                 G.Structure.ProfesseursModifies || G.Structure.ElevesModifies || G.Structure.SallesModifiees);
    EXPECT_TRUE(G.Structure.GroupesModifies);
    EXPECT_TRUE(G.PreferencesModifiees);
}

TEST_F(StructureEcole, InitPlanningClasse)
{
    RClasse c = Classe("6A", 3);
    c.etat_eleves = EtatEleves::AEnregistrer;
    REleve e("", "DUPONT Jean", 8, 4, 0);
    e.rdv_dem.push_back(RRdv_dem{});
    e.salle = 2;
    c.eleves = {e, e};
    // Every pupil loses its requests and gets etat 0, present 1 and room 0, while its id (8) is
    // kept. The class state moves from AEnregistrer to Enregistres.
    InitPlanningClasse(c);
    EXPECT_EQ(c.etat_eleves, EtatEleves::Enregistres);
    for (const REleve& x : c.eleves) {
        EXPECT_TRUE(x.rdv_dem.empty());
        EXPECT_EQ(x.etat, 0);
        EXPECT_EQ(x.present, 1);
        EXPECT_EQ(x.salle, 0);
        EXPECT_EQ(x.id, 8);
    }
}

TEST_F(StructureEcole, ConstructeursEtEtablissement)
{
    const RDiscipline vide;
    EXPECT_EQ(vide.index, -1);
    EXPECT_TRUE(vide.nom.empty());
    EXPECT_EQ(RSalle("A1").index, -1);

    REtabCoordonnees etab{"01", "02", "www", "divers", true, "Collège", "rue"};
    // Every text field is emptied and modifie is cleared.
    InitEtabCoordonnees(etab);
    EXPECT_TRUE(etab.telephone.empty() && etab.fax.empty() && etab.internet.empty() &&
                etab.divers.empty() && etab.nom.empty() && etab.adresse.empty());
    EXPECT_FALSE(etab.modifie);
}

TEST_F(StructureEcole, CopieDeClasseCopieLesEleves)
{
    RClasse c = Classe("6A", 3);
    c.informations = "infos";
    c.eleves = {REleve("", "DUPONT Jean", 8, 0, 1)};
    c.eleves[0].indexcalc = 5;
    // Pupils are copied under their own rule, so indexcalc drops to 0 while the copy still
    // compares equal. The equality operator therefore does not compare indexcalc.
    const RClasse copie = c;
    EXPECT_EQ(copie.informations, "infos");
    ASSERT_EQ(copie.eleves.size(), 1u);
    EXPECT_EQ(copie.eleves[0].nom, "DUPONT Jean");
    EXPECT_EQ(copie.eleves[0].indexcalc, 0);  // pupils follow their own copy rule
    EXPECT_TRUE(copie == c);
}

} // namespace
} // namespace qlm
