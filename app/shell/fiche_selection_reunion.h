#pragma once
// Choosing a recorded meeting to open or to delete, with the summary of the one selected.
#include <memory>

#include "shell/fiche_standard.h"

class QPlainTextEdit;
namespace Ui { class Fiche_SelectionReunion; }

namespace qlm {

struct RReunion;

class TFiche_SelectionReunion : public TFicheStandard {
    Q_OBJECT
public:
    // `ouverture`: open mode (true) or delete mode. `resultat` receives the meeting chosen (a
    // record of Reunions) when the window closes with OK, null otherwise.
    TFiche_SelectionReunion(QWidget* parent, bool ouverture, RReunion** resultat);
    ~TFiche_SelectionReunion() override;

    // Shows the window modally; the meeting of Reunions chosen, or null.
    static RReunion* Choisit(QWidget* parent, bool ouverture);

    QPlainTextEdit* MInfos() const;
    QPushButton* BoutonSupprimer() const { return bouton_supprimer_; }

protected:
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private slots:
    void on_LBReunions_itemSelectionChanged();
    void on_LBReunions_itemDoubleClicked();

private:
    std::unique_ptr<Ui::Fiche_SelectionReunion> ui_;
    QPushButton* bouton_supprimer_ = nullptr;
    RReunion** resultat_;
};

} // namespace qlm
