/*
 * Checks TFicheStandard's closing rules through a subclass that records each close query with the
 * modal result at that moment and answers as told. Every gesture (OK, Annuler, Escape, close box,
 * Enter) must ask exactly once, and a refusal keeps the window open. Further tests cover Enter in
 * controls that keep it and in memos, a refused then accepted OK inside exec, and F1 clicking the
 * help button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/fiche_standard.h"

namespace qlm {
namespace {

// A dialog whose close query answers as told and records what it was asked.
class FicheEssai : public TFicheStandard {
public:
    // Two plain editors and two registered with GardeToucheEntree, all in the centre panel, so
    // each Enter case has its own target.
    FicheEssai()
    {
        auto* disposition = new QVBoxLayout(PanelCentre());
        champ = new QLineEdit(PanelCentre());
        champ_garde = new QLineEdit(PanelCentre());
        memo = new QPlainTextEdit(PanelCentre());
        memo_garde = new QPlainTextEdit(PanelCentre());
        disposition->addWidget(champ);
        disposition->addWidget(champ_garde);
        disposition->addWidget(memo);
        disposition->addWidget(memo_garde);
        GardeToucheEntree(champ_garde);
        GardeToucheEntree(memo_garde);
    }
    bool FormCloseQuery() override
    {
        // Records ModalResult at the time of the query, which shows which result the gesture set
        // before asking.
        demandes.push_back(ModalResult());
        return accepte;
    }

    bool accepte = true;
    std::vector<int> demandes;
    QLineEdit* champ;
    QLineEdit* champ_garde;
    QPlainTextEdit* memo;
    QPlainTextEdit* memo_garde;
};

// Sends only a key press, straight to the widget.
void Touche(QWidget* cible, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs);
    QApplication::sendEvent(cible, &appui);
}

TEST(FicheStandard, FermetureParLaRequeteDeFermeture)
{
    struct Cas {
        const char* geste;
        std::function<void(FicheEssai&)> fermer;
        int resultat;
    };
    // Each gesture with the result it must set: Enter in a plain field accepts, and every other
    // gesture except OK rejects.
    const std::vector<Cas> cas = {
        {"OK", [](FicheEssai& f) { f.BoutonOK()->click(); }, QDialog::Accepted},
        {"Annuler", [](FicheEssai& f) { f.BoutonAnnuler()->click(); }, QDialog::Rejected},
        {"Echap", [](FicheEssai& f) { Touche(f.champ, Qt::Key_Escape); }, QDialog::Rejected},
        {"case de fermeture", [](FicheEssai& f) { f.close(); }, QDialog::Rejected},
        {"Entrée", [](FicheEssai& f) { Touche(f.champ, Qt::Key_Return); }, QDialog::Accepted},
    };
    for (const Cas& c : cas) {
        // Each gesture is tried with a refusal and with an acceptance, on a new window each time.
        for (const bool accepte : {false, true}) {
            FicheEssai fiche;
            fiche.accepte = accepte;
            fiche.show();
            fiche.champ->setFocus();
            c.fermer(fiche);
            ASSERT_EQ(fiche.demandes, std::vector<int>{c.resultat}) << c.geste;
            EXPECT_EQ(fiche.isVisible(), !accepte) << c.geste;
            // The result is checked only when the window was allowed to close.
            if (accepte) { EXPECT_EQ(fiche.result(), c.resultat) << c.geste; }
        }
    }
}

TEST(FicheStandard, ExecRendOKQuandLaRequeteAccepte)
{
    FicheEssai fiche;
    fiche.accepte = false;
    // A zero-delay timer runs inside exec's event loop: the first click is refused, and the second
    // one closes the window.
    QTimer::singleShot(0, &fiche, [&] {
        fiche.BoutonOK()->click();  // refused: the window stays
        fiche.accepte = true;
        fiche.BoutonOK()->click();
    });
    EXPECT_EQ(fiche.exec(), QDialog::Accepted);
    EXPECT_EQ(fiche.demandes.size(), 2u);
}

TEST(FicheStandard, EntreeDansLesControlesQuiLaGardentEtLesMemos)
{
    FicheEssai fiche;
    fiche.show();

    fiche.champ_garde->setFocus();
    Touche(fiche.champ_garde, Qt::Key_Return);
    EXPECT_TRUE(fiche.demandes.empty()) << "a control keeping Enter never closes the window";

    fiche.memo->setFocus();
    // Ctrl+Return in a plain memo inserts a new line and does not close the window.
    Touche(fiche.memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(fiche.demandes.empty());
    EXPECT_EQ(fiche.memo->toPlainText(), "\n");

    // A memo keeping Enter takes a new line with or without Ctrl.
    fiche.memo_garde->setFocus();
    Touche(fiche.memo_garde, Qt::Key_Return);
    Touche(fiche.memo_garde, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(fiche.demandes.empty());
    EXPECT_EQ(fiche.memo_garde->toPlainText(), "\n\n");

    fiche.memo->setFocus();
    // Keypad Enter in a plain memo asks to close with Accepted and inserts nothing; the text stays
    // the line from before.
    Touche(fiche.memo, Qt::Key_Enter);
    EXPECT_EQ(fiche.demandes, std::vector<int>{QDialog::Accepted});
    EXPECT_EQ(fiche.memo->toPlainText(), "\n");
}

TEST(FicheStandard, F1CliqueAide)
{
    FicheEssai fiche;
    fiche.show();
    int aides = 0;
    QObject::connect(fiche.BoutonAide(), &QPushButton::clicked, [&] { ++aides; });
    fiche.champ->setFocus();
    // F1 clicks the help button once and leaves the window open.
    Touche(fiche.champ, Qt::Key_F1);
    EXPECT_EQ(aides, 1);
    EXPECT_TRUE(fiche.isVisible());
}

} // namespace
} // namespace qlm
