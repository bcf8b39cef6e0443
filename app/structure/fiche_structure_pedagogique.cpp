/*
 * The school structure editor works on edition_, an editable copy of the saved structure. Five
 * input grids, each fed by a SourceStructure, support adding, deleting and moving rows through
 * buttons, keys and one shared popup whose four items are relabelled and reconnected on each
 * opening. A tree shows the current teacher's classes and subjects, and a second popup changes
 * them through a check list. Leaving a tab commits edits. Closing with OK saves and notifies; any
 * other close asks before discarding changes.
 */
#include "structure/fiche_structure_pedagogique.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "data/files/copie_structure.h"
#include "data/meeting/liste_reunions.h"
#include "data/base/interface_utilisateur.h"
#include "documents/listes_structure.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "base/boite_message.h"
#include "base/notificateur.h"
#include "admin/fiche_sauvegarde_restauration.h"
#include "structure/fiche_liste_classes.h"
#include "structure/onglet_import_gep.h"
#include "structure/onglet_import_sconet.h"
#include "structure/onglet_eleves.h"
#include "structure/option_saisie_noms.h"
#include "structure/source_structure.h"
#include "structure_edit/services_profs.h"
#include "ui_Fiche_StructurePedagogique.h"
#include "widgets/grille_saisie.h"

