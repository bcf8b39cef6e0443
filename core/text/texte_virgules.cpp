/*
 * Packs a list of lines into one comma text and splits it back. JoinTexteVirgules quotes the lines
 * that DecoupeTexteVirgules would otherwise split or lose: empty ones and those holding a blank, a
 * comma or a quote. Joining and then splitting therefore gives the same lines.
 */
#include "text/texte_virgules.h"

namespace qlm {
namespace {

bool EstBlanc(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool DoitEtreCite(const std::string& ligne)
{
    // An empty line is written "" so that a list of one empty line does not become an empty text,
    // which splits into no lines.
    if (ligne.empty()) return true;
    for (char c : ligne)
        if (EstBlanc(c) || c == ',' || c == '"') return true;
    return false;
}

} // namespace

std::string JoinTexteVirgules(const std::vector<std::string>& lignes)
{
    std::string sortie;
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (i > 0) sortie += ',';
        const std::string& ligne = lignes[i];
        if (!DoitEtreCite(ligne)) {
            sortie += ligne;
            continue;
        }
        sortie += '"';
        for (char c : ligne) {
            // Inner quotes are doubled, so a"b is written "a""b".
            if (c == '"') sortie += '"';
            sortie += c;
        }
        sortie += '"';
    }
    return sortie;
}

std::vector<std::string> DecoupeTexteVirgules(std::string_view texte)
{
    std::vector<std::string> lignes;
    size_t i = 0;
    const size_t n = texte.size();
    while (i < n && EstBlanc(texte[i])) ++i;
    while (i < n) {
        std::string ligne;
        if (texte[i] == '"') {
            ++i;
            while (i < n) {
                if (texte[i] == '"') {
                    // Inside quotes, a doubled quote stands for one quote and a single quote ends
                    // the line; an unclosed quote runs to the end of the text.
                    if (i + 1 < n && texte[i + 1] == '"') { ligne += '"'; i += 2; continue; }
                    ++i;
                    break;
                }
                ligne += texte[i++];
            }
        } else {
            while (i < n && !EstBlanc(texte[i]) && texte[i] != ',') ligne += texte[i++];
        }
        // Text right after a closing quote, as in "a"b, starts a new line. Blanks also separate
        // lines, so a b gives two lines.
        lignes.push_back(ligne);
        while (i < n && EstBlanc(texte[i])) ++i;
        if (i < n && texte[i] == ',') {
            ++i;
            while (i < n && EstBlanc(texte[i])) ++i;
            // Two commas in a row already give an empty line through the unquoted branch. Only a
            // comma at the very end needs this extra line, so "a," gives a and an empty line.
            if (i == n) lignes.emplace_back();  // a trailing comma ends with an empty line
        }
    }
    return lignes;
}

} // namespace qlm
