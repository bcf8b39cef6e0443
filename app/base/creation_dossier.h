#pragma once
// A folder named in a folder chooser that does not exist yet.
#include <string>

namespace qlm {

// True when something is at that path; otherwise the user is asked whether to create the
// folder, and true once it has been created. False after "Non", or after the error message
// when it cannot be created.
bool DossierPresentOuCree(const std::string& dossier);

} // namespace qlm
