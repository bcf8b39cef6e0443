/*
 * Turns a pupil file's bytes into a list of distinct names, and a list of names back into bytes.
 * Reading decodes the bytes to UTF-8 (TexteUtf8), splits the text into lines (Lignes), then
 * formats each line and drops blanks and repeats. LitFichierEleves wraps this with a capped file
 * read and builds the French message when nothing can be used. Writing encodes each name to
 * Windows-1252 and hands the whole text to an atomic write.
 */
#include "data/files/liste_eleves.h"

#include <unordered_set>

#include "data/base/utilitaires.h"
#include "data/files/fichier_lignes.h"
#include "data/files/lecture_fichier.h"
#include "text/casse.h"
#include "text/encodage.h"

namespace qlm {

namespace {

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view MarqueUtf16Petit = "\xFF\xFE";
constexpr std::string_view MarqueUtf16Gros = "\xFE\xFF";

// The text up to its first NUL, each character held by Windows-1252 ("?" for the others).
std::string TexteCp1252(std::string_view utf8)
{
    // Going to Windows-1252 and back to UTF-8 turns each character that code page cannot hold into
    // "?".
    return Cp1252VersUtf8(Utf8VersCp1252(utf8.substr(0, utf8.find('\0'))));
}

// The file's text in UTF-8, each character held by Windows-1252.
std::string TexteUtf8(std::string_view octets, bool fichier_dos)
{
    // The UTF-16 marks are tested on the raw bytes, before any cut at a NUL, because UTF-16 text
    // holds zero bytes inside ordinary characters. The little-endian mark is tried first.
    for (const bool gros_boutiste : {false, true})
        if (octets.substr(0, 2) == (gros_boutiste ? MarqueUtf16Gros : MarqueUtf16Petit))
            return TexteCp1252(Utf16VersUtf8(octets.substr(2), gros_boutiste));
    octets = octets.substr(0, octets.find('\0'));
    // The whole text up to the NUL must be valid UTF-8; the UTF-8 mark is dropped only after that
    // check.
    if (EstUtf8Valide(octets)) {
        if (octets.substr(0, MarqueUtf8.size()) == MarqueUtf8) octets.remove_prefix(MarqueUtf8.size());
        return TexteCp1252(octets);
    }
    // Bytes that are not valid UTF-8 are read in a single-byte code page, chosen by `fichier_dos`.
    return fichier_dos ? Cp850VersUtf8(octets) : Cp1252VersUtf8(octets);
}

std::vector<std::string> Lignes(const std::string& texte)
{
    std::vector<std::string> lignes;
    size_t debut = 0;
    while (debut < texte.size()) {
        // CR LF counts as one line end: "a\r\nb\n\nc" gives "a", "b", "" and "c". A final line end
        // adds no empty line, since the loop stops once `debut` reaches the end.
        const size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string::npos) {
            lignes.push_back(texte.substr(debut));
            break;
        }
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + (texte.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lignes;
}

} // namespace

std::vector<std::string> LitNomsEleves(std::string_view octets, bool fichier_dos, int32_t saisie_noms)
{
    std::vector<std::string> noms;
    std::unordered_set<std::string> pris;  // the names taken, ignoring case
    for (const std::string& ligne : Lignes(TexteUtf8(octets, fichier_dos))) {
        const std::string nom = FormateNomImport(ligne, saisie_noms);
        // A name that is empty after formatting is dropped. When a later name has the same
        // case-free key, the first spelling is kept.
        if (!nom.empty() && pris.insert(CleSansCasse(nom)).second) noms.push_back(nom);
    }
    return noms;
}

ListeEleves LitFichierEleves(const std::string& chemin, bool fichier_dos, int32_t saisie_noms)
{
    // Appended to both kinds of error, so the caller keeps the class as it was.
    const std::string conserves = "\nLes élèves de la classe n'ont pas été modifiés.";
    std::string octets;
    const LectureFichier lecture = LitFichierEntier(chemin, octets, TailleMaxSourceImport);
    if (lecture != LectureFichier::Lue)
        return {{}, TexteLectureRefusee(chemin, lecture, TailleMaxSourceImport) + conserves};
    ListeEleves liste{LitNomsEleves(octets, fichier_dos, saisie_noms), ""};
    // A readable file whose lines all turn out blank or repeated also gives an error.
    if (liste.noms.empty()) liste.erreur = "Le fichier \"" + chemin + "\" ne contient aucun nom d'élève." + conserves;
    return liste;
}

std::string MessageEcritureEleves(const std::string& chemin)
{
    return "Le fichier \"" + chemin + "\" n'a pas pu être enregistré.";
}

std::string TexteNomsEleves(const std::vector<std::string>& noms)
{
    std::string octets;
    // CR LF follows every name, the last one included.
    for (const std::string& nom : noms) octets += Utf8VersCp1252(nom) + "\r\n";
    return octets;
}

bool EnregistreFichierEleves(const std::string& chemin, const std::vector<std::string>& noms)
{
    return EcritFichierAtomique(chemin, TexteNomsEleves(noms));
}

} // namespace qlm