namespace qlm {

namespace {

using S = SectionStructure;
// Grille, Compte and TextesDe index their five-entry arrays with int(section), so each section's
// value must be its position in those arrays.
constexpr S Sections[] = {S::Disciplines, S::Niveaux, S::Classes, S::Professeurs, S::Salles};
// These are tab indexes of PCStrutureEtab, with tab 0 for subjects. Printing relies on tabs 0 to 3
// being the four printable lists.
constexpr int OngletClasses = 1;
constexpr int OngletEnseignants = 2;
constexpr int OngletDesEleves = 3;
constexpr int OngletImportSconet = 6;

// What each grid's buttons and popup items are called, and its first column widths.
struct Textes {
    // Forms the object names of the grid's buttons, such as Btn_Ajouter_Disc.
    const char* suffixe;
    const char* ajouter;
    const char* supprimer;
    const char* monter;
    const char* descendre;
    // Minimum widths of the first columns. Columns beyond these keep their default width, and the
    // last column stretches.
    std::vector<int> largeurs;
};

const Textes& TextesDe(S section)
{
    static const Textes textes[] = {
        {"Disc", "Ajouter une discipline", "Supprimer la discipline", "Monter la discipline",
         "Descendre la discipline", {246, 43, 146}},
        {"Niv", "Ajouter un niveau", "Supprimer le niveau", "Monter le niveau", "Descendre le niveau", {128}},
        {"Clas", "Ajouter une classe", "Supprimer la classe", "Monter la classe", "Descendre la classe",
         {146, 31, 36, 52, 153}},
        {"Prof", "Ajouter un enseignant", "Supprimer l'enseignant", "Monter l'enseignant", "Descendre l'enseignant",
         {35, 216, 39}},
        {"Lieu", "Ajouter un lieu", "Supprimer le lieu", "Monter le lieu", "Descendre le lieu", {}},
    };
    return textes[int(section)];
}

} // namespace

TFiche_StructurePedagogique::TFiche_StructurePedagogique(QWidget* parent)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_StructurePedagogique>())
{
    AttenteAffichee attente(TitreMessage, "Chargement de la configuration");
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideStructurePedagogique);
    // Opens the copy of the saved structure, together with whether any meeting is recorded. The
    // grid sources built below take this copy.
    edition_ = OuvreEditionStructure(StructureEnregistree(), !ListeReunions().empty());

    // The four actions have no text yet; each grid's context-menu handler sets their captions and
    // connections.
    popup_grid_ = new QMenu(this);
    popup_grid_->setObjectName("PopupGrid");
    for (const char* nom : {"PMAjouter", "PMSupprimer", "PMMonter", "PMDescendre"})
        popup_grid_->addAction(QString())->setObjectName(nom);
    for (S section : Sections) PrepareGrille(section);

    popup_profs_ = new QMenu(this);
    popup_profs_->setObjectName("PopupProfs");
    struct Commande {
        const char* nom;
        const char* texte;
        void (TFiche_StructurePedagogique::*action)();
    };
    for (const Commande& c : {Commande{"PMModifClasses", "Ajouter ou enlever des classes à l'enseignant",
                                       &TFiche_StructurePedagogique::PMModifClassesClick},
                              Commande{"PMAjoutDiscClasse", "Ajouter ou enlever des disciplines à la classe",
                                       &TFiche_StructurePedagogique::PMAjoutDiscClasseClick},
                              Commande{"PMAjoutDiscToutesClasses",
                                       "Ajouter ou enlever des disciplines à toutes les classes",
                                       &TFiche_StructurePedagogique::PMAjoutDiscToutesClassesClick}}) {
        QAction* action = popup_profs_->addAction(QString::fromUtf8(c.texte));
        action->setObjectName(c.nom);
        connect(action, &QAction::triggered, this, c.action);
    }
    // Items 0 to 2 follow the order of the list above. The classes item needs a teacher, the
    // class-subjects item needs a current tree item, and the all-classes item needs any node.
    connect(ui_->TVClassesMatieres, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const bool noeuds = ui_->TVClassesMatieres->topLevelItemCount() > 0;
        const QList<QAction*> actions = popup_profs_->actions();
        actions[0]->setEnabled(ProfCourant() != nullptr);
        actions[1]->setEnabled(noeuds && ui_->TVClassesMatieres->currentItem());
        actions[2]->setEnabled(noeuds);
        popup_profs_->popup(ui_->TVClassesMatieres->viewport()->mapToGlobal(point));
    });

    LieOptionSaisieNoms({ui_->RBNomsProfSansChangement, ui_->RBNomsProfUnPrenom, ui_->RBNomsProfPlusieursPrenoms},
                        &QlmPreferences::saisie_noms_profs);

    // Placed first in the bottom panel when its layout is a box layout. It stays disabled until
    // ActiveImpression decides.
    btn_imprimer_ = new QPushButton(QStringLiteral("Imprimer"), PanelBas());
    btn_imprimer_->setObjectName("BtnImprimer");
    btn_imprimer_->setToolTip(QStringLiteral("Imprime la liste affichée"));
    btn_imprimer_->setStatusTip(btn_imprimer_->toolTip());
    btn_imprimer_->setAutoDefault(false);
    btn_imprimer_->setEnabled(false);
    if (auto* disposition = qobject_cast<QBoxLayout*>(PanelBas()->layout())) disposition->insertWidget(0, btn_imprimer_);
    connect(btn_imprimer_, &QPushButton::clicked, this, &TFiche_StructurePedagogique::BtnImprimerClick);

    onglet_eleves_ = std::make_unique<OngletEleves>(*ui_, edition_, this);
    // Showing another class of pupils can change whether printing is possible.
    connect(onglet_eleves_.get(), &OngletEleves::ClasseAffichee, this, &TFiche_StructurePedagogique::ActiveImpression);
    // Only the first two items of the shared popup are shown, relabelled for pupils and tied to
    // the pupils tab.
    connect(ui_->GridEleves, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const QList<QAction*> actions = popup_grid_->actions();
        actions[0]->setText(QStringLiteral("Ajouter un élève"));
        actions[1]->setText(QStringLiteral("Supprimer l'élève"));
        for (int i = 0; i < 4; ++i) {
            actions[i]->disconnect(this);
            actions[i]->setVisible(i < 2);
        }
        connect(actions[0], &QAction::triggered, onglet_eleves_.get(), &OngletEleves::Ajoute);
        connect(actions[1], &QAction::triggered, onglet_eleves_.get(), &OngletEleves::Supprime);
        popup_grid_->popup(ui_->GridEleves->viewport()->mapToGlobal(point));
    });

    QFont gras = ui_->STNomProf->font();
    gras.setBold(true);
    ui_->STNomProf->setFont(gras);
    ui_->GridDisciplines->setCurrentCell(0, 0);
    PrepareImports();
    // Fills the tree for whichever teacher is current at the start.
    AfficheClassesDisciplines();
    // The user starts on the Sconet import's folder.
    ui_->PCStrutureEtab->setCurrentIndex(OngletImportSconet);
    ActiveImpression();
    findChild<QWidget*>("LScoRepertoire")->setFocus();
}

