#pragma once
// What a window supplies to its editing grid: the rows of its records, the columns, the kind
// of each cell and the verdict on every edit. The grid adds the empty trailing row, opens and
// closes the in-place editors and asks the source before anything reaches the records.
#include <QColor>
#include <optional>
#include <string>
#include <vector>

#include "temps/date_heure.h"

namespace qlm {

// How a cell is edited.
enum class TypeCellule {
    Fixe,       // shown only
    Texte,      // a line edit: Enter, F2, a double click or typing opens it
    DateHeure,  // a date and a time picker: a click on the current cell opens them
    Liste,      // a drop-down list: a click on the current cell opens it
    Case,       // a check box: a click or the space bar toggles it
};

// Why an edit is being validated.
enum class MotifValidation {
    Entree,              // Enter in the editor (or a choice in a list)
    Deplacement,         // another cell becomes current, or the focus goes back to the grid
    Sortie,              // the focus leaves the grid (any refusal then restores the text)
};

// The source's answer to an edit.
enum class Verdict {
    Accepte,         // the edit is taken, the editor closes
    RefuseGarde,     // refused: the editor stays open on what was typed, the current cell stays
    RefuseRestaure,  // refused: the editor closes and the cell shows its text again
};

struct SaisieCellule {
    int ligne = -1;  // the trailing row is row NombreLignes()
    int colonne = -1;
    std::string texte;           // text and list cells
    TDateTime date_heure = 0.0;  // date-time cells
    std::string texte_avant;     // the cell's text when its editor opened
    MotifValidation motif = MotifValidation::Entree;
};

class SourceGrille {
public:
    virtual ~SourceGrille() = default;

    // Record rows, the trailing row not included.
    virtual int NombreLignes() const = 0;
    virtual std::vector<std::string> Entetes() const = 0;
    // Only asked for record rows: the trailing row is empty.
    virtual std::string Texte(int ligne, int colonne) const = 0;
    virtual TypeCellule Type(int ligne, int colonne) const = 0;
    virtual bool Selectionnable(int /*ligne*/, int /*colonne*/) const { return true; }
    virtual Verdict Valide(const SaisieCellule& saisie) = 0;

    // Asked before an editor opens (a warning, a lock): false keeps it closed.
    virtual bool AvantEdition(int /*ligne*/, int /*colonne*/) { return true; }
    virtual TDateTime DateHeure(int /*ligne*/, int /*colonne*/) const { return 0.0; }
    virtual std::vector<std::string> Choix(int /*ligne*/, int /*colonne*/) const { return {}; }
    virtual bool Coche(int /*ligne*/, int /*colonne*/) const { return false; }
    virtual void Bascule(int /*ligne*/, int /*colonne*/) {}
    // A click on this cell toggles like a check box (Bascule), though it shows a text.
    virtual bool Basculable(int /*ligne*/, int /*colonne*/) const { return false; }
    virtual std::optional<QColor> Fond(int /*ligne*/) const { return std::nullopt; }
    virtual Qt::Alignment Alignement(int /*colonne*/) const { return Qt::AlignLeft | Qt::AlignVCenter; }
    virtual bool ColonneMasquee(int /*colonne*/) const { return false; }
};

} // namespace qlm
