#pragma once
// Making a data folder ready before the program switches to it.
#include <string>

namespace qlm {

// The end of a message that refuses a change of data folder.
inline constexpr const char* SuiteRefusBascule = " \nQuelmo reste dans le dossier de données actuel. ";

// The folder `sous_dossier` of the application folder exists (created when missing). The
// example folder is filled from the resources' "Exemple/" the first time it is needed (no
// Etab.cfg yet): the files it lacks are copied, Etab.cfg last, so that a copy cut short
// is finished next time. False, after a message, when the folder cannot be made or
// filled: the caller then stays in its current folder.
bool PrepareDossierDonnees(const std::string& sous_dossier, const std::string& dossier_ressources);

} // namespace qlm
