/*
 * Converts a local date to seconds since 1970 with mktime, and sets only a file's modification
 * time, checking that stat reads it back exactly. Also makes a throwaway folder under /dev/shm.
 */
#include "support/dates_fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <vector>

namespace qlm::test {

int64_t SecondesLocales(int annee, int mois, int jour, int heure, int minute, int seconde)
{
    std::tm t{};
    t.tm_year = annee - 1900;
    t.tm_mon = mois - 1;
    t.tm_mday = jour;
    t.tm_hour = heure;
    t.tm_min = minute;
    t.tm_sec = seconde;
    // -1 lets mktime choose whether summer time applies on that date.
    t.tm_isdst = -1;
    return int64_t(mktime(&t));
}

bool FixeDateModification(const std::string& chemin, int64_t secondes)
{
    // UTIME_OMIT leaves the access time unchanged; the modification time is set with 0
    // nanoseconds, which the check below requires.
    const timespec dates[2] = {{0, UTIME_OMIT}, {time_t(secondes), 0}};
    struct stat etat {};
    return utimensat(AT_FDCWD, chemin.c_str(), dates, 0) == 0 && stat(chemin.c_str(), &etat) == 0 &&
           etat.st_mtim.tv_sec == secondes && etat.st_mtim.tv_nsec == 0;
}

DossierEnMemoire::DossierEnMemoire()
{
    std::string modele = "/dev/shm/quelmo-test-XXXXXX";
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    // When mkdtemp fails, `chemin_` stays "", and the destructor then removes nothing.
    if (mkdtemp(nom.data())) chemin_ = std::string(nom.data()) + "/";
}

DossierEnMemoire::~DossierEnMemoire()
{
    std::error_code ec;
    if (!chemin_.empty()) std::filesystem::remove_all(chemin_, ec);
}

} // namespace qlm::test
