/*
 * Builds a small frameless tool-tip window, a boxed centred title over a read-only text pane, and
 * shows it beside the mouse. It is shown without activation, takes no focus and is disabled, so it
 * handles no input itself. Montre fills both parts, sizes them exactly to their text and places
 * the window on screen.
 */
#include "views/hint_form_rdv.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/polices.h"

namespace qlm {

namespace {
// Black text on this background.
void Colore(QWidget* controle, QPalette::ColorRole fond, QPalette::ColorRole texte, const QColor& couleur)
{
    // The text role is always set to black, whatever the background.
    QPalette couleurs = controle->palette();
    couleurs.setColor(fond, couleur);
    couleurs.setColor(texte, Qt::black);
    controle->setPalette(couleurs);
}
} // namespace

THintFormRdv::THintFormRdv(QWidget* proprietaire)
    : QWidget(proprietaire, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("HintFormRdv");
    setWindowTitle("Hint");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(fond);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(1, 1, 1, 1);
    disposition->setSpacing(0);
    titre_ = new QLabel(this);
    titre_->setObjectName("STTitreHint");
    titre_->setAlignment(Qt::AlignCenter);
    titre_->setFrameShape(QFrame::Box);
    titre_->setAutoFillBackground(true);
    Colore(titre_, QPalette::Window, QPalette::WindowText, CouleurQt(0xF0FBFF));
    QFont police_titre("Times New Roman");
    police_titre.setPointSize(9);
    police_titre.setBold(true);
    titre_->setFont(police_titre);
    contenu_ = new QPlainTextEdit(this);
    contenu_->setObjectName("MmContenuHint");
    contenu_->setReadOnly(true);
    contenu_->setLineWrapMode(QPlainTextEdit::NoWrap);
    contenu_->setFocusPolicy(Qt::NoFocus);
    contenu_->setFrameShape(QFrame::NoFrame);
    contenu_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contenu_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colore(contenu_, QPalette::Base, QPalette::Text, CouleurQt(0xC1EAFD));
    QFont police_memo("Arial");
    police_memo.setPointSize(8);
    contenu_->setFont(police_memo);
    disposition->addWidget(titre_);
    disposition->addWidget(contenu_);
    setEnabled(false);
    hide();
}

void THintFormRdv::Montre(const std::string& titre, const std::vector<std::string>& lignes, QPoint souris)
{
    titre_->setText(QString::fromStdString(titre));
    QStringList texte;
    for (const std::string& ligne : lignes) texte << QString::fromStdString(ligne);
    contenu_->setPlainText(texte.join('\n'));
    const QFontMetrics mesures_titre(titre_->font());
    const QFontMetrics mesures_memo(contenu_->font());
    // Both parts share one width: the widest of the title and the lines, plus 10 pixels.
    int largeur = mesures_titre.horizontalAdvance(titre_->text()) + 10;
    for (const QString& ligne : texte) largeur = std::max(largeur, mesures_memo.horizontalAdvance(ligne) + 10);
    // The pane's height is one line spacing per line plus the document margin on both sides and 2
    // pixels; with no lines it is 0 and the pane is hidden.
    const int marge_memo = 2 * int(contenu_->document()->documentMargin()) + 2;
    titre_->setFixedSize(largeur, mesures_titre.height() + 4);
    contenu_->setFixedSize(largeur, texte.isEmpty() ? 0 : int(texte.size()) * mesures_memo.lineSpacing() + marge_memo);
    contenu_->setVisible(!texte.isEmpty());
    // The window follows its two controls.
    layout()->activate();
    // The layout is activated first so sizeHint reflects the fixed sizes just set.
    setFixedSize(layout()->sizeHint());
    int x = souris.x();
    // The screen under the mouse, else the primary one; a window that would pass 12 pixels from
    // its right edge is moved left to end there. E.g. right edge 1919, width 300, mouse x 1700: x
    // becomes 1607.
    if (QScreen* ecran = QGuiApplication::screenAt(souris) ? QGuiApplication::screenAt(souris)
                                                           : QGuiApplication::primaryScreen()) {
        const int droite = ecran->geometry().right();
        if (x + width() > droite - 12) x = droite - 12 - width();
    }
    // The window is placed 20 pixels below the pointer.
    move(x, souris.y() + 20);
    show();
    // raise puts it above other windows that may have covered it.
    raise();
}

} // namespace qlm
