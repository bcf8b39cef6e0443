#pragma once
// Showing a folder in the desktop's file manager.
#include <QUrl>
#include <functional>
#include <string>

namespace qlm {

// How the desktop is asked to open an address; false when it cannot.
using OuvreurBureau = std::function<bool(const QUrl&)>;

// Opens the folder in the desktop's file manager; when the desktop cannot, a message names
// the folder. False in that case.
bool OuvreDossierDansLeBureau(const std::string& dossier, const OuvreurBureau& ouvre);
bool OuvreDossierDansLeBureau(const std::string& dossier);

} // namespace qlm
