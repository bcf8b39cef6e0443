/*
 * Paints the gauge by hand: a framed white box, a fill in the colour set by FixeCouleur, and the
 * bar's text drawn twice, each copy clipped to one part.
 */
#include "placement/jauge_calcul.h"

#include <QPainter>

namespace qlm {

JaugeCalcul::JaugeCalcul(QWidget* parent) : QProgressBar(parent) {}

void JaugeCalcul::FixeCouleur(const QColor& couleur)
{
    couleur_ = couleur;
    update();
}

void JaugeCalcul::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect cadre = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(Qt::white);
    p.drawRect(cadre);

    const QRect interieur = cadre.adjusted(1, 1, 0, 0);
    const int etendue = maximum() - minimum();
    // With a range of 0 to 200, a value of 50 and an inner width of 300, the fill is 300*50/200 =
    // 75 pixels. An empty range fills nothing.
    const int largeur = etendue > 0 ? int(qint64(interieur.width()) * (value() - minimum()) / etendue) : 0;
    const QRect plein(interieur.left(), interieur.top(), largeur, interieur.height());
    p.fillRect(plein, couleur_);

    const QString texte = text();
    p.setPen(Qt::black);
    // The dark copy is clipped to the unfilled right part and the light copy to the fill.
    p.setClipRect(interieur.adjusted(largeur, 0, 0, 0));
    p.drawText(interieur, Qt::AlignCenter, texte);
    p.setPen(Qt::white);
    p.setClipRect(plein);
    p.drawText(interieur, Qt::AlignCenter, texte);
}

} // namespace qlm
