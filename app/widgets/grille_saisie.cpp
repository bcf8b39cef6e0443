/*
 * Implements the editing grid as a table view that never edits cells itself. Ouvre lays one of
 * three editors over a cell. Keys from that editor reach the event filter, and the edit ends
 * through ValideEdition, which asks the source for a verdict, or through AbandonneEdition.
 * editeur_ and the edit row and column describe the open edit. validation_ guards against calls
 * made while the source decides, and redirection_ guards against calls made while the current cell
 * is sent back. Moves of the current cell, clicks and focus changes validate the open edit first,
 * and a refusal that keeps the editor can cancel the move.
 */
#include "widgets/grille_saisie.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "widgets/editeurs_cellule.h"
#include "widgets/modele_grille.h"

namespace qlm {

namespace {

bool EstEntree(const QKeyEvent* touche) { return touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter; }

// Filters the editor and every child it has now, so keys typed into a picker's inner controls also
// reach eventFilter.
void FiltreTouches(QWidget* editeur, QObject* filtre)
{
    editeur->installEventFilter(filtre);
    for (QWidget* controle : editeur->findChildren<QWidget*>()) controle->installEventFilter(filtre);
}

} // namespace

TGrilleSaisie::TGrilleSaisie(QWidget* parent)
    : QTableView(parent),
      editeur_texte_(std::make_unique<EditeurTexte>(viewport())),
      editeur_date_(std::make_unique<EditeurDateHeure>(viewport())),
      editeur_liste_(std::make_unique<EditeurListe>(new QComboBox(viewport())))
{
    // The view's own editing is off: every editor is opened by Ouvre from the key and mouse
    // handlers below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const EditeurCellule* editeur : std::initializer_list<const EditeurCellule*>{
             editeur_texte_.get(), editeur_date_.get(), editeur_liste_.get()})
        FiltreTouches(editeur->Widget(), this);
    // A choice in the list is taken at once.
    connect(EditeurListeChoix(), &QComboBox::activated, this, [this] {
        if (ValideEdition(MotifValidation::Entree)) setFocus();
    });
    SortieDateHeure();
    // Focus moves anywhere in the application are watched, so that leaving an editor validates it.
    connect(qApp, &QApplication::focusChanged, this, &TGrilleSaisie::ChangementFocus);
}

void TGrilleSaisie::SortieDateHeure()
{
    // Tab out of the date-time pickers takes them and comes back to the grid: what is typed
    // next never lands in another field of the window.
    editeur_date_->FixeSortie([this](bool) {
        // Tab and Shift+Tab both validate as a move; the grid takes the focus back only on
        // acceptance.
        if (ValideEdition(MotifValidation::Deplacement)) setFocus();
    });
}

TGrilleSaisie::~TGrilleSaisie()
{
    // The focus moves of the destruction are no entries.
    disconnect(qApp, nullptr, this, nullptr);
}

void TGrilleSaisie::FixeSource(SourceGrille* source, bool ligne_finale)
{
    // The open edit belongs to the old source, so it is dropped without a verdict before the
    // switch.
    AbandonneEdition();
    source_ = source;
    ModeleGrille* ancien = modele_;
    modele_ = source_ ? new ModeleGrille(*source_, ligne_finale, this) : nullptr;
    setModel(modele_);
    // The old model is deleted only after setModel has moved the view onto the new one.
    delete ancien;
    Rafraichit();
}

void TGrilleSaisie::FixeEditeurDateHeure(QWidget* panneau, QDateEdit* date, QTimeEdit* heure)
{
    AbandonneEdition();
    // The previous panel is kept aside and deleted once the new editor exists, unless the window
    // passed that same panel back.
    QWidget* propre = editeur_date_->Widget();
    // On the viewport, the panel's position is relative to the cells, as with the grid's own
    // editors.
    panneau->setParent(viewport());
    editeur_date_ = std::make_unique<EditeurDateHeure>(panneau, date, heure);
    SortieDateHeure();
    FiltreTouches(panneau, this);
    if (propre != panneau) delete propre;
}

