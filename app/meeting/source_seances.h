#pragma once
// The sessions of a meeting as the editing grid shows them: names typed in the first column
// (the empty last row adds a session), start and end through the date and time pickers, and
// the number of appointments each session holds; the core gives the verdict on each entry.
#include "data/records/reunion.h"
#include "widgets/source_grille.h"

namespace qlm {

class SourceSeances : public SourceGrille {
public:
    static constexpr int ColonneNom = 0;
    static constexpr int ColonneDebut = 1;
    static constexpr int ColonneFin = 2;
    static constexpr int ColonneRdv = 3;

    // The timetable protection flag is the window's: its warning comes before the pickers.
    SourceSeances(RReunion& reunion, const bool& protection_horaires);

    int NombreLignes() const override;
    std::vector<std::string> Entetes() const override;
    std::string Texte(int ligne, int colonne) const override;
    TypeCellule Type(int ligne, int colonne) const override;
    bool Selectionnable(int ligne, int colonne) const override;
    bool AvantEdition(int ligne, int colonne) override;
    TDateTime DateHeure(int ligne, int colonne) const override;
    Verdict Valide(const SaisieCellule& saisie) override;
    Qt::Alignment Alignement(int colonne) const override;

private:
    RReunion& reunion_;
    const bool& protection_horaires_;
};

} // namespace qlm
