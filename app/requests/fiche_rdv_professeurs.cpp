/*
 * Builds the teachers' request window on the shared request base. For the teacher shown,
 * AfficheParticipant refills the room, level, class and subject lists in cascade, keeping the
 * earlier choices when the same teacher comes back. It then builds the grid rows for that class
 * and subject and refills the pauses list. Changing the level, class or subject closes the
 * editors, commits through Valide and refills only the lists below the one changed. The pauses
 * list leaves the layout and is laid over the window above a placeholder, and event filters on the
 * placeholder and the central panel place it again whenever either moves or is resized.
 */
#include "requests/fiche_rdv_professeurs.h"

#include <QComboBox>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>

#include "data/base/erreurs.h"
#include "data/files/copie_structure.h"
#include "data/base/textes_constants.h"
#include "base/remplissage_listes.h"
#include "temps/date_heure.h"
#include "ui_Fiche_RdvProfesseurs.h"
#include "widgets/combo_deroulante.h"

namespace qlm {

namespace {

// Id stored on the placeholder subject item when the class has no subject for this teacher;
// ConstruitLignes treats it as no subject.
constexpr int32_t SansDiscipline = -2;

// Selects the item of that text when there is one (a list refilled for the same teacher).
void Reselectionne(QComboBox* combo, const QString& texte)
{
    // Each refill has already set its default index, so a text not found leaves that default in
    // place.
    const int index = texte.isEmpty() ? -1 : combo->findText(texte);
    if (index >= 0) combo->setCurrentIndex(index);
}

} // namespace

TFiche_RdvProfesseurs::TFiche_RdvProfesseurs(QWidget* parent, RReunion* reunion)
    : TFiche_Demandes(parent, reunion, CoteDemandes::Professeurs, "TFiche_RdvProfesseurs::TFiche_RdvProfesseurs"),
      ui_(std::make_unique<Ui::Fiche_RdvProfesseurs>())
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideRdvProfesseurs);
    Installe({ui_->CBProfesseurs, ui_->SBProfPrecedent, ui_->SBProfSuivant, ui_->CBPresence,
              ui_->SBHoraireComplet, ui_->SBSuppTsRdv, ui_->BtnSauvegarder, ui_->STUnCreneau, ui_->GrilleRdv,
              ui_->GridHoraires});
    // Every teacher starts at state 0 in this window.
    for (RProf& prof : Reunion().profs) prof.etat = 0;

    // The pauses list lies over the window: its place in the layout stays at the list's
    // least height, and enlarged it runs down over the controls below it, never making the
    // window taller nor the request grid shorter.
    QListWidget* pauses = ui_->CLBPauses;
    // The placeholder keeps the list's least height in the layout. The list stays a child of the
    // same parent but is no longer managed by the layout, so PlaceListePauses alone sizes it.
    place_pauses_ = new QWidget(pauses->parentWidget());
    place_pauses_->setObjectName("PlacePauses");
    place_pauses_->setFixedHeight(pauses->minimumHeight());
    ui_->DispositionPauses->replaceWidget(pauses, place_pauses_);
    // Its place moves or the window's height changes: the list follows.
    place_pauses_->installEventFilter(this);
    PanelCentre()->installEventFilter(this);

    menu_pauses_ = new QMenu(this);
    menu_pauses_->setObjectName("PausesMenu");
    // The action's text also holds the list's state: "&Agrandir" means shrunk and any other text
    // means enlarged. TMIPausesMenuClick, CBNiveauDropDown and PlaceListePauses all test it.
    tmi_pauses_ = menu_pauses_->addAction("&Agrandir");
    tmi_pauses_->setObjectName("TMIPausesMenu");
    ui_->CLBPauses->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->CLBPauses, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { menu_pauses_->popup(ui_->CLBPauses->viewport()->mapToGlobal(point)); });
    connect(tmi_pauses_, &QAction::triggered, this, [this] { TMIPausesMenuClick(); });
    // Each pause item carries its slot number as user data, and checking it toggles that slot's
    // pause in the edition before the grid is redrawn. RemplirCLBPauses blocks signals while it
    // fills, so its own check states never reach this handler.
    connect(ui_->CLBPauses, &QListWidget::itemChanged, this, [this](QListWidgetItem* element) {
        edition_->CochePause(element->data(Qt::UserRole).toInt(), element->checkState() == Qt::Checked);
        RafraichitGrille();
    });

    // Both the level list and the subject list shrink the pauses list when they drop down.
    for (ComboDeroulante* combo : {ui_->CBNiveau, ui_->CBDisc})
        connect(combo, &ComboDeroulante::Deroule, this, [this, combo] { CBNiveauDropDown(combo); });
    // A level change refills the classes and the subjects, a class change the subjects only, and a
    // subject change neither; each then rebuilds the rows.
    connect(ui_->CBNiveau, &QComboBox::activated, this, [this] { ChangeSelection(true, true); });
    connect(ui_->CBClasse, &QComboBox::activated, this, [this] { ChangeSelection(false, true); });
    connect(ui_->CBDisc, &QComboBox::activated, this, [this] { ChangeSelection(false, false); });
    // The room id stored on the item goes straight to the edition.
    connect(ui_->CBSalles, &QComboBox::activated, this, [this] { edition_->ChoisitSalle(IdElement(ui_->CBSalles)); });

    RemplitComboProfsReunion(&Reunion(), ui_->CBProfesseurs);
    // The rooms are listed before the first teacher is shown, because AfficheParticipant selects
    // the teacher's room by its stored id.
    RemplirCBSalles();
    ChoisitParticipant(0);
    ui_->CBProfesseurs->setFocus();
}

