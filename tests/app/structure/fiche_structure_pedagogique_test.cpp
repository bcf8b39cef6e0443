/*
 * Drives the structure editor window with scripted keys, clicks and dialog answers, then checks
 * what its grids, counters, tree and messages show and what reaches G.Structure and the files on
 * disk. Before each test the fixture writes a fresh school structure, builds and activates a
 * window, and clears the recorded messages. Tests that need a clean window replace `fiche`
 * themselves. Each answer the window will ask for is queued in interface.iu.reponses before the
 * action that asks. Edits stay in the window's working copy (Edition().copie) until OK writes
 * them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <variant>

#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/interface_scriptee.h"
#include "widgets/grille_saisie.h"

namespace qlm {
namespace {

using S = SectionStructure;

class FicheStructure : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the window goes first, then the scripted
    // interface, then the temporary folder.
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    std::unique_ptr<TFiche_StructurePedagogique> fiche;

    void SetUp() override
    {
        // Written before the window is built, because the window shows the structure from its
        // construction on: the first test finds 4 disciplines right after SetUp.
        test::EcritEcoleStructure();
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        // Whatever opening the window said is dropped, so DernierMessage reflects only the test's
        // own actions.
        interface.iu.messages.clear();
    }
    void Onglet(S section)
    {
        // Indexed by int(section), so the table follows the order of SectionStructure's values,
        // and only the first five values can be passed. Classes and levels share tab 1, which is
        // why the value 1 appears twice.
        const int onglets[] = {0, 1, 1, 2, 4};
        fiche->PCStrutureEtab()->setCurrentIndex(onglets[int(section)]);
    }
    TGrilleSaisie* Grille(S section) { return fiche->Grille(section); }
    std::string DernierMessage() const
    {
        // An empty string when nothing was said, so a case that expects no message compares
        // against "".
        return interface.iu.messages.empty() ? std::string() : interface.iu.messages.back().texte;
    }
};

// The window opens on its last tab, the SCONET import, with the folder field focused, while the
// other grids are already filled from the written school.
TEST_F(FicheStructure, LaFenetreSOuvreSurLImportationSconet)
{
    QTabWidget* onglets = fiche->PCStrutureEtab();
    const QStringList attendus = {"Disciplines", "Classes", "Enseignants", "Elèves", "Lieux", "Importation GEP",
                                  "Importation SCONET-STSWeb"};
    ASSERT_EQ(onglets->count(), attendus.size());
    for (int i = 0; i < onglets->count(); ++i) EXPECT_EQ(onglets->tabText(i), attendus[i]);
    // Index 6 is the seventh and last of the tabs listed above.
    EXPECT_EQ(onglets->currentIndex(), 6);
    EXPECT_EQ(QApplication::focusWidget(), test::Controle<QLineEdit>(fiche.get(), "LScoRepertoire"));
    EXPECT_EQ(fiche->windowTitle(), "Structure pédagogique de l'établissement");
    EXPECT_FALSE(fiche->BtnImprimer()->isEnabled());  // no list for an import tab
    EXPECT_EQ(fiche->Compte(S::Disciplines)->text(), "4");
    EXPECT_EQ(Grille(S::Classes)->Texte(1, 2), "5ème");
    EXPECT_EQ(Grille(S::Professeurs)->Texte(0, 0), "Mr");
}

// The entry rules of the grids, for both kinds of refusal: the subjects keep the editor while
// the user tries to move away; the other grids give the text back and let the move happen.
TEST_F(FicheStructure, LesReglesDeSaisieDesGrilles)
{
    // Entree and Echap press Return and Escape. Deplace moves the current cell one row down, and
    // Quitte moves the focus out to Annuler. Inser and Suppr press Insert and Delete, and Monte
    // clicks the button that moves a place up.
    enum class Action { Entree, Echap, Deplace, Quitte, Inser, Suppr, Monte };
    const struct {
        S section;
        int ligne;  // -1: the trailing row
        Action action;
        QString texte;  // typed over the cell first (empty: no editor opened)
        QString cellule;
        bool editeur_ouvert;
        int ligne_courante;  // -1: the trailing row
        std::string message;
    } cas[] = {
        {S::Salles, 0, Action::Entree, "Gymnase", "Gymnase", false, 1, ""},
        {S::Salles, 0, Action::Entree, "cdi", "Préau", false, 0, "Ce nom est déjà utilisé.\nLe nom de chaque lieu doit-être unique."},
        {S::Salles, 0, Action::Echap, "Gymnase", "Préau", false, 0, ""},
        {S::Salles, 0, Action::Deplace, "cdi", "Préau", false, 1, "Ce nom est déjà utilisé.\nLe nom de chaque lieu doit-être unique."},
        {S::Salles, 0, Action::Quitte, " ", "Préau", false, 0, "Le nom est vide"},
        {S::Salles, -1, Action::Entree, " ", "", true, -1, ""},
        {S::Disciplines, 0, Action::Deplace, "Ma", "Maths", true, 0, "Le nom d'une discipline doit être d'au moins 3 caractères."},
        {S::Disciplines, 0, Action::Entree, "physique", "Maths", false, 0, "Ce nom est déjà utilisé.\nLe nom de chaque discipline doit-être unique."},
        {S::Disciplines, 0, Action::Quitte, "Ma", "Maths", false, 0, "Le nom d'une discipline doit être d'au moins 3 caractères."},
        {S::Disciplines, -1, Action::Entree, "", "", true, -1, ""},
        {S::Salles, 1, Action::Inser, "", "", true, -1, ""},
        {S::Salles, 1, Action::Suppr, "", "", false, 1, "Etes-vous sûr de vouloir supprimer le lieu \"CDI\" ?"},
        {S::Disciplines, 1, Action::Suppr, "", "Physique", false, 1, ""},
        {S::Salles, 0, Action::Monte, "", "Préau", false, 0, ""},
    };
    // Example, the second Salles case: "cdi" typed over "Préau" clashes with the existing "CDI",
    // so Return gives "Préau" back, the row stays 0 and the uniqueness message is shown. The same
    // name in the Deplace case also gives the text back but lets the row move to 1.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString() + " " + std::to_string(int(c.action)) + " " +
                     std::to_string(int(c.section)));
        // Each case gets a new window, so an edit or deletion from one case cannot carry into the
        // next.
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        interface.iu.messages.clear();
        // One Oui is queued for the deletion question that the Salles Suppr case expects. Cases
        // that ask nothing leave it unused.
        interface.iu.reponses = {Reponse::Oui};
        Onglet(c.section);
        TGrilleSaisie* grille = Grille(c.section);
        const int finale = grille->rowCount() - 1;
        const int ligne = c.ligne < 0 ? finale : c.ligne;
        grille->setCurrentCell(ligne, 0);
        grille->setFocus();
        // The first character typed on the grid opens the cell editor, and the rest goes into that
        // editor, as when a user starts typing over a cell.
        if (!c.texte.isEmpty()) {
            test::Tape(grille, c.texte.left(1));
            test::Tape(grille->EditeurTexteLigne(), c.texte.mid(1));
        } else if (c.action == Action::Entree) {
            test::Touche(grille, Qt::Key_F2);
        }
        // The key must reach the widget that has the editor open, or the grid would handle Return
        // or Escape itself.
        QWidget* cible = grille->EditionEnCours() ? static_cast<QWidget*>(grille->EditeurTexteLigne()) : grille;
        switch (c.action) {
        case Action::Entree: test::Touche(cible, Qt::Key_Return); break;
        case Action::Echap: test::Touche(cible, Qt::Key_Escape); break;
        case Action::Deplace: grille->setCurrentCell(ligne + 1, 0); break;
        case Action::Quitte: fiche->BoutonAnnuler()->setFocus(); break;
        case Action::Inser: test::Touche(grille, Qt::Key_Insert); break;
        case Action::Suppr: test::Touche(grille, Qt::Key_Delete); break;
        case Action::Monte: fiche->findChild<QPushButton*>("Btn_Monter_Lieu")->click(); break;
        }
        // A trailing-row expectation is resolved after the action, since Insert adds a row and
        // changes rowCount.
        const int courante = c.ligne_courante < 0 ? grille->rowCount() - 1 : c.ligne_courante;
        EXPECT_EQ(grille->currentRow(), courante);
        EXPECT_EQ(grille->EditionEnCours(), c.editeur_ouvert);
        // The cell is compared only once the editor is closed.
        if (!c.editeur_ouvert) { EXPECT_EQ(grille->Texte(ligne, 0), c.cellule); }
        EXPECT_EQ(DernierMessage(), c.message);
    }
}

// A move that a subject's name refuses, from the keyboard: once Escape gave the name back, the
// highlight is on the current row, and "Supprimer" asks about that row.
TEST_F(FicheStructure, UnDeplacementRefuseLaisseLaSurbrillanceSurLaLigneCourante)
{
    Onglet(S::Disciplines);
    TGrilleSaisie* grille = Grille(S::Disciplines);
    grille->setCurrentCell(1, 0);
    grille->setFocus();
    const std::string nom = grille->Texte(1, 0).toStdString();
    // With the focus on the grid, "ab" opens the editor on row 1; Down then asks to leave a
    // two-letter name, which the subjects grid refuses.
    test::TapeAuFocus("ab");
    test::ToucheAuFocus(Qt::Key_Down);
    EXPECT_EQ(DernierMessage(), "Le nom d'une discipline doit être d'au moins 3 caractères.");
    // Escape closes the editor and restores the stored name, without moving the row.
    test::ToucheAuFocus(Qt::Key_Escape);
    EXPECT_FALSE(grille->EditionEnCours());
    EXPECT_EQ(grille->currentRow(), 1);
    EXPECT_EQ(grille->Texte(1, 0).toStdString(), nom);
    const QModelIndexList surbrillance = grille->selectionModel()->selectedIndexes();
    ASSERT_FALSE(surbrillance.isEmpty());
    for (const QModelIndex& index : surbrillance) EXPECT_EQ(index.row(), 1);

    // Non declines the deletion, so the name must stay in place. Only the wording of the question
    // is checked.
    interface.iu.reponses = {Reponse::Non};
    fiche->findChild<QPushButton*>("Btn_Supprimer_Disc")->click();
    // rfind(text, 0) == 0 tests that the message starts with the question about the row-1 subject.
    EXPECT_EQ(DernierMessage().rfind("Etes-vous sûr de vouloir supprimer la discipline \"" + nom + "\"", 0), 0u)
        << DernierMessage();
    EXPECT_EQ(grille->Texte(1, 0).toStdString(), nom);
}

TEST_F(FicheStructure, EntreeDansUneGrilleNeFermePasLaFenetre)
{
    Onglet(S::Salles);
    TGrilleSaisie* grille = Grille(S::Salles);
    // Row 2 is the trailing row of the two places, so this adds a third one.
    test::SaisitCellule(grille, 2, 0, "Gymnase");
    test::Touche(grille, Qt::Key_Return);
    EXPECT_TRUE(fiche->isVisible());
    // 2 places written by SetUp plus the one entered.
    EXPECT_EQ(fiche->Compte(S::Salles)->text(), "3");
}

TEST_F(FicheStructure, UnClicSurLeNiveauOuvreSaListe)
{
    Onglet(S::Classes);
    TGrilleSaisie* grille = Grille(S::Classes);
    // Column 2 holds the class level, and clicking it opens the choice list without a key press.
    test::CliqueCellule(grille, 0, 2);
    QComboBox* liste = grille->EditeurListeChoix();
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(liste->count(), 3);  // both levels and the empty choice
    EXPECT_EQ(liste->itemText(2), "");
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // choice would send it.
    liste->setCurrentIndex(2);
    emit liste->activated(2);
    // The choice lands in the window's working copy and marks the classes as modified.
    EXPECT_EQ(fiche->Edition().copie.ClassesEtab[0].niveau, "");
    EXPECT_TRUE(fiche->Edition().copie.ClassesModifiees);
    // The trailing row has no level to choose.
    test::CliqueCellule(grille, grille->rowCount() - 1, 2);
    // The trailing row has no class yet, so the list closes instead of opening for it.
    EXPECT_FALSE(liste->isVisible());
}

TEST_F(FicheStructure, RenommerUnNiveauRepeintAussitotLeNiveauDesClasses)
{
    // Tab 1 shows the classes and the levels together.
    Onglet(S::Niveaux);
    TGrilleSaisie* classes = Grille(S::Classes);
    ASSERT_EQ(classes->Texte(1, 2), "5ème");
    int repeintes = 0;
    // Counts every dataChanged whose range covers row 1, column 2, the level cell of the 5ème
    // class.
    QObject::connect(classes->model(), &QAbstractItemModel::dataChanged, fiche.get(),
                     [&](const QModelIndex& haut, const QModelIndex& bas) {
                         if (haut.row() <= 1 && bas.row() >= 1 && haut.column() <= 2 && bas.column() >= 2) ++repeintes;
                     });
    TGrilleSaisie* niveaux = Grille(S::Niveaux);
    // Renaming level 0 must rewrite the class's level text, and also tell the model that its cell
    // changed.
    test::SaisitCellule(niveaux, 0, 0, "Cinquième");
    EXPECT_EQ(niveaux->Texte(0, 0), "Cinquième");
    EXPECT_EQ(classes->Texte(1, 2), "Cinquième");
    EXPECT_GT(repeintes, 0);  // the grid on screen is told, not only its rows
}

// Both tabs' name options: a click changes the preference at once, Annuler keeps it.
TEST_F(FicheStructure, LOptionDeSaisieDesNomsPriseAuClicResteApresAnnuler)
{
    // One case per tab with the name option: the tab index, the radio button's object name, and
    // the preference it writes.
    const struct {
        int onglet;
        const char* option;
        int32_t* preference;
    } cas[] = {{2, "RBNomsProfPlusieursPrenoms", &G.PrefQlm.saisie_noms_profs},
               {3, "RBNomsElevePlusieursPrenoms", &G.PrefQlm.saisie_noms_eleves}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.option);
        *c.preference = 0;
        G.PreferencesModifiees = false;
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        fiche->PCStrutureEtab()->setCurrentIndex(c.onglet);
        auto* option = test::Controle<QRadioButton>(fiche.get(), c.option);
        test::Clique(option);
        EXPECT_TRUE(option->isChecked());
        EXPECT_EQ(*c.preference, 2);
        EXPECT_TRUE(G.PreferencesModifiees);
        if (c.onglet == 2) {
            TGrilleSaisie* grille = Grille(S::Professeurs);
            const int finale = grille->rowCount() - 1;
            // With several first names allowed, "dupont jean paul" is stored as "DUPONT Jean
            // Paul": surname upper case, each first name capitalised.
            test::SaisitCellule(grille, finale, 1, "dupont jean paul");
            EXPECT_EQ(grille->Texte(finale, 1), "DUPONT Jean Paul");
        }
        // Oui answers the cancel question, since the teachers grid was edited in the first case.
        interface.iu.reponses = {Reponse::Oui};
        test::Clique(fiche->BoutonAnnuler());
        EXPECT_FALSE(fiche->isVisible());
        // Cancelling the edit leaves the preference as clicked.
        EXPECT_EQ(*c.preference, 2);
        EXPECT_TRUE(G.PreferencesModifiees);
        // A new window reads the option back from the preference.
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        EXPECT_TRUE(test::Controle<QRadioButton>(fiche.get(), c.option)->isChecked());
    }
}

TEST_F(FicheStructure, AnnulerApresSuppressionDUneClasseLaisseToutEnPlace)
{
    // Snapshot of the structure files, to show at the end that cancelling wrote nothing.
    const auto fichiers = test::FichiersStructure();
    Onglet(S::Classes);
    TGrilleSaisie* grille = Grille(S::Classes);
    grille->setCurrentCell(1, 0);
    grille->setFocus();
    // Oui confirms deleting the class on row 1.
    interface.iu.reponses = {Reponse::Oui};
    test::Touche(grille, Qt::Key_Delete);
    ASSERT_EQ(fiche->Edition().copie.ClassesEtab.size(), 1u);

    // Non refuses to cancel, so the window stays open and shows the list of modified parts.
    interface.iu.reponses = {Reponse::Non};
    fiche->BoutonAnnuler()->click();
    EXPECT_TRUE(fiche->isVisible());
    // Deleting a class also marks the teachers as modified, so both parts are named.
    EXPECT_EQ(DernierMessage(), "Vous avez modifié la configuration :\n  Classes\n  Enseignants\nEtes vous certain de "
                                "vouloir annuler ces modifications ?");
    interface.iu.reponses = {Reponse::Oui};
    fiche->BoutonAnnuler()->click();
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(test::FichiersStructure(), fichiers);
    // G.Structure still holds both classes and the pupils of the deleted one.
    ASSERT_EQ(G.Structure.ClassesEtab.size(), 2u);
    EXPECT_EQ(G.Structure.ClassesEtab[1].eleves.size(), 2u);
}

TEST_F(FicheStructure, UnEnregistrementEchoueGardeLaFenetreOuverte)
{
    const auto fichiers = test::FichiersStructure();
    Onglet(S::Salles);
    TGrilleSaisie* grille = Grille(S::Salles);
    grille->setCurrentCell(2, 0);
    grille->setFocus();
    test::Tape(grille, "G");
    test::Tape(grille->EditeurTexteLigne(), "ymnase");  // still in the editor when OK is pressed
    const std::string etab = G.PrefQlm.fichier_etab;
    // Points the establishment file at a path the save must fail on, so OK reports an error.
    G.PrefQlm.fichier_etab = etab + "/bloque/Etab.cfg";
    fiche->BoutonOK()->click();
    EXPECT_TRUE(fiche->isVisible());
    ASSERT_FALSE(interface.iu.messages.empty());
    EXPECT_EQ(interface.iu.messages.back().icone, Icone::Erreur);
    // The failed save leaves every structure file as it was.
    EXPECT_EQ(test::FichiersStructure(), fichiers);

    // With the path restored, the same pending entry is saved, so the typed name survived the
    // failed attempt.
    G.PrefQlm.fichier_etab = etab;
    fiche->BoutonOK()->click();
    EXPECT_FALSE(fiche->isVisible());
    ASSERT_EQ(G.Structure.Salles.size(), 3u);
    EXPECT_EQ(G.Structure.Salles[2].nom, "Gymnase");
    // Emptying G.Structure and reloading proves that the name was written to disk, not only kept
    // in memory.
    G.Structure = StructurePedagogique();
    ASSERT_TRUE(ChargeStructurePedagogique());
    EXPECT_EQ(G.Structure.Salles.at(2).nom, "Gymnase");
}

TEST_F(FicheStructure, LArbreMontreLesClassesEtDisciplinesDeLEnseignant)
{
    Onglet(S::Professeurs);
    // Column 1 of row 0 selects the first teacher, and the tree lists that teacher's classes.
    Grille(S::Professeurs)->setCurrentCell(0, 1);
    QTreeWidget* arbre = fiche->TVClassesMatieres();
    ASSERT_EQ(arbre->topLevelItemCount(), 2);
    EXPECT_EQ(arbre->topLevelItem(0)->text(0), "4C");
    ASSERT_EQ(arbre->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(arbre->topLevelItem(0)->child(0)->text(0), "Maths");
    // Under a class, the tree lists its subjects and then the main-teacher role.
    EXPECT_EQ(arbre->topLevelItem(0)->child(1)->text(0), "Professeur principal");

    // The class list: 5B unchecked, confirmed.
    const bool vue = test::RepondFenetreModale<QDialog>([&] { fiche->PMModifClassesClick(); }, [](QDialog& liste) {
        auto* cases = liste.findChild<QListWidget*>("CLBClassesMat");
        cases->item(1)->setCheckState(Qt::Unchecked);
        liste.accept();
    });
    ASSERT_TRUE(vue);
    // Unchecking 5B leaves a single service for the teacher, and only the working copy changes.
    EXPECT_EQ(fiche->Edition().copie.Professeurs[0].services, (std::vector<std::vector<int32_t>>{{3, 1, 3}}));
    EXPECT_TRUE(fiche->Edition().copie.ProfesseursModifies);
    // The tree is rebuilt at once and now shows one class.
    EXPECT_EQ(arbre->topLevelItemCount(), 1);
}

TEST_F(FicheStructure, LaClasseDontOnChangeLesDisciplinesResteChoisieEtDeployee)
{
    Onglet(S::Professeurs);
    Grille(S::Professeurs)->setCurrentCell(0, 1);
    QTreeWidget* arbre = fiche->TVClassesMatieres();
    ASSERT_EQ(arbre->topLevelItemCount(), 2);
    QTreeWidgetItem* classe = arbre->topLevelItem(1);
    const QString nom = classe->text(0);
    classe->setExpanded(true);
    // Selecting a subject under the second class makes that class the one whose subjects are
    // changed.
    arbre->setCurrentItem(classe->child(0));

    // Checks the first subject of the list and accepts, which adds it to the class.
    const bool vue = test::RepondFenetreModale<QDialog>([&] { fiche->PMAjoutDiscClasseClick(); }, [](QDialog& liste) {
        liste.findChild<QListWidget*>("CLBClassesMat")->item(0)->setCheckState(Qt::Checked);
        liste.accept();
    });
    ASSERT_TRUE(vue);
    ASSERT_NE(arbre->currentItem(), nullptr);
    // After the tree is rebuilt, the current item goes back to the class row, expanded, and the
    // other class stays folded.
    EXPECT_EQ(arbre->currentItem()->text(0), nom);
    EXPECT_TRUE(arbre->currentItem()->isExpanded());
    EXPECT_FALSE(arbre->topLevelItem(0)->isExpanded());
}

TEST_F(FicheStructure, LaListeDeChoixSOuvreAuNiveauDeLaClasseChoisie)
{
    // A fixed size gives the tree room below the class line for the list to open there.
    fiche->resize(900, 700);
    Onglet(S::Professeurs);
    Grille(S::Professeurs)->setCurrentCell(0, 1);
    QTreeWidget* arbre = fiche->TVClassesMatieres();
    ASSERT_EQ(arbre->topLevelItemCount(), 2);
    QTreeWidgetItem* classe = arbre->topLevelItem(1);
    classe->setExpanded(true);
    arbre->setCurrentItem(classe->child(0));
    // The class row's rectangle, moved from viewport coordinates to screen coordinates to compare
    // with the dialog's position.
    const QRect noeud(arbre->viewport()->mapToGlobal(arbre->visualItemRect(classe).topLeft()),
                      arbre->visualItemRect(classe).size());

    QPoint position;
    const bool vue = test::RepondFenetreModale<QDialog>([&] { fiche->PMModifClassesClick(); }, [&](QDialog& liste) {
        position = liste.pos();
        // Rejected, since only the dialog's position is checked.
        liste.reject();
    });
    ASSERT_TRUE(vue);
    // Just below the class line, inside the tree, clear of the teachers' grid.
    EXPECT_GT(position.y(), noeud.top());
    // Example: with 20-pixel rows, the list's top must fall after the row's top and within 80
    // pixels below its bottom.
    EXPECT_LT(position.y(), noeud.bottom() + 4 * noeud.height());
    EXPECT_GT(position.x(), arbre->mapToGlobal(QPoint(0, 0)).x());
}

// Entries typed one after the other from the keyboard, as a user fills a grid: every one is
// added, none replaces another, in each grid of the editor; what OK writes holds them all.
TEST_F(FicheStructure, DesSaisiesAuClavierSAjoutentSansRienRemplacer)
{
    using Frappe = std::variant<QString, Qt::Key>;
    // Short names for the keys used in the typing scripts.
    const Qt::Key Tab = Qt::Key_Tab, Entree = Qt::Key_Return, Haut = Qt::Key_Up, Bas = Qt::Key_Down;
    using Paires = std::vector<std::pair<std::string, std::string>>;
    // Name and abbreviation of each record of a grid, as stored.
    auto enregistres = [](const std::string& grille) {
        // Reads the saved structure, not the window's copy, so each result shows what OK wrote.
        StructurePedagogique& s = G.Structure;
        Paires paires;
        auto prend = [&](const auto& liste) {
            for (const auto& e : liste) paires.emplace_back(e.nom, e.abrege);
        };
        if (grille == "GridDisciplines") prend(s.Disciplines);
        if (grille == "GridClasses") prend(s.ClassesEtab);
        if (grille == "GridProfs") prend(s.Professeurs);
        if (grille == "GridNiveaux")
            for (const std::string& niveau : s.Niveaux) paires.emplace_back(niveau, "");
        if (grille == "GridSalles")
            for (const RSalle& salle : s.Salles) paires.emplace_back(salle.nom, "");
        if (grille == "GridEleves")
            for (const REleve& eleve : RechercheClasseEtab(s, 7)->eleves) paires.emplace_back(eleve.nom, "");
        // Sorted, so the comparison does not depend on the order in which records are stored.
        std::sort(paires.begin(), paires.end());
        return paires;
    };
    // With an abbreviation: Tab from the name to it, the arrows from it to the trailing row.
    // Otherwise: up and down from the trailing row and back before the third entry.
    const struct {
        int onglet;
        const char* grille;
        int colonne_nom;
        std::vector<Frappe> frappes;
        // When no abbreviation is typed, one is derived from the name: "Histoire" becomes "HIS",
        // "ROUX Marc" becomes "ROU", and "3C" stays "3C".
        Paires ajoutes;
    } cas[] = {
        {0, "GridDisciplines", 0,
         {"Mathématiques", Tab, "MATH", Entree, Bas, "Français", Tab, "FRAN", Haut, Bas, Bas, "Histoire", Entree},
         {{"Mathématiques", "MATH"}, {"Français", "FRAN"}, {"Histoire", "HIS"}}},
        {1, "GridClasses", 0,
         {"3A", Tab, "3-A", Entree, Bas, "3B", Tab, "3-B", Haut, Bas, Bas, "3C", Entree},
         {{"3A", "3-A"}, {"3B", "3-B"}, {"3C", "3C"}}},
        {2, "GridProfs", 1,
         {"LEGRAND Paul", Tab, "LEG", Entree, Bas, "PETIT Anne", Tab, "PET", Haut, Bas, Bas, "ROUX Marc", Entree},
         {{"LEGRAND Paul", "LEG"}, {"PETIT Anne", "PET"}, {"ROUX Marc", "ROU"}}},
        {1, "GridNiveaux", 0, {"3ème", Entree, Bas, "6ème", Entree, Haut, Haut, Bas, Bas, "2nde", Entree},
         {{"3ème", ""}, {"6ème", ""}, {"2nde", ""}}},
        {4, "GridSalles", 0, {"Gymnase", Entree, Bas, "Atelier", Entree, Haut, Haut, Bas, Bas, "Salle 12", Entree},
         {{"Gymnase", ""}, {"Atelier", ""}, {"Salle 12", ""}}},
        {3, "GridEleves", 0, {"NOUVEAU Léa", Entree, Bas, "PETIT Tom", Entree, Haut, Haut, Bas, Bas, "VIDAL Eve", Entree},
         {{"NOUVEAU Léa", ""}, {"PETIT Tom", ""}, {"VIDAL Eve", ""}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.grille);
        // The school is rewritten for each case, so the records saved by the previous case's OK do
        // not add up.
        test::EcritEcoleStructure();
        // Expected result: the records already stored, plus the three typed entries.
        Paires attendus = enregistres(c.grille);
        attendus.insert(attendus.end(), c.ajoutes.begin(), c.ajoutes.end());
        std::sort(attendus.begin(), attendus.end());
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        fiche->PCStrutureEtab()->setCurrentIndex(c.onglet);
        // The pupils grid shows one class at a time, so 5B is chosen first, the same way a user
        // would pick it.
        if (c.onglet == 3) {
            auto* classes = test::Controle<QComboBox>(fiche.get(), "CBClasse");
            classes->setCurrentIndex(classes->findText("5B"));
            emit classes->activated(classes->currentIndex());
        }
        auto* grille = test::Controle<TGrilleSaisie>(fiche.get(), c.grille);
        grille->setFocus();  // as the click does on screen
        // The entries start from the name column of the trailing row, which is column 1 for
        // teachers.
        test::CliqueCellule(grille, grille->rowCount() - 1, c.colonne_nom);
        for (const Frappe& frappe : c.frappes) {
            // A string is typed as text at the focus, and a key is pressed as one keystroke.
            if (const QString* texte = std::get_if<QString>(&frappe)) test::TapeAuFocus(*texte);
            else test::ToucheAuFocus(std::get<Qt::Key>(frappe));
        }
        // The user is on the new empty row, ready for the next entry.
        EXPECT_EQ(grille->currentRow(), grille->rowCount() - 1);
        EXPECT_EQ(grille->currentColumn(), c.colonne_nom);
        EXPECT_FALSE(grille->EditionEnCours());
        // No message means that no entry was refused along the way.
        EXPECT_TRUE(interface.iu.messages.empty());

        // A real mouse click on OK ends the editing of any open cell before the structure is
        // saved.
        QTest::mouseClick(fiche->BoutonOK(), Qt::LeftButton);
        ASSERT_FALSE(fiche->isVisible());
        G.Structure = StructurePedagogique();
        ASSERT_TRUE(ChargeStructurePedagogique());
        // Pupils are reloaded apart from the structure, since they are read from each class's
        // file.
        ChargeElevesClasses(G.Structure);
        EXPECT_EQ(enregistres(c.grille), attendus);
    }
}

} // namespace
} // namespace qlm
