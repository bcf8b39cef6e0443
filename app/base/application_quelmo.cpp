/*
 * Wraps every event delivery in a try block, so an exception thrown by a handler is shown in an
 * error box instead of ending the program. The event then counts as not handled.
 */
#include "base/application_quelmo.h"

#include <exception>

#include "data/base/textes_constants.h"
#include "base/boite_message.h"

namespace qlm {

ApplicationQuelmo::ApplicationQuelmo(int& argc, char** argv) : QApplication(argc, argv) {}

void AfficheErreur(const std::string& message)
{
    BoiteMessage(TitreErreur, message, Icone::Erreur, Boutons::Ok);
}

bool ApplicationQuelmo::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        AfficheErreur(e.what());
    } catch (...) {
        AfficheErreur("Erreur inconnue");
    }
    return false;
}

} // namespace qlm