void TGrilleSaisie::Rafraichit()
{
    if (!modele_) return;
    modele_->Rafraichit();
    for (int colonne = 0; colonne < modele_->columnCount(); ++colonne)
        setColumnHidden(colonne, source_->ColonneMasquee(colonne));
    PlaceEditeur();
}

int TGrilleSaisie::rowCount() const { return modele_ ? modele_->rowCount() : 0; }
int TGrilleSaisie::currentRow() const { return currentIndex().row(); }
int TGrilleSaisie::currentColumn() const { return currentIndex().column(); }

void TGrilleSaisie::setCurrentCell(int ligne, int colonne)
{
    if (modele_) setCurrentIndex(modele_->index(ligne, colonne));
}

QString TGrilleSaisie::Texte(int ligne, int colonne) const
{
    return modele_ ? modele_->index(ligne, colonne).data().toString() : QString();
}

bool TGrilleSaisie::LigneFinale(int ligne) const { return modele_ && modele_->LigneFinale(ligne); }

QLineEdit* TGrilleSaisie::EditeurTexteLigne() const { return editeur_texte_->LigneEdition(); }
QComboBox* TGrilleSaisie::EditeurListeChoix() const { return static_cast<QComboBox*>(editeur_liste_->Widget()); }
QWidget* TGrilleSaisie::PanneauDateHeure() const { return editeur_date_->Widget(); }

TypeCellule TGrilleSaisie::TypeDe(int ligne, int colonne) const
{
    // A missing source, a negative index or a row past the last counts as a fixed cell, for which
    // EditeurDe gives no editor.
    if (!source_ || ligne < 0 || colonne < 0 || ligne >= rowCount()) return TypeCellule::Fixe;
    return source_->Type(ligne, colonne);
}

bool TGrilleSaisie::Selectionnable(int ligne, int colonne) const
{
    return source_ && ligne >= 0 && colonne >= 0 && ligne < rowCount() && colonne < modele_->columnCount() &&
           source_->Selectionnable(ligne, colonne);
}

QModelIndex TGrilleSaisie::CelluleProche(int ligne, int colonne) const
{
    if (!modele_) return {};
    const int colonnes = modele_->columnCount();
    // Tries the column itself, then one step left, one step right, two left and so on. Example:
    // from column 3, when only columns 1 and 5 can be current, a gap of 2 tries 1 first and
    // returns it.
    for (int ecart = 0; ecart < colonnes; ++ecart)
        for (const int essai : {colonne - ecart, colonne + ecart})
            if (Selectionnable(ligne, essai) && !isColumnHidden(essai)) return modele_->index(ligne, essai);
    return {};
}

EditeurCellule* TGrilleSaisie::EditeurDe(TypeCellule type) const
{
    switch (type) {
    case TypeCellule::Texte: return editeur_texte_.get();
    case TypeCellule::DateHeure: return editeur_date_.get();
    case TypeCellule::Liste: return editeur_liste_.get();
    // Every other type, fixed and check-box cells included, has no editor.
    default: return nullptr;
    }
}

// --- The edit cycle ------------------------------------------------------------------------

void TGrilleSaisie::OuvreEdition(const QString& texte)
{
    const QModelIndex courant = currentIndex();
    if (courant.isValid()) Ouvre(courant.row(), courant.column(), texte);
}

void TGrilleSaisie::AjouteLigne()
{
    if (!modele_) return;
    // The trailing row is taken to be the last one; the loop picks its first text column that can
    // be current.
    const int finale = rowCount() - 1;
    for (int colonne = 0; colonne < modele_->columnCount(); ++colonne) {
        if (TypeDe(finale, colonne) != TypeCellule::Texte || !Selectionnable(finale, colonne)) continue;
        setCurrentCell(finale, colonne);
        // setCurrentCell goes through currentChanged, which leaves the row unchanged when the open
        // edit is refused and kept.
        if (currentRow() != finale) return;  // an edit kept open
        setFocus();
        Ouvre(finale, colonne, QString());
        return;
    }
}

