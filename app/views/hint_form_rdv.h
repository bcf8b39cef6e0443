#pragma once
// The colour grid's own hint window: a title above a memo of lines. It never takes the
// focus or any input and stays above the other windows.
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace qlm {

class THintFormRdv : public QWidget {
    Q_OBJECT
public:
    explicit THintFormRdv(QWidget* proprietaire);

    // Shows the title and the lines with the window's left edge at the mouse's x (moved left
    // to end 12 pixels before the screen's right edge) and its top 20 pixels below the mouse.
    void Montre(const std::string& titre, const std::vector<std::string>& lignes, QPoint souris);

    QLabel* STTitreHint() const { return titre_; }
    QPlainTextEdit* MmContenuHint() const { return contenu_; }

private:
    QLabel* titre_;
    QPlainTextEdit* contenu_;
};

} // namespace qlm
