#pragma once
// A piece of a test run in a child process under a hang guard: a call that would wait for
// ever (on a pipe, say) fails the test instead of stopping the run.
#include <functional>
#include <string>

namespace qlm::test {

// Generous: far beyond what any run takes on a loaded machine.
inline constexpr unsigned GardeBlocageSecondes = 60;

struct ResultatEnfant {
    bool fini = false;  // returned within the guard's time
    std::string texte;  // what `corps` returned
};

// `corps` run in a forked child stopped after `secondes`; its text comes back to the parent.
ResultatEnfant LanceDansUnEnfant(const std::function<std::string()>& corps, unsigned secondes = GardeBlocageSecondes);

} // namespace qlm::test
