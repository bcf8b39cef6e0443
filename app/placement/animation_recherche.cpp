/*
 * Draws a small animated picture: a lined white sheet with a magnifying glass whose centre goes
 * round an ellipse over it. A QTimer moves the frame index on every 120 ms, wrapping modulo
 * NbImages, and asks for a repaint; paintEvent draws the whole picture from that index alone.
 * Demarre and Arrete both set the frame back to 0, so a stopped animation shows the first frame.
 */
#include "placement/animation_recherche.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qlm {

namespace {
constexpr int IntervalleImagesMs = 120;
} // namespace

AnimationRecherche::AnimationRecherche(QWidget* parent) : QWidget(parent)
{
    minuterie_.setInterval(IntervalleImagesMs);
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        // Frame 7 wraps to 0.
        image_ = (image_ + 1) % NbImages;
        update();
    });
}

void AnimationRecherche::Demarre()
{
    image_ = 0;
    minuterie_.start();
    update();
}

void AnimationRecherche::Arrete()
{
    minuterie_.stop();
    image_ = 0;
    update();
}

void AnimationRecherche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel inset keeps the pen strokes inside the widget.
    const QRectF zone = QRectF(rect()).adjusted(2, 2, -2, -2);

    // The sheet, with its lines of text.
    const QRectF feuille(zone.left() + zone.width() * 0.15, zone.top(), zone.width() * 0.55, zone.height());
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(feuille);
    p.setPen(QPen(QColor(120, 120, 160), 1));
    // One line every 6 pixels, 5 pixels in from each side.
    for (double y = feuille.top() + 6; y < feuille.bottom() - 3; y += 6)
        p.drawLine(QPointF(feuille.left() + 5, y), QPointF(feuille.right() - 5, y));

    // The glass goes round the sheet, one eighth of a turn per frame.
    const double angle = 2 * 3.14159265358979 * image_ / NbImages;
    const QPointF centre(feuille.center().x() + std::cos(angle) * feuille.width() * 0.3,
                         feuille.center().y() + std::sin(angle) * feuille.height() * 0.25);
    // For the 80x50 hint, the zone is 76x46 and the radius is 46 * 0.18, about 8.3 pixels.
    const double rayon = std::min(zone.width(), zone.height()) * 0.18;
    p.setPen(QPen(QColor(90, 60, 20), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally down and right, from 0.7 to 1.6 radii from the centre.
    p.drawLine(centre + QPointF(rayon * 0.7, rayon * 0.7), centre + QPointF(rayon * 1.6, rayon * 1.6));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(200, 230, 255, 160));
    p.drawEllipse(centre, rayon, rayon);
}

} // namespace qlm
