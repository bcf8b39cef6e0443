/*
 * Creates a unique folder under the system temporary directory for one test, resets the global
 * data, and makes the folder the application's. The destructor gives back rights, removes the tree
 * and resets the globals again. The free functions read and write files byte for byte and take
 * snapshots of folders as sorted maps from name to bytes. Tests compare those snapshots before and
 * after an operation. Two helpers convert between lines and CR LF-ended Windows-1252 bytes.
 */
#include "support/dossier_temporaire.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "data/base/globales.h"
#include "text/encodage.h"

namespace qlm::test {

DossierTemporaire::DossierTemporaire()
{
    std::string modele = (std::filesystem::temp_directory_path() / "quelmo-test-XXXXXX").string();
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    if (!mkdtemp(nom.data())) throw std::runtime_error("mkdtemp");
    // The trailing '/' lets callers append file names directly.
    chemin_ = std::string(nom.data()) + "/";
    // Resetting first means the application folder is set on clean globals, not on a previous
    // test's data.
    ReinitialiseDonneesGlobales();
    FixeDossierApplication(chemin_);
}

DossierTemporaire::~DossierTemporaire()
{
    std::error_code ec;
    // Give back write rights that a test may have taken away, then remove everything.
    for (auto it = std::filesystem::recursive_directory_iterator(chemin_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Rights are added as each entry is visited, before the iterator descends into it. A
        // folder whose rights a test removed can then be entered and emptied by remove_all. Errors
        // go into `ec` and are ignored.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(chemin_, ec);
    ReinitialiseDonneesGlobales();
}

std::map<std::string, std::string> FichiersStructure(const std::string& donnees)
{
    std::map<std::string, std::string> fichiers;
    // Only entries directly in the folder are listed; without an error code, a missing folder
    // throws.
    for (const auto& entree : std::filesystem::directory_iterator(donnees))
        if (entree.path().extension() == ".cla" || entree.path().filename() == "Etab.cfg")
            fichiers[entree.path().filename().string()] = LitOctets(entree.path().string());
    return fichiers;
}

std::map<std::string, std::string> ContenuDossier(const std::string& dossier, const std::string& sauf)
{
    std::map<std::string, std::string> fichiers;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        // The default "" matches no entry, since every entry has a name.
        if (entree.path().filename() == sauf) continue;
        // A pipe or a device is named, never read: reading it would wait.
        std::error_code ec;
        // status follows links, so a link to a pipe is also left unread. When the status cannot be
        // read, the entry is read like a file.
        const auto type = std::filesystem::status(entree.path(), ec).type();
        const bool special = type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::block ||
                             type == std::filesystem::file_type::character || type == std::filesystem::file_type::socket;
        fichiers[entree.path().filename().string()] = special ? "(fichier spécial)" : LitOctets(entree.path().string());
    }
    return fichiers;
}

std::map<std::string, std::string> Arborescence(const std::string& dossier)
{
    std::map<std::string, std::string> contenu;
    std::error_code ec;
    // The walk stops at the first error, keeping what was gathered so far.
    for (auto it = std::filesystem::recursive_directory_iterator(dossier, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string relatif = std::filesystem::relative(it->path(), dossier).string();
        // is_regular_file follows links, so a link to a file contributes that file's bytes.
        contenu[relatif] = it->is_regular_file() ? LitOctets(it->path().string()) : MarqueDossier;
    }
    return contenu;
}

std::string LitOctets(const std::string& chemin)
{
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream tampon;
    // Copies the whole stream buffer. A file that cannot be opened yields "".
    tampon << flux.rdbuf();
    return tampon.str();
}

void EcritOctets(const std::string& chemin, const std::string& octets)
{
    std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
    flux << octets;
}

void RemplaceDansFichier(const std::string& chemin, const std::string& avant, const std::string& apres)
{
    std::string octets = LitOctets(chemin);
    // Only the first occurrence is changed, even when `avant` appears more than once.
    const size_t position = octets.find(avant);
    if (position == std::string::npos) throw std::logic_error("Absent de " + chemin + " : " + avant);
    octets.replace(position, avant.size(), apres);
    EcritOctets(chemin, octets);
}

std::string OctetsCrLf(const std::vector<std::string>& lignes)
{
    std::string octets;
    // For example, {"a", "b"} gives "a\r\nb\r\n", with each line converted from UTF-8 to
    // Windows-1252.
    for (const std::string& ligne : lignes) octets += Utf8VersCp1252(ligne) + "\r\n";
    return octets;
}

std::vector<std::string> LignesCrLf(const std::string& texte)
{
    std::vector<std::string> lignes;
    size_t debut = 0;
    // For example, "a\r\nb" gives {"a"}, because "b" has no CR LF after it.
    for (size_t fin; (fin = texte.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(texte.substr(debut, fin - debut));
    return lignes;
}

} // namespace qlm::test
