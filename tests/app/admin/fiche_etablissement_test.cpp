/*
 * Exercises the establishment window. Typed coordinates must survive a save and reload. Confirming
 * or cancelling without a change must write nothing and ask nothing. Cancelling after a change
 * asks before discarding. A failed save keeps the window and the typing. Return adds a line in
 * multi-line fields but confirms in one-line fields. Writes are detected by comparing the raw
 * bytes of the two stored files before and after. A reload empties the in-memory coordinates and
 * reads both files again, so the values seen afterwards come only from disk.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "admin/fiche_etablissement.h"
#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"

namespace qlm {
namespace {

using test::LitOctets;

// The exact question asked when the window is cancelled after a change.
const std::string QuestionAnnulation =
    "Les coordonnées de l'établissement ont été modifiées.\nEtes-vous sûr de vouloir annuler ces modifications ?";

class FicheEtablissement : public testing::Test {
protected:
    void SetUp() override { q.ui.iu.messages.clear(); }

    static QPlainTextEdit* Memo(TFiche_Etablissement& f, const char* nom) { return f.findChild<QPlainTextEdit*>(nom); }
    static QLineEdit* Edit(TFiche_Etablissement& f, const char* nom) { return f.findChild<QLineEdit*>(nom); }
    // Raw contents of the file at G.PrefQlm.fichier_etab, compared whole to detect any write.
    std::string Etab() const { return LitOctets(G.PrefQlm.fichier_etab); }
    // Raw contents of the file at CheminEtablissement, compared in the same way.
    std::string Etablissement() const { return LitOctets(CheminEtablissement()); }

    test::QuelmoDemarre q;
};

TEST_F(FicheEtablissement, SaisiesConserveesApresRechargement)
{
    {
        TFiche_Etablissement fiche;
        test::Active(&fiche);
        EXPECT_EQ(fiche.windowTitle(), "Etablissement");
        // The window opens with the focus on OK and not in a field.
        EXPECT_EQ(fiche.focusWidget(), fiche.BoutonOK());
        test::Tape(Memo(fiche, "MemoNomEtab"), "Collège Jean Moulin");
        Memo(fiche, "MemoAdresseEtab")->setFocus();
        test::Tape(Memo(fiche, "MemoAdresseEtab"), "3, rue Haute");
        // Ctrl+Return inserts a line break in the address, which after the reload reads "3, rue
        // Haute\n75001 Paris".
        test::Touche(Memo(fiche, "MemoAdresseEtab"), Qt::Key_Return, Qt::ControlModifier);
        test::Tape(Memo(fiche, "MemoAdresseEtab"), "75001 Paris");
        QPlainTextEdit* divers = Memo(fiche, "MemoDiversEtab");
        // The field is cleared first so that only the typed lines are stored.
        divers->clear();
        test::Tape(divers, "Accueil, bâtiment A");
        test::Touche(divers, Qt::Key_Return, Qt::ControlModifier);
        test::Tape(divers, "Parking \"visiteurs\"");
        // Selecting all makes the typing replace the stored phone number.
        Edit(fiche, "EditTelEtab")->selectAll();
        test::Tape(Edit(fiche, "EditTelEtab"), "04 11 22 33 44");
        fiche.BoutonOK()->click();
        EXPECT_FALSE(fiche.isVisible());
    }
    EXPECT_TRUE(q.ui.iu.messages.empty());

    // The in-memory coordinates are emptied before the reload, so what follows must come from the
    // files.
    G.Structure.EtabCoordonnees = REtabCoordonnees{};
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    ASSERT_TRUE(ChargeStructurePedagogique());
    TFiche_Etablissement fiche;
    EXPECT_EQ(Memo(fiche, "MemoNomEtab")->toPlainText(), "Collège Jean Moulin");
    EXPECT_EQ(Memo(fiche, "MemoAdresseEtab")->toPlainText(), "3, rue Haute\n75001 Paris");
    EXPECT_EQ(Memo(fiche, "MemoDiversEtab")->toPlainText(), "Accueil, bâtiment A\nParking \"visiteurs\"");
    EXPECT_EQ(Edit(fiche, "EditTelEtab")->text(), "04 11 22 33 44");
    // The stored form of the other-information field is one quoted item per line, joined by
    // commas, with inner quotes doubled. For example, Parking "visiteurs" becomes "Parking
    // ""visiteurs""".
    EXPECT_EQ(G.Structure.EtabCoordonnees.divers, "\"Accueil, bâtiment A\",\"Parking \"\"visiteurs\"\"\"");
}

TEST_F(FicheEtablissement, AnnulerOuFermerSansSaisieNEcritRien)
{
    const std::string etab = Etab();
    const std::string etablissement = Etablissement();
    const REtabCoordonnees avant = G.Structure.EtabCoordonnees;
    {
        TFiche_Etablissement fiche;
        fiche.show();
        // OK with nothing typed closes the window without a question.
        fiche.BoutonOK()->click();  // nothing typed
        EXPECT_FALSE(fiche.isVisible());
        TFiche_Etablissement autre;
        autre.show();
        autre.BoutonAnnuler()->click();
        EXPECT_FALSE(autre.isVisible());
    }
    EXPECT_TRUE(q.ui.iu.messages.empty());

    TFiche_Etablissement fiche;
    test::Active(&fiche);
    test::Tape(Edit(fiche, "EditTelEtab"), "9");
    test::Tape(Memo(fiche, "MemoNomEtab"), "Lycée");
    // Two answers are queued. The first cancel gets "Non" and the window stays; the second gets
    // "Oui" and it closes. Both questions are recorded.
    q.ui.iu.reponses = {Reponse::Non, Reponse::Oui};
    fiche.BoutonAnnuler()->click();
    EXPECT_TRUE(fiche.isVisible());
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
    ASSERT_EQ(q.ui.iu.messages.size(), 2u);
    EXPECT_EQ(q.ui.iu.messages[0].texte, QuestionAnnulation);
    // Nothing reached either file or the in-memory coordinates.
    EXPECT_EQ(Etab(), etab);
    EXPECT_EQ(Etablissement(), etablissement);
    EXPECT_EQ(G.Structure.EtabCoordonnees.telephone, avant.telephone);
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, avant.nom);
}

TEST_F(FicheEtablissement, EnregistrementEchoueGardeLaFenetreOuverte)
{
    const std::string ancien = G.Structure.EtabCoordonnees.telephone;
    std::filesystem::remove(G.PrefQlm.fichier_etab);
    // A directory now sits at the file's path, so the save must fail.
    std::filesystem::create_directory(G.PrefQlm.fichier_etab);  // the new file cannot take its place
    TFiche_Etablissement fiche;
    test::Active(&fiche);
    test::Tape(Edit(fiche, "EditTelEtab"), "9");
    fiche.BoutonOK()->click();
    // After the failure the window stays open with one error message. The in-memory phone number
    // is unchanged, and the field still shows the typed digit.
    EXPECT_TRUE(fiche.isVisible());
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(G.Structure.EtabCoordonnees.telephone, ancien);
    EXPECT_EQ(Edit(fiche, "EditTelEtab")->text().toStdString(), ancien + "9");
    // The field still differs from the stored value, so cancelling asks, and "Oui" closes.
    q.ui.iu.reponses = {Reponse::Oui};
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
}

// Return as the user presses it in each field: the address, internet and other lines take a
// new line and the window stays; in a one-line field it presses OK, which stores what was typed.
TEST_F(FicheEtablissement, EntreeVaALaLigneDansLesChampsDePlusieursLignes)
{
    const struct {
        const char* champ;
        bool plusieurs_lignes;
        // Member pointer selecting which stored coordinate to check after the reload.
        std::string REtabCoordonnees::*donnee;
        // Multi-line fields store their lines joined by commas, giving "A,B". The phone field
        // closes on Return before "B" is typed, so it keeps only "A".
        std::string attendu;  // as stored, after "A" Return "B" typed at the end of the field
    } cas[] = {
        {"MemoAdresseEtab", true, &REtabCoordonnees::adresse, "A,B"},
        {"MemoInternetEtab", true, &REtabCoordonnees::internet, "A,B"},
        {"MemoDiversEtab", true, &REtabCoordonnees::divers, "A,B"},
        {"EditTelEtab", false, &REtabCoordonnees::telephone, "A"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        const std::string etab = Etab();
        const std::string etablissement = Etablissement();
        TFiche_Etablissement fiche;
        test::Active(&fiche);
        QWidget* champ = test::Controle<QWidget>(&fiche, c.champ);
        champ->setFocus();
        // Only one of these casts succeeds, and that one clears the field whatever its kind.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(champ)) memo->clear();
        if (auto* ligne = qobject_cast<QLineEdit*>(champ)) ligne->clear();
        test::TapeAuFocus("A");
        test::ToucheAuFocus(Qt::Key_Return);
        // In a one-line field, Return presses OK, so the window closes and "A" is saved.
        if (!c.plusieurs_lignes) {
            EXPECT_FALSE(fiche.isVisible());
        } else {
            EXPECT_TRUE(fiche.isVisible());
            // Return in a multi-line field writes nothing to either file.
            EXPECT_EQ(Etab(), etab);
            EXPECT_EQ(Etablissement(), etablissement);
            test::TapeAuFocus("B");
            EXPECT_EQ(qobject_cast<QPlainTextEdit*>(champ)->toPlainText(), "A\nB");
            QTest::mouseClick(fiche.BoutonOK(), Qt::LeftButton);
            EXPECT_FALSE(fiche.isVisible());
        }
        EXPECT_TRUE(q.ui.iu.messages.empty());
        // Each case ends with a reload from the files, so the check reads what was actually
        // written.
        G.Structure.EtabCoordonnees = REtabCoordonnees{};
        ChargeEtablissement(G.Structure.EtabCoordonnees);
        ASSERT_TRUE(ChargeStructurePedagogique());
        EXPECT_EQ(G.Structure.EtabCoordonnees.*c.donnee, c.attendu);
    }
}

} // namespace
} // namespace qlm
