/*
 * Tests the appointment grids built from a displayed-meeting fixture, one grid for parents and one
 * for teachers. They check each cell's colour and text, the hint shown over a cell, a presence
 * that runs over two days, a grid that outlives people removed from the meeting, and a placed
 * appointment with no request. The fixture `jeu` is built fresh for each test, and TearDown resets
 * the global data afterwards.
 */
#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "support/reunion_affichee.h"
#include "views/grille_rdv.h"

namespace qlm {
namespace {

class GrilleRdvTest : public testing::Test {
protected:
    // Resets the global containers after each test, so no test sees data loaded by an earlier one.
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    test::ReunionAffichee jeu;
};

using Lignes = std::vector<std::string>;

TEST_F(GrilleRdvTest, CouleursEtTextesDesCellules)
{
    const GrilleRdv parents = GrilleRdv::Parents(jeu.reunion);
    const GrilleRdv profs = GrilleRdv::Professeurs(jeu.reunion);
    ASSERT_EQ(parents.NbLignes(), 3);
    ASSERT_EQ(profs.NbLignes(), 2);
    EXPECT_EQ(parents.NbCreneaux(), 6);
    EXPECT_EQ(parents.Ligne(1).nom, "PETIT Jean");
    EXPECT_EQ(parents.Ligne(1).classe, "6A");
    EXPECT_EQ(parents.EnTete(1), "08:20");

    struct Cas {
        const GrilleRdv* grille;
        int ligne, creneau;
        Legende couleur;
        std::string texte;
    };
    // Each case gives a grid, a row, a slot, the expected colour and the expected text. Only the
    // Rdv and Fixe cells carry text here: the other party's three-letter abbreviation, such as
    // "DUP".
    const std::vector<Cas> cas = {
        {&parents, 0, 3, Legende::Libre, ""},       {&parents, 0, 1, Legende::Rdv, "DUP"},
        {&parents, 0, 2, Legende::Deplacement, ""}, {&parents, 1, 3, Legende::Fixe, "DUP"},
        {&parents, 1, 5, Legende::Reserve, ""},     {&parents, 2, 0, Legende::Absent, ""},
        {&profs, 0, 1, Legende::Rdv, "DUR"},        {&profs, 0, 3, Legende::Fixe, "PET"},
        {&profs, 0, 4, Legende::Pause, ""},         {&profs, 1, 2, Legende::Absent, ""},
    };
    for (const Cas& c : cas) {
        // The row and slot streamed after the check identify the failing case in the message.
        EXPECT_EQ(c.grille->Couleur(c.ligne, c.creneau), c.couleur) << c.ligne << ", " << c.creneau;
        EXPECT_EQ(c.grille->Texte(c.ligne, c.creneau), c.texte) << c.ligne << ", " << c.creneau;
    }
}

TEST_F(GrilleRdvTest, TextesDuHint)
{
    const GrilleRdv parents = GrilleRdv::Parents(jeu.reunion);
    const GrilleRdv profs = GrilleRdv::Professeurs(jeu.reunion);
    struct Cas {
        const GrilleRdv* grille;
        int colonne, ligne;
        std::string titre;
        Lignes lignes;
    };
    // HintCellule takes the column first and the row second. Its column is the slot plus 2, and
    // its row is the grid row plus 1, because row 0 holds the headers and columns 0 and 1 hold the
    // class and the name. For example, hint (3, 1) is cell (0, 1), the Rdv "DUP". The parents'
    // header titles keep two spaces before the count; the teachers' keep one.
    const std::vector<Cas> cas = {
        {&parents, 3, 0, "08:20 :  1 rendez-vous", {"DURAND Léa - Mme DUPONT"}},
        {&profs, 5, 0, "09:00 : 1 rendez-vous", {"Mme DUPONT - PETIT Jean"}},
        {&parents, 2, 0, "08:00 :  0 rendez-vous", {}},
        {&parents, 3, 1, "08:20 - 14/03/24", {"DURAND Léa - Mme DUPONT"}},
        {&profs, 3, 1, "08:20 - 14/03/24", {"Mme DUPONT - DURAND Léa"}},
        {&parents, 1, 1, "DURAND Léa", {"Présence des parents :", "08:00 à 10:00 - 14/03/24"}},
        {&parents, 1, 3, "MARTIN Zoé", {"Parents absents"}},
        {&profs, 1, 1, "DUPONT", {"Présence :", "08:00 à 10:00 - 14/03/24"}},
        {&profs, 1, 2, "LEROY", {"Absent(e)"}},
        // No hint: the class column, an empty slot, the corner, past the last slot.
        {&parents, 0, 1, "", {}},
        {&parents, 2, 1, "", {}},
        {&parents, 1, 0, "", {}},
        {&parents, 8, 1, "", {}},
    };
    for (const Cas& c : cas) {
        const HintGrille hint = HintCellule(*c.grille, jeu.reunion, c.colonne, c.ligne);
        EXPECT_EQ(hint.titre, c.titre) << c.colonne << ", " << c.ligne;
        EXPECT_EQ(hint.lignes, c.lignes) << c.colonne << ", " << c.ligne;
    }
}

TEST_F(GrilleRdvTest, PresenceSurDeuxJours)
{
    REleve& lea = jeu.E(10);
    // The end time is given with a third argument, which puts it on the next day (15/03 in the
    // expected text). The presence text then prints a date on each bound, instead of the single
    // trailing date of a same-day presence.
    lea.presences[0].debut = test::Heure(17, 0);
    lea.presences[0].fin = test::Heure(9, 0, 1);
    EXPECT_EQ(TextePresence(lea, true, jeu.reunion), "Présence des parents :\n17:00 - 14/03 à 09:00 - 15/03");
}

TEST_F(GrilleRdvTest, UnePersonneDisparueNeDonnePlusDeHint)
{
    // The grid keeps ids and copies: a person gone from the meeting since it was filled
    // gives no hint instead of reading a freed record.
    const GrilleRdv parents = GrilleRdv::Parents(jeu.reunion);
    // The first pupil of the first class and every teacher are removed after the grid was built.
    // The name hint then has no title, the appointment hint joins two empty names, and the cell
    // still shows its copied text.
    jeu.reunion.classes[0].eleves.erase(jeu.reunion.classes[0].eleves.begin());
    jeu.reunion.profs.clear();
    EXPECT_EQ(HintCellule(parents, jeu.reunion, 1, 1).titre, "");
    EXPECT_EQ(HintCellule(parents, jeu.reunion, 3, 1).lignes, Lignes{" - "});
    EXPECT_EQ(parents.Texte(0, 1), "DUP");
}

TEST_F(GrilleRdvTest, RendezVousSansDemandePlaceeEstUneErreur)
{
    // The pupil's appointment stays placed in the fixture while its requests are cleared, so
    // building the parents' grid must throw.
    jeu.E(10).rdv_dem.clear();
    EXPECT_THROW(GrilleRdv::Parents(jeu.reunion), std::exception);
}

} // namespace
} // namespace qlm
