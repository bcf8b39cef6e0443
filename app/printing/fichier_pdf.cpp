/*
 * Places the output of the PDF printer. The print folder sits under the data folder from the
 * preferences. It is checked by creating it, then writing and removing a probe file. Each job gets
 * a file named after its title that does not exist there yet. Both other functions build on
 * DossierImpressions, so both depend on the preferences' data folder being set.
 */
#include "printing/fichier_pdf.h"

#include <filesystem>
#include <fstream>

#include "data/files/copie_preferences.h"

namespace qlm {

namespace fs = std::filesystem;

std::string DossierImpressions()
{
    const std::string& dossier_donnees = Preferences().dossier_donnees;
    // An unset data folder gives an empty string, which DossierImpressionsUtilisable treats as
    // unusable.
    if (dossier_donnees.empty()) return "";
    return dossier_donnees + "Impressions/";
}

bool DossierImpressionsUtilisable()
{
    const std::string dossier = DossierImpressions();
    if (dossier.empty()) return false;
    std::error_code ec;
    // Errors go to `ec` instead of throwing; a failed creation is caught by the directory test
    // that follows.
    fs::create_directories(dossier, ec);
    if (!fs::is_directory(dossier, ec)) return false;
    const fs::path essai = fs::path(dossier) / ".essai-ecriture";
    bool ecrit;
    {
        std::ofstream flux(essai, std::ios::binary | std::ios::trunc);
        // The write counts only when the stream took the bytes and the flush succeeded; the block
        // closes the file before it is removed.
        ecrit = static_cast<bool>(flux << "essai" << std::flush);
    }
    fs::remove(essai, ec);
    return ecrit;
}

std::string CheminTravailPdf(const std::string& titre)
{
    std::string nom;
    for (const char c : titre) {
        const auto octet = static_cast<unsigned char>(c);
        // Control bytes and characters unfit for file names become '_'; bytes of 0x80 and above
        // pass, so UTF-8 titles keep their letters.
        const bool interdit = octet < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        nom += interdit ? '_' : c;
    }
    while (!nom.empty() && (nom.front() == ' ' || nom.front() == '.')) nom.erase(0, 1);
    while (!nom.empty() && nom.back() == ' ') nom.pop_back();
    // A title that is empty, or holds only spaces and leading dots, falls back to this name.
    if (nom.empty()) nom = "Impression";
    const fs::path dossier = DossierImpressions();
    fs::path chemin = dossier / (nom + ".pdf");
    std::error_code ec;
    // With "Liste.pdf" and "Liste (2).pdf" present, the loop tries n=2, then stops at "Liste
    // (3).pdf"; an error while testing counts as the name being free.
    for (int n = 2; fs::exists(chemin, ec); ++n)
        chemin = dossier / (nom + " (" + std::to_string(n) + ").pdf");
    return chemin.string();
}

} // namespace qlm
