/*
 * An MDI area that draws a centred background picture over its normal painting, lays out its
 * visible, unminimized children in equal columns, and passes its focus on to the active child's
 * widget.
 */
#include "shell/zone_client.h"

#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPainter>

namespace qlm {

ZoneClient::ZoneClient(QWidget* parent) : QMdiArea(parent) {}

void ZoneClient::FixeImageFond(const QPixmap& image)
{
    image_fond_ = image;
    viewport()->update();
}

QPoint ZoneClient::PositionImageFond() const
{
    const QSize zone = viewport()->size();
    return {(zone.width() - image_fond_.width()) / 2, (zone.height() - image_fond_.height()) / 2};
}

void ZoneClient::ColonnesSousFenetres()
{
    QList<QMdiSubWindow*> colonnes;
    for (QMdiSubWindow* fenetre : subWindowList())
        if (fenetre->isVisible() && !fenetre->isMinimized()) colonnes.append(fenetre);
    if (colonnes.isEmpty()) return;
    const QSize zone = viewport()->size();
    // Integer division leaves the remainder empty at the right. For example, 1000 pixels over 3
    // children gives 333 each, leaving 1 pixel.
    const int largeur = zone.width() / int(colonnes.size());
    for (int i = 0; i < colonnes.size(); ++i) {
        QMdiSubWindow* fenetre = colonnes[i];
        // A maximized child is restored to normal first, so that the new geometry takes effect.
        if (fenetre->isMaximized()) fenetre->showNormal();
        fenetre->setGeometry(i * largeur, 0, largeur, zone.height());
    }
}

void ZoneClient::paintEvent(QPaintEvent* evenement)
{
    // The base painting runs first, so the picture is drawn over it.
    QMdiArea::paintEvent(evenement);
    if (image_fond_.isNull()) return;
    QPainter peintre(viewport());
    peintre.drawPixmap(PositionImageFond(), image_fond_);
}

void ZoneClient::focusInEvent(QFocusEvent* evenement)
{
    QMdiSubWindow* active = activeSubWindow();
    if (active && active->widget()) {
        active->widget()->setFocus(evenement->reason());
        return;
    }
    QMdiArea::focusInEvent(evenement);
}

} // namespace qlm
