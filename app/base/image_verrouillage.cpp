/*
 * Adds a padlock picture, drawn in code, to a standard dialog's bottom panel. The picture starts
 * hidden and is returned so the caller can show it for a totally locked meeting.
 */
#include "base/image_verrouillage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include "base/fiche_standard.h"

namespace qlm {

namespace {

// A closed padlock, for the totally locked meeting.
QPixmap ImageVerrou()
{
    QPixmap image(24, 24);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(90, 90, 90), 3));
    // Qt angles are in sixteenths of a degree, so this arc runs from 0 to 180 degrees and forms
    // the shackle's upper half. The two lines below carry its sides down into the body at y 11.
    peintre.drawArc(QRectF(6.5, 2.5, 11, 13), 0, 180 * 16);
    peintre.drawLine(QPointF(6.5, 9), QPointF(6.5, 12));
    peintre.drawLine(QPointF(17.5, 9), QPointF(17.5, 12));
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(200, 150, 30));
    peintre.drawRoundedRect(QRectF(3, 11, 18, 12), 2, 2);
    peintre.setBrush(QColor(60, 40, 10));
    peintre.drawEllipse(QRectF(10.5, 14, 3, 3));
    peintre.drawRect(QRectF(11.4, 16, 1.2, 4));
    return image;
}

} // namespace

QLabel* AjouteImageVerrouillage(TFicheStandard* fiche)
{
    auto* image = new QLabel(fiche->PanelBas());
    image->setObjectName("ImgVerrouillage");
    image->setPixmap(ImageVerrou());
    image->setToolTip("Réunion totalement verrouillée");
    image->setStatusTip(image->toolTip());
    image->hide();
    // The bottom panel's layout must be a box layout. Position 1 puts the padlock right after the
    // panel's first item.
    static_cast<QBoxLayout*>(fiche->PanelBas()->layout())->insertWidget(1, image);
    return image;
}

} // namespace qlm
