/*
 * Draws the program's logo in code and shows it in the logo frame that the dialogs carry at their
 * left; the frame loads its form, then puts the logo into the form's image label.
 */
#include "base/fiche_cadre_images.h"

#include <QPainter>
#include <QPainterPath>

#include "ui_Fiche_CadreImages.h"

namespace qlm {

QPixmap LogoQuelmo()
{
    // Two speech bubbles, one blue and one orange: a parent and a teacher talking.
    QPixmap logo(32, 32);
    // The transparent fill comes first, so only the two bubbles show over the window's background.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xbf));
    p.drawRoundedRect(QRectF(1, 2, 20, 15), 4, 4);
    QPainterPath queue_bleue;
    queue_bleue.moveTo(5, 16);
    queue_bleue.lineTo(5, 22);
    queue_bleue.lineTo(11, 16);
    p.drawPath(queue_bleue);
    p.setBrush(QColor(0xf0, 0x8c, 0x1e));
    // The orange bubble is drawn after the blue one and overlaps its lower right corner, so it
    // lies on top.
    p.drawRoundedRect(QRectF(11, 13, 20, 14), 4, 4);
    QPainterPath queue_orange;
    queue_orange.moveTo(27, 26);
    queue_orange.lineTo(27, 31);
    queue_orange.lineTo(21, 26);
    p.drawPath(queue_orange);
    p.setPen(Qt::white);
    QFont police = p.font();
    police.setPixelSize(11);
    police.setBold(true);
    p.setFont(police);
    p.drawText(QRectF(1, 2, 20, 15), Qt::AlignCenter, "Q");
    return logo;
}

TFiche_CadreImages::TFiche_CadreImages(QWidget* parent)
    : QFrame(parent), ui_(std::make_unique<Ui::Fiche_CadreImages>())
{
    ui_->setupUi(this);
    ui_->TIImageLogo->setPixmap(LogoQuelmo());
}

TFiche_CadreImages::~TFiche_CadreImages() = default;

} // namespace qlm