TFiche_RdvProfesseurs::~TFiche_RdvProfesseurs() = default;

QComboBox* TFiche_RdvProfesseurs::CBProfesseurs() const { return ui_->CBProfesseurs; }
QComboBox* TFiche_RdvProfesseurs::CBSalles() const { return ui_->CBSalles; }
QComboBox* TFiche_RdvProfesseurs::CBNiveau() const { return ui_->CBNiveau; }
QComboBox* TFiche_RdvProfesseurs::CBClasse() const { return ui_->CBClasse; }
QComboBox* TFiche_RdvProfesseurs::CBDisc() const { return ui_->CBDisc; }
QListWidget* TFiche_RdvProfesseurs::CLBPauses() const { return ui_->CLBPauses; }

// The pauses list is offered to the base beside its own presence controls.
QList<QWidget*> TFiche_RdvProfesseurs::ControlesPresence() const { return {ui_->CLBPauses}; }

bool TFiche_RdvProfesseurs::ListeDefilante(const QWidget* controle) const
{
    // The pauses list counts as a scrolling list, besides those the base reports.
    return controle == ui_->CLBPauses || TFiche_Demandes::ListeDefilante(controle);
}

void TFiche_RdvProfesseurs::RemplirCBSalles()
{
    ui_->CBSalles->clear();
    // The head item carries 0 as data and comes ahead of every saved room, each of which carries
    // its index; the list ends on the head item.
    ui_->CBSalles->addItem(QString(2, QChar(0xA0)), QVariant::fromValue<int32_t>(0));
    for (const RSalle& salle : StructureEnregistree().Salles)
        ui_->CBSalles->addItem(QString::fromStdString(salle.nom), QVariant::fromValue<int32_t>(salle.index));
    ui_->CBSalles->setCurrentIndex(0);
}

void TFiche_RdvProfesseurs::AfficheParticipant()
{
    const RProf* prof = static_cast<const RProf*>(edition_->Participant());
    // The same teacher shown again keeps the level, class and subject chosen.
    const bool meme = prof && prof->id == dernier_prof_;
    const QString niveau = meme ? ui_->CBNiveau->currentText() : QString();
    const QString classe = meme ? ui_->CBClasse->currentText() : QString();
    const QString discipline = meme ? ui_->CBDisc->currentText() : QString();
    dernier_prof_ = prof ? prof->id : EditionDemandes::AucunParticipant;
    // The room is found by the id stored on its item. No teacher, or a room missing from the list,
    // leaves no item selected.
    ui_->CBSalles->setCurrentIndex(prof ? ui_->CBSalles->findData(QVariant::fromValue<int32_t>(prof->salle)) : -1);
    // The classes are filtered by the level shown and the subjects read the class chosen, so the
    // three lists must be filled in this order.
    RemplirCBNiveauProf(niveau);
    RemplirCBClasseProf(classe);
    RemplirCBDiscProf(discipline);
    // The rows follow the class and subject just chosen, before the base shows the teacher.
    ConstruitLignes();
    TFiche_Demandes::AfficheParticipant();
    RemplirCLBPauses();
    const bool verrou = Reunion().verrou == Verrouillage::Total;
    // The room stays editable only while a teacher is shown and the meeting is not fully locked.
    ui_->CBSalles->setEnabled(!verrou && prof);
}