TFiche_StructurePedagogique::~TFiche_StructurePedagogique()
{
    // The grids let their sources go first; the focus moves of the destruction are no entries.
    for (S section : Sections) Grille(section)->FixeSource(nullptr);
    // Reset here so the pupils tab goes before the other members.
    onglet_eleves_.reset();
}

QTabWidget* TFiche_StructurePedagogique::PCStrutureEtab() const { return ui_->PCStrutureEtab; }
QTreeWidget* TFiche_StructurePedagogique::TVClassesMatieres() const { return ui_->TVClassesMatieres; }

TGrilleSaisie* TFiche_StructurePedagogique::Grille(SectionStructure section) const
{
    // The order must match the section values; see Sections.
    TGrilleSaisie* grilles[] = {ui_->GridDisciplines, ui_->GridNiveaux, ui_->GridClasses, ui_->GridProfs,
                                ui_->GridSalles};
    return grilles[int(section)];
}

QLabel* TFiche_StructurePedagogique::Compte(SectionStructure section) const
{
    QLabel* comptes[] = {ui_->Nb_Disc, ui_->Nb_Niveaux, ui_->Nb_Classes, ui_->Nb_Profs, ui_->Nb_Lieux};
    return comptes[int(section)];
}

void TFiche_StructurePedagogique::PrepareGrille(SectionStructure section)
{
    TGrilleSaisie* grille = Grille(section);
    auto& source = sources_[int(section)];
    // The source is owned by sources_, while the grid only holds its pointer; the destructor
    // detaches it.
    source = std::make_unique<SourceStructure>(edition_, section);
    grille->FixeSource(source.get());
    // Add and delete keys are disabled for subjects only.
    grille->FixeTouchesAjoutSuppression(section != S::Disciplines);
    grille->FixeListeUnClic(true);
    for (QWidget* controle : {static_cast<QWidget*>(grille), static_cast<QWidget*>(grille->EditeurTexteLigne()),
                              static_cast<QWidget*>(grille->EditeurListeChoix())})
        GardeToucheEntree(controle);
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setMinimumSectionSize(1);
    grille->verticalHeader()->setDefaultSectionSize(std::max(18, grille->fontMetrics().height() + 6));
    const Textes& textes = TextesDe(section);
    const std::vector<std::string> entetes = source->Entetes();
    for (size_t colonne = 0; colonne < textes.largeurs.size(); ++colonne) {
        // A column gets its table width or its header text width plus 17, whichever is larger. A
        // 60-pixel header in a 43-pixel column gives 77. This assumes the source has at least as
        // many headers as the table has widths.
        const int entete = grille->fontMetrics().horizontalAdvance(QString::fromStdString(entetes[colonne])) + 5;
        grille->setColumnWidth(int(colonne), std::max(textes.largeurs[colonne], entete + 12));
    }
    grille->horizontalHeader()->setStretchLastSection(true);

    connect(grille, &TGrilleSaisie::AjoutDemande, this, [this, section] { Ajoute(section); });
    connect(grille, &TGrilleSaisie::SuppressionDemandee, this, [this, section] { Supprime(section); });
    const QString suffixe = QString::fromLatin1(textes.suffixe);
    auto bouton = [this](const QString& nom) { return findChild<QPushButton*>(nom); };
    connect(bouton("Btn_Ajouter_" + suffixe), &QPushButton::clicked, this, [this, section] { Ajoute(section); });
    connect(bouton("Btn_Supprimer_" + suffixe), &QPushButton::clicked, this, [this, section] { Supprime(section); });
    connect(bouton("Btn_Monter_" + suffixe), &QPushButton::clicked, this, [this, section] { Deplace(section, true); });
    connect(bouton("Btn_Descendre_" + suffixe), &QPushButton::clicked, this,
            [this, section] { Deplace(section, false); });
    // The grid's popup: the four items with this grid's captions and handlers.
    connect(grille, &QWidget::customContextMenuRequested, this, [this, section, grille](const QPoint& point) {
        const Textes& t = TextesDe(section);
        const QList<QAction*> actions = popup_grid_->actions();
        const char* libelles[] = {t.ajouter, t.supprimer, t.monter, t.descendre};
        for (int i = 0; i < 4; ++i) {
            actions[i]->setText(QString::fromUtf8(libelles[i]));
            actions[i]->setVisible(true);
            actions[i]->disconnect(this);
        }
        connect(actions[0], &QAction::triggered, this, [this, section] { Ajoute(section); });
        connect(actions[1], &QAction::triggered, this, [this, section] { Supprime(section); });
        connect(actions[2], &QAction::triggered, this, [this, section] { Deplace(section, true); });
        connect(actions[3], &QAction::triggered, this, [this, section] { Deplace(section, false); });
        popup_grid_->popup(grille->viewport()->mapToGlobal(point));
    });
    // An entry accepted changes the count; a teacher chosen shows his classes.
    connect(grille->model(), &QAbstractItemModel::modelReset, this, [this, section] { Affiche(section); });
    connect(grille->model(), &QAbstractItemModel::rowsInserted, this, [this, section] { Affiche(section); });
    connect(grille->model(), &QAbstractItemModel::rowsRemoved, this, [this, section] { Affiche(section); });
    // A renamed level is renamed in its classes too.
    if (section == S::Niveaux)
        connect(grille->model(), &QAbstractItemModel::dataChanged, this, [this] { Grille(S::Classes)->Rafraichit(); });
    if (section == S::Professeurs) {
        // A teacher becoming current, or one edited, rebuilds the tree.
        connect(grille->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TFiche_StructurePedagogique::AfficheClassesDisciplines);
        connect(grille->model(), &QAbstractItemModel::dataChanged, this,
                &TFiche_StructurePedagogique::AfficheClassesDisciplines);
    }
    Affiche(section);
}

