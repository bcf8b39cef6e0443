#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "data/base/globales.h"
#include "base/affichage_reunion.h"
#include "meeting/fiche_info_reunion.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

// The summary of a placed meeting shows whole, without scrolling; a text longer than the
// screen keeps the window within it.
TEST(FicheInfoReunion, OuverteALaTailleDuTexte)
{
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu(test::FixtureReunion());
    RReunion& reunion = jeu.Ouvre();
    ASSERT_GT(reunion.nb_rdv_places, 0);

    TFiche_InfoReunion fiche;
    QFont police = fiche.MInfos()->font();  // a desktop's font, larger than the headless one
    police.setPixelSize(18);
    fiche.MInfos()->setFont(police);
    AfficheBilanReunion(fiche.MInfos(), &reunion);
    ASSERT_GE(fiche.MInfos()->blockCount(), 10);
    fiche.show();
    QApplication::processEvents();
    EXPECT_EQ(fiche.MInfos()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(fiche.MInfos()->horizontalScrollBar()->maximum(), 0);
    fiche.close();

    TFiche_InfoReunion longue;
    longue.MInfos()->setPlainText(QString("Ligne\n").repeated(500));
    longue.show();
    const QRect ecran = longue.screen()->availableGeometry();
    EXPECT_LE(longue.height(), ecran.height());
    EXPECT_GT(longue.height(), 204);
}

} // namespace
} // namespace qlm
