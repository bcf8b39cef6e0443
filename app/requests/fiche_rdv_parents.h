#pragma once
// The parents' presence and request window: pupil by pupil of the chosen class, whether the
// family comes, its hours per session and the appointments it requests with the teachers of
// the class, subject by subject, with automatic priorities.
#include <memory>

#include "requests/fiche_demandes.h"

class QCheckBox;
class QComboBox;
namespace Ui { class Fiche_RdvParents; }

namespace qlm {

inline constexpr int AideRdvParents = 1011;
inline constexpr const char* QuestionAnnulationParents =
    "Vous avez modifié les données des parents pour cette réunion. \nEtes-vous certain de vouloir annuler ces "
    "modifications ?";

class TFiche_RdvParents : public TFiche_Demandes {
    Q_OBJECT
public:
    // Throws ErreurQuelmo on a null meeting.
    TFiche_RdvParents(QWidget* parent, RReunion* reunion);
    ~TFiche_RdvParents() override;

    // Also leaves no control with the keyboard focus.
    void FermeEditeursGrille() override;


    QComboBox* CBNiveau() const;
    QComboBox* CBClasse() const;
    QComboBox* CBEleves() const;
    QCheckBox* CBPriorAuto() const;

protected:
    void ConstruitLignes() override;
    QColor CouleurSansCreneau() const override { return QColor(255, 0, 0); }
    std::string QuestionAnnulation() const override { return QuestionAnnulationParents; }

private:
    void CBNiveauSelect();
    void CBClasseSelect();
    void CBPriorAutoClick();

    std::unique_ptr<Ui::Fiche_RdvParents> ui_;
};

} // namespace qlm
