#pragma once
// The exports that the imports read, written for the generated school (G.Structure after
// GenereInstance): the dBase tables of GEP, the three XML files of Sconet - STSWeb, and pupil
// text files. Deterministic for a school; each holds a few of the cases the imports must
// handle (homonyms in another letter case, repeated rows, pupils who left or in two divisions,
// groups over several divisions).
#include <string>
#include <vector>

#include "imports/champs_gep.h"

namespace qlm::gen {

// F_DIV, F_ELE, F_IND, F_TMT and F_MEN.DBF in `dossier` (created when missing), in
// Windows-1252, their columns named by `champs` (the lines of QlmGep.chp in force).
void EcritExportGEP(const std::string& dossier, const std::vector<champGEP>& champs);

// The three files of a Sconet - STSWeb export, in UTF-8.
struct FichiersSconet {
    std::string nomenclatures;
    std::string eleves;
    std::string sts;
};
// Writes them in `dossier` (created when missing) as nomenclatures.xml, eleves.xml and
// sts.xml; their paths returned.
FichiersSconet EcritExportSconet(const std::string& dossier);

// A pupil text file of `nombre` lines in Windows-1252 with CR LF: distinct names, among them
// one line in 25 repeating an earlier name in small letters and one in 40 blank.
void EcritListeEleves(const std::string& chemin, int nombre);

// A generated "SURNAME Firstname" cut before its last blank: surname and first name.
struct NomPrenom {
    std::string nom;
    std::string prenom;
};
NomPrenom CoupeNom(const std::string& complet);

} // namespace qlm::gen
