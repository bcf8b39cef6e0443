#pragma once
// The editing grid of every grid window: a table view over the rows of a source (see
// source_grille.h) and an empty trailing row that adds a record, with in-place editors for
// text, date-time and list cells, check-box cells and painted rows.
//
// Keys: Enter, F2 or typing open the text editor (typing replaces the text); Enter or F2 open the
// date-time pickers and drop a list down; in an editor Enter accepts and Escape abandons; a
// click on the current date-time or list cell opens its editor. In the date-time pickers Tab
// goes from the date to the time, and from the time back to the grid, taking both. A text
// accepted by Enter moves on to the row below; the arrows and page keys always reach the row
// they aim at, on its nearest cell that can be current (the trailing row has fewer).
// Every edit is put to the source's verdict: accepted, refused keeping the editor open, or
// refused restoring the cell's text. A cell the source does not let select is never current.
#include <QTableView>
#include <memory>

#include "widgets/source_grille.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace qlm {

class EditeurCellule;
class EditeurDateHeure;
class EditeurListe;
class EditeurTexte;
class ModeleGrille;

class TGrilleSaisie : public QTableView {
    Q_OBJECT
public:
    explicit TGrilleSaisie(QWidget* parent = nullptr);
    ~TGrilleSaisie() override;

    // The source stays the window's; the grid shows it from now on (a null source before the
    // window drops its own). Without a trailing row the grid shows only the records.
    void FixeSource(SourceGrille* source, bool ligne_finale = true);
    // The date and time pickers of the window's form, used in place of the grid's own.
    void FixeEditeurDateHeure(QWidget* panneau, QDateEdit* date, QTimeEdit* heure);
    // The source changed: the grid shows it again, the current cell staying where it was.
    void Rafraichit();

    int rowCount() const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int ligne, int colonne);
    QString Texte(int ligne, int colonne) const;
    bool LigneFinale(int ligne) const;

    // Opens the editor of the current cell (a text editor starts with `texte`).
    void OuvreEdition(const QString& texte);
    // The first text column of the trailing row becomes current and its editor opens.
    void AjouteLigne();
    // Puts the open edit to the source's verdict; true when there is none or it is accepted.
    bool ValideEdition(MotifValidation motif);
    // Closes the open editor without asking: the cell keeps its text.
    void AbandonneEdition();
    bool EditionEnCours() const { return editeur_ != nullptr; }
    // The current cell's text when its editor last opened.
    const QString& TexteAvantEdition() const { return texte_avant_edition_; }
    // With the editor closed, Insert and Delete ask for an addition or a deletion.
    void FixeTouchesAjoutSuppression(bool actives) { touches_ajout_suppression_ = actives; }
    // One click on a list cell makes it current and opens its list.
    void FixeListeUnClic(bool un_clic) { liste_un_clic_ = un_clic; }

    QLineEdit* EditeurTexteLigne() const;
    QComboBox* EditeurListeChoix() const;
    QWidget* PanneauDateHeure() const;

signals:
    // The focus left the grid and its editors (after the open edit was validated): the
    // window writes its rows back.
    void Quittee();
    // Insert or Delete with no editor open (see FixeTouchesAjoutSuppression).
    void AjoutDemande();
    void SuppressionDemandee();

protected:
    void keyPressEvent(QKeyEvent* touche) override;
    void mousePressEvent(QMouseEvent* souris) override;
    void mouseDoubleClickEvent(QMouseEvent* souris) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void setSelection(const QRect& zone, QItemSelectionModel::SelectionFlags commande) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    EditeurCellule* EditeurDe(TypeCellule type) const;
    TypeCellule TypeDe(int ligne, int colonne) const;
    bool Selectionnable(int ligne, int colonne) const;
    // The cell of that row that can be current nearest to that column (invalid when none).
    QModelIndex CelluleProche(int ligne, int colonne) const;
    void Ouvre(int ligne, int colonne, const QString& texte);
    void Ferme();
    void PlaceEditeur();
    void SortieDateHeure();
    void ToucheEditeur(QKeyEvent* touche, bool& traitee);
    void ChangementFocus(QWidget* ancien, QWidget* nouveau);
    bool DansGrille(const QWidget* controle) const;

    SourceGrille* source_ = nullptr;
    ModeleGrille* modele_ = nullptr;
    std::unique_ptr<EditeurTexte> editeur_texte_;
    std::unique_ptr<EditeurDateHeure> editeur_date_;
    std::unique_ptr<EditeurListe> editeur_liste_;
    EditeurCellule* editeur_ = nullptr;  // the open one
    int ligne_edition_ = -1;
    int colonne_edition_ = -1;
    bool validation_ = false;
    bool redirection_ = false;
    QString texte_avant_edition_;
    bool touches_ajout_suppression_ = false;
    bool liste_un_clic_ = false;
};

} // namespace qlm
