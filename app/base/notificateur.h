#pragma once
// Tells the open windows that the current meeting or the school's structure changed: the
// window that changed them says so once, every window that shows them listens and refreshes
// itself.
#include <QObject>

namespace qlm {

class Notificateur : public QObject {
    Q_OBJECT
public:
    static Notificateur& Instance();

    void SignaleReunion() { emit ReunionModifiee(); }
    void SignaleStructure() { emit StructureModifiee(); }

signals:
    // The current meeting was edited, saved or reloaded (its definition, its placement).
    void ReunionModifiee();
    // The school's structure was committed.
    void StructureModifiee();
};

} // namespace qlm
