/*
 * Builds a journal text from a header line and the given lines. Unless sans_somme, it folds every
 * byte of that text into a 64-bit sum (xor, then a wrapping multiply) written as 16 lowercase hex
 * digits. {"N a"} gives "Quelmo changement 2\nN a\nFIN 1 <sum>\n".
 */
#include "support/journal_precedent.h"

#include <cstdint>
#include <cstdio>

namespace qlm::test {

std::string JournalVersionPrecedente(const std::vector<std::string>& lignes, bool sans_somme)
{
    std::string texte = std::string(sans_somme ? "Quelmo changement 1" : "Quelmo changement 2") + "\n";
    for (const std::string& ligne : lignes) texte += ligne + "\n";
    uint64_t somme = 14695981039346656037ull;
    for (const char c : texte) somme = (somme ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char hexa[17] = {};
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(somme));
    return texte + "FIN " + std::to_string(lignes.size()) + (sans_somme ? "" : " " + std::string(hexa)) + "\n";
}

} // namespace qlm::test
