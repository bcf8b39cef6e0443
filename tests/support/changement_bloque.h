#pragma once
// A data folder left by a change that can be neither finished nor undone: a change of two
// class files stopped once the first had moved in, then the second one's prepared file and
// the first one's former file lost.
#include <string>

namespace qlm::test {

// `donnees` ends with '/' and holds Qlm00001.cla and Qlm00002.cla; false when the change did
// not stop where it should.
bool BloqueChangement(const std::string& donnees);

} // namespace qlm::test
