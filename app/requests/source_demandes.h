#pragma once
// The request grid of the request windows: the partner (and, for families, the subject), the
// "Rdv" check box, the priority and the fixed time chosen in lists, the hidden "Créneaux"
// column; a click on the partner toggles the request. The rows and every decision are the
// core's request edition.
#include <vector>

#include "requests/edition_demandes.h"
#include "widgets/source_grille.h"

namespace qlm {

class SourceDemandes : public SourceGrille {
public:
    static constexpr int ColonneNom = 0;
    static constexpr int ColonneDiscipline = 1;
    static constexpr int ColonneRdv = 2;
    static constexpr int ColonnePriorite = 3;
    static constexpr int ColonneCreneaux = 4;
    static constexpr int ColonneHoraire = 5;

    explicit SourceDemandes(EditionDemandes& edition);

    // The rows take the button-face colour while the participant is absent.
    void FixePresent(bool present) { present_ = present; }
    // With the meeting locked, nothing toggles or opens.
    void FixeVerrou(bool verrou) { verrou_ = verrou; }

    int NombreLignes() const override;
    std::vector<std::string> Entetes() const override;
    std::string Texte(int ligne, int colonne) const override;
    TypeCellule Type(int ligne, int colonne) const override;
    Verdict Valide(const SaisieCellule& saisie) override;
    bool AvantEdition(int ligne, int colonne) override;
    std::vector<std::string> Choix(int ligne, int colonne) const override;
    bool Coche(int ligne, int colonne) const override;
    void Bascule(int ligne, int colonne) override;
    bool Basculable(int ligne, int colonne) const override;
    std::optional<QColor> Fond(int ligne) const override;
    Qt::Alignment Alignement(int colonne) const override;
    bool ColonneMasquee(int colonne) const override;

private:
    bool Parents() const { return edition_.Cote() == CoteDemandes::Parents; }
    std::string LibelleCreneau(int32_t creneau) const;

    EditionDemandes& edition_;
    bool present_ = true;
    bool verrou_ = false;
    // The slots of the fixed-time list as it was last opened, "Non" first.
    mutable std::vector<int32_t> offerts_;
};

} // namespace qlm
