/*
 * Shows meeting text in widgets: a summary appended line by line to a memo, and a one-line state
 * written into the panel registered with InstallePanneauEtat. The panel is held through a
 * QPointer, so once the label is destroyed AfficheEtatReunion does nothing.
 */
#include "base/affichage_reunion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include "data/meeting/bilan_reunion.h"
#include "data/records/reunion.h"

namespace qlm {

namespace {
QPointer<QLabel> g_panneau_etat;
}

void AfficheBilanReunion(QPlainTextEdit* memo, const RReunion* reunion)
{
    if (!reunion) return;
    for (const std::string& ligne : LignesBilanReunion(*reunion))
        memo->appendPlainText(QString::fromStdString(ligne));
    memo->moveCursor(QTextCursor::Start);
    memo->ensureCursorVisible();
}

void InstallePanneauEtat(QLabel* panneau) { g_panneau_etat = panneau; }

void AfficheEtatReunion(const RReunion* reunion)
{
    if (!g_panneau_etat) return;
    g_panneau_etat->setText(QString::fromStdString(TexteEtatReunion(reunion)));
    QWidget* barre = g_panneau_etat->parentWidget();
    (barre ? barre : g_panneau_etat.data())->repaint();
}

} // namespace qlm
