#pragma once
// The pupil text file of one class: one pupil's full name a line, no header. Read from
// UTF-16 (after its byte-order mark, either order), UTF-8 (when the whole file is valid
// UTF-8, a byte-order mark dropped), Windows-1252 or, for a DOS file, code page 850; written
// in Windows-1252 with CR LF after every name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlm {

// The names of a pupil file's bytes, in file order: lines end with CR LF, LF or CR, a last
// line without end counts, the text stops at the first NUL. Each line is trimmed and
// formatted by the pupils' name option (0 as written, 1 one first name, 2 several); blank
// lines and names already taken (ignoring case) are dropped. A character Windows-1252
// cannot hold becomes "?".
std::vector<std::string> LitNomsEleves(std::string_view octets, bool fichier_dos, int32_t saisie_noms);
// The names read from a file, or why there are none: the French message to show when the
// file cannot be read (missing, no regular file, past the import sources' cap) or holds no
// name; the class is then kept.
struct ListeEleves {
    std::vector<std::string> noms;
    std::string erreur;  // "" when names were read
};
ListeEleves LitFichierEleves(const std::string& chemin, bool fichier_dos, int32_t saisie_noms);

// The error told when a pupil file cannot be written.
std::string MessageEcritureEleves(const std::string& chemin);

// The bytes of a pupil file holding these names.
std::string TexteNomsEleves(const std::vector<std::string>& noms);
// Writes the file whole (through a temporary file); false on any I/O error.
bool EnregistreFichierEleves(const std::string& chemin, const std::vector<std::string>& noms);

} // namespace qlm
