#pragma once
// An action stopped dead, as a power cut would stop it, on entry to a chosen file-system call
// of a folder change (the calls the change announces to its probe).
#include <functional>
#include <optional>
#include <string>

namespace qlm::test {

// Runs `action` in a child stopped on entry to its `rang`-th call (1-based); the call it
// stopped at ("rename <path>"), none when the action ended first.
std::optional<std::string> ArreteAuRang(const std::function<void()>& action, int rang);

} // namespace qlm::test
