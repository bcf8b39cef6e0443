/*
 * Paints one GrilleRdv as a scrolling table whose class and name columns and header row stay put.
 * Scroll bar values are pixel offsets into the slot area: MajBarres sets their ranges from the
 * grid's counts and the viewport size, RectCellule subtracts them to place a cell and CelluleEn
 * adds them back to find one, so all three share one layout. paintEvent draws only the rows and
 * slots in view, in three clipped passes. viewportEvent turns Qt's tooltip event into a hover mode
 * that emits CelluleSurvolee at each change of cell until the mouse leaves.
 */
#include "views/grille_creneaux.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "views/grille_rdv.h"

namespace qlm {

namespace {
const QColor Bordeaux(0x80, 0, 0);  // 0x000080 as 0x00BBGGRR
const QColor LigneGrille(0xA0, 0xA0, 0xA0);
}

GrilleCreneaux::GrilleCreneaux(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Mouse tracking delivers MouseMove without a pressed button, which the hover mode relies on.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont police("Arial");
    police.setPointSize(8);
    setFont(police);
}

void GrilleCreneaux::FixeGrille(const GrilleRdv* grille)
{
    grille_ = grille;
    MajBarres();
    viewport()->update();
}

void GrilleCreneaux::FixeDimensions(int largeur_classe, int largeur_nom, int largeur_creneau, int hauteur_ligne,
                                    int hauteur_en_tete)
{
    largeur_classe_ = largeur_classe;
    largeur_nom_ = largeur_nom;
    // Slot width and row height stay at least 1 because paintEvent and CelluleEn divide by them.
    largeur_creneau_ = std::max(1, largeur_creneau);
    hauteur_ligne_ = std::max(1, hauteur_ligne);
    hauteur_en_tete_ = hauteur_en_tete;
    MajBarres();
    viewport()->update();
}

void GrilleCreneaux::MajBarres()
{
    const int lignes = grille_ ? grille_->NbLignes() : 0;
    const int creneaux = grille_ ? grille_->NbCreneaux() : 0;
    const QSize vue = viewport()->size();
    // The range is the slots' total width minus the space right of the fixed columns. E.g. 50
    // slots of 20 pixels in a 600-pixel viewport with 180 fixed pixels: 1000 - 420 = 580; when
    // everything fits, 0.
    const int largeur = std::max(0, creneaux * largeur_creneau_ - (vue.width() - LargeurFixe()));
    const int hauteur = std::max(0, lignes * hauteur_ligne_ - (vue.height() - hauteur_en_tete_));
    horizontalScrollBar()->setRange(0, largeur);
    horizontalScrollBar()->setPageStep(std::max(1, vue.width() - LargeurFixe()));
    horizontalScrollBar()->setSingleStep(largeur_creneau_);
    verticalScrollBar()->setRange(0, hauteur);
    verticalScrollBar()->setPageStep(std::max(1, vue.height() - hauteur_en_tete_));
    verticalScrollBar()->setSingleStep(hauteur_ligne_);
}

void GrilleCreneaux::resizeEvent(QResizeEvent* evenement)
{
    QAbstractScrollArea::resizeEvent(evenement);
    // The viewport's size has changed, so the ranges and page steps are recomputed.
    MajBarres();
}

QRect GrilleCreneaux::RectCellule(int colonne, int ligne) const
{
    int x = 0, largeur = 0;
    if (colonne == 0) {
        largeur = largeur_classe_;
    } else if (colonne == 1) {
        x = largeur_classe_;
        largeur = largeur_nom_;
    } else {
        // Slot columns shift left by the scroll value while columns 0 and 1 ignore it. E.g. fixed
        // width 180, slot width 20, scroll 40: column 5 (slot 3) starts at 180 + 60 - 40 = 200.
        x = LargeurFixe() + (colonne - 2) * largeur_creneau_ - horizontalScrollBar()->value();
        largeur = largeur_creneau_;
    }
    // The header row ignores vertical scrolling; row 1 starts just below it.
    if (ligne == 0) return QRect(x, 0, largeur, hauteur_en_tete_);
    const int y = hauteur_en_tete_ + (ligne - 1) * hauteur_ligne_ - verticalScrollBar()->value();
    return QRect(x, y, largeur, hauteur_ligne_);
}

bool GrilleCreneaux::CelluleEn(QPoint point, int& colonne, int& ligne) const
{
    if (!grille_ || point.x() < 0 || point.y() < 0) return false;
    // RectCellule's layout, reversed. E.g. fixed width 180, slot width 20 and scroll 40: x 205
    // gives 2 + (205 - 180 + 40) / 20 = 5.
    if (point.x() < largeur_classe_)
        colonne = 0;
    else if (point.x() < LargeurFixe())
        colonne = 1;
    else
        colonne = 2 + (point.x() - LargeurFixe() + horizontalScrollBar()->value()) / largeur_creneau_;
    if (point.y() < hauteur_en_tete_)
        ligne = 0;
    else
        ligne = 1 + (point.y() - hauteur_en_tete_ + verticalScrollBar()->value()) / hauteur_ligne_;
    // Only the upper bounds are tested: row r is grid row r - 1, so r may equal NbLignes. The
    // out-parameters are written even when false is returned.
    return colonne - 2 < grille_->NbCreneaux() && ligne <= grille_->NbLignes();
}

void GrilleCreneaux::paintEvent(QPaintEvent*)
{
    QPainter peintre(viewport());
    // The whole view is cleared first, so space beyond the last row or slot shows the window
    // colour.
    peintre.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (!grille_) return;
    const QFont police = font();
    QFont gras_italique = police;
    gras_italique.setBold(true);
    gras_italique.setItalic(true);
    const QSize vue = viewport()->size();
    // Rows here are 1-based (row r is grid row r - 1); one extra row and slot cover a partly shown
    // one at the edge, capped at the grid's last index.
    const int premiere_ligne = 1 + verticalScrollBar()->value() / hauteur_ligne_;
    const int derniere_ligne = std::min(grille_->NbLignes(), premiere_ligne + vue.height() / hauteur_ligne_ + 1);
    const int premier_creneau = horizontalScrollBar()->value() / largeur_creneau_;
    const int dernier_creneau =
        std::min(grille_->NbCreneaux() - 1, premier_creneau + std::max(0, vue.width() - LargeurFixe()) / largeur_creneau_ + 1);
    auto Texte = [&](const QRect& cadre, const std::string& texte) {
        if (!texte.empty())
            peintre.drawText(cadre.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QString::fromStdString(texte));
    };

    // The slots first, clipped to the right of the fixed columns and below the header; a
    // line of one pixel parts the cells.
    peintre.save();
    // The slot area is filled with the line colour and each cell is drawn one pixel smaller, so
    // the uncovered pixels form the grid lines.
    peintre.setClipRect(QRect(LargeurFixe(), hauteur_en_tete_, vue.width(), vue.height()));
    peintre.fillRect(QRect(LargeurFixe(), hauteur_en_tete_, vue.width(), vue.height()), LigneGrille);
    peintre.setFont(police);
    for (int r = premiere_ligne; r <= derniere_ligne; ++r) {
        for (int s = premier_creneau; s <= dernier_creneau; ++s) {
            const QRect cadre = RectCellule(s + 2, r).adjusted(0, 0, -1, -1);
            // Without a colour callback every slot is white; otherwise the cell's legend value is
            // mapped to its colour.
            const QColor fond = couleur_legende_ ? couleur_legende_(int(grille_->Couleur(r - 1, s))) : Qt::white;
            peintre.fillRect(cadre, fond);
            peintre.setPen(Qt::black);
            Texte(cadre, grille_->Texte(r - 1, s));
        }
    }
    peintre.restore();

    // The fixed columns: class (bold italic maroon) and name.
    peintre.save();
    // Clipping below the header keeps rows scrolled upward from drawing over it.
    peintre.setClipRect(QRect(0, hauteur_en_tete_, LargeurFixe(), vue.height()));
    for (int r = premiere_ligne; r <= derniere_ligne; ++r) {
        const LigneGrilleRdv& ligne = grille_->Ligne(r - 1);
        for (int c = 0; c < 2; ++c) {
            const QRect cadre = RectCellule(c, r);
            // A zero-width column, such as a class column set to 0, is skipped.
            if (cadre.width() <= 0) continue;
            peintre.fillRect(cadre, couleur_fixe_);
            peintre.setFont(c == 0 ? gras_italique : police);
            peintre.setPen(c == 0 ? Bordeaux : QColor(Qt::black));
            Texte(cadre.adjusted(1, 0, 0, 0), c == 0 ? ligne.classe : ligne.nom);
        }
    }
    peintre.restore();

    // The header row: the slot times, turned to run upwards from 2 pixels above the bottom.
    peintre.save();
    peintre.setFont(police);
    // The corner above the fixed columns is filled before the clip narrows to the header's slot
    // part.
    peintre.fillRect(QRect(0, 0, LargeurFixe(), hauteur_en_tete_), couleur_fixe_);
    peintre.setClipRect(QRect(LargeurFixe(), 0, vue.width(), hauteur_en_tete_));
    const int hauteur_texte = peintre.fontMetrics().height();
    for (int s = premier_creneau; s <= dernier_creneau; ++s) {
        const QRect cadre = RectCellule(s + 2, 0);
        peintre.fillRect(cadre, couleur_fixe_);
        peintre.save();
        // The origin moves to 2 pixels above the cell's bottom, with the text's height centred
        // across the column; turning by -90 degrees makes the text run upward along a box as long
        // as the header is high.
        peintre.translate(cadre.left() + (cadre.width() - hauteur_texte) / 2, cadre.bottom() - 2);
        peintre.rotate(-90);
        peintre.setPen(Qt::black);
        peintre.drawText(QRect(0, 0, cadre.height(), hauteur_texte), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(grille_->EnTete(s)));
        peintre.restore();
    }
    peintre.restore();
    // The separator lines are drawn last, over all three passes.
    peintre.setPen(LigneGrille);
    peintre.drawLine(LargeurFixe() - 1, 0, LargeurFixe() - 1, vue.height());
    peintre.drawLine(0, hauteur_en_tete_ - 1, vue.width(), hauteur_en_tete_ - 1);
}

bool GrilleCreneaux::viewportEvent(QEvent* evenement)
{
    switch (evenement->type()) {
    case QEvent::ToolTip: {
        // The hint pause has passed over the grid: the hint follows the mouse from now on.
        hint_actif_ = true;
        // Reset first, so a pause over no cell leaves -1 and the next move into any cell emits.
        derniere_colonne_ = derniere_ligne_ = -1;
        auto* aide = static_cast<QHelpEvent*>(evenement);
        int c = -1, r = -1;
        if (CelluleEn(aide->pos(), c, r)) {
            derniere_colonne_ = c;
            derniere_ligne_ = r;
            emit CelluleSurvolee(c, r, aide->globalPos());
        }
        // Returning true consumes the event, so the base class shows no tooltip of its own.
        return true;
    }
    case QEvent::MouseMove: {
        // Before the first pause, mouse moves pass through untouched.
        if (!hint_actif_) break;
        auto* souris = static_cast<QMouseEvent*>(evenement);
        const QPoint point = souris->position().toPoint();
        // A move reported outside the viewport ends the hover mode as leaving does.
        if (!viewport()->rect().contains(point)) {
            Quitte();
            break;
        }
        int c = -1, r = -1;
        // Moves within the same cell, or over no cell, emit nothing.
        if (!CelluleEn(point, c, r) || (c == derniere_colonne_ && r == derniere_ligne_)) break;
        derniere_colonne_ = c;
        derniere_ligne_ = r;
        emit CelluleSurvolee(c, r, souris->globalPosition().toPoint());
        break;
    }
    case QEvent::Leave: Quitte(); break;
    default: break;
    }
    // Every event but ToolTip still reaches the base class.
    return QAbstractScrollArea::viewportEvent(evenement);
}

void GrilleCreneaux::Quitte()
{
    // Only the first exit after hovering emits (-1, -1); the cleared flag makes later calls
    // silent.
    if (!hint_actif_) return;
    hint_actif_ = false;
    derniere_colonne_ = derniere_ligne_ = -1;
    emit CelluleSurvolee(-1, -1, {});
}

} // namespace qlm
