/*
 * Writes and reads a change journal: a header line naming its format, then one line per new (N),
 * deleted (S) and former (A) file name, then a closing FIN line. The FIN line holds the operation
 * count and a check sum of everything before it. An Empreinte is a byte count with a 64-bit
 * running sum of the bytes; in the current format the N and A lines carry a file's print, taken
 * from the apres and avant maps. TexteJournal and LitTexteJournal mirror each other. The reader
 * also accepts the two earlier headers and rejects any journal whose FIN line does not match its
 * body.
 */
#include "data/files/journal_changement.h"

#include <cstdio>

#include "data/files/changement_dossier.h"

namespace qlm {

namespace {

constexpr std::string_view EnteteJournal = "Quelmo changement 3";
// The former versions: no prints (2), and no check sum either (1).
constexpr std::string_view EnteteSansEmpreintes = "Quelmo changement 2";
constexpr std::string_view EnteteSansSomme = "Quelmo changement 1";

// Always 16 lowercase hex digits, padded with zeros: 255 gives 00000000000000ff. The 17th byte
// holds the NUL.
std::string Hexa(uint64_t valeur)
{
    char hexa[17] = {};
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(valeur));
    return hexa;
}

size_t NombreOperations(const JournalChangement& journal)
{
    return journal.nouveaux.size() + journal.supprimes.size() + journal.anciens.size();
}

std::string LigneAvecEmpreinte(char sorte, const std::string& nom, const std::map<std::string, Empreinte>& empreintes)
{
    // A name missing from the map gets a default Empreinte, so every line keeps the same shape.
    const Empreinte empreinte = empreintes.count(nom) ? empreintes.at(nom) : Empreinte{};
    return std::string(1, sorte) + " " + std::to_string(empreinte.taille) + " " + Hexa(empreinte.somme) + " " + nom + "\n";
}

// "<size> <sum> <name>" read; false when it is not so.
bool LitEmpreinte(std::string_view reste, Empreinte& empreinte, std::string& nom)
{
    // Rejects a line with no blank or a leading blank, more than 20 size digits (the most a
    // uint64_t needs), or a missing blank after the sum. It also rejects a line too short for the
    // size, a blank, 16 hex digits, a blank and a name of at least one character.
    const size_t espace = reste.find(' ');
    if (espace == 0 || espace == std::string_view::npos || espace > 20 || reste.size() < espace + 1 + 16 + 1 + 1 ||
        reste[espace + 17] != ' ')
        return false;
    uint64_t taille = 0;
    for (const char c : reste.substr(0, espace)) {
        // The check refuses, before it is applied, any digit that could make taille * 10 + 9
        // overflow.
        if (c < '0' || c > '9' || taille > (UINT64_MAX - 9) / 10) return false;
        taille = taille * 10 + uint64_t(c - '0');
    }
    uint64_t somme = 0;
    for (const char c : reste.substr(espace + 1, 16)) {
        // Only lowercase hex is accepted, as Hexa writes it.
        const int chiffre = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (chiffre < 0) return false;
        somme = somme << 4 | uint64_t(chiffre);
    }
    empreinte = {taille, somme};
    // Example: for 12, a blank, 16 digits, a blank, then a.reu, the blank is at 2, the sum runs
    // from 3 to 18, its closing blank is at 19 and the name starts at 20.
    nom = std::string(reste.substr(espace + 18));
    return true;
}

} // namespace

void Empreinte::Ajoute(std::string_view octets)
{
    taille += octets.size();
    // The sum kept in a local: through `this`, each byte written would have to be read again
    // (bytes may alias anything). Eight bytes a turn of the loop, the same sum.
    constexpr uint64_t premier = 1099511628211ull;
    uint64_t valeur = somme;
    const auto* octet = reinterpret_cast<const unsigned char*>(octets.data());
    size_t reste = octets.size();
    // Each byte is xored into the sum, which is then multiplied by the constant modulo 2^64. Since
    // the state carries over in somme, adding "ab" then "c" gives the same print as adding "abc".
    const auto ajoute = [&](unsigned char c) { valeur = (valeur ^ c) * premier; };
    for (; reste >= 8; reste -= 8, octet += 8) {
        ajoute(octet[0]), ajoute(octet[1]), ajoute(octet[2]), ajoute(octet[3]);
        ajoute(octet[4]), ajoute(octet[5]), ajoute(octet[6]), ajoute(octet[7]);
    }
    for (; reste > 0; --reste, ++octet) ajoute(*octet);
    somme = valeur;
}

