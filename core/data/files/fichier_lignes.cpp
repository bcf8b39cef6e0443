/*
 * Moves data files between disk and ListeLignes. Reading splits the Windows-1252 bytes into UTF-8
 * lines. The accessors turn a line index into text or a checked number and throw ErreurFichier
 * naming the file and the 1-based line. Saving joins the lines back and writes them through a
 * temporary file renamed over the target. ChargeSiPresent or Charge runs first, since it sets the
 * path every later message names.
 */
#include "data/files/fichier_lignes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "data/base/erreurs.h"
#include "data/files/changement_dossier.h"
#include "data/files/lecture_fichier.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {

void ListeLignes::Charge(const std::string& chemin_fichier, bool arret_ctrl_z)
{
    if (!ChargeSiPresent(chemin_fichier, arret_ctrl_z))
        throw ErreurFichier("Impossible d'ouvrir le fichier " + chemin_fichier, chemin_fichier, 0);
}

bool ListeLignes::ChargeSiPresent(const std::string& chemin_fichier, bool arret_ctrl_z)
{
    // Set before reading, so the open errors below and every later message name this file; the old
    // lines are dropped whatever the outcome.
    chemin = chemin_fichier;
    lignes.clear();
    std::string octets;
    switch (const LectureFichier lecture = LitFichierEntier(chemin_fichier, octets)) {
    case LectureFichier::Lue: break;
    case LectureFichier::Absent: return false;
    case LectureFichier::NonOuvert:
        throw ErreurFichier("Impossible d'ouvrir le fichier " + chemin_fichier, chemin_fichier, 0);
    case LectureFichier::Illisible:
        throw ErreurFichier("Impossible de lire le fichier " + chemin_fichier, chemin_fichier, 0);
    case LectureFichier::NonOrdinaire:
    case LectureFichier::TropGrand:
        throw ErreurFichier(TexteLectureRefusee(chemin_fichier, lecture), chemin_fichier, 0);
    }
    if (arret_ctrl_z) {
        const size_t z = octets.find('\x1A');
        if (z != std::string::npos) octets.resize(z);
    }
    // Example: a, CR LF, b, CR, c, LF, LF gives "a", "b", "c" and "": a final line end adds no
    // empty line, an empty line inside does, and an empty file gives no lines.
    size_t debut = 0;
    const size_t n = octets.size();
    while (debut < n) {
        size_t fin = debut;
        while (fin < n && octets[fin] != '\r' && octets[fin] != '\n') ++fin;
        lignes.push_back(Cp1252VersUtf8(std::string_view(octets).substr(debut, fin - debut)));
        if (fin < n && octets[fin] == '\r') {
            ++fin;
            if (fin < n && octets[fin] == '\n') ++fin;
        } else if (fin < n) {
            ++fin;
        }
        debut = fin;
    }
    return true;
}

std::string ListeLignes::Situe(const std::string& message, size_t index) const
{
    return message + " (fichier " + chemin + ", ligne " + std::to_string(index + 1) + ")";
}

void ListeLignes::Endommage(const std::string& detail, size_t index) const
{
    throw ErreurFichier("Le fichier \"" + chemin + "\" est endommagé (ligne " + std::to_string(index + 1) +
                            ") : " + detail + ".",
                        chemin, int(index + 1));
}

void ListeLignes::VerifieFin(size_t position, const char* derniere_partie) const
{
    for (size_t i = position; i < lignes.size(); ++i)
        if (lignes[i].find_first_not_of(" \t") != std::string::npos)
            Endommage("valeur " + CiteValeur(lignes[i]) + " en trop après " + derniere_partie, i);
}

std::string CiteValeur(const std::string& texte)
{
    constexpr size_t Longueur = 40;
    // Counted in characters, not UTF-8 bytes: a 41-character text is quoted as its first 40 and
    // "...".
    if (LongueurCaracteres(texte) <= Longueur) return "'" + texte + "'";
    return "'" + GaucheCaracteres(texte, Longueur) + "...'";
}

const std::string& ListeLignes::Ligne(size_t index) const
{
    if (index >= lignes.size())
        throw ErreurFichier(Situe("Fin de fichier inattendue", index), chemin, int(index + 1));
    return lignes[index];
}

bool TexteVersEntier(const std::string& texte, int32_t& valeur)
{
    // Only spaces are skipped before the sign; a tab, a trailing blank or a lone sign makes the
    // text invalid.
    size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) negatif = texte[i++] == '-';
    if (i >= texte.size()) return false;
    long long v = 0;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Stopping past 2147483648 keeps the long long from overflowing on long digit runs; that
        // value itself passes here for "-2147483648", while "2147483648" is refused below.
        if (v > 2147483648LL) return false;
    }
    if (negatif) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    valeur = int32_t(v);
    return true;
}

int32_t ListeLignes::Entier(size_t index) const
{
    const std::string& texte = Ligne(index);
    int32_t valeur = 0;
    if (!TexteVersEntier(texte, valeur))
        throw ErreurFichier(Situe(CiteValeur(texte) + " n'est pas une valeur entière correcte", index), chemin,
                            int(index + 1));
    return valeur;
}

namespace {

// Writes the bytes to a new temporary file beside `chemin`, flushed to the disk. Returns
// its path, or "" on any I/O error (nothing is then left behind).
std::string EcritTemporaire(const std::string& chemin, const std::string& octets)
{
    const std::filesystem::path cible(chemin);
    const std::filesystem::path dossier = cible.has_parent_path() ? cible.parent_path() : ".";
    // The temporary file sits in the target's folder, hidden by a leading dot, so the rename stays
    // within one file system; mkstemp replaces the six X.
    std::string modele = (dossier / ("." + cible.filename().string() + ".XXXXXX")).string();
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    AnnonceOperation("mkstemp", chemin);
    const int fd = mkstemp(nom.data());
    if (fd < 0) return std::string();
    bool ok = EcritTout(fd, octets.data(), octets.size()) == 0;
    AnnonceOperation("fsync", chemin);
    // Flushed before the rename, so the target's name never points at contents not yet on disk.
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    // mkstemp creates the file readable by its owner only; 0644 gives the saved file the usual
    // permissions.
    if (ok) fchmodat(AT_FDCWD, nom.data(), 0644, 0);
    if (!ok) {
        std::remove(nom.data());
        return std::string();
    }
    return nom.data();
}

} // namespace

bool EcritFichierAtomique(const std::string& chemin, const std::string& octets)
{
    const std::string temporaire = EcritTemporaire(chemin, octets);
    if (temporaire.empty()) return false;
    AnnonceOperation("rename", chemin);
    // rename replaces an existing target in one step, so a reader sees either the old file or the
    // new one.
    if (std::rename(temporaire.c_str(), chemin.c_str()) == 0) return true;
    std::remove(temporaire.c_str());
    return false;
}

std::string ListeLignes::Octets() const
{
    std::string octets;
    for (const std::string& ligne : lignes) {
        octets += Utf8VersCp1252(ligne);
        // Every line, the last included, ends with CR LF; since a final line end adds no line when
        // read, the file loads back to the same lines.
        octets += "\r\n";
    }
    return octets;
}

bool ListeLignes::Sauve(const std::string& chemin_fichier) const
{
    return EcritFichierAtomique(chemin_fichier, Octets());
}

} // namespace qlm
