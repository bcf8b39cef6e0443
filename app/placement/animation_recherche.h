#pragma once
// The little film shown while a placement searches: a magnifying glass sweeping over a
// sheet of paper, eight frames played in a loop.
#include <QTimer>
#include <QWidget>

namespace qlm {

class AnimationRecherche : public QWidget {
    Q_OBJECT
public:
    static constexpr int NbImages = 8;

    explicit AnimationRecherche(QWidget* parent = nullptr);

    // Plays from the first frame, without end, until Arrete.
    void Demarre();
    void Arrete();
    bool EnLecture() const { return minuterie_.isActive(); }
    int Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    QSize sizeHint() const override { return {80, 50}; }

private:
    QTimer minuterie_;
    int image_ = 0;
};

} // namespace qlm
