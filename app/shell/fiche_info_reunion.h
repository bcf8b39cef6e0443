#pragma once
// The meeting information window: a read-only memo that the caller fills with the
// meeting's summary.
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

private:
    std::unique_ptr<Ui::Fiche_InfoReunion> ui_;
};

} // namespace qlm
