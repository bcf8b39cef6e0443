/*
 * Unit tests for discipline, room, class and teacher lookups, discipline addition, service repair,
 * flag reset and class copies, where every function works directly on the global lists in G
 * without a structure argument. The fixture resets the globals before and after each test and
 * builds minimal classes and teachers. Pointer checks compare against the addresses of vector
 * elements, so the vectors must stay unresized between filling and checking.
 */
#include <gtest/gtest.h>

#include "data/globales.h"
#include "data/structure.h"

namespace qlm {
namespace {

using Services = std::vector<std::vector<int32_t>>;

class StructureEcole : public ::testing::Test {
protected:
    // Resetting on both sides keeps global lists and flags from leaking into or out of this suite.
    void SetUp() override { ReinitialiseDonneesGlobales(); }
    void TearDown() override { ReinitialiseDonneesGlobales(); }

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
    // Services are class numbers followed by discipline indexes.
    static RProf Prof(const std::string& nom, int32_t id, Services services, const std::string& gep = "-")
    {
        RProf p(nom, nom.substr(0, 3), gep, "-", "-", id, 0, 1);
        p.services = std::move(services);
        return p;
    }
};

TEST_F(StructureEcole, RecherchesParIndexEtParCode)
{
    // Two disciplines share index 4, so the first one in list order must win.
    G.Disciplines = {RDiscipline("Mathématiques", "MAT", 4), RDiscipline("Anglais", "ANG", 9),
                     RDiscipline("Mathématiques bis", "MAT", 4)};
    G.Disciplines[1].code_gep = "0600";
    G.Salles = {RSalle("A1"), RSalle("B2")};
    G.Salles[0].index = 1;
    G.Salles[1].index = 2;

    EXPECT_EQ(RechercheDiscipline(4), &G.Disciplines[0]);  // first match
    EXPECT_EQ(RechercheDiscipline(5), nullptr);
    EXPECT_EQ(PositionDiscipline(9), 1);
    // A missing discipline gives -2 here, unlike the -1 of the other lookups.
    EXPECT_EQ(PositionDiscipline(5), -2);
    EXPECT_EQ(IndexDisciplineNom("Anglais"), 9);
    EXPECT_EQ(IndexDisciplineNom("anglais"), -1);  // exact comparison
    EXPECT_EQ(IndexDisciplineCodeGEP("0600"), 9);
    EXPECT_EQ(IndexDisciplineCodeGEP("0601"), -1);
    EXPECT_EQ(RechercheSalle(2), &G.Salles[1]);
    EXPECT_EQ(RechercheSalle(-1), nullptr);
}

TEST_F(StructureEcole, RecherchesDeClassesEtDeProfs)
{
    G.ClassesEtab = {Classe("6A", 3, "6A-CODE"), Classe("5B", 7, "5B-CODE")};
    G.Professeurs = {Prof("MARTIN Paul", 12, {}, "P12"), Prof("DURAND Anne", 15, {}, "P15")};

    EXPECT_EQ(RechercheClasseNom("5B"), &G.ClassesEtab[1]);
    // Name and code lookups are case sensitive.
    EXPECT_EQ(RechercheClasseNom("6a"), nullptr);
    EXPECT_EQ(RechercheClasseEtab(7), &G.ClassesEtab[1]);
    EXPECT_EQ(RechercheClasseEtab(5), nullptr);
    // The vector position (1) is returned, not the class number 7.
    EXPECT_EQ(IndexClasseEtab(7), 1);
    EXPECT_EQ(IndexClasseEtab(5), -1);
    EXPECT_EQ(NumeroClasseCode("5B-CODE"), 7);
    EXPECT_EQ(NumeroClasseCode("5b-code"), -1);
    EXPECT_EQ(RechercheProfEtab(15), &G.Professeurs[1]);
    EXPECT_EQ(RechercheProfEtab(3), nullptr);
    EXPECT_EQ(IdProfIdentifiantGEP("P15"), 15);
    EXPECT_EQ(IdProfIdentifiantGEP("P16"), -1);
}

TEST_F(StructureEcole, ClasseDansReunion)
{
    G.ClassesEtab = {Classe("6A", 3), Classe("5B", 7)};
    EXPECT_FALSE(ClasseDansReunion(&G.ClassesEtab[0]));  // no meeting at all

    // Only num_classes is consulted. Class 7 is in a meeting, class 3 is in none, and a null
    // pointer gives false.
    RReunion r{RReunion::Vide{}};
    r.num_classes = {7};
    G.Reunions.push_back(r);
    r.num_classes = {9};
    G.Reunions.push_back(r);
    EXPECT_FALSE(ClasseDansReunion(&G.ClassesEtab[0]));
    EXPECT_TRUE(ClasseDansReunion(&G.ClassesEtab[1]));
    EXPECT_FALSE(ClasseDansReunion(nullptr));
}

TEST_F(StructureEcole, AjouteDisciplineIgnoreLaCasse)
{
    AjouteDiscipline("Physique", "PHY", 2);
    ASSERT_EQ(G.Disciplines.size(), 1u);
    EXPECT_EQ(G.Disciplines[0].nom, "Physique");
    EXPECT_EQ(G.Disciplines[0].abrege, "PHY");
    EXPECT_EQ(G.Disciplines[0].index, 2);
    EXPECT_TRUE(G.Disciplines[0].libelle_long.empty());
    EXPECT_TRUE(G.DisciplinesModifiees);

    G.DisciplinesModifiees = false;
    // Names are compared case-insensitively, accented capitals included, so only "éducation
    // musicale" is added, at index 4.
    AjouteDiscipline("PHYSIQUE", "X", 3);
    AjouteDiscipline("éducation musicale", "EM", 4);
    AjouteDiscipline("ÉDUCATION MUSICALE", "EM", 5);  // accented capitals count as the same
    EXPECT_EQ(G.Disciplines.size(), 2u);
    EXPECT_EQ(G.Disciplines[1].index, 4);
}

TEST_F(StructureEcole, AjouteDisciplineNeSignaleRienSansAjout)
{
    G.Disciplines = {RDiscipline("Physique", "PHY", 2)};
    // A refused addition must not raise DisciplinesModifiees.
    AjouteDiscipline("physique", "PHY", 3);
    EXPECT_FALSE(G.DisciplinesModifiees);
}

TEST_F(StructureEcole, VerifieServicesNettoieLesEntrees)
{
    G.Disciplines = {RDiscipline("Mathématiques", "MAT", 1), RDiscipline("Sans discipline", "SD", 6),
                     RDiscipline("Anglais", "ANG", 3)};
    G.ClassesEtab = {Classe("6A", 10), Classe("5B", 20)};
    G.Professeurs = {
        Prof("A", 1, {{10, 1, 3}, {20, 1}}),           // already sound
        Prof("B", 2, {{99, 1}, {20}, {}, {10, 42}}),   // deleted class, bare class, empty, deleted subject
        Prof("C", 3, {{10, 6, 1}, {20, 42, 3, 6}}),     // "Sans discipline" next to real subjects
    };

    // Trace for B: class 99 and the empty entry are dropped, while {20} and the unknown 42 both
    // get "Sans discipline" (6). For C, 6 and 42 disappear next to real subjects. No discipline is
    // added because one already exists.
    EXPECT_TRUE(VerifieServices());
    EXPECT_TRUE(G.ProfesseursModifies);
    EXPECT_FALSE(G.DisciplinesModifiees);
    EXPECT_EQ(G.Professeurs[0].services, (Services{{10, 1, 3}, {20, 1}}));
    EXPECT_EQ(G.Professeurs[1].services, (Services{{20, 6}, {10, 6}}));
    EXPECT_EQ(G.Professeurs[2].services, (Services{{10, 1}, {20, 3}}));

    // A second pass finds nothing to do and leaves the flag alone.
    G.ProfesseursModifies = false;
    // Already repaired services give false and leave the flag untouched.
    EXPECT_FALSE(VerifieServices());
    EXPECT_FALSE(G.ProfesseursModifies);
}

TEST_F(StructureEcole, VerifieServicesAjouteSansDiscipline)
{
    G.Disciplines = {RDiscipline("Mathématiques", "MAT", 4), RDiscipline("Anglais", "ANG", 9)};
    G.ClassesEtab = {Classe("6A", 10)};
    G.Professeurs = {Prof("A", 1, {{10}})};

    // The added "Sans discipline" takes one above the highest index (9 + 1 = 10) and raises
    // DisciplinesModifiees.
    EXPECT_TRUE(VerifieServices());
    ASSERT_EQ(G.Disciplines.size(), 3u);
    EXPECT_EQ(G.Disciplines[2].nom, "Sans discipline");
    EXPECT_EQ(G.Disciplines[2].abrege, "SD");
    EXPECT_EQ(G.Disciplines[2].index, 10);
    EXPECT_TRUE(G.DisciplinesModifiees);
    EXPECT_EQ(G.Professeurs[0].services, (Services{{10, 10}}));

    // With no subject at all it takes index 0.
    G.Disciplines.clear();
    G.Professeurs = {Prof("A", 1, {{10}})};
    // With no discipline at all the added entry gets 0.
    VerifieServices();
    ASSERT_EQ(G.Disciplines.size(), 1u);
    EXPECT_EQ(G.Disciplines[0].index, 0);
    EXPECT_EQ(G.Professeurs[0].services, (Services{{10, 0}}));
}

TEST_F(StructureEcole, VerifieServicesPrendSansDisciplineEcritAutrement)
{
    // A subject that differs only in case blocks the addition: it serves as "Sans discipline",
    // and no service ends with a subject that does not exist.
    G.Disciplines = {RDiscipline("SANS DISCIPLINE", "SD", 5)};
    G.ClassesEtab = {Classe("6A", 10)};
    G.Professeurs = {Prof("A", 1, {{10}, {10, 77}})};

    // Both the bare service and the unknown 77 end up on 5, the entry that differs only in case.
    EXPECT_TRUE(VerifieServices());
    EXPECT_EQ(G.Disciplines.size(), 1u);
    EXPECT_EQ(G.Professeurs[0].services, (Services{{10, 5}, {10, 5}}));
}

TEST_F(StructureEcole, RazModificationsLaisseLesGroupes)
{
    G.DisciplinesModifiees = G.ClassesModifiees = G.GroupesModifies = G.NiveauxModifies = true;
    G.ProfesseursModifies = G.ElevesModifies = G.SallesModifiees = G.PreferencesModifiees = true;
    // Six flags are cleared, but GroupesModifies and PreferencesModifiees stay raised.
    RazModifications();
    EXPECT_FALSE(G.DisciplinesModifiees || G.ClassesModifiees || G.NiveauxModifies ||
                 G.ProfesseursModifies || G.ElevesModifies || G.SallesModifiees);
    EXPECT_TRUE(G.GroupesModifies);
    EXPECT_TRUE(G.PreferencesModifiees);
}

TEST_F(StructureEcole, InitPlanningClasse)
{
    RClasse c = Classe("6A", 3);
    c.etat_eleves = 4;
    REleve e("", "DUPONT Jean", 8, 4, 0);
    e.rdv_dem.push_back(RRdv_dem{});
    e.salle = 2;
    c.eleves = {e, e};
    // Each pupil loses its requests and gets etat 0, present 1 and room 0, with its id kept. The
    // plain integer class state goes from 4 to 0.
    InitPlanningClasse(c);
    EXPECT_EQ(c.etat_eleves, 0);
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
    // Pupils follow their own copy rule, so indexcalc becomes 0 while the copy still compares
    // equal.
    const RClasse copie = c;
    EXPECT_EQ(copie.informations, "infos");
    ASSERT_EQ(copie.eleves.size(), 1u);
    EXPECT_EQ(copie.eleves[0].nom, "DUPONT Jean");
    EXPECT_EQ(copie.eleves[0].indexcalc, 0);  // pupils follow their own copy rule
    EXPECT_TRUE(copie == c);
}

} // namespace
} // namespace qlm
