/*
 * Shows a sizable tool dialog around a plain-text memo. Each time the dialog goes from hidden to
 * shown, it grows to fit the memo's text. The width comes from the widest line and the height from
 * the number of lines, both with room for margins and scroll bars. The window never shrinks below
 * its current size and is capped at nine tenths of the available screen.
 */
#include "meeting/fiche_info_reunion.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "ui_Fiche_InfoReunion.h"

namespace qlm {

TFiche_InfoReunion::TFiche_InfoReunion(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Fiche_InfoReunion>())
{
    ui_->setupUi(this);
    // A sizable tool window with only a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

TFiche_InfoReunion::~TFiche_InfoReunion() = default;

QPlainTextEdit* TFiche_InfoReunion::MInfos() const { return ui_->MInfos; }

void TFiche_InfoReunion::setVisible(bool visible)
{
    // The fit runs only on the change from hidden to shown, so a size the user sets while the
    // window stays open is kept.
    if (visible && !isVisible()) AjusteAuTexte();
    QDialog::setVisible(visible);
}

void TFiche_InfoReunion::AjusteAuTexte()
{
    QPlainTextEdit* memo = ui_->MInfos;
    const QFontMetrics mesures(memo->font());
    const QStringList lignes = memo->toPlainText().split('\n');
    int largeur = 0;
    for (const QString& ligne : lignes) largeur = std::max(largeur, mesures.horizontalAdvance(ligne));
    // The text, the document's margins, the frame and room for the scroll bars.
    const int marges = 2 * int(memo->document()->documentMargin()) + 2 * memo->frameWidth();
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // For example, a widest line of 300 px, margins of 12, a bar of 16 and an average character of
    // 7 give a width of 335.
    QSize voulue(largeur + marges + barre + mesures.averageCharWidth(),
                 int(lignes.size()) * mesures.lineSpacing() + marges + barre);
    voulue = voulue.expandedTo(size());
    if (const QScreen* ecran = screen()) voulue = voulue.boundedTo(ecran->availableGeometry().size() * 9 / 10);
    resize(voulue);
}

} // namespace qlm
