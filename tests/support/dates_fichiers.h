#pragma once
// File times beyond what most disks keep (ext4 keeps 1901 to 2446), and beyond what the
// system's file clock covers (about 1882 to 2466): set with utimensat in a folder of the
// memory's file system, which keeps any.
#include <cstdint>
#include <string>

namespace qlm::test {

// Seconds since 1970 of a local date-time.
int64_t SecondesLocales(int annee, int mois, int jour, int heure = 0, int minute = 0, int seconde = 0);
// Sets the file's modification time (a link followed); false when the file system did not
// keep it as given.
bool FixeDateModification(const std::string& chemin, int64_t secondes);

// A fresh folder of /dev/shm, removed afterwards; its path is "" when there is none.
class DossierEnMemoire {
public:
    DossierEnMemoire();
    ~DossierEnMemoire();
    DossierEnMemoire(const DossierEnMemoire&) = delete;
    DossierEnMemoire& operator=(const DossierEnMemoire&) = delete;
    // The folder, ending with '/'.
    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};

} // namespace qlm::test
