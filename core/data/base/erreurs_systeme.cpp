/*
 * Turns a system error number (errno) into the short French reason that the program puts in its
 * file messages. Numbers that mean the same thing to a user, such as EACCES and EPERM, or EMFILE
 * and ENFILE, share one text.
 */
#include "data/base/erreurs_systeme.h"

#include <cerrno>

namespace qlm {

std::string TexteErreurSysteme(int numero)
{
    switch (numero) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota d'espace disque dépassé";
    case EROFS: return "support en lecture seule";
    case EISDIR: return "c'est un dossier";
    case ENOTDIR: return "n'est pas un dossier";
    case EBUSY: return "ressource occupée";
    case ETXTBSY: return "fichier occupé";
    case EIO: return "erreur d'entrée-sortie";
    case EMLINK: return "trop de liens";
    case ELOOP: return "trop de liens symboliques";
    case ENAMETOOLONG: return "nom trop long";
    case EEXIST: return "le fichier existe déjà";
    case ENOTEMPTY: return "dossier non vide";
    case EXDEV: return "sur un autre disque";
    case EINVAL: return "nom ou opération invalide";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EAGAIN: return "ressource momentanément indisponible";
    case ENOMEM: return "mémoire insuffisante";
    case ENXIO:
    case ENODEV: return "périphérique absent";
    case EFBIG: return "fichier trop gros";
    case ESTALE: return "fichier réseau devenu inaccessible";
    // A number with no case of its own keeps its value in the text, so 71 gives "erreur système
    // 71".
    default: return "erreur système " + std::to_string(numero);
    }
}

} // namespace qlm
