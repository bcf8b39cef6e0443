#pragma once
// The import of the school structure from the dBase export of GEP: classes and pupils,
// subjects, teachers and services, main teachers. Each step reads its table whole first
// and changes the structure and the files only when it succeeded; the report goes line by
// line to a memo, the boxes through the user interface.
#include <string>
#include <vector>

#include "data/records/structure.h"
#include "imports/champs_gep.h"
#include "imports/etapes_import.h"
#include "imports/noms_import.h"

namespace qlm {

inline constexpr const char* NomFichierDivisionsGEP = "F_DIV.DBF";
inline constexpr const char* NomFichierElevesGEP = "F_ELE.DBF";
inline constexpr const char* NomFichierProfsGEP = "F_IND.DBF";
inline constexpr const char* NomFichierMatieresGEP = "F_TMT.DBF";
inline constexpr const char* NomFichierServicesGEP = "F_MEN.DBF";

// One expected file of the export.
struct F_dbf {
    std::string nom;
    bool present = false;
};

// The eight expected files, each marked present when the folder holds it (ignoring case).
std::vector<F_dbf> VerifieFichiersGEP(const std::string& dossier_gep);
// The list lines: name + " : présent" or " : absent".
std::vector<std::string> LignesFichiersGEP(const std::vector<F_dbf>& fichiers);

// The categories that the files present enable.
ChoixImport CategoriesPermises(const std::vector<F_dbf>& fichiers);

struct ContexteImportGEP {
    std::string dossier_gep;        // the export's folder
    std::vector<champGEP> champs;   // QlmGep.chp
    int saisie_noms_import = 0;
    bool reunions_existent = false;
    LigneMemo memo;
};

// The whole import as the "Importer" button runs it: refused while meetings exist, asked
// for confirmation, then the chosen steps in order. The structure is changed step by step,
// each step that succeeded written to Etab.cfg and the pupil files. True only when the
// success box was shown.
bool ImporteGEP(StructurePedagogique& s, const ContexteImportGEP& contexte, const ChoixImport& choix);

} // namespace qlm
