/*
 * Drives the structure-list printers (disciplines, classes, teachers' services, pupils of a class)
 * against a recording surface and checks the calls it recorded: fonts chosen, texts written, their
 * vertical order, page breaks and how the job ends. Ecole builds the shared fixture: four
 * disciplines with ids 1 to 4 (Latin has no code), class 6A (id 1, with a level), class 5B (id 2,
 * without one), and one teacher whose single service lists class 1, then disciplines 1, 3 and 4.
 * Each test takes its own copy and may edit it before printing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/base/erreurs.h"
#include "documents/listes_structure.h"
#include "support/surface_enregistreuse.h"

namespace qlm {
namespace {

using test::SurfaceEnregistreuse;

StructurePedagogique Ecole()
{
    StructurePedagogique s;
    s.EtabCoordonnees.nom = "Collège Test";
    // Latin's empty code is what separates "Français  (FR)" from a bare "Latin": the bracketed
    // code is expected only when there is one.
    s.Disciplines = {RDiscipline("Français", "FR", 1), RDiscipline("Latin", "", 2), RDiscipline("Maths", "MA", 3),
                     RDiscipline("Physique", "PH", 4)};
    RClasse classe;
    classe.nom = "6A";
    classe.niveau = "6ème";
    classe.numero = 1;
    s.ClassesEtab.push_back(classe);
    classe.nom = "5B";
    // Clearing the level on the reused RClasse leaves 5B with no level, which is the case the
    // italic-font check counts on.
    classe.niveau.clear();
    classe.numero = 2;
    s.ClassesEtab.push_back(classe);
    RProf prof("MARTIN Anne", "MAR", "-", "-", "-", 1, 0, 1);
    // The tests read this as the class id first, then discipline ids: class 6A with Français,
    // Maths and Physique.
    prof.services = {{1, 1, 3, 4}};
    s.Professeurs.push_back(prof);
    return s;
}

bool Contient(const std::vector<std::string>& textes, const std::string& texte)
{
    return std::find(textes.begin(), textes.end(), texte) != textes.end();
}

TEST(ListesStructure, LesDisciplinesEtLesClasses)
{
    const StructurePedagogique s = Ecole();
    SurfaceEnregistreuse surface;
    ImprimerDisciplines(surface, s);
    EXPECT_FALSE(surface.Appels("ChoisitPolice 12").empty());
    EXPECT_EQ(surface.Appels("Commence"), std::vector<std::string>{"Commence Quelmo - Liste des disciplines"});
    const auto textes = surface.Textes();
    EXPECT_TRUE(Contient(textes, "Liste des disciplines"));
    EXPECT_TRUE(Contient(textes, "Français  (FR)"));
    EXPECT_TRUE(Contient(textes, "Latin"));
    // Every printed list is expected to end its job with Termine as the very last call.
    EXPECT_EQ(surface.appels.back(), "Termine");

    SurfaceEnregistreuse classes;
    ImprimerClasses(classes, s);
    const auto lignes = classes.Textes();
    EXPECT_TRUE(Contient(lignes, "6ème"));
    EXPECT_EQ(classes.Appels("ChoisitPoliceStyle 12 -1 italique").size(), 1u);  // 5B has no level
}

TEST(ListesStructure, UnServiceDeTroisDisciplinesFaitTroisLignes)
{
    SurfaceEnregistreuse surface;
    ImprimerProfsClassesMatieres(surface, Ecole());
    std::vector<std::string> corps;
    // Keeps, in call order, only the EcritTexte calls whose text ends with one of the five names,
    // leading blank included. The size test keeps the start position of compare inside the call.
    for (const std::string& appel : surface.Appels("EcritTexte "))
        for (const char* texte : {" MARTIN Anne", " 6A", " Français", " Maths", " Physique"})
            if (appel.size() > std::string(texte).size() &&
                appel.compare(appel.size() - std::string(texte).size(), std::string::npos, texte) == 0)
                corps.push_back(appel);
    ASSERT_EQ(corps.size(), 5u);
    // "EcritTexte x y texte": the class shares the first subject's line, the others follow.
    const auto y = [](const std::string& appel) { return std::stoi(appel.substr(appel.find(' ', 11) + 1)); };
    // The teacher's name comes above the class. The class shares its line with the first subject,
    // and each later subject sits one line lower.
    EXPECT_LT(y(corps[0]), y(corps[1]));
    EXPECT_EQ(y(corps[1]), y(corps[2]));
    EXPECT_LT(y(corps[2]), y(corps[3]));
    EXPECT_LT(y(corps[3]), y(corps[4]));
}

TEST(ListesStructure, UneDisciplineInconnueNImprimeRien)
{
    StructurePedagogique s = Ecole();
    // Class 1 is paired with unknown discipline 99 and class 2 with Maths (id 3). The unknown
    // discipline must print nothing, and the list must still complete.
    s.Professeurs[0].services = {{1, 99}, {2, 3}};
    SurfaceEnregistreuse surface;
    ImprimerProfsClassesMatieres(surface, s);
    const auto textes = surface.Textes();
    const auto position = [&textes](const std::string& texte) {
        return std::find(textes.begin(), textes.end(), texte) - textes.begin();
    };
    // 6A alone on its line, then 5B with Maths.
    EXPECT_EQ(position("5B"), position("6A") + 1);
    EXPECT_EQ(position("Maths"), position("5B") + 1);
    EXPECT_EQ(surface.appels.back(), "Termine");
}

TEST(ListesStructure, UneClasseInconnueArreteLaListeEtAbandonneLeTravail)
{
    StructurePedagogique s = Ecole();
    // Class id 9 matches neither class. This must throw ErreurQuelmo and end the job with
    // Abandonne instead of Termine.
    s.Professeurs[0].services = {{9, 1}};
    SurfaceEnregistreuse surface;
    EXPECT_THROW(ImprimerProfsClassesMatieres(surface, s), ErreurQuelmo);
    EXPECT_EQ(surface.appels.back(), "Abandonne");
}

TEST(ListesStructure, UneLongueListeSePoursuitSousSonTitre)
{
    StructurePedagogique s = Ecole();
    RClasse& classe = s.ClassesEtab[1];
    // Adds sixty pupils, ELEVE 100 to ELEVE 159, and the page height is cut to 900 so the list
    // cannot fit on one page.
    for (int i = 0; i < 60; ++i) classe.eleves.emplace_back("", "ELEVE " + std::to_string(100 + i), i, 0, 1);
    SurfaceEnregistreuse surface;
    surface.hauteur_page = 900;
    ImprimerElevesClasse(surface, s, 2);
    const auto textes = surface.Textes();
    EXPECT_TRUE(Contient(textes, "Eleves de 5B"));
    // A continued page repeats the title with " (suite)" and the arrow marker, and ELEVE 159 shows
    // that the last pupil still prints.
    EXPECT_TRUE(Contient(textes, " (suite)"));
    EXPECT_TRUE(Contient(textes, "--\u203A"));
    EXPECT_TRUE(Contient(textes, "ELEVE 159"));
    EXPECT_FALSE(surface.Appels("NouvellePage").empty());

    SurfaceEnregistreuse vide;
    ImprimerElevesClasse(vide, Ecole(), 2);
    // A class without pupils prints its title and nothing after it.
    EXPECT_EQ(vide.Textes().back(), "Eleves de 5B");
}

} // namespace
} // namespace qlm
