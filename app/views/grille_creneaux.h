#pragma once
// One table of the colour grid: persons by time slots, drawn straight from the core's grid
// (only the cells in view are painted, so thousands of rows scroll smoothly). The class and
// name columns and the header row of slot times stay in place while the slots scroll.
// Column 0 is the class, 1 the name, 2 and up the slots; row 0 is the header.
#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

namespace qlm {

class GrilleRdv;

class GrilleCreneaux : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GrilleCreneaux(QWidget* parent = nullptr);

    // The grid to draw (null: none); the widget does not own it.
    void FixeGrille(const GrilleRdv* grille);
    // Widths of the class and name columns and of each slot column; row and header heights.
    void FixeDimensions(int largeur_classe, int largeur_nom, int largeur_creneau, int hauteur_ligne,
                        int hauteur_en_tete);
    void FixeCouleurFixe(const QColor& couleur) { couleur_fixe_ = couleur; viewport()->update(); }
    // The colour of a legend entry at drawing time.
    void FixeCouleurs(std::function<QColor(int legende)> couleur) { couleur_legende_ = std::move(couleur); }

    int LargeurClasse() const { return largeur_classe_; }
    int LargeurNom() const { return largeur_nom_; }
    int HauteurEnTete() const { return hauteur_en_tete_; }
    int LargeurCreneau() const { return largeur_creneau_; }
    int HauteurLigne() const { return hauteur_ligne_; }

    // The cell under a point of the viewport, false outside every cell.
    bool CelluleEn(QPoint point, int& colonne, int& ligne) const;
    // Where a cell lies in the viewport (scrolling included).
    QRect RectCellule(int colonne, int ligne) const;

signals:
    // While the hint mode is on: the mouse reached another cell, or left the grid (-1, -1).
    void CelluleSurvolee(int colonne, int ligne, QPoint position_ecran);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;

private:
    void MajBarres();
    int LargeurFixe() const { return largeur_classe_ + largeur_nom_; }
    void Quitte();

    const GrilleRdv* grille_ = nullptr;
    int largeur_classe_ = 30;
    int largeur_nom_ = 150;
    int largeur_creneau_ = 20;
    int hauteur_ligne_ = 18;
    int hauteur_en_tete_ = 18;
    QColor couleur_fixe_ = Qt::lightGray;
    std::function<QColor(int)> couleur_legende_;
    bool hint_actif_ = false;
    int derniere_colonne_ = -1;
    int derniere_ligne_ = -1;
};

} // namespace qlm
