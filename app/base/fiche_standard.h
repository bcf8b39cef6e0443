#pragma once
// The common base of the editing dialogs: a top strip, the window's own controls, a
// separator and a bottom strip with the logo and the OK, Annuler and Aide buttons.
// OK closes with Accepted, Annuler, Escape and the close box with Rejected, each only
// when the window's close query accepts. Enter presses the default button (OK unless
// the window makes another one default), except in the controls that keep Enter for
// themselves (a memo that keeps it takes a new line); in every memo Ctrl+Enter takes a
// new line. F1 clicks Aide.
#include <QDialog>
#include <memory>

class QFrame;
class QPushButton;
namespace Ui { class FicheStandard; }

namespace qlm {

class TFiche_CadreImages;

class TFicheStandard : public QDialog {
    Q_OBJECT
public:
    explicit TFicheStandard(QWidget* parent = nullptr);
    ~TFicheStandard() override;

    // The result the window is closing with (QDialog::Accepted or Rejected); the close
    // query reads it.
    int ModalResult() const { return modal_result_; }
    // The help page that Aide and F1 open (0: none, the window binds Aide itself).
    void FixeContexteAide(int contexte) { contexte_aide_ = contexte; }
    // Enter in this control (or inside it) does the control's own job, never OK.
    static void GardeToucheEntree(QWidget* controle);

    QWidget* PanelCentre() const;
    QFrame* PanelBas() const;
    QPushButton* BoutonOK() const;
    QPushButton* BoutonAnnuler() const;
    QPushButton* BoutonAide() const;
    TFiche_CadreImages* Fiche_CadreImages1() const;

    void accept() override;
    void reject() override;

protected:
    // Lays a window's own form in the client area. The form's root gives the window its
    // object name, caption and first size; its slots named on_<control>_<signal> are
    // connected, the inherited controls' included.
    template <class Formulaire>
    void ChargeFormulaire(Formulaire& formulaire)
    {
        formulaire.setupUi(PanelCentre());
        AppliqueFormulaire();
    }

    // The window's close query: false keeps the window open. Accepts by default.
    virtual bool FormCloseQuery() { return true; }

    void keyPressEvent(QKeyEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private slots:
    void BoutonOKClick();
    void BoutonAnnulerClick();
    void BoutonAideClick();

private:
    void AppliqueFormulaire();
    void Ferme(int resultat);
    bool EntreeGardee() const;
    void PresseBoutonEntree();

    std::unique_ptr<Ui::FicheStandard> ui_;
    int modal_result_ = QDialog::Rejected;
    int contexte_aide_ = 0;
};

} // namespace qlm
