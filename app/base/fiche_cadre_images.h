#pragma once
// The logo frame that the dialogs and the wait notice carry at their left.
#include <QFrame>
#include <QPixmap>
#include <memory>

namespace Ui { class Fiche_CadreImages; }

namespace qlm {

// The program's logo, 32 x 32.
QPixmap LogoQuelmo();

class TFiche_CadreImages : public QFrame {
    Q_OBJECT
public:
    explicit TFiche_CadreImages(QWidget* parent = nullptr);
    ~TFiche_CadreImages() override;

private:
    std::unique_ptr<Ui::Fiche_CadreImages> ui_;
};

} // namespace qlm
