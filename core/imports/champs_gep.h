#pragma once
// QlmGep.chp: the names of the dBase columns the GEP import reads, one per line, the line
// number saying which column it names.
#include <string>
#include <vector>

namespace qlm {

struct champGEP {
    std::string nom;
    bool present = false;  // the column exists in the table read last
};

// Entries of QlmGep.chp, by line number.
enum EntreeGEP : size_t {
    GEP_CODE_CLASSE = 0,
    GEP_LIBELLE_CLASSE = 1,
    GEP_CODE_DISCIPLINE = 6,
    GEP_NOM_DISCIPLINE_SECOND = 7,
    GEP_NOM_DISCIPLINE = 8,
    GEP_CODE_SCONET_DISCIPLINE = 9,
    GEP_IDENTIFIANT_PROF = 10,
    GEP_NOM_PROF = 11,
    GEP_PRENOM_PROF = 12,
    GEP_CIVILITE_PROF = 13,
    GEP_CLASSE_SERVICE = 17,
    GEP_NOM_ELEVE = 20,
    GEP_PRENOM_ELEVE = 21,
};
inline constexpr size_t NombreChampsGEP = 22;

inline constexpr const char* NomFichierChampsGEP = "QlmGep.chp";
inline constexpr const char* TexteChampsGEPIndisponibles =
    "Importation GEP indisponible : fichier QlmGep.chp absent ou incomplet.";

// The lines of QlmGep.chp, taken from the application folder when a school put its own
// there, else from the copy installed with the program's resources. Lines end with CR LF,
// LF or CR and are taken as they stand. Empty when the file is missing or has fewer
// than NombreChampsGEP lines: the import is then unavailable.
std::vector<champGEP> ChargeChampsGEP(const std::string& dossier_application, const std::string& dossier_ressources);

} // namespace qlm
