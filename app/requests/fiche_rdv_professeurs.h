#pragma once
// The teachers' presence and request window: teacher by teacher, the presence at the meeting,
// the hours per session, the room, the pauses and the appointments the teacher requests with
// the pupils of a class, for one of the subjects taught there.
#include <memory>

#include "requests/fiche_demandes.h"

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
namespace Ui { class Fiche_RdvProfesseurs; }

namespace qlm {

inline constexpr int AideRdvProfesseurs = 1012;
inline constexpr const char* QuestionAnnulationProfesseurs =
    "Vous avez modifié les données des enseignants pour cette réunion. \nEtes-vous certain de vouloir annuler ces "
    "modifications ?";

class TFiche_RdvProfesseurs : public TFiche_Demandes {
    Q_OBJECT
public:
    // Throws ErreurQuelmo on a null meeting.
    TFiche_RdvProfesseurs(QWidget* parent, RReunion* reunion);
    ~TFiche_RdvProfesseurs() override;


    QComboBox* CBProfesseurs() const;
    QComboBox* CBSalles() const;
    QComboBox* CBNiveau() const;
    QComboBox* CBClasse() const;
    QComboBox* CBDisc() const;
    QListWidget* CLBPauses() const;
    QAction* TMIPausesMenu() const { return tmi_pauses_; }

protected:
    void AfficheParticipant() override;
    void ConstruitLignes() override;
    QList<QWidget*> ControlesPresence() const override;
    QColor CouleurSansCreneau() const override { return QColor(255, 255, 0); }
    std::string QuestionAnnulation() const override { return QuestionAnnulationProfesseurs; }
    bool ListeDefilante(const QWidget* controle) const override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void RemplirCBSalles();
    void RemplirCBNiveauProf(const QString& garde);
    void RemplirCBClasseProf(const QString& garde);
    void RemplirCBDiscProf(const QString& garde);
    void RemplirCLBPauses();
    void AfficheEleves();
    void ChangeSelection(bool classes, bool disciplines);
    // The level or subject list drops down: the editors close and the pauses list shrinks.
    void CBNiveauDropDown(QComboBox* combo);
    void TMIPausesMenuClick();
    // The pauses list over its place in the layout, enlarged or not.
    void PlaceListePauses();

    std::unique_ptr<Ui::Fiche_RdvProfesseurs> ui_;
    QWidget* place_pauses_ = nullptr;
    QMenu* menu_pauses_ = nullptr;
    QAction* tmi_pauses_ = nullptr;
    int32_t dernier_prof_ = EditionDemandes::AucunParticipant;
};

} // namespace qlm
