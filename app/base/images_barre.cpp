/*
 * Draws the meeting tool bar's pictures in code, each on a transparent 18 x 18 pixmap.
 * ImageBarreReunion turns an index into one drawing. The display range is split into a kind and an
 * active flag, each other known index has one drawing, and any other index gives a null pixmap.
 */
#include "base/images_barre.h"

#include <QPainter>
#include <QPainterPath>

namespace qlm {

namespace {

constexpr int Cote = 18;

QPixmap Vierge()
{
    QPixmap image(Cote, Cote);
    // The pixmap is transparent so that the button's background shows around each drawing.
    image.fill(Qt::transparent);
    return image;
}

// A display kind: a sheet with a letter, P for the parents and E for the teachers; the
// requested appointments are marked "?", the effective ones with a tick. Active: the
// sheet is lit.
QPixmap Affichage(int genre, bool actif)
{
    QPixmap image = Vierge();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Kinds 0 and 2 draw P and kinds 1 and 3 draw E; kinds 2 and 3 get the tick, and kinds 0 and 1
    // get the question mark.
    const bool parents = genre == 0 || genre == 2;
    const bool effectifs = genre >= 2;
    const QColor fond = actif ? QColor(255, 230, 120) : QColor(245, 245, 245);
    const QColor trait = parents ? QColor(30, 80, 170) : QColor(20, 120, 60);
    p.setPen(QPen(trait, 1));
    p.setBrush(fond);
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 2, 2);
    QFont police = p.font();
    police.setPixelSize(10);
    police.setBold(true);
    p.setFont(police);
    // The letter sits in the upper left, which leaves the lower right for the mark.
    p.drawText(QRect(1, 1, 10, 11), Qt::AlignCenter, parents ? "P" : "E");
    if (effectifs) {
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawPolyline(QPolygonF({QPointF(9, 13), QPointF(11.5, 15.5), QPointF(16, 9)}));
    } else {
        police.setPixelSize(8);
        p.setFont(police);
        p.setPen(QColor(200, 40, 40));
        p.drawText(QRect(9, 8, 8, 9), Qt::AlignCenter, "?");
    }
    return image;
}

QPixmap Info()
{
    QPixmap image = Vierge();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 190));
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7.7, 3.5, 2.6, 2.6));
    p.drawRect(QRectF(7.8, 7.5, 2.4, 7));
    return image;
}

QPixmap Impression()
{
    QPixmap image = Vierge();
    QPainter p(&image);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 9, 6);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 7, 15, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 11, 9, 5);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(6, 13, 11, 13);
    return image;
}

QPixmap Grille()
{
    QPixmap image = Vierge();
    QPainter p(&image);
    const QColor couleurs[] = {QColor(230, 80, 80), QColor(90, 170, 90), QColor(80, 120, 220),
                               QColor(240, 200, 60)};
    for (int ligne = 0; ligne < 4; ++ligne)
        for (int colonne = 0; colonne < 4; ++colonne)
            p.fillRect(1 + colonne * 4, 1 + ligne * 4, 3, 3, couleurs[(ligne + colonne * 3) % 4]);
    return image;
}

// A clock: the placement gives each request its time.
QPixmap Placement()
{
    QPixmap image = Vierge();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(250, 250, 235));
    p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
    p.setPen(QPen(QColor(170, 30, 30), 1.6));
    // Both hands start from the circle's centre at (9, 9).
    p.drawLine(QPointF(9, 9), QPointF(9, 4));
    p.drawLine(QPointF(9, 9), QPointF(12.5, 11));
    return image;
}

} // namespace

QPixmap ImageBarreReunion(int index)
{
    if (index == ImageInfo) return Info();
    // Covers indexes 3 to 10. rang is the offset from 3, its remainder by 4 is the kind, and rang
    // ≥ 4 sets the active flag; index 8 gives rang 5, kind 1, active.
    if (index >= ImagePremierAffichage && index < ImagePremierAffichage + 2 * DecalageImageActive) {
        const int rang = index - ImagePremierAffichage;
        return Affichage(rang % DecalageImageActive, rang >= DecalageImageActive);
    }
    if (index == ImageImpression) return Impression();
    if (index == ImageGrille) return Grille();
    if (index == ImagePlacement) return Placement();
    // Index 0, 2, 11 and anything out of range give a null pixmap.
    return {};
}

} // namespace qlm
