#pragma once
// The meeting information window: a read-only memo that the caller fills with the
// meeting's summary; it opens large enough for that text.
#include <QDialog>
#include <memory>

class QPlainTextEdit;
namespace Ui { class Fiche_InfoReunion; }

namespace qlm {

class TFiche_InfoReunion : public QDialog {
    Q_OBJECT
public:
    explicit TFiche_InfoReunion(QWidget* parent = nullptr);
    ~TFiche_InfoReunion() override;

    QPlainTextEdit* MInfos() const;

    // Opens large enough for the whole text, within the screen, before being placed.
    void setVisible(bool visible) override;

private:
    void AjusteAuTexte();

    std::unique_ptr<Ui::Fiche_InfoReunion> ui_;
};

} // namespace qlm
