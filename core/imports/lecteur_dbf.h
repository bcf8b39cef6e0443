#pragma once
// Reading a dBase table whole, over shapelib: the file is found in its folder ignoring the
// case of its name, deleted rows are skipped, values are trimmed and converted to UTF-8
// after the table's language byte.
#include <string>
#include <vector>

namespace qlm {

struct TableDBF {
    std::string chemin;
    std::vector<std::string> colonnes;            // column names, UTF-8
    std::vector<std::vector<std::string>> lignes; // rows that are not deleted, one value per column

    // Position of the column of that name, ignoring case; -1 when absent.
    int Colonne(const std::string& nom) const;
};

// The path of the entry of the folder whose name equals `nom` ignoring case (the folder's
// entries taken in sorted order); "" when there is none. Whatever stands there is named, a
// folder or a pipe too: the reading refuses it with a message that says what it is.
std::string TrouveFichierSansCasse(const std::string& dossier, const std::string& nom);

// Reads the table at `chemin` (an existing path). Throws ErreurQuelmo with a French
// message when the file cannot be opened, is not a dBase table, has a column of length 0
// or is shorter than its header says.
TableDBF LitTableDBF(const std::string& chemin);

// The text of a value read from a dBase table: characters below 33 removed at both ends,
// converted to UTF-8 by the language byte (0x03 and 0x57 Windows-1252, 0x02 code page 850,
// 0x01 code page 437, any other code page 850).
std::string ValeurDBFVersUtf8(const std::string& octets, int octet_langue);

} // namespace qlm
