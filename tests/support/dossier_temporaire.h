#pragma once
// A fresh base folder for one test, removed afterwards; the global containers are reset.
#include <map>
#include <string>
#include <vector>

namespace qlm::test {

class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    // The folder, ending with '/'.
    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// Whole file as bytes ("" when absent) and writing bytes as they stand.
std::string LitOctets(const std::string& chemin);
void EcritOctets(const std::string& chemin, const std::string& octets);
// The first occurrence of `avant` in the file becomes `apres`; throws when there is none.
void RemplaceDansFichier(const std::string& chemin, const std::string& avant, const std::string& apres);
// Etab.cfg and every ".cla" file of a data folder, bytes by file name.
std::map<std::string, std::string> FichiersStructure(const std::string& donnees);
// Every file directly in a folder, bytes by file name ("(fichier spécial)" for a pipe or a
// device); the file named `sauf` left out (the journal, which every run of the program
// writes).
std::map<std::string, std::string> ContenuDossier(const std::string& dossier, const std::string& sauf = "");
// Every entry under a folder, sub-folders included, by relative path: a regular file's bytes,
// MarqueDossier for anything else (a folder).
inline constexpr const char* MarqueDossier = "<dossier>";
std::map<std::string, std::string> Arborescence(const std::string& dossier);
// The lines of a text, each ended by CR LF (what follows the last CR LF is dropped).
std::vector<std::string> LignesCrLf(const std::string& texte);
// The bytes of a data file holding these lines: Windows-1252, every line ended by CR LF.
std::string OctetsCrLf(const std::vector<std::string>& lignes);

} // namespace qlm::test
