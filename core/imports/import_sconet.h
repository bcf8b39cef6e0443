#pragma once
// The import of the school structure from the XML exports of Sconet (nomenclatures, pupils)
// and STSWeb (divisions, groups, teachers, services, main teachers). Each importer reads its
// file whole into a copy of the structure and commits it only when it succeeded; divisions
// and pupils are read both before the classes and their pupil files are replaced.
#include <string>

#include "data/records/structure.h"
#include "imports/etapes_import.h"
#include "imports/fichiers_sconet.h"

namespace qlm {

struct ContexteImportSconet {
    CheminsSconet chemins;  // full path of each row's file, "" when none
    int saisie_noms_import = 0;
    bool reunions_existent = false;
    LigneMemo memo;
};

// The whole import as the tab's "Importer" button runs it: refused while meetings exist,
// confirmed, then the ticked categories in their fixed order, stopping at the first failure.
// True only when the success box was shown.
bool ImporteSconet(StructurePedagogique& s, const ContexteImportSconet& contexte, const ChoixImport& choix);

// Civility index of a teacher from the first character of its CIVILITE text: "1" or "."
// Mr (2), "2" or "M" Mme (1), anything else Mle (0); an empty text Mr.
int CiviliteSconet(const std::string& texte);

} // namespace qlm
