#pragma once
// The system's reason for a failed file operation, in French, for the program's messages.
#include <string>

namespace qlm {

// "fichier ou dossier introuvable", "disque plein", ...; an error without a French text of
// its own is named by its number ("erreur système 71").
std::string TexteErreurSysteme(int numero);

} // namespace qlm