void TFiche_RdvProfesseurs::RemplirCBNiveauProf(const QString& garde)
{
    ui_->CBNiveau->clear();
    ui_->CBNiveau->addItem(TousNiveaux);
    if (const RProf* prof = static_cast<const RProf*>(edition_->Participant()))
        for (const RClasse& classe : Reunion().classes)
            if (EnseigneDansClasse(*prof, classe.numero) && !classe.niveau.empty() &&
                ui_->CBNiveau->findText(QString::fromStdString(classe.niveau)) < 0)
                ui_->CBNiveau->addItem(QString::fromStdString(classe.niveau));
    ui_->CBNiveau->setCurrentIndex(0);
    Reselectionne(ui_->CBNiveau, garde);
}

void TFiche_RdvProfesseurs::RemplirCBClasseProf(const QString& garde)
{
    ui_->CBClasse->clear();
    const std::string niveau = ui_->CBNiveau->currentText().toStdString();
    if (const RProf* prof = static_cast<const RProf*>(edition_->Participant()))
        for (const RClasse& classe : Reunion().classes)
            if (EnseigneDansClasse(*prof, classe.numero) && (niveau == TousNiveaux || niveau == classe.niveau))
                ui_->CBClasse->addItem(QString::fromStdString(classe.nom), QVariant::fromValue<int32_t>(classe.numero));
    // An empty list is left with no current item.
    ui_->CBClasse->setCurrentIndex(ui_->CBClasse->count() > 0 ? 0 : -1);
    Reselectionne(ui_->CBClasse, garde);
}

void TFiche_RdvProfesseurs::RemplirCBDiscProf(const QString& garde)
{
    ui_->CBDisc->clear();
    const RProf* prof = static_cast<const RProf*>(edition_->Participant());
    const int32_t classe = IdElement(ui_->CBClasse);
    // The teacher's service for the class is looked up only when a class is chosen; -1 stands for
    // none.
    const int service = prof && classe != AucunId ? IndexServiceClasse(*prof, classe) : -1;
    if (service >= 0) {
        const std::vector<int32_t>& entree = prof->services[size_t(service)];
        const StructurePedagogique& structure = StructureEnregistree();
        // The entries from index 1 on are subject ids, each looked up in the saved structure.
        // Example: a service of three entries gives two items, for entries 1 and 2.
        for (size_t i = 1; i < entree.size(); ++i) {
            const int position = PositionDiscipline(structure, entree[i]);
            // A subject id that the structure lacks throws ErreurQuelmo and stops the fill.
            if (position < 0) throw ErreurQuelmo("Erreur RemplirCBDiscProf() : discipline inexistante");
            const RDiscipline& discipline = structure.Disciplines[size_t(position)];
            ui_->CBDisc->addItem(QString::fromStdString(discipline.abrege), QVariant::fromValue<int32_t>(entree[i]));
        }
    }
    // The list is never left empty: with no subject, the SansDiscipline item stands alone.
    if (ui_->CBDisc->count() == 0) ui_->CBDisc->addItem("---", QVariant::fromValue<int32_t>(SansDiscipline));
    ui_->CBDisc->setCurrentIndex(0);
    Reselectionne(ui_->CBDisc, garde);
    // The list is enabled only when it offers a real choice of two items or more.
    ui_->CBDisc->setEnabled(ui_->CBDisc->count() >= 2);
}

void TFiche_RdvProfesseurs::ConstruitLignes()
{
    const int32_t classe = IdElement(ui_->CBClasse);
    const int32_t discipline = IdElement(ui_->CBDisc);
    // With no class or the placeholder subject, the rows are built with -1 and SansDiscipline.
    if (classe == AucunId || discipline == SansDiscipline) edition_->LignesProfesseur(-1, SansDiscipline);
    else edition_->LignesProfesseur(classe, discipline);
}

