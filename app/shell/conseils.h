#pragma once
// A control's hint: the same text as tool tip and in the status bar.
#include <QAction>
#include <QString>
#include <QWidget>

namespace qlm {

inline void FixeConseil(QWidget* controle, const QString& conseil)
{
    controle->setToolTip(conseil);
    controle->setStatusTip(conseil);
}

inline void FixeConseil(QAction* action, const QString& conseil)
{
    action->setToolTip(conseil);
    action->setStatusTip(conseil);
}

} // namespace qlm
