#include "shell/fin_programme.h"

#include <QCoreApplication>

namespace qlm {

namespace {
bool g_fin_demandee = false;
}

void TermineProgramme()
{
    g_fin_demandee = true;
    // Leaves every running event loop, the modal ones included; before the main loop
    // runs this does nothing and the flag does the work.
    QCoreApplication::exit(0);
}

bool FinProgrammeDemandee() { return g_fin_demandee; }

void OublieFinProgramme() { g_fin_demandee = false; }

} // namespace qlm