void TFiche_RdvProfesseurs::AfficheEleves()
{
    // Rebuilds the rows for the current selection, has the edition show them and redraws the grid.
    ConstruitLignes();
    edition_->Affiche();
    RafraichitGrille();
}

void TFiche_RdvProfesseurs::ChangeSelection(bool classes, bool disciplines)
{
    // The rows of the subject shown are committed before the grid changes.
    FermeEditeursGrille();
    Valide();
    // The classes are refilled before the subjects, because the subjects read the class that the
    // refill leaves chosen.
    if (classes) RemplirCBClasseProf({});
    if (disciplines) RemplirCBDiscProf({});
    AfficheEleves();
}

void TFiche_RdvProfesseurs::CBNiveauDropDown(QComboBox* combo)
{
    FermeEditeursGrille();
    // The enlarged pauses list no longer lies over the list that drops down.
    if (tmi_pauses_->text() != "&Agrandir") TMIPausesMenuClick();
    combo->update();
}

void TFiche_RdvProfesseurs::RemplirCLBPauses()
{
    // Blocked so that setting each check state does not reach the itemChanged handler and toggle a
    // pause.
    const QSignalBlocker blocage(ui_->CLBPauses);
    ui_->CLBPauses->clear();
    for (const EditionDemandes::CreneauPause& creneau : edition_->Pauses()) {
        auto* element = new QListWidgetItem(QString::fromStdString(
            FormateDateHeure("t - dd/mm", Reunion().debut_creneaux.at(size_t(creneau.creneau)))));
        element->setData(Qt::UserRole, creneau.creneau);
        element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        element->setCheckState(creneau.pause ? Qt::Checked : Qt::Unchecked);
        ui_->CLBPauses->addItem(element);
    }
    // The width fits a sample of the widest text plus 30 pixels. The placeholder takes that width
    // so the layout reserves it.
    const int largeur = ui_->CLBPauses->fontMetrics().horizontalAdvance("XXXX00:00 - 00/00") + 30;
    place_pauses_->setFixedWidth(largeur);
    // The item count or the width may have changed, so the list is placed again.
    PlaceListePauses();
}

void TFiche_RdvProfesseurs::TMIPausesMenuClick()
{
    // Toggles between the two texts, which flips the list between shrunk and enlarged.
    tmi_pauses_->setText(tmi_pauses_->text() == "&Agrandir" ? "&Réduire" : "&Agrandir");
    PlaceListePauses();
}

void TFiche_RdvProfesseurs::PlaceListePauses()
{
    QListWidget* liste = ui_->CLBPauses;
    QRect cadre = place_pauses_->geometry();
    // Shrunk, the list simply takes the placeholder's rectangle.
    if (tmi_pauses_->text() != "&Agrandir") {
        // All its items, down to 2 pixels above the bottom panel at the most.
        const int limite = PanelBas()->mapTo(this, QPoint(0, 0)).y() - 2 - place_pauses_->mapTo(this, QPoint(0, 0)).y();
        // Example: 12 items of 16 pixels with a 1-pixel frame want 194 pixels. Under a limit of
        // 150 the list gets 150, but never less than its least height.
        const int hauteur = liste->count() * std::max(liste->sizeHintForRow(0), 1) + 2 * liste->frameWidth();
        cadre.setHeight(std::max(liste->minimumHeight(), std::min(hauteur, limite)));
    }
    liste->setGeometry(cadre);
    // Raised so the list stays over the controls it covers.
    liste->raise();
}

bool TFiche_RdvProfesseurs::eventFilter(QObject* objet, QEvent* evenement)
{
    const bool deplacee = evenement->type() == QEvent::Move || evenement->type() == QEvent::Resize;
    // A move or resize of the placeholder, or a resize of the central panel, places the list
    // again; any other event passes through unchanged.
    if ((objet == place_pauses_ && deplacee) || (objet == PanelCentre() && evenement->type() == QEvent::Resize))
        PlaceListePauses();
    return TFiche_Demandes::eventFilter(objet, evenement);
}

} // namespace qlm