Empreinte EmpreinteOctets(std::string_view octets)
{
    Empreinte empreinte;
    empreinte.Ajoute(octets);
    return empreinte;
}

std::string TexteJournal(const JournalChangement& journal)
{
    // A journal of the former versions stays one: it has no prints to give.
    const auto ligne = [&](char sorte, const std::string& nom, const std::map<std::string, Empreinte>& empreintes) {
        return journal.avec_empreintes ? LigneAvecEmpreinte(sorte, nom, empreintes) : std::string(1, sorte) + " " + nom + "\n";
    };
    // A journal read in either earlier format has avec_empreintes false, so it is written back
    // with the print-less header, which still has its sum.
    std::string texte = std::string(journal.avec_empreintes ? EnteteJournal : EnteteSansEmpreintes) + "\n";
    for (const std::string& nom : journal.nouveaux) texte += ligne('N', nom, journal.apres);
    // Deletions never carry a print.
    for (const std::string& nom : journal.supprimes) texte += "S " + nom + "\n";
    for (const std::string& nom : journal.anciens) texte += ligne('A', nom, journal.avant);
    // The sum covers every byte before FIN, the header included; with one new file, the last line
    // is FIN 1, a blank and 16 hex digits.
    return texte + "FIN " + std::to_string(NombreOperations(journal)) + " " + Hexa(EmpreinteOctets(texte).somme) + "\n";
}

std::optional<JournalChangement> LitTexteJournal(const std::string& texte)
{
    // The last FIN is the one taken, and it must start a line.
    const size_t fin = texte.rfind("FIN ");
    if (fin == std::string::npos || (fin > 0 && texte[fin - 1] != '\n')) return std::nullopt;
    const std::string_view corps = std::string_view(texte).substr(0, fin);
    JournalChangement journal;
    std::string_view entete;
    size_t debut = 0;
    // Only lines ended by LF are read here; a trailing piece without one is caught after the loop.
    for (size_t fin_ligne; (fin_ligne = corps.find('\n', debut)) != std::string_view::npos; debut = fin_ligne + 1) {
        const std::string_view ligne = corps.substr(debut, fin_ligne - debut);
        if (debut == 0) {
            if (ligne != EnteteJournal && ligne != EnteteSansEmpreintes && ligne != EnteteSansSomme) return std::nullopt;
            entete = ligne;
            journal.avec_empreintes = ligne == EnteteJournal;
            continue;
        }
        if (ligne.size() < 3 || ligne[1] != ' ') return std::nullopt;
        std::string nom;
        Empreinte empreinte;
        // S lines, and every line of the older formats, give the name as the whole rest of the
        // line.
        const bool avec_empreinte = journal.avec_empreintes && ligne[0] != 'S';
        if (!avec_empreinte) nom = std::string(ligne.substr(2));
        else if (!LitEmpreinte(ligne.substr(2), empreinte, nom)) return std::nullopt;
        // Only a data file of the folder itself: a journal naming anything else is damaged.
        if (NomHorsDonnees(nom)) return std::nullopt;
        switch (ligne[0]) {
        case 'N':
            journal.nouveaux.push_back(nom);
            // A name given twice is listed twice, and its print is the last one read.
            if (avec_empreinte) journal.apres[nom] = empreinte;
            break;
        case 'S': journal.supprimes.push_back(nom); break;
        case 'A':
            journal.anciens.push_back(nom);
            if (avec_empreinte) journal.avant[nom] = empreinte;
            break;
        default: return std::nullopt;
        }
    }
    // The body must end on a line end and hold at least the header line.
    if (debut != corps.size() || debut == 0) return std::nullopt;
    // The FIN line is rebuilt from what was read and compared byte for byte, so a wrong count or
    // sum, or anything after the FIN line, rejects the journal; the oldest format has no sum to
    // compare.
    const std::string attendue = "FIN " + std::to_string(NombreOperations(journal)) +
                                 (entete == EnteteSansSomme ? "" : " " + Hexa(EmpreinteOctets(corps).somme)) + "\n";
    if (texte.substr(fin) != attendue) return std::nullopt;
    return journal;
}

} // namespace qlm