void TFiche_StructurePedagogique::Affiche(SectionStructure section)
{
    Compte(section)->setNum(int(NombreEnregistrements(edition_, section)));
}

// ---- Rows ---------------------------------------------------------------------------------

void TFiche_StructurePedagogique::Ajoute(SectionStructure section) { Grille(section)->AjouteLigne(); }

void TFiche_StructurePedagogique::Supprime(SectionStructure section)
{
    TGrilleSaisie* grille = Grille(section);
    // The pending entry is committed first, so that the current row matches the copy.
    grille->ValideEdition(MotifValidation::Sortie);
    const int ligne = grille->currentRow();
    if (ligne < 0 || !SupprimeLigne(edition_, section, size_t(ligne))) return;
    grille->Rafraichit();
    Affiche(section);
    // Keeps the same index, or moves to the new last row. Deleting row 4 of 5 lands on row 3.
    grille->setCurrentCell(std::min(ligne, grille->rowCount() - 1), 0);
    // Subjects and classes leave the teachers' services.
    if (section == S::Disciplines || section == S::Classes) {
        Grille(S::Professeurs)->Rafraichit();
        AfficheClassesDisciplines();
    }
}

void TFiche_StructurePedagogique::Deplace(SectionStructure section, bool vers_le_haut)
{
    TGrilleSaisie* grille = Grille(section);
    grille->ValideEdition(MotifValidation::Sortie);
    const int ligne = grille->currentRow();
    // The column is kept, and is at least 0 when none is current.
    const int colonne = std::max(0, grille->currentColumn());
    if (ligne < 0 || !DeplaceLigne(edition_, section, size_t(ligne), vers_le_haut)) return;
    grille->Rafraichit();
    // The cursor follows the moved row.
    grille->setCurrentCell(vers_le_haut ? ligne - 1 : ligne + 1, colonne);
}

// ---- Tabs ---------------------------------------------------------------------------------

void TFiche_StructurePedagogique::FermeEditions()
{
    for (S section : Sections) Grille(section)->ValideEdition(MotifValidation::Sortie);
}

void TFiche_StructurePedagogique::QuitteOnglet(int index)
{
    FermeEditions();
    // The classes are kept in abbreviation order.
    if (index == OngletClasses && edition_.copie.ClassesModifiees) {
        RangeClasses(edition_.copie);
        Grille(S::Classes)->Rafraichit();
    }
    // The pupils tab gets its data back when it is left.
    if (index == OngletDesEleves && onglet_eleves_) onglet_eleves_->Recupere();
}

