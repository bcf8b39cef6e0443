/*
 * Starts the program: it builds the application, installs Qt's own French translations when they
 * are found, installs the Qt user interface and runs ExecuteQuelmo with the first command-line
 * argument.
 */
#include <QLibraryInfo>
#include <QTranslator>

#include "base/application_quelmo.h"
#include "shell/demarrage.h"
#include "base/interface_qt.h"

int main(int argc, char* argv[])
{
    qlm::ApplicationQuelmo application(argc, argv);
    QTranslator traduction_qt;
    if (traduction_qt.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&traduction_qt);
    qlm::InterfaceQt interface_qt;
    qlm::InstalleInterfaceUtilisateur(&interface_qt);

    const int code = qlm::ExecuteQuelmo(application.arguments().value(1).toStdString());
    // The interface is uninstalled before `interface_qt` goes out of scope.
    qlm::InstalleInterfaceUtilisateur(nullptr);
    return code;
}
