#include <QLibraryInfo>
#include <QTranslator>

#include "data/globales.h"
#include "printing/imprimantes.h"
#include "shell/application_quelmo.h"
#include "shell/boite_message.h"
#include "shell/interface_qt.h"

int main(int argc, char* argv[])
{
    qlm::ApplicationQuelmo application(argc, argv);
    QTranslator traduction_qt;
    if (traduction_qt.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&traduction_qt);
    qlm::InterfaceQt interface_qt;
    qlm::InstalleInterfaceUtilisateur(&interface_qt);

    try {
        qlm::InitialiseDonneesGlobales(qlm::DossierApplicationParDefaut());
    } catch (const std::exception& e) {
        qlm::AfficheErreur(e.what());
        return 1;
    }
    qlm::ChoisirImprimanteAccessible(true);
    qlm::BoiteMessage(qlm::TitreMessage,
                      "Quelmo est en cours de construction : la fenêtre principale n'existe pas encore.",
                      qlm::Icone::Information);
    qlm::InstalleInterfaceUtilisateur(nullptr);
    return 0;
}