void TFiche_StructurePedagogique::ActiveImpression()
{
    // The four lists: subjects, classes, teachers, the pupils of the class shown.
    const int index = ui_->PCStrutureEtab->currentIndex();
    // Tabs 0 to 3 print; the pupils tab prints only while a class is shown. Tab 2 enables the
    // button, tab 3 with no class disables it, and tab 6 disables it.
    btn_imprimer_->setEnabled(index <= OngletDesEleves && (index != OngletDesEleves || onglet_eleves_->NumeroAffiche() >= 0));
}

void TFiche_StructurePedagogique::BtnImprimerClick()
{
    const int index = ui_->PCStrutureEtab->currentIndex();
    // Commits pending edits, so the printout includes them.
    QuitteOnglet(index);
    if (!ImprimanteChoisie) ConfigurerImprimante();
    // Still no printer after the setup dialog means nothing is printed.
    if (!ImprimanteChoisie) return;
    SablierActif sablier;
    CanevasImpression canevas(*ImprimanteChoisie);
    const StructurePedagogique& s = edition_.copie;
    switch (index) {
    case 0: ImprimerDisciplines(canevas, s); break;
    case OngletClasses: ImprimerClasses(canevas, s); break;
    case OngletEnseignants: ImprimerProfsClassesMatieres(canevas, s); break;
    case OngletDesEleves: ImprimerElevesClasse(canevas, s, onglet_eleves_->NumeroAffiche()); break;
    default: break;
    }
}

void TFiche_StructurePedagogique::on_PCStrutureEtab_currentChanged(int index)
{
    // The tab being left is committed before the new one is recorded.
    QuitteOnglet(onglet_courant_);
    onglet_courant_ = index;
    if (index == OngletEnseignants) AfficheClassesDisciplines();
    // Tab changes before the pupils tab exists stop here; the code below uses it.
    if (!onglet_eleves_) return;
    if (index == OngletDesEleves) onglet_eleves_->Initialise();
    ActiveImpression();
}

// ---- Imports ------------------------------------------------------------------------------

void TFiche_StructurePedagogique::PrepareImports()
{
    import_gep_ = new TOngletImportGEP(edition_, ui_->Onglet_Import_Gep);
    ui_->Disposition35->addWidget(import_gep_);
    ui_->Onglet_Import_Gep->setToolTip(
        QString::fromUtf8("Importation de la structure pédagogique et des élèves depuis l'application GEP"));
    import_sconet_ = new TOngletImportSconet(edition_, ui_->Onglet_Import_Sconet);
    ui_->Disposition36->addWidget(import_sconet_);
    ui_->Onglet_Import_Sconet->setToolTip(QString::fromUtf8(
        "Importation de la structure pédagogique et des élèves depuis \n les applications SCONET et STSWeb"));
    // One name format for both imports: a preference, saved when the program ends.
    TOngletImport* onglets[] = {import_gep_, import_sconet_};
    for (TOngletImport* onglet : onglets) {
        onglet->MontreSaisieNoms(Preferences().saisie_noms_import);
        connect(onglet, &TOngletImport::SaisieNomsChoisie, this, [onglets](int option) {
            ChoisitSaisieNoms(&QlmPreferences::saisie_noms_import, option);
            for (TOngletImport* autre : onglets) autre->MontreSaisieNoms(option);
        });
        connect(onglet, &TOngletImport::SauvegardeDemandee, this, [this] {
            // A backup window, shown modally, when an import asks for one.
            TFiche_SauvegardeRestauration sauvegarde(this, false);
            sauvegarde.exec();
        });
        connect(onglet, &TOngletImport::ImportTermine, this, &TFiche_StructurePedagogique::ApresImport);
    }
}

void TFiche_StructurePedagogique::ApresImport()
{
    // An import can change every section, so every grid, count and the tree are refreshed.
    for (S section : Sections) {
        Grille(section)->Rafraichit();
        Affiche(section);
    }
    AfficheClassesDisciplines();
    Notificateur::Instance().SignaleStructure();
}

// ---- Closing ------------------------------------------------------------------------------

