#pragma once
// One section of the edited structure as an editing grid shows it: the subjects, levels,
// classes, teachers or rooms of the editor's copy, one row per record. The core checks each
// entry; a refused subject name keeps its editor while the user tries to move away, every
// other refusal gives the cell's text back.
#include "structure_edit/edition_structure.h"
#include "widgets/source_grille.h"

namespace qlm {

class SourceStructure : public SourceGrille {
public:
    // The teachers' name option is read at each entry (the window's radio group sets it).
    SourceStructure(EditionStructure& edition, SectionStructure section);

    SectionStructure Section() const { return section_; }
    int NombreLignes() const override;
    std::vector<std::string> Entetes() const override;
    std::string Texte(int ligne, int colonne) const override;
    TypeCellule Type(int ligne, int colonne) const override;
    bool Selectionnable(int ligne, int colonne) const override;
    std::vector<std::string> Choix(int ligne, int colonne) const override;
    Verdict Valide(const SaisieCellule& saisie) override;

private:
    EditionStructure& edition_;
    SectionStructure section_;
};

} // namespace qlm
