/*
 * Tests the display of a meeting: its summary written into a text memo and its state shown in a
 * status bar panel, then the filling of the level, class and pupil combo boxes from the same
 * meeting, each box filtered by the one before it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "data/records/reunion.h"
#include "base/affichage_reunion.h"
#include "base/remplissage_listes.h"

namespace qlm {
namespace {

TEST(AffichageReunion, BilanDansLeMemoEtEtatDansLaBarre)
{
    // A meeting built empty: only the name and the requested count are set, so every other count
    // is zero.
    RReunion reunion{RReunion::Vide{}};
    reunion.nom = "Réunion de décembre";
    reunion.nb_rdv_demandes = 3;
    QPlainTextEdit memo;
    AfficheBilanReunion(&memo, &reunion);
    EXPECT_EQ(memo.toPlainText(), "Réunion de décembre\nClasses : 0. Enseignants : 0. Elèves : 0\n \n"
                                  "Rendez-vous demandés : 3");
    // The cursor is left at the start of the text, so the top of the summary is what shows.
    EXPECT_EQ(memo.textCursor().position(), 0);

    QStatusBar barre;
    auto* panneau = new QLabel(&barre);
    barre.addWidget(panneau);
    // The state display writes to the installed panel; a null meeting clears it.
    InstallePanneauEtat(panneau);
    AfficheEtatReunion(&reunion);
    EXPECT_EQ(panneau->text(), "Placement non effectué");
    AfficheEtatReunion(nullptr);
    EXPECT_EQ(panneau->text(), "");
    // Uninstalled before the bar, which owns the panel, is destroyed at the end of the test.
    InstallePanneauEtat(nullptr);
}

TEST(RemplissageListes, SelecteursDUneReunion)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.classes.resize(3);
    reunion.classes[0].nom = "3A";
    reunion.classes[0].niveau = "3e";
    reunion.classes[1].nom = "4A";
    reunion.classes[2].nom = "3B";
    // Numbers the classes 1, 2 and 3 in order, so 3B carries 3.
    for (size_t i = 0; i < reunion.classes.size(); ++i) reunion.classes[i].numero = int32_t(i) + 1;
    reunion.classes[2].niveau = "3e";
    reunion.classes[2].eleves.emplace_back("", "DURAND Léa", 7, 0, 1);

    QComboBox niveaux, classes, eleves;
    RemplitComboNiveauxReunion(&reunion, &niveaux);
    // "3e" is set twice but appears as a single entry at index 1, after entry 0, which stays the
    // current one.
    ASSERT_EQ(niveaux.count(), 2);
    EXPECT_EQ(niveaux.itemText(1), "3e");
    EXPECT_EQ(niveaux.currentIndex(), 0);

    niveaux.setCurrentIndex(1);
    // With "3e" selected, only 3A and 3B are listed; 4A has no level and is left out.
    RemplitComboClassesReunion(&reunion, &classes, &niveaux);
    ASSERT_EQ(classes.count(), 2);
    EXPECT_EQ(IdElement(&classes, 1), 3);
    // Level entries carry no id, unlike class and pupil entries.
    EXPECT_EQ(IdElement(&niveaux, 1), AucunId);

    classes.setCurrentIndex(1);
    RemplitComboElevesClasse(&reunion, &eleves, &classes);
    ASSERT_EQ(eleves.count(), 1);
    EXPECT_EQ(IdElement(&eleves), 7);
    // The id read back from the combo finds the same pupil in the meeting.
    EXPECT_EQ(RechercheEleve(reunion, IdElement(&eleves))->nom, "DURAND Léa");

    classes.setEditable(true);
    classes.setEditText("3C");
    // Typed text that matches no class leaves the pupil list empty and with no current id.
    RemplitComboElevesClasse(&reunion, &eleves, &classes);
    EXPECT_EQ(eleves.count(), 0);
    EXPECT_EQ(IdElement(&eleves), AucunId);
}

} // namespace
} // namespace qlm
