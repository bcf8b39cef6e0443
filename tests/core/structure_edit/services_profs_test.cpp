/*
 * These tests cover the functions that read and change a teacher's services. Each service entry is
 * a class number followed by the indexes of the subjects taught in that class. The checked lists
 * follow the order of s.Disciplines or s.ClassesEtab. The Applique functions compare the new
 * checks with the old ones and change only the entries whose checks moved. Sorting puts entries in
 * the order of s.ClassesEtab, and deletions remove a subject index or a whole class entry.
 */
#include <gtest/gtest.h>

#include "structure_edit/services_profs.h"

namespace qlm {
namespace {

using Services = std::vector<std::vector<int32_t>>;

// This school has subjects indexed 1 to 3 and classes numbered 3, 7 and 9, with no teachers.
StructurePedagogique Ecole()
{
    StructurePedagogique s;
    // Maths before physics in Disciplines.
    s.Disciplines = {RDiscipline("Maths", "MAT", 1), RDiscipline("Physique", "PHY", 2),
                     RDiscipline("Anglais", "ANG", 3)};
    for (auto [nom, numero] : {std::pair{"4C", 3}, std::pair{"5B", 7}, std::pair{"6A", 9}}) {
        RClasse classe;
        classe.nom = classe.abrege = nom;
        classe.numero = numero;
        s.ClassesEtab.push_back(classe);
    }
    return s;
}

// A subject is checked if it appears in every class entry. With {{3, 2, 1}, {7, 1}}, Maths is
// checked and Physique is not, because it is missing from 7. A newly checked subject is appended
// to each entry that lacks it, and an unchecked one is removed. A subject left as it was, like the
// partial Physique, is untouched.
TEST(ServicesProfs, FusionParIdentiteDesDisciplines)
{
    const StructurePedagogique s = Ecole();
    // One entry in import order: physics, then maths.
    const struct {
        const char* cas;
        Services services;
        std::vector<bool> a_l_ouverture, cochees;
        Services attendu;
    } cas[] = {
        {"inchangé", {{3, 2, 1}}, {true, true, false}, {true, true, false}, {{3, 2, 1}}},
        {"maths décochée", {{3, 2, 1}}, {true, true, false}, {false, true, false}, {{3, 2}}},
        {"anglais cochée", {{3, 2, 1}}, {true, true, false}, {true, true, true}, {{3, 2, 1, 3}}},
        {"physique partielle gardée", {{3, 2, 1}, {7, 1}}, {true, false, false}, {true, false, false},
         {{3, 2, 1}, {7, 1}}},
        {"physique cochée partout", {{3, 2, 1}, {7, 1}}, {true, false, false}, {true, true, false},
         {{3, 2, 1}, {7, 1, 2}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        RProf prof;
        prof.services = c.services;
        EXPECT_EQ(DisciplinesToutesClasses(s, prof), c.a_l_ouverture);
        AppliqueDisciplinesToutesClasses(s, prof, c.cochees, c.a_l_ouverture);
        EXPECT_EQ(prof.services, c.attendu);
    }
}

TEST(ServicesProfs, ClassesEtDisciplinesDUneClasse)
{
    const StructurePedagogique s = Ecole();
    RProf prof;
    prof.services = {{7, 2}, {3, 1}};
    // The result follows the class order 3, 7, 9.
    EXPECT_EQ(ClassesCocheesProf(s, prof), (std::vector<bool>{true, true, false}));
    // Class 7 loses its entry and class 3 keeps its subjects, while class 9 gets a new entry with
    // no subject.
    AppliqueClassesProf(s, prof, {true, false, true});
    EXPECT_EQ(prof.services, (Services{{3, 1}, {9}}));
    EXPECT_EQ(DisciplinesCocheesClasse(s, prof, 3), (std::vector<bool>{true, false, false}));
    AppliqueDisciplinesClasse(s, prof, 9, {false, true, true});
    // Unchecking every subject of class 3 keeps the class with an empty entry {3}.
    AppliqueDisciplinesClasse(s, prof, 3, {false, false, false});
    EXPECT_EQ(prof.services, (Services{{3}, {9, 2, 3}}));
}

TEST(ServicesProfs, UneClasseDisparueSeTrieEnDernier)
{
    StructurePedagogique s = Ecole();
    s.Professeurs.emplace_back();
    s.Professeurs[0].services = {{42, 1}, {9, 1}, {3, 2}, {41, 2}};
    // Known classes come first, in s.ClassesEtab order: 3, then 9. Classes 42 and 41 are not in
    // the school, so they go last in their existing order, not by number.
    TrieServicesProfs(s);
    EXPECT_EQ(s.Professeurs[0].services, (Services{{3, 2}, {9, 1}, {42, 1}, {41, 2}}));
}

TEST(ServicesProfs, SuppressionsDansLesServices)
{
    StructurePedagogique s = Ecole();
    s.Professeurs.emplace_back();
    s.Professeurs[0].services = {{3, 1, 2}, {7, 2}};
    // Removing subject 2 from every entry leaves {7} with no subject. Removing class 3 then drops
    // its whole entry and flags the teachers as modified.
    SupprimeDisciplineServices(s, 2);
    EXPECT_EQ(s.Professeurs[0].services, (Services{{3, 1}, {7}}));
    SupprimeClasseServices(s, 3);
    EXPECT_EQ(s.Professeurs[0].services, (Services{{7}}));
    EXPECT_TRUE(s.ProfesseursModifies);
}

} // namespace
} // namespace qlm
