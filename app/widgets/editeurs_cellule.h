#pragma once
// The in-place editors of the editing grid, one per kind of cell: a line edit for texts, a
// date picker beside a time picker for date-times, a drop-down list for choices. Each one is
// kept for the grid's life, laid over the cell being edited and hidden afterwards.
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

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

// The date and time pickers, typed part by part as one entry: Tab goes from the date to the
// time and out, Shift+Tab back (see EnchaineDateHeure). Both the editing grid and the presence
// hours of the request windows use it.
class EditeurDateHeure : public EditeurCellule {
public:
    // The panel holds both pickers; a window may give its own (from its form).
    EditeurDateHeure(QWidget* panneau, QDateEdit* date, QTimeEdit* heure);
    explicit EditeurDateHeure(QWidget* parent);
    ~EditeurDateHeure() override;
    QWidget* Widget() const override { return panneau_; }
    // The first picker that can be changed: the date, or the time when the date is disabled.
    QWidget* Focus() const override;
    void Prepare(const SourceGrille& source, int ligne, int colonne, const QString& texte) override;
    void Lit(SaisieCellule& saisie) const override;
    void Place(const QRect& cellule) override;
    // Both pickers on that value, each on its first part: what is typed next starts there,
    // whichever part was last used.
    void Montre(TDateTime valeur);
    // What Tab out of the time, or Shift+Tab out of the first picker, does (`arriere` then).
    void FixeSortie(std::function<void(bool arriere)> sortie) { sortie_ = std::move(sortie); }

private:
    // Both pickers typed part by part, one entry, laid side by side in the panel.
    void Dispose();
    QWidget* panneau_;
    QDateEdit* date_;
    QTimeEdit* heure_;
    std::function<void(bool)> sortie_;
    QPointer<QObject> enchainement_;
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
