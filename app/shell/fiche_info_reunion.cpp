#include "shell/fiche_info_reunion.h"

#include "ui_Fiche_InfoReunion.h"

namespace qlm {

TFiche_InfoReunion::TFiche_InfoReunion(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Fiche_InfoReunion>())
{
    ui_->setupUi(this);
    // A sizable tool window with only a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

TFiche_InfoReunion::~TFiche_InfoReunion() = default;

QPlainTextEdit* TFiche_InfoReunion::MInfos() const { return ui_->MInfos; }

} // namespace qlm
