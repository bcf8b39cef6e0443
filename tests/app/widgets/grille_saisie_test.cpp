/*
 * Tests TGrilleSaisie, an editable grid that reads everything from a SourceGrille: row count,
 * headers, cell text and cell type. The grid hands each entry to the source's Valide, whose
 * verdict decides whether the text is taken, kept in the editor or restored. The tests cover the
 * extra final row that adds a record, both kinds of refusal, validation when the focus leaves the
 * grid, and list cells edited through a drop-down. The grid and the other line edit are created
 * with new and owned by their parent widget; since the widget is declared after the source, it is
 * destroyed first and the grid never outlives its source.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "support/fenetres/saisie_fenetres.h"
#include "widgets/grille_saisie.h"

namespace qlm {
namespace {

// Names in one column, a second column shown only; the verdict on a refused name is chosen
// by the test. An empty name or one already used is refused.
class SourceNoms : public SourceGrille {
public:
    std::vector<std::string> noms{"Alpha", "Beta"};
    Verdict refus = Verdict::RefuseRestaure;
    std::vector<MotifValidation> motifs;

    int NombreLignes() const override { return int(noms.size()); }
    std::vector<std::string> Entetes() const override { return {"Nom", "Longueur"}; }
    std::string Texte(int ligne, int colonne) const override
    {
        // Column 1 shows the name's length in bytes, for example "5" for "Gamma".
        return colonne == 0 ? noms[size_t(ligne)] : std::to_string(noms[size_t(ligne)].size());
    }
    TypeCellule Type(int, int colonne) const override { return colonne == 0 ? TypeCellule::Texte : TypeCellule::Fixe; }
    // Every call records its motif, so the tests can check why the grid asked. A name used on
    // another row, or an empty name, gets the verdict chosen by the test. A row index equal to the
    // row count is the grid's final empty row and appends, so "Gamma" on row 2 of {Alpha, Beta}
    // becomes the third name. Any other row is replaced in place.
    Verdict Valide(const SaisieCellule& saisie) override
    {
        motifs.push_back(saisie.motif);
        for (size_t i = 0; i < noms.size(); ++i)
            if (noms[i] == saisie.texte && int(i) != saisie.ligne) return refus;
        if (saisie.texte.empty()) return refus;
        if (saisie.ligne == NombreLignes()) noms.push_back(saisie.texte);
        else noms[size_t(saisie.ligne)] = saisie.texte;
        return Verdict::Accepte;
    }
};

class GrilleSaisie : public ::testing::Test {
protected:
    SourceNoms source;
    QWidget fenetre;
    TGrilleSaisie& grille = *new TGrilleSaisie(&fenetre);
    QLineEdit& ailleurs = *new QLineEdit(&fenetre);

    void SetUp() override
    {
        grille.setGeometry(0, 0, 300, 200);
        ailleurs.setGeometry(0, 210, 300, 20);
        grille.FixeSource(&source);
        test::Active(&fenetre);
    }
    QLineEdit* Editeur() const { return grille.EditeurTexteLigne(); }
    // Types a new text over the cell's (the first key opens the editor) and leaves it with Enter.
    void Saisit(int ligne, const QString& texte)
    {
        grille.setCurrentCell(ligne, 0);
        grille.setFocus();
        test::Tape(&grille, texte.left(1));
        test::Tape(Editeur(), texte.mid(1));
        test::Touche(Editeur(), Qt::Key_Return);
    }
};

TEST_F(GrilleSaisie, LaLigneFinaleAjouteUnEnregistrement)
{
    // Two names plus the final empty row make three rows.
    ASSERT_EQ(grille.rowCount(), 3);
    EXPECT_EQ(grille.Texte(2, 0), "");
    EXPECT_TRUE(grille.LigneFinale(2));

    Saisit(2, "Gamma");
    EXPECT_TRUE(Editeur()->isHidden());
    EXPECT_EQ(source.noms, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(grille.rowCount(), 4);
    EXPECT_EQ(grille.Texte(2, 0), "Gamma");
    EXPECT_EQ(grille.Texte(2, 1), "5");
    // After an addition the current cell moves down to the new empty final row; row 3 of four.
    EXPECT_EQ(grille.currentRow(), 3);  // on to the new empty row
    EXPECT_TRUE(grille.LigneFinale(3));

    // The add entry opens the editor on the empty row, wherever the current cell was.
    grille.setCurrentCell(0, 1);
    // AjouteLigne moves to the final row whatever the current cell was. Escape then closes its
    // empty editor without adding a row.
    grille.AjouteLigne();
    EXPECT_EQ(grille.currentRow(), 3);
    ASSERT_FALSE(Editeur()->isHidden());
    EXPECT_EQ(Editeur()->text(), "");
    test::Touche(Editeur(), Qt::Key_Escape);
    EXPECT_TRUE(Editeur()->isHidden());
    EXPECT_EQ(grille.rowCount(), 4);
}

TEST_F(GrilleSaisie, UnRefusGardeLEditeurOuRestaureLeTexte)
{
    struct Cas {
        Verdict refus;
        bool editeur_ouvert;
        QString texte_cellule;
    };
    // RefuseGarde leaves the editor open holding the refused text, while RefuseRestaure closes it
    // and shows the old text. In both cases the source is left unchanged.
    for (const Cas& c : {Cas{Verdict::RefuseGarde, true, "Beta"}, Cas{Verdict::RefuseRestaure, false, "Beta"}}) {
        source.refus = c.refus;
        Saisit(1, "Alpha");  // already used
        const std::string cas = c.refus == Verdict::RefuseGarde ? "garde" : "restaure";
        EXPECT_EQ(Editeur()->isVisible(), c.editeur_ouvert) << cas;
        EXPECT_EQ(grille.Texte(1, 0), c.texte_cellule) << cas;
        EXPECT_EQ(source.noms[1], "Beta") << cas;
        EXPECT_EQ(grille.currentRow(), 1) << cas;
        if (c.editeur_ouvert) {
            EXPECT_EQ(Editeur()->text(), "Alpha");
            EXPECT_TRUE(Editeur()->hasFocus());
            // Another cell cannot become current while the editor is kept.
            grille.setCurrentCell(0, 0);
            EXPECT_EQ(grille.currentRow(), 1);
            EXPECT_EQ(source.motifs.back(), MotifValidation::Deplacement);
            // Escape gives the text back.
            test::Touche(Editeur(), Qt::Key_Escape);
            EXPECT_TRUE(Editeur()->isHidden());
            EXPECT_EQ(grille.Texte(1, 0), "Beta");
        }
    }
    // An accepted name moves on to the row below.
    Saisit(0, "Omega");
    EXPECT_EQ(grille.Texte(0, 0), "Omega");
    EXPECT_EQ(grille.currentRow(), 1);
    EXPECT_EQ(grille.rowCount(), 3);
}

TEST_F(GrilleSaisie, QuitterLaGrilleValideLaSaisie)
{
    source.refus = Verdict::RefuseGarde;
    grille.setCurrentCell(0, 0);
    grille.setFocus();
    test::Touche(&grille, Qt::Key_F2);
    ASSERT_FALSE(Editeur()->isHidden());
    EXPECT_EQ(Editeur()->text(), "Alpha");
    // Emptying the name makes the source refuse it with RefuseGarde.
    Editeur()->setText("");
    int quittee = 0;
    // Connected only after the editor is open, so the count covers just the leaving below.
    QObject::connect(&grille, &TGrilleSaisie::Quittee, [&] { ++quittee; });
    // Moving the focus to the other line edit validates once with the Sortie motif. The grid
    // closes the editor and restores the text despite the kept refusal, then emits Quittee once.
    ailleurs.setFocus();
    // Leaving, even a kept refusal gives the text back.
    ASSERT_EQ(source.motifs.size(), 1u);
    EXPECT_EQ(source.motifs.back(), MotifValidation::Sortie);
    EXPECT_TRUE(Editeur()->isHidden());
    EXPECT_EQ(grille.Texte(0, 0), "Alpha");
    EXPECT_EQ(quittee, 1);
}

// One list column: a colour chosen among three.
class SourceCouleurs : public SourceGrille {
public:
    std::vector<std::string> couleurs{"Rouge"};

    int NombreLignes() const override { return int(couleurs.size()); }
    std::vector<std::string> Entetes() const override { return {"Couleur"}; }
    std::string Texte(int ligne, int) const override { return couleurs[size_t(ligne)]; }
    // Every cell is a list cell, so editing goes through the combo box and never the line editor.
    TypeCellule Type(int, int) const override { return TypeCellule::Liste; }
    std::vector<std::string> Choix(int, int) const override { return {"Rouge", "Vert", "Bleu"}; }
    Verdict Valide(const SaisieCellule& saisie) override
    {
        couleurs[size_t(saisie.ligne)] = saisie.texte;
        return Verdict::Accepte;
    }
};

TEST(GrilleSaisieListe, EntreeOuF2DerouleLaListeEtLeClavierChoisit)
{
    // Each key runs on a fresh source and window, built inside the loop body so nothing carries
    // over between the two passes.
    for (int touche : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
        SourceCouleurs source;
        QWidget fenetre;
        auto* grille = new TGrilleSaisie(&fenetre);
        grille->setGeometry(0, 0, 300, 200);
        grille->FixeSource(&source, false);
        test::Active(&fenetre);
        grille->setCurrentCell(0, 0);
        grille->setFocus();

        test::Touche(grille, touche);
        QComboBox* liste = grille->EditeurListeChoix();
        ASSERT_TRUE(liste->isVisible());
        ASSERT_TRUE(liste->view()->isVisible());  // dropped down
        // Down moves the choice from "Rouge" to "Vert". Return commits it through Valide and
        // closes the list.
        test::Touche(liste->view(), Qt::Key_Down);
        test::Touche(liste->view(), Qt::Key_Return);
        EXPECT_EQ(source.couleurs[0], "Vert");
        EXPECT_FALSE(liste->isVisible());
    }
}

} // namespace
} // namespace qlm