void TGrilleSaisie::Ouvre(int ligne, int colonne, const QString& texte)
{
    EditeurCellule* editeur = EditeurDe(TypeDe(ligne, colonne));
    if (!editeur || !isEnabled()) return;
    // Opening over another edit validates that edit as a move first; any refusal stops here.
    if (editeur_ && !ValideEdition(MotifValidation::Deplacement)) return;
    // The source may refuse to let the cell be edited; no state has changed yet.
    if (!source_->AvantEdition(ligne, colonne)) return;
    ligne_edition_ = ligne;
    colonne_edition_ = colonne;
    // Kept so that Valide can compare against it and TexteAvantEdition can report it.
    texte_avant_edition_ = Texte(ligne, colonne);
    editeur->Prepare(*source_, ligne, colonne, texte);
    editeur_ = editeur;
    PlaceEditeur();
    editeur_->Widget()->show();
    editeur_->Widget()->raise();
    editeur_->Focus()->setFocus();
}

void TGrilleSaisie::Ferme()
{
    if (!editeur_) return;
    QWidget* widget = editeur_->Widget();
    // Read before anything is hidden: the grid takes the focus back only if the editor had it, so
    // a focus already sent outside stays there.
    const bool focus = editeur_->Contient(QApplication::focusWidget());
    // Cleared before setFocus, so ChangementFocus finds no open edit to validate during that focus
    // move.
    editeur_ = nullptr;
    ligne_edition_ = colonne_edition_ = -1;
    if (focus) setFocus();
    widget->hide();
}

void TGrilleSaisie::AbandonneEdition() { Ferme(); }

bool TGrilleSaisie::ValideEdition(MotifValidation motif)
{
    // A call made while the source is deciding returns true at once, without reading the editor.
    if (!editeur_ || validation_) return true;
    SaisieCellule saisie;
    saisie.ligne = ligne_edition_;
    saisie.colonne = colonne_edition_;
    saisie.motif = motif;
    saisie.texte_avant = texte_avant_edition_.toStdString();
    editeur_->Lit(saisie);
    // During Valide, ChangementFocus also ignores focus moves, such as those caused by a window
    // the source shows.
    validation_ = true;
    const Verdict verdict = source_->Valide(saisie);
    validation_ = false;
    // A refusal that keeps the editor holds for Enter and for moves; when the focus left the grid,
    // the editor closes anyway and the result is false.
    if (verdict == Verdict::RefuseGarde && motif != MotifValidation::Sortie) {
        editeur_->Focus()->setFocus();
        return false;
    }
    // Refused and restored: the cell shows the source's text again.
    Ferme();
    Rafraichit();
    // Only an accepted verdict gives true; every other verdict gives false after closing.
    return verdict == Verdict::Accepte;
}

void TGrilleSaisie::PlaceEditeur()
{
    // visualRect is in viewport coordinates, and every editor's widget is a child of the viewport.
    if (editeur_ && modele_) editeur_->Place(visualRect(modele_->index(ligne_edition_, colonne_edition_)));
}

void TGrilleSaisie::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Keeps the open editor over its cell while the view scrolls.
    PlaceEditeur();
}

bool TGrilleSaisie::DansGrille(const QWidget* controle) const
{
    for (; controle; controle = controle->parentWidget())
        if (controle == this) return true;
    return false;
}

void TGrilleSaisie::ChangementFocus(QWidget* ancien, QWidget* nouveau)
{
    // Only moves inside the grid's window count: a message or another program taking the
    // focus leaves the edit as it is.
    if (validation_ || !nouveau || nouveau->window() != window()) return;
    // Example: from the line edit to a button of the window is a way out (Sortie); from the line
    // edit to the grid is a move.
    const bool sortie = DansGrille(ancien) && !DansGrille(nouveau);
    if (editeur_ && editeur_->Contient(ancien) && !editeur_->Contient(nouveau)) {
        // Leaving a list applies nothing: only a choice does.
        if (editeur_ == editeur_liste_.get()) AbandonneEdition();
        else ValideEdition(sortie ? MotifValidation::Sortie : MotifValidation::Deplacement);
    }
    // Emitted after the validation above, whatever its verdict.
    if (sortie) emit Quittee();
}

