#pragma once
// Driving windows in the tests as a user would: typing, keys, clicks on grid cells, the
// active window, and answering a modal window that a click opens.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <functional>

class QLineEdit;
class QTableView;
class QWidget;

namespace qlm::test {

class InterfaceScriptee;

// Types the text into the control, one key at a time (as the keyboard does: the control's
// "edited" signals fire).
void Tape(QWidget* controle, const QString& texte);
// One key, with its modifiers.
void Touche(QWidget* controle, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
// A left click (press and release) in the middle of a grid cell.
void CliqueCellule(QTableView* grille, int ligne, int colonne);
// Shows the window and makes it the active one, so that focus moves as on screen.
void Active(QWidget* fenetre);

// Runs `action` on the modal window of type T that the next event loop shows, then lets
// `declencheur` open it (a click that runs exec()). False when no such window came.
template <class T>
bool RepondFenetreModale(const std::function<void()>& declencheur, const std::function<void(T&)>& action)
{
    bool vue = false;
    // Stopped on the way out when no window came, so that it never fires later.
    QTimer minuteur;
    minuteur.setSingleShot(true);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        if (T* fenetre = qobject_cast<T*>(QApplication::activeModalWidget())) {
            vue = true;
            action(*fenetre);
        }
    });
    minuteur.start(0);
    declencheur();
    return vue;
}

// Password requests of the scripted interface are answered by the program's password window.
void MotsDePasseParLaFenetre(InterfaceScriptee& iu);

// After the program was asked to end: forget it, and let event loops run again.
void RetablitBoucles();

} // namespace qlm::test
