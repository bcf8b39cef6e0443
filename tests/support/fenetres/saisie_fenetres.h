#pragma once
// Driving windows in the tests as a user would: typing, keys, clicks on grid cells, the
// active window, and finding a control by its object name. Modal windows: fenetre_modale.h.
#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>

class QLineEdit;
class QTableView;
class QWidget;

namespace qlm {
class TGrilleSaisie;
}

namespace qlm::test {

class InterfaceScriptee;

// Types the text into the control, one key at a time (as the keyboard does: the control's
// "edited" signals fire).
void Tape(QWidget* controle, const QString& texte);
// One key, with its modifiers.
void Touche(QWidget* controle, int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
// A left click (press and release) at that point of the control, or in its middle.
void Clique(QWidget* controle, QPoint point);
void Clique(QWidget* controle);
// The button given the focus, then Space pressed and released on the focused control, as
// from the keyboard. False when the button could not take the focus.
bool PresseAuClavier(QWidget* bouton);
// As the keyboard does, to whichever control has the focus when each key comes (the focus may
// move on the way: typing in a grid opens its editor): a key pressed and released, or a text.
void ToucheAuFocus(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
void TapeAuFocus(const QString& texte);
// One key pressed and released (a button reacts to the release of its space bar).
void Appuie(QWidget* controle, int touche);
// A left click in the middle of a grid cell.
void CliqueCellule(QTableView* grille, int ligne, int colonne);
// Types the text over an editing grid's cell (the first key opens its editor) and presses Enter.
void SaisitCellule(TGrilleSaisie* grille, int ligne, int colonne, const QString& texte);
// Shows the window and makes it the active one, so that focus moves as on screen.
void Active(QWidget* fenetre);

// The window's control of that object name and class; throws when there is none, so that a
// renamed control fails the test that uses it.
template <class T>
T* Controle(const QObject* fenetre, const char* nom)
{
    T* controle = fenetre->findChild<T*>(QString::fromLatin1(nom));
    if (!controle) throw std::logic_error(std::string("Contrôle introuvable : ") + nom);
    return controle;
}

// Password requests of the scripted interface are answered by the program's password window.
void MotsDePasseParLaFenetre(InterfaceScriptee& iu);

// After the program was asked to end: forget it, and let event loops run again.
void RetablitBoucles();

} // namespace qlm::test
