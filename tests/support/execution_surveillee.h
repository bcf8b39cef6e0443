#pragma once
// Work that a fault could leave hanging (an open that waits for a pipe's writer, a read of a
// device that never ends) run in a child process stopped after a generous delay: a hang then
// fails the test instead of holding up the whole run.
#include <functional>
#include <string>

namespace qlm::test {

// Far longer than any run takes on a loaded machine under the sanitizers: only a hang
// reaches it.
inline constexpr unsigned DelaiGardeSecondes = 30;

struct FinSurveillee {
    bool finie = false;  // the work returned within the delay
    std::string texte;   // what it returned; "exception <what>" when it threw
};

FinSurveillee ExecuteSousGarde(const std::function<std::string()>& travail, unsigned secondes = DelaiGardeSecondes);

} // namespace qlm::test
