#pragma once
// The gauge of the placement window: a bar in a colour of its own with the percentage
// written across it, light over the filled part and dark over the rest.
#include <QColor>
#include <QProgressBar>

namespace qlm {

class JaugeCalcul : public QProgressBar {
    Q_OBJECT
public:
    explicit JaugeCalcul(QWidget* parent = nullptr);

    void FixeCouleur(const QColor& couleur);
    QColor Couleur() const { return couleur_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QColor couleur_{0x00, 0x00, 0xFF};
};

} // namespace qlm
