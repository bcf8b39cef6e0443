#pragma once
// Data files handled as lists of lines: Windows-1252 with CR LF on disk, UTF-8 here.
#include <cstdint>
#include <string>
#include <vector>

namespace qlm {

class ListeLignes {
public:
    std::vector<std::string> lignes;
    std::string chemin;  // the file read, named in error messages

    // Reads the file; lines end at CR LF, LF or CR. With arret_ctrl_z, a Ctrl-Z byte ends
    // the text. Throws ErreurFichier when the file cannot be opened or read, and when it is
    // no regular file (a folder, a pipe, a device, a link to nothing): the message says what
    // it is.
    void Charge(const std::string& chemin_fichier, bool arret_ctrl_z = false);
    // The same, but false, nothing read, when nothing at all stands under the name.
    bool ChargeSiPresent(const std::string& chemin_fichier, bool arret_ctrl_z = false);

    // The line at `index` (0-based). Past the end: ErreurFichier "Fin de fichier inattendue".
    const std::string& Ligne(size_t index) const;
    // The whole number at `index`: optional blanks before, optional sign, decimal digits,
    // 32 bits; otherwise ErreurFichier "'%s' n'est pas une valeur entière correcte".
    int32_t Entier(size_t index) const;
    // The same, moving the position past the line read.
    const std::string& LitTexte(size_t& position) const { return Ligne(position++); }
    int32_t LitEntier(size_t& position) const { return Entier(position++); }
    bool LitBooleen(size_t& position) const { return LitEntier(position) != 0; }

    void Ajoute(std::string ligne) { lignes.push_back(std::move(ligne)); }
    void AjouteEntier(long long valeur) { lignes.push_back(std::to_string(valeur)); }
    void AjouteBooleen(bool valeur) { lignes.push_back(valeur ? "1" : "0"); }

    // Writes the lines, each ended by CR LF, through a temporary file in the same folder
    // renamed over the old one. False on any I/O error: the old file is then untouched.
    bool Sauve(const std::string& chemin_fichier) const;
    // The file's bytes: each line in Windows-1252, ended by CR LF.
    std::string Octets() const;

    // Throws ErreurFichier "Le fichier "<chemin>" est endommagé (ligne N) : <detail>." for a
    // value that reads but cannot be right (a negative count, lines after the last record).
    [[noreturn]] void Endommage(const std::string& detail, size_t index) const;
    // Throws that error when a line that is not blank is left from `position` on.
    void VerifieFin(size_t position, const char* derniere_partie) const;

    // Appends to the message the file and the 1-based line: "... (fichier <chemin>, ligne N)".
    std::string Situe(const std::string& message, size_t index) const;
};

// A bad value quoted in a message: at most 40 characters, "..." marking a cut.
std::string CiteValeur(const std::string& texte);

// Strict whole-number conversion of one text; false when it is not a 32-bit whole number.
bool TexteVersEntier(const std::string& texte, int32_t& valeur);

// Writes bytes through a temporary file and a rename; false on any I/O error.
bool EcritFichierAtomique(const std::string& chemin, const std::string& octets);

} // namespace qlm