bool TFiche_StructurePedagogique::FormCloseQuery()
{
    QuitteOnglet(onglet_courant_);
    if (ModalResult() != QDialog::Accepted) {
        const std::string question = QuestionAnnulation(edition_.copie);
        // An empty question means nothing would be lost, so the window closes without asking.
        return question.empty() ||
               BoiteMessage(TitreMessage, question, Icone::Avertissement, Boutons::OuiNon) == Reponse::Oui;
    }
    const bool enregistree = EnregistreEdition(edition_);
    // Saved, the copy is now the school's structure; failed, it may have been put in order.
    for (S section : Sections) Grille(section)->Rafraichit();
    if (enregistree) Notificateur::Instance().SignaleStructure();
    return enregistree;
}

// ---- The teacher's classes and subjects ---------------------------------------------------

RProf* TFiche_StructurePedagogique::ProfCourant()
{
    const int ligne = ui_->GridProfs->currentRow();
    // A row beyond the teachers, or no current row, gives null. The pointer points into
    // Professeurs.
    if (ligne < 0 || size_t(ligne) >= edition_.copie.Professeurs.size()) return nullptr;
    return &edition_.copie.Professeurs[size_t(ligne)];
}

void TFiche_StructurePedagogique::AfficheClassesDisciplines()
{
    QTreeWidget* arbre = ui_->TVClassesMatieres;
    arbre->clear();
    const RProf* prof = ProfCourant();
    ui_->STNomProf->setText(prof ? QString::fromStdString(prof->nom) : QString());
    if (!prof) return;
    StructurePedagogique& s = edition_.copie;
    for (const EntreeService& entree : prof->services) {
        // Each service entry holds a class number first, then subject numbers. Entries with an
        // unknown class and unknown subjects are skipped.
        const RClasse* classe = entree.empty() ? nullptr : RechercheClasseEtab(s, entree[0]);
        if (!classe) continue;
        auto* noeud = new QTreeWidgetItem(arbre, {QString::fromStdString(classe->nom)});
        // The class number is kept on the node for ClasseDuNoeud and for selecting the class again
        // later.
        noeud->setData(0, Qt::UserRole, classe->numero);
        for (size_t j = 1; j < entree.size(); ++j)
            if (const RDiscipline* discipline = RechercheDiscipline(s, entree[j]))
                new QTreeWidgetItem(noeud, {QString::fromStdString(discipline->nom)});
    }
    arbre->sortItems(0, Qt::AscendingOrder);
    // Whether the tree is unfolded follows the checked state of SpBtnOuvrirListView.
    if (ui_->SpBtnOuvrirListView->isChecked()) arbre->expandAll();
    else arbre->collapseAll();
}

void TFiche_StructurePedagogique::on_SpBtnOuvrirListView_clicked() { ui_->TVClassesMatieres->expandAll(); }
void TFiche_StructurePedagogique::on_SpBtnFermerListView_clicked() { ui_->TVClassesMatieres->collapseAll(); }

QPoint TFiche_StructurePedagogique::PositionListe()
{
    // Beside the class chosen in the tree (a subject stands for its class), else at the
    // tree's corner; moved a caption's height to the right and two down.
    QTreeWidget* arbre = ui_->TVClassesMatieres;
    const int m = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QPoint coin = arbre->mapToGlobal(QPoint(0, 0));
    if (QTreeWidgetItem* noeud = arbre->currentItem()) {
        // A subject stands for its class, which becomes the current item.
        if (noeud->parent()) {
            noeud = noeud->parent();
            arbre->setCurrentItem(noeud);
        }
        coin = arbre->viewport()->mapToGlobal(QPoint(0, arbre->visualItemRect(noeud).top()));
    }
    // For example, a caption height of 20 moves the list 20 pixels right and 40 down.
    return coin + QPoint(m, 2 * m);
}

int32_t TFiche_StructurePedagogique::ClasseDuNoeud() const
{
    const QTreeWidgetItem* noeud = ui_->TVClassesMatieres->currentItem();
    if (noeud && noeud->parent()) noeud = noeud->parent();
    // Gives -1 when no item is current.
    return noeud ? noeud->data(0, Qt::UserRole).toInt() : -1;
}

