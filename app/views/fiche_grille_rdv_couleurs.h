#pragma once
// The whole placed meeting as two colour tables of persons by time slots, families above and
// teachers below, with a legend; the hint window names the persons of a cell, the presence
// of a person or the appointments of a slot. Non-modal; the main window's menu item
// "Grille des rendez-vous" is checked exactly while it shows. The grids are filled again
// whenever the meeting is edited, placed or reloaded.
#include <memory>

#include "base/fiche_standard.h"
#include "views/grille_rdv.h"

namespace Ui { class Fiche_GrilleRdvCouleurs; }

namespace qlm {

struct RReunion;
class GrilleCreneaux;
class THintFormRdv;

class TFiche_GrilleRdvCouleurs : public TFicheStandard {
    Q_OBJECT
public:
    // Throws ErreurQuelmo on a null meeting.
    TFiche_GrilleRdvCouleurs(QWidget* proprietaire, RReunion* reunion);
    ~TFiche_GrilleRdvCouleurs() override;

    void GrilleParentsInit();
    void GrilleProfsInit();

    GrilleCreneaux* SGEleves() const;
    GrilleCreneaux* SGProfs() const;
    THintFormRdv* HintFormRdv() const { return hint_; }
    const GrilleRdv& Parents() const { return parents_; }
    const GrilleRdv& Professeurs() const { return profs_; }

    // The hint of a cell of one of the two grids; (-1, -1) hides it.
    void MontreHint(GrilleCreneaux* grille, int colonne, int ligne, QPoint position_ecran);

protected:
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private slots:
    void on_SBParentsPleinEcran_clicked(bool enfonce);
    void on_SBProfsPleinEcran_clicked(bool enfonce);

private:
    void Remplit();
    void Moitie();
    void HauteurProfs(int hauteur);
    void CocheMenu(bool coche);

    std::unique_ptr<Ui::Fiche_GrilleRdvCouleurs> ui_;
    GrilleRdv parents_;
    GrilleRdv profs_;
    THintFormRdv* hint_ = nullptr;
};

} // namespace qlm