QModelIndex TGrilleSaisie::moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs)
{
    // A key that aims at another row gets there, though its column be shown only there.
    const QModelIndex cible = QTableView::moveCursor(action, modificateurs);
    // Moves within the row, and moves onto a cell that can be current, are kept as the view
    // computed them.
    if (!cible.isValid() || cible.row() == currentIndex().row() || Selectionnable(cible.row(), cible.column()))
        return cible;
    const QModelIndex proche = CelluleProche(cible.row(), cible.column());
    // Example: Down from column 4 onto a row whose only selectable cell is column 1 returns column
    // 1; with none, the view's target stands and currentChanged handles it.
    return proche.isValid() ? proche : cible;
}

void TGrilleSaisie::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    // A move made by the grid itself skips validation and redirection, which also stops recursion.
    if (redirection_) {
        QTableView::currentChanged(courant, precedent);
        return;
    }
    auto redirige = [&](const QModelIndex& index) {
        redirection_ = true;
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        redirection_ = false;
    };
    // An edit refused on the way keeps the current cell.
    if (editeur_ && !ValideEdition(MotifValidation::Deplacement) && editeur_) {
        redirige(modele_->index(precedent.row(), precedent.column()));
        return;
    }
    if (courant.isValid() && !Selectionnable(courant.row(), courant.column())) {
        // A cell that cannot be current sends the current cell back to the previous one when it
        // could be current, otherwise to the nearest cell of the new row; with neither, the move
        // stands.
        if (Selectionnable(precedent.row(), precedent.column())) {
            redirige(modele_->index(precedent.row(), precedent.column()));
            return;
        }
        const QModelIndex proche = CelluleProche(courant.row(), courant.column());
        if (proche.isValid()) {
            redirige(proche);
            return;
        }
    }
    QTableView::currentChanged(courant, precedent);
}

void TGrilleSaisie::setSelection(const QRect& zone, QItemSelectionModel::SelectionFlags commande)
{
    // The view selects the cell a key or a click aimed at; when an edit refused the move, the
    // highlight stays with the current cell.
    QTableView::setSelection(zone, commande);
    // The current cell must also be the selected one: when a redirection or a refusal left it
    // elsewhere, it is selected again (its whole row under row selection).
    const QModelIndex courant = currentIndex();
    if (selectionMode() == QAbstractItemView::NoSelection || !courant.isValid() ||
        selectionModel()->isSelected(courant))
        return;
    const QItemSelectionModel::SelectionFlags lignes =
        selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    selectionModel()->select(courant, QItemSelectionModel::ClearAndSelect | lignes);
}

// --- Keys and mouse ------------------------------------------------------------------------

void TGrilleSaisie::keyPressEvent(QKeyEvent* touche)
{
    const QModelIndex courant = currentIndex();
    const TypeCellule type = courant.isValid() ? TypeDe(courant.row(), courant.column()) : TypeCellule::Fixe;
    if (EstEntree(touche) || touche->key() == Qt::Key_F2) {
        // From the keyboard as with the mouse: a text with its contents, a date-time with its
        // pickers, a list dropped down so that the arrows and Enter choose.
        if (type == TypeCellule::Texte) Ouvre(courant.row(), courant.column(), Texte(courant.row(), courant.column()));
        else if (type == TypeCellule::DateHeure) Ouvre(courant.row(), courant.column(), QString());
        else if (type == TypeCellule::Liste) {
            Ouvre(courant.row(), courant.column(), QString());
            // Drops down only if Ouvre really opened the list, which the source may have refused.
            if (editeur_ == editeur_liste_.get()) EditeurListeChoix()->showPopup();
        }
        touche->accept();
        return;
    }
    if (touches_ajout_suppression_ && isEnabled() &&
        (touche->key() == Qt::Key_Insert || touche->key() == Qt::Key_Delete)) {
        if (touche->key() == Qt::Key_Insert) emit AjoutDemande();
        else emit SuppressionDemandee();
        touche->accept();
        return;
    }
    if (touche->key() == Qt::Key_Space && type == TypeCellule::Case && isEnabled()) {
        // Toggles through the source, then reloads the cells so the change shows.
        source_->Bascule(courant.row(), courant.column());
        Rafraichit();
        touche->accept();
        return;
    }
    const QString texte = touche->text();
    const bool imprimable =
        !texte.isEmpty() && texte.at(0).isPrint() && !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!imprimable) {
        QTableView::keyPressEvent(touche);
        return;
    }
    // Typing replaces a text; elsewhere it does nothing.
    if (type == TypeCellule::Texte) Ouvre(courant.row(), courant.column(), texte);
    touche->accept();
}

