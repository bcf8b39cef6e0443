#pragma once
// The pupils of the class shown on the "Elèves" tab as its grid shows them: one name a row.
#include "structure_edit/edition_eleves.h"
#include "widgets/source_grille.h"

namespace qlm {

class SourceEleves : public SourceGrille {
public:
    SourceEleves(EditionStructure& edition, GrilleEleves& grille) : edition_(edition), grille_(grille) {}

    int NombreLignes() const override { return int(grille_.lignes.size()); }
    std::vector<std::string> Entetes() const override { return {"Nom"}; }
    std::string Texte(int ligne, int) const override { return grille_.lignes.at(size_t(ligne)).nom; }
    TypeCellule Type(int, int) const override { return TypeCellule::Texte; }
    Verdict Valide(const SaisieCellule& saisie) override;

private:
    EditionStructure& edition_;
    GrilleEleves& grille_;
};

} // namespace qlm
