#pragma once
// The journal of a change of several files of one folder: the files it installs, deletes and
// keeps for an undo, each new and former file with a print of its bytes, so that recovery can
// tell which version of a file stands in the folder. Written with a check sum, so that a
// damaged journal is known.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlm {

// The size of a file's bytes and their 64-bit FNV-1a sum.
struct Empreinte {
    uint64_t taille = 0;
    uint64_t somme = 14695981039346656037ull;
    void Ajoute(std::string_view octets);
    bool operator==(const Empreinte&) const = default;
};
Empreinte EmpreinteOctets(std::string_view octets);

struct JournalChangement {
    std::vector<std::string> nouveaux;  // installed from the working folder
    std::vector<std::string> supprimes;  // deleted
    std::vector<std::string> anciens;   // kept under a second name, for an undo
    // The prints of the new files and of the former ones, by name. A journal of the program's
    // former versions has none.
    bool avec_empreintes = true;
    std::map<std::string, Empreinte> apres, avant;
};

// The header, a line per operation, then "FIN <operations> <check sum of what precedes>".
std::string TexteJournal(const JournalChangement& journal);
// A journal's text read; none when it is cut short, damaged, or names anything but a data
// file of the folder.
std::optional<JournalChangement> LitTexteJournal(const std::string& texte);

} // namespace qlm