bool TGrilleSaisie::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only key presses with an edit open are looked at; all other events pass through unchanged.
    if (evenement->type() != QEvent::KeyPress || !editeur_) return QTableView::eventFilter(objet, evenement);
    auto* controle = qobject_cast<QWidget*>(objet);
    if (!editeur_->Contient(controle)) return QTableView::eventFilter(objet, evenement);
    auto* touche = static_cast<QKeyEvent*>(evenement);
    if (touche->key() == Qt::Key_Escape) {
        AbandonneEdition();
        setFocus();
        return true;
    }
    if (!EstEntree(touche)) return QTableView::eventFilter(objet, evenement);
    const bool texte = editeur_ == editeur_texte_.get();
    // Saved before ValideEdition, which sets them to -1 when it closes the editor.
    const int ligne = ligne_edition_;
    const int colonne = colonne_edition_;
    const bool accepte = ValideEdition(MotifValidation::Entree);
    if (editeur_) return true;  // kept open
    // An accepted text moves on to the row below (a new record's, onto the new trailing row).
    if (accepte && texte && ligne + 1 < rowCount()) {
        const QModelIndex dessous = CelluleProche(ligne + 1, colonne);
        if (dessous.isValid()) setCurrentIndex(dessous);
    }
    setFocus();
    return true;
}

void TGrilleSaisie::mousePressEvent(QMouseEvent* souris)
{
    // An edit that its source keeps open is finished (or abandoned) before anything else.
    if (editeur_ && (editeur_->Contient(QApplication::focusWidget()) || !ValideEdition(MotifValidation::Deplacement))) {
        souris->accept();
        return;
    }
    const QModelIndex index = indexAt(souris->position().toPoint());
    if (souris->button() == Qt::LeftButton && index.isValid() && isEnabled()) {
        const TypeCellule type = TypeDe(index.row(), index.column());
        // Basculable lets the source make cells of other types toggle on a click too.
        const bool bascule = type == TypeCellule::Case || source_->Basculable(index.row(), index.column());
        if (bascule && Selectionnable(index.row(), index.column())) {
            setCurrentIndex(index);
            source_->Bascule(index.row(), index.column());
            Rafraichit();
            souris->accept();
            return;
        }
        // A click on the date-time or list cell already current opens its editor.
        if ((type == TypeCellule::DateHeure || type == TypeCellule::Liste) && index == currentIndex()) {
            setCurrentIndex(index);
            Ouvre(index.row(), index.column(), QString());
            souris->accept();
            return;
        }
        // A list cell may also open at the click that makes it current.
        if (type == TypeCellule::Liste && liste_un_clic_) {
            // The base handler runs first, so the click passes through currentChanged; the list
            // opens only if this cell ended up current.
            QTableView::mousePressEvent(souris);
            if (currentIndex() == index) Ouvre(index.row(), index.column(), QString());
            return;
        }
    }
    QTableView::mousePressEvent(souris);
}

void TGrilleSaisie::mouseDoubleClickEvent(QMouseEvent* souris)
{
    const QModelIndex index = indexAt(souris->position().toPoint());
    // A double click reopens a text cell with its contents only when the cell was already current.
    if (souris->button() == Qt::LeftButton && index.isValid() && index == currentIndex() &&
        TypeDe(index.row(), index.column()) == TypeCellule::Texte) {
        Ouvre(index.row(), index.column(), Texte(index.row(), index.column()));
        souris->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(souris);
}

} // namespace qlm
