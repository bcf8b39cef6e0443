#pragma once
// The application object: an error that reaches the event loop is shown to the user in a
// "Quelmo - Erreur" box and the program goes on.
#include <QApplication>
#include <string>

namespace qlm {

class ApplicationQuelmo : public QApplication {
public:
    ApplicationQuelmo(int& argc, char** argv);
    bool notify(QObject* destinataire, QEvent* evenement) override;
};

// Shows the message of an error that nobody caught.
void AfficheErreur(const std::string& message);

} // namespace qlm
