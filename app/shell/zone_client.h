#pragma once
// The main window's client area: the MDI children, and while no meeting is open the
// background picture drawn at its own size in the middle.
#include <QMdiArea>
#include <QPixmap>

namespace qlm {

class ZoneClient : public QMdiArea {
    Q_OBJECT
public:
    explicit ZoneClient(QWidget* parent = nullptr);

    // An empty picture draws nothing.
    void FixeImageFond(const QPixmap& image);
    const QPixmap& ImageFond() const { return image_fond_; }
    // Where the picture's top-left corner goes: half the free room on each axis,
    // truncated toward zero (negative when the picture is the larger).
    QPoint PositionImageFond() const;

    // The children side by side, each over the whole height.
    void ColonnesSousFenetres();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    // The focus given to the area goes on to its active child, so that the child's keys
    // (Ctrl+Up / Ctrl+Down in a display) keep working after a list gave the focus back.
    void focusInEvent(QFocusEvent* evenement) override;

private:
    QPixmap image_fond_;
};

} // namespace qlm
