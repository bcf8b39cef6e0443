#pragma once
// A read-only MDI child showing one person of the open meeting: the name, the class or room,
// the counts, the presence lines and the change marks above a four-column list of the
// person's requests or placed appointments. One window at most per kind, each held in the
// global of its kind; the main window tells it which person to show and refreshes it.
#include <QWidget>
#include <memory>
#include <string>

#include "data/display/genre_affichage.h"
#include "data/display/mesures.h"
#include "views/contenu_affichage.h"

class QTableWidget;
namespace Ui { class Fiche_FenetreAffichage; }

namespace qlm {

struct RReunion;
class TFiche_FenetreAffichage;

extern TFiche_FenetreAffichage* AffRdvDemParents;
extern TFiche_FenetreAffichage* AffRdvDemProfs;
extern TFiche_FenetreAffichage* AffRdvEffParents;
extern TFiche_FenetreAffichage* AffRdvEffProfs;
// The global of a kind.
TFiche_FenetreAffichage*& FenetreAffichage(GenreAffichage genre);

class TFiche_FenetreAffichage : public QWidget {
    Q_OBJECT
public:
    TFiche_FenetreAffichage(QWidget* proprietaire, GenreAffichage genre);
    ~TFiche_FenetreAffichage() override;

    GenreAffichage Genre() const { return genre_; }
    // The pupil or the teacher shown, by the kind of the window.
    int32_t IdPersonne() const;

    // The person shown, by id (a pupil for the families' kinds, a teacher otherwise), and
    // the positions of the main window's lists that chose it.
    int32_t EleveAffiche = -1;
    std::string ClasseAffichee;
    int IndexNiveau = 0;
    int IndexClasse = 0;
    int IndexEleve = 0;
    int32_t ProfAffiche = -1;
    int IndexProf = 0;

    // The window's font and column layout, from measures taken in that font.
    void DisposeGrilleAffichage();
    // Shows the chosen person from the meeting; without person or meeting nothing changes.
    void Remplit(RReunion* reunion);
    void VideGrilleAffichage();
    // The display font changed: the window takes it and lays itself out again.
    void PrendPolice(const QFont& police);
    const BlocMesures& Mesures() const { return mesures_; }
    const ContenuAffichage& Contenu() const { return contenu_; }
    QTableWidget* SGAffichage() const;

    // Activation by the main window (also when its sub-window becomes active).
    void FormActivate();
    void FormDeactivate();

protected:
    void wheelEvent(QWheelEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void AfficheEntete();
    void AfficheLignes();

    std::unique_ptr<Ui::Fiche_FenetreAffichage> ui_;
    GenreAffichage genre_;
    QFont police_;
    BlocMesures mesures_{};
    DispositionAffichage disposition_;
    ContenuAffichage contenu_;
};

} // namespace qlm
