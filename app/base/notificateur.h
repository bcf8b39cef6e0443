#pragma once
// Tells the open windows that the current meeting or the school's structure changed: the
// window that changed them says so once, every window that shows them listens and refreshes
// itself. The display windows tell the main window through it what happens to them.
#include <QObject>
#include <Qt>

#include "data/display/genre_affichage.h"

class QWidget;

namespace qlm {

class Notificateur : public QObject {
    Q_OBJECT
public:
    static Notificateur& Instance();

    void SignaleReunion() { emit ReunionModifiee(); }
    void SignaleStructure() { emit StructureModifiee(); }

    // The wheel (or Ctrl+Up/Down) over a display window chooses the person, as over the
    // main window; true when the main window used it.
    bool SignaleRoue(Qt::KeyboardModifiers touches, Qt::MouseButtons boutons, int pas)
    {
        bool utilisee = false;
        emit RoueSurAffichage(touches, boutons, pas, &utilisee);
        return utilisee;
    }

signals:
    // The current meeting was edited, saved or reloaded (its definition, its placement).
    void ReunionModifiee();
    // The school's structure was committed.
    void StructureModifiee();

    // A display window became active (an open meeting), lost the focus or closed.
    void AffichageActive(QWidget* affichage);
    void AffichageDesactive(GenreAffichage genre);
    void AffichageFerme(GenreAffichage genre);
    // The colour grid was shown (true) or hidden.
    void GrilleRdvAffichee(bool affichee);
    // See SignaleRoue; the receiver sets `utilisee`.
    void RoueSurAffichage(Qt::KeyboardModifiers touches, Qt::MouseButtons boutons, int pas, bool* utilisee);
};

} // namespace qlm
