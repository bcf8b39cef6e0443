/*
 * Before a load writes back a corrected file, copies the file's current bytes beside it under a
 * ".avant-correction" name and logs where the copy went.
 */
#include "data/files/avant_correction.h"

#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/files/fichier_lignes.h"
#include "data/files/lecture_fichier.h"

namespace qlm {

std::string CheminAvantCorrection(const std::string& chemin) { return chemin + ".avant-correction"; }

bool ConserveAvantCorrection(const std::string& chemin)
{
    const std::string copie = CheminAvantCorrection(chemin);
    std::string octets;
    // A failed read or a failed write of the copy gives the same message and false. The copy path
    // is fixed, so each correction replaces the previous copy.
    if (LitFichierEntier(chemin, octets) != LectureFichier::Lue || !EcritFichierAtomique(copie, octets)) {
        IU().Message(TitreErreur,
                     "Impossible d'enregistrer le fichier " + copie + ".\nLe fichier " + chemin +
                         " n'est pas corrigé.",
                     Icone::Erreur, Boutons::Ok);
        return false;
    }
    EcritJournal("Fichier corrigé : " + chemin + " ; l'original est conservé dans " + copie);
    return true;
}

} // namespace qlm
