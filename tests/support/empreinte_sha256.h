#pragma once
// SHA-256 of bytes in small hexadecimal, for the fingerprints of written files.
#include <string>

namespace qlm::test {

std::string Sha256Hexa(const std::string& octets);

} // namespace qlm::test
