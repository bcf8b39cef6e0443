#pragma once
// A small placed meeting (two pupils of one class, one teacher, one appointment) opened as
// the current meeting, printed on the built-in "Fichier PDF" printer of a temporary data
// folder; everything put back when it goes.
#include <string>

#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm::test {

class ReunionImprimable {
public:
    ReunionImprimable();
    ~ReunionImprimable();
    // Where the PDF printer writes its files.
    std::string Impressions() const;

    InterfaceScripteeInstallee iu;

private:
    DossierTemporaire dossier_;
};

} // namespace qlm::test
