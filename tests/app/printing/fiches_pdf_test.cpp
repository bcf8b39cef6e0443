/*
 * Prints every family's sheet for the current meeting through the chosen printer and checks the
 * result as PDF files. Each family gets its own file in the print folder, and the parents' print
 * date is stamped. Read back through pdftotext word boxes, the family name sits below the word
 * "Réunion", and the other checked words sit below the name. A second run for teachers, stopped
 * from the event hook, must leave the folder's file count and the teachers' print date unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "data/base/globales.h"
#include "documents/impression_choisie.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "support/fenetres/reunion_imprimable.h"
#include "support/sortie_commande.h"

namespace qlm {
namespace {

std::string Sortie(const std::string& commande) { return test::SortieCommande(commande); }

// Gives the yMin of the first word box whose text is exactly `mot`, or -1 when there is none. In
// pdftotext's box output yMin grows down the page, so a larger value means lower on the page.
double Haut(const std::string& boites, const std::string& mot)
{
    std::smatch m;
    if (!std::regex_search(boites, m, std::regex("yMin=\"([0-9.]+)\"[^>]*>" + mot + "<"))) return -1;
    return std::stod(m[1]);
}

TEST(FichesPdf, UneFicheParFamilleLisibleDansSonPdf)
{
    test::ReunionImprimable imprimable;
    ASSERT_NE(ImprimanteChoisie, nullptr);
    {
        // The canvas lives only inside this block, so it is destroyed before the folder is read.
        CanevasImpression canevas(*ImprimanteChoisie);
        LanceImpression(canevas, *G.ReunionCourante, G.Structure, {true, PourImpression::TousEleves, true}, {});
    }
    const std::string impressions = imprimable.Impressions();
    const std::string lea = impressions + "Quelmo - Parents [DURAND Léa] (rendez-vous effectifs).pdf";
    EXPECT_TRUE(std::filesystem::exists(lea));
    EXPECT_TRUE(std::filesystem::exists(impressions + "Quelmo - Parents [PETIT Jean] (rendez-vous effectifs).pdf"));
    EXPECT_NE(G.ReunionCourante->date_impr_parents, 0);
    const std::string boites = Sortie("pdftotext -bbox '" + lea + "' - 2>/dev/null");
    // Standard error is thrown away, so an empty output is the only sign that the tool did not
    // run.
    if (boites.empty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_NE(Sortie("pdfinfo '" + lea + "'").find("DURAND Léa"), std::string::npos);
    const double nom = Haut(boites, "DURAND");
    // An assertion rather than an expectation, because a -1 here would make every comparison below
    // pass or fail for nothing.
    ASSERT_GT(nom, Haut(boites, "Réunion"));
    for (const char* mot : {"MARTIN", "MATH", "B12", "08:40"}) EXPECT_GT(Haut(boites, mot), nom) << mot;

    // A stopped print leaves no file begun and stamps nothing.
    G.ReunionCourante->date_impr_profs = 0;
    JetonArret arret;
    // The stop is asked for from inside the print, the first time the interface processes events.
    imprimable.iu.iu.pendant_evenements = [&] { arret.DemandeArret(); };
    // Directory entries are counted before the run so that the count afterwards can show whether a
    // file was begun.
    const auto avant = std::distance(std::filesystem::directory_iterator(impressions), {});
    {
        CanevasImpression canevas(*ImprimanteChoisie);
        LanceImpression(canevas, *G.ReunionCourante, G.Structure, {true, PourImpression::TousProfs, false}, arret);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(impressions), {}), avant);
    EXPECT_EQ(G.ReunionCourante->date_impr_profs, 0);
}

} // namespace
} // namespace qlm
