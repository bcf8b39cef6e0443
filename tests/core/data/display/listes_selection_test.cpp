/*
 * Checks the helpers that fill selection lists from a meeting's classes. NiveauxReunion lists the
 * distinct non-empty levels. ClassesDuNiveau filters classes by an exact level, and
 * RechercheClasseReunionNom finds a class by its exact name.
 */
#include <gtest/gtest.h>

#include "data/display/listes_selection.h"
#include "data/records/reunion.h"

namespace qlm {
namespace {

RReunion ReunionNiveaux(const std::vector<std::pair<std::string, std::string>>& classes)
{
    RReunion reunion{RReunion::Vide{}};
    for (const auto& [nom, niveau] : classes) {
        RClasse classe;
        classe.nom = nom;
        classe.niveau = niveau;
        reunion.classes.push_back(classe);
    }
    return reunion;
}

TEST(ListesSelection, NiveauxDistinctsDansLOrdreDesClasses)
{
    EXPECT_TRUE(NiveauxReunion(ReunionNiveaux({{"3A", ""}, {"3B", ""}})).empty());
    const RReunion reunion =
        ReunionNiveaux({{"3A", "3e"}, {"4A", "4e"}, {"3B", "3e"}, {"5A", ""}, {"4B", "4e "}});
    // "5A" has an empty level and is dropped, the second "3e" is not repeated, and "4e " with its
    // trailing space counts as a level of its own.
    EXPECT_EQ(NiveauxReunion(reunion), (std::vector<std::string>{"3e", "4e", "4e "}));
}

TEST(ListesSelection, ClassesDuNiveauEtRechercheExacte)
{
    RReunion reunion = ReunionNiveaux({{"3A", "3e"}, {"4A", "4e"}, {"3B", "3e"}});
    const auto noms = [](const std::vector<RClasse*>& classes) {
        std::vector<std::string> n;
        for (const RClasse* c : classes) n.push_back(c->nom);
        return n;
    };
    EXPECT_EQ(noms(ClassesDuNiveau(reunion.classes, "3e")), (std::vector<std::string>{"3A", "3B"}));
    // "Tous niveaux" keeps every class, in the meeting's order.
    EXPECT_EQ(noms(ClassesDuNiveau(reunion.classes, "Tous niveaux")),
              (std::vector<std::string>{"3A", "4A", "3B"}));
    // Levels are compared case-sensitively.
    EXPECT_TRUE(ClassesDuNiveau(reunion.classes, "3E").empty());
    // The result points into reunion.classes itself, so the meeting is held non-const and is never
    // moved.
    EXPECT_EQ(RechercheClasseReunionNom(reunion, "3B"), &reunion.classes[2]);
    EXPECT_EQ(RechercheClasseReunionNom(reunion, "3b"), nullptr);
}

} // namespace
} // namespace qlm
