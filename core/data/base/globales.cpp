/*
 * Holds the one global state G and the application folder, and starts a run on a folder.
 * InitialiseDonneesGlobales first resets G, then fixes the folder, then repairs an interrupted
 * change of the data folder, then loads the configuration, and only then reports the repair. When
 * nothing has fixed the folder, DossierApplication works it out on first use from the executable's
 * location.
 */
#include "data/base/globales.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

#include "data/files/changement_dossier.h"
#include "data/files/chargement_configuration.h"

namespace qlm {

DonneesGlobales G;

namespace {
std::string g_dossier_application;

// Adds the '/' only when it is missing, so "x" and "x/" both give "x/", and "" gives "/".
std::string AvecBarre(std::string dossier)
{
    if (dossier.empty() || dossier.back() != '/') dossier += '/';
    return dossier;
}
} // namespace

std::string DossierApplicationParDefaut()
{
    char chemin[PATH_MAX] = {};
    // readlink does not add a terminating zero, so one byte of the buffer is kept free and exactly
    // n bytes are taken.
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n > 0) {
        const std::string dossier = std::filesystem::path(std::string(chemin, size_t(n))).parent_path();
        // The executable's folder is used only when this process may write in it.
        if (access(dossier.c_str(), W_OK) == 0) return AvecBarre(dossier);
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME")) base = std::filesystem::path(home) / ".local/share";
    else base = std::filesystem::temp_directory_path();
    const std::filesystem::path dossier = base / "Quelmo";
    std::error_code ec;
    // A failure to create the folder is ignored through `ec`, and the path is returned all the
    // same.
    std::filesystem::create_directories(dossier, ec);
    return AvecBarre(dossier.string());
}

void FixeDossierApplication(const std::string& dossier)
{
    // A relative folder is taken from the current directory once, here: every path built
    // from it is then absolute.
    std::error_code ec;
    const std::filesystem::path absolu = std::filesystem::absolute(dossier, ec);
    // When the absolute form cannot be computed, the folder is kept exactly as it was given.
    g_dossier_application = AvecBarre(ec ? dossier : absolu.lexically_normal().string());
}

const std::string& DossierApplication()
{
    // Computed only once, on the first call that finds nothing fixed.
    if (g_dossier_application.empty()) g_dossier_application = DossierApplicationParDefaut();
    return g_dossier_application;
}

void InitialiseDonneesGlobales(const std::string& dossier_application)
{
    ReinitialiseDonneesGlobales();
    FixeDossierApplication(dossier_application);
    // A change of the data folder that a stop interrupted is put right before anything is read.
    const BilanRetablissement bilan = RetablitDossierDonnees(DossierApplication() + SousDossierDonnees);
    ChargeConfiguration(SousDossierDonnees);
    SignaleRetablissement(bilan);
}

void ReinitialiseDonneesGlobales()
{
    // Assigning a default-built value drops the current meeting and empties every list and text.
    G = DonneesGlobales{};
}

} // namespace qlm
