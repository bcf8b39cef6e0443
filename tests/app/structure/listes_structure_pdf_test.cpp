/*
 * Fills G.Structure with four subjects, two classes and one teacher, prints the structure lists on
 * the selected printer, which produces PDF files here, and reads the files back as text with
 * pdftotext. Each list goes to a file named "Quelmo - " plus its title in the print folder. Lines
 * are matched with regular expressions, which tolerate the spaces of the layout. A test is skipped
 * when the text comes back empty, which is how a missing pdftotext shows.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <regex>

#include "data/base/globales.h"
#include "documents/listes_structure.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/fenetres/reunion_imprimable.h"
#include "support/sortie_commande.h"

namespace qlm {
namespace {

// The structure lists on the PDF printer, read back with poppler.
class ListesPdf : public ::testing::Test {
protected:
    test::ReunionImprimable imprimable;

    void SetUp() override
    {
        // Every test prints, so a missing printer stops the test before the structure is filled.
        ASSERT_NE(ImprimanteChoisie, nullptr);
        StructurePedagogique& s = G.Structure;
        s.Disciplines = {RDiscipline("Français", "FR", 1), RDiscipline("Latin", "", 2), RDiscipline("Maths", "MA", 3),
                         RDiscipline("Physique", "PH", 4)};
        RClasse classe;
        classe.nom = classe.abrege = "6A";
        classe.niveau = "6ème";
        classe.numero = 1;
        s.ClassesEtab.push_back(classe);
        classe.nom = classe.abrege = "5B";
        // 5B has no level, and 6A has no pupils, so the lists are also printed with those fields
        // empty.
        classe.niveau.clear();
        classe.numero = 2;
        // Ninety pupils, enough for a continued page, which the "(suite)" title checked below
        // shows.
        for (int i = 0; i < 90; ++i) classe.eleves.emplace_back("", "ELEVE " + std::to_string(100 + i), i + 1, 0, 1);
        s.ClassesEtab.push_back(classe);
        RProf prof("MARTIN Anne", "MAR", "-", "-", "-", 1, 0, 1);
        prof.services = {{1, 1, 3, 4}};
        s.Professeurs.push_back(prof);
    }
    // Example: the title "Liste des classes" gives <print folder>Quelmo - Liste des classes.pdf.
    std::string Fichier(const std::string& titre) const { return imprimable.Impressions() + "Quelmo - " + titre + ".pdf"; }
    // The text of the PDF, its lines kept.
    static std::string Texte(const std::string& pdf)
    {
        // -layout keeps the columns on their lines, and stderr is discarded, so a missing tool
        // gives an empty string.
        return test::SortieCommande("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    }
    static bool Trouve(const std::string& texte, const std::string& motif)
    {
        return std::regex_search(texte, std::regex(motif));
    }
};

TEST_F(ListesPdf, ImprimerDuPremierOngletDonneLaListeDesDisciplines)
{
    TFiche_StructurePedagogique fiche;
    fiche.PCStrutureEtab()->setCurrentIndex(0);
    ASSERT_TRUE(fiche.BtnImprimer()->isEnabled());
    fiche.BtnImprimer()->click();
    const std::string pdf = Fichier("Liste des disciplines");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string texte = Texte(pdf);
    if (texte.empty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(Trouve(texte, "Liste des disciplines"));
    EXPECT_TRUE(Trouve(texte, "Français\\s+\\(FR\\)")) << texte;
    // Latin has no abbreviation, so its line ends after the name, with no empty "()" anywhere
    // (checked next).
    EXPECT_TRUE(Trouve(texte, "Latin\\s*\n"));
    EXPECT_FALSE(Trouve(texte, "\\(\\)"));
    EXPECT_NE(test::SortieCommande("pdfinfo '" + pdf + "'").find("Quelmo - Liste des disciplines"), std::string::npos);
}

TEST_F(ListesPdf, ClassesEnseignantsEtEleves)
{
    {
        // The canvas lives only in this block, so it is destroyed before the PDF files are read.
        CanevasImpression canevas(*ImprimanteChoisie);
        ImprimerClasses(canevas, G.Structure);
        ImprimerProfsClassesMatieres(canevas, G.Structure);
        ImprimerElevesClasse(canevas, G.Structure, 1);
        ImprimerElevesClasse(canevas, G.Structure, 2);
    }
    const std::string classes = Texte(Fichier("Liste des classes"));
    if (classes.empty()) GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(Trouve(classes, "6A\\s+\\(6A\\)\\s+6ème")) << classes;

    const std::string profs = Texte(Fichier("Liste des enseignants, classes et disciplines"));
    EXPECT_TRUE(Trouve(profs, "6A\\s+Français\\s*\n\\s+Maths\\s*\n\\s+Physique"));

    // 6A has no pupils: its list has a title and no pupil line.
    const std::string vide = Texte(Fichier("Eleves de 6A"));
    EXPECT_TRUE(Trouve(vide, "Eleves de 6A"));
    EXPECT_FALSE(Trouve(vide, "ELEVE"));

    const std::string longue = Texte(Fichier("Eleves de 5B"));
    EXPECT_TRUE(Trouve(longue, "Eleves de 5B \\(suite\\)"));
    // The long list of 5B carries the continuation mark and reaches its last pupil, number 189.
    EXPECT_TRUE(Trouve(longue, "--›"));
    EXPECT_TRUE(Trouve(longue, "ELEVE 189"));
}

} // namespace
} // namespace qlm
