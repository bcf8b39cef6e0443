#pragma once
// Where the program's installed resources (help pages, example data, images) are found.
#include <string>

namespace qlm {

// The resources folder, ending with '/', looked for from the executable's folder:
// "resources/" beside it, "../resources/" (a build folder), then "../share/quelmo/"
// (an installed program). "" when none exists.
std::string DossierRessources();

} // namespace qlm
