#pragma once
// A small school in the three XML exports that the Sconet - STSWeb import reads, written
// by the tests: subjects (with a homonym, a name taken twice and a comment), pupils in
// ISO-8859-15 (homonyms, a pupil who left, "Cœur", a family name under NOM_DE_FAMILLE), and
// the STSWeb file in ISO-8859-1 (two divisions, a group in both, teachers with a homonym,
// services with an unknown subject and an unknown teacher, a main teacher).
#include <string>

namespace qlm::test {

struct ExportSconet {
    std::string nomenclatures;
    std::string eleves;
    std::string sts;
};

// The bytes of each file.
ExportSconet ContenuExportSconet();
// The three files written in `dossier` (ending with '/') as nomenclatures.xml, eleves.xml
// and sts.xml; their paths returned.
ExportSconet EcritExportSconet(const std::string& dossier, const ExportSconet& contenu = ContenuExportSconet());
// The text with every occurrence of `de` replaced by `vers`; `de` must occur.
std::string Remplace(std::string texte, const std::string& de, const std::string& vers);

} // namespace qlm::test
