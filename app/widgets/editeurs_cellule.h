#pragma once
// The in-place editors of the editing grid, one per kind of cell: a line edit for texts, a
// date picker beside a time picker for date-times, a drop-down list for choices. Each one is
// kept for the grid's life, laid over the cell being edited and hidden afterwards.
#include <QRect>
#include <QString>

#include "widgets/source_grille.h"

class QComboBox;
class QObject;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace qlm {

class EditeurCellule {
public:
    virtual ~EditeurCellule() = default;
    // The widget laid over the cell, and the control inside it that takes the focus.
    virtual QWidget* Widget() const = 0;
    virtual QWidget* Focus() const = 0;
    // Fills the editor for the cell; `texte` is what the text editor starts with.
    virtual void Prepare(const SourceGrille& source, int ligne, int colonne, const QString& texte) = 0;
    virtual void Lit(SaisieCellule& saisie) const = 0;
    virtual void Place(const QRect& cellule) = 0;
    bool Contient(const QWidget* controle) const;
};

class EditeurTexte : public EditeurCellule {
public:
    explicit EditeurTexte(QWidget* parent);
    QLineEdit* LigneEdition() const { return edition_; }
    QWidget* Widget() const override;
    QWidget* Focus() const override;
    void Prepare(const SourceGrille& source, int ligne, int colonne, const QString& texte) override;
    void Lit(SaisieCellule& saisie) const override;
    void Place(const QRect& cellule) override;

private:
    QLineEdit* edition_;
};

class EditeurDateHeure : public EditeurCellule {
public:
    // The panel holds both pickers; a window may give its own (from its form).
    EditeurDateHeure(QWidget* panneau, QDateEdit* date, QTimeEdit* heure);
    explicit EditeurDateHeure(QWidget* parent);
    QWidget* Widget() const override { return panneau_; }
    QWidget* Focus() const override;
    void Prepare(const SourceGrille& source, int ligne, int colonne, const QString& texte) override;
    void Lit(SaisieCellule& saisie) const override;
    void Place(const QRect& cellule) override;
    // Tab in the time picker, or Shift+Tab in the date picker, leaves both.
    bool SortieParTabulation(const QObject* controle, bool arriere) const;

private:
    // Both pickers typed part by part, one entry, laid side by side in the panel.
    void Dispose();
    QWidget* panneau_;
    QDateEdit* date_;
    QTimeEdit* heure_;
};

class EditeurListe : public EditeurCellule {
public:
    explicit EditeurListe(QComboBox* liste);
    QWidget* Widget() const override;
    QWidget* Focus() const override;
    void Prepare(const SourceGrille& source, int ligne, int colonne, const QString& texte) override;
    void Lit(SaisieCellule& saisie) const override;
    void Place(const QRect& cellule) override;

private:
    QComboBox* liste_;
};

} // namespace qlm
