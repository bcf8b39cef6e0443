#include "base/fin_programme.h"

#include <QCoreApplication>

namespace qlm {

namespace {
bool g_fin_demandee = false;
bool g_boucle_en_cours = false;
} // namespace

void TermineProgramme()
{
    g_fin_demandee = true;
    // Leaving a loop that does not run would make every later loop return at once.
    if (g_boucle_en_cours) QCoreApplication::exit(0);
}

bool FinProgrammeDemandee() { return g_fin_demandee; }

void OublieFinProgramme() { g_fin_demandee = false; }

void ExecuteBouclePrincipale()
{
    if (g_fin_demandee) return;
    g_boucle_en_cours = true;
    QCoreApplication::exec();
    g_boucle_en_cours = false;
}

} // namespace qlm
