#pragma once
// Choosing a recorded meeting to open or to delete, with the summary of the one selected.
#include <cstdint>
#include <memory>
#include <optional>

#include "base/fiche_standard.h"

class QPlainTextEdit;
namespace Ui { class Fiche_SelectionReunion; }

namespace qlm {

class TFiche_SelectionReunion : public TFicheStandard {
    Q_OBJECT
public:
    // `ouverture`: open mode (true) or delete mode. `resultat` receives the number of the
    // meeting chosen when the window closes with OK, nothing otherwise.
    TFiche_SelectionReunion(QWidget* parent, bool ouverture, std::optional<int32_t>* resultat);
    ~TFiche_SelectionReunion() override;

    // Shows the window modally; the number of the meeting chosen, or nothing.
    static std::optional<int32_t> Choisit(QWidget* parent, bool ouverture);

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
    std::optional<int32_t>* resultat_;
};

} // namespace qlm
