#include "base/fiche_message.h"

#include "ui_Fiche_Message.h"

namespace qlm {

TFiche_Message::TFiche_Message(QWidget* parent, const QString& titre, const QString& texte,
                               Qt::Alignment alignement)
    : QDialog(parent), ui_(std::make_unique<Ui::Fiche_Message>())
{
    ui_->setupUi(this);
    // No close box: the notice goes away with the work it announces.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(titre);
    ui_->LInfo->setText(texte);
    ui_->LInfo->setAlignment((alignement & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

TFiche_Message::~TFiche_Message() = default;


} // namespace qlm