namespace {

// Shows the pick list; true and the marks when confirmed.
bool ChoisitDansListe(QWidget* parent, const QPoint& position, StructurePedagogique& s, const std::string& titre,
                      const std::string& conseil, const std::vector<std::string>& elements, std::vector<bool>& cochees)
{
    TFiche_ListeClasses liste(parent, titre, conseil, elements, cochees);
    liste.move(position);
    // Any change of mark flags the teachers as modified, even when the list is then cancelled.
    QObject::connect(&liste, &TFiche_ListeClasses::Clic, [&s] { s.ProfesseursModifies = true; });
    if (liste.exec() != QDialog::Accepted) return false;
    // The marks are updated only when the list is confirmed.
    cochees = liste.Cochees();
    return true;
}

// Names are listed in record order, so their indexes match the marks.
template <class Enregistrement>
std::vector<std::string> Noms(const std::vector<Enregistrement>& enregistrements)
{
    std::vector<std::string> noms;
    for (const Enregistrement& e : enregistrements) noms.push_back(e.nom);
    return noms;
}

} // namespace

void TFiche_StructurePedagogique::PMModifClassesClick()
{
    RProf* prof = ProfCourant();
    if (!prof) return;
    StructurePedagogique& s = edition_.copie;
    std::vector<bool> cochees = ClassesCocheesProf(s, *prof);
    if (ChoisitDansListe(this, PositionListe(), s, "Classes", "Sélectionnez les classes de cet enseignant",
                         Noms(s.ClassesEtab), cochees))
        AppliqueClassesProf(s, *prof, cochees);
    // The tree is rebuilt after either outcome.
    AfficheClassesDisciplines();
    ui_->TVClassesMatieres->setFocus();
}

void TFiche_StructurePedagogique::PMAjoutDiscClasseClick()
{
    RProf* prof = ProfCourant();
    const int32_t numero = ClasseDuNoeud();
    StructurePedagogique& s = edition_.copie;
    const RClasse* classe = RechercheClasseEtab(s, numero);
    // A number of -1 or an unknown class stops here, so the current item used below exists.
    if (!prof || !classe) return;
    QTreeWidgetItem* noeud = ui_->TVClassesMatieres->currentItem();
    if (noeud->parent()) noeud = noeud->parent();
    // Rebuilding the tree loses its fold state, so the state is read first.
    const bool deployee = noeud->isExpanded();
    std::vector<bool> cochees = DisciplinesCocheesClasse(s, *prof, numero);
    if (ChoisitDansListe(this, PositionListe(), s, "Disciplines en " + classe->nom,
                         "Sélectionnez les disciplines de l'enseignant dans cette classe", Noms(s.Disciplines), cochees))
        AppliqueDisciplinesClasse(s, *prof, numero, cochees);
    AfficheClassesDisciplines();
    // The user goes on from the class he worked on, folded or unfolded as it was.
    QTreeWidget* arbre = ui_->TVClassesMatieres;
    // The class node is found again by its stored number.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i) {
        QTreeWidgetItem* classe_affichee = arbre->topLevelItem(i);
        if (classe_affichee->data(0, Qt::UserRole).toInt() != numero) continue;
        classe_affichee->setExpanded(deployee);
        arbre->setCurrentItem(classe_affichee);
    }
    arbre->setFocus();
}

void TFiche_StructurePedagogique::PMAjoutDiscToutesClassesClick()
{
    RProf* prof = ProfCourant();
    // Needs at least one service.
    if (!prof || prof->services.empty()) return;
    StructurePedagogique& s = edition_.copie;
    const std::vector<bool> a_l_ouverture = DisciplinesToutesClasses(s, *prof);
    std::vector<bool> cochees = a_l_ouverture;
    if (ChoisitDansListe(this, PositionListe(), s, "Disciplines (toutes classes)",
                         "Sélectionnez les disciplines de l'enseignant dans toutes ses classes", Noms(s.Disciplines),
                         cochees))
        AppliqueDisciplinesToutesClasses(s, *prof, cochees, a_l_ouverture);
    AfficheClassesDisciplines();
    ui_->TVClassesMatieres->setFocus();
}

} // namespace qlm
