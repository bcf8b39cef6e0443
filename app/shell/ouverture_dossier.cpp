/*
 * Asks the desktop to open a local folder through a replaceable opener, and warns with the
 * folder's path when the opener reports failure.
 */
#include "shell/ouverture_dossier.h"

#include <QDesktopServices>

#include "data/base/textes_constants.h"
#include "base/boite_message.h"

namespace qlm {

bool OuvreDossierDansLeBureau(const std::string& dossier, const OuvreurBureau& ouvre)
{
    if (ouvre(QUrl::fromLocalFile(QString::fromStdString(dossier)))) return true;
    BoiteMessage(TitreMessage,
                 "Le gestionnaire de fichiers du bureau ne peut pas ouvrir le dossier :\n" + dossier,
                 Icone::Avertissement);
    return false;
}

bool OuvreDossierDansLeBureau(const std::string& dossier)
{
    // The default opener is QDesktopServices::openUrl.
    return OuvreDossierDansLeBureau(dossier, [](const QUrl& adresse) { return QDesktopServices::openUrl(adresse); });
}

} // namespace qlm
