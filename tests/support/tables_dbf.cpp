/*
 * Writes the GEP test export as dBase tables whose column names come from the shipped field list,
 * so the import finds them under the same names. ColonneGEP loads that list once and maps an entry
 * constant to its name. EcritExportGEP writes the five tables in the given folder.
 */
#include "support/tables_dbf.h"

#include <filesystem>
#include <stdexcept>

#include "imports/champs_gep.h"

namespace qlm::test {

std::string ColonneGEP(size_t entree)
{
    // Loaded once per process from the resources folder of the source tree, given at build time
    // through QUELMO_SOURCE_DIR.
    static const std::vector<champGEP> champs = ChargeChampsGEP("", std::string(QUELMO_SOURCE_DIR) + "/resources/");
    // An entry beyond the list throws instead of giving an empty column name.
    if (entree >= champs.size()) throw std::runtime_error("QlmGep.chp : entrée absente");
    return champs[entree].nom;
}

void EcritExportGEP(const std::string& dossier)
{
    // The folder must end with '/', since the file names are appended to it directly.
    std::filesystem::create_directories(dossier);
    const std::string code_classe = ColonneGEP(GEP_CODE_CLASSE);
    const std::string identifiant = ColonneGEP(GEP_IDENTIFIANT_PROF);
    const std::string code_discipline = ColonneGEP(GEP_CODE_DISCIPLINE);
    // The class rows repeat "6A", once with an empty teacher, and add "4C", a class that no pupil
    // belongs to.
    EcritTableDBF(dossier + "f_div.dbf",
                  {{code_classe, ColonneGEP(GEP_LIBELLE_CLASSE), identifiant},
                   {{"6A", "Sixi\xE8me A", "P1"}, {"6A", "doublon", ""}, {"5B", "Cinqui\xE8me B", "P2"},
                    {"4C", "supprim\xE9", "P3"}},
                   {3}});
    // The pupil rows hold the same name three times, one of them differing only by case, and a
    // pupil of "9Z", a class absent from f_div.
    EcritTableDBF(dossier + "f_ele.dbf", {{code_classe, ColonneGEP(GEP_NOM_ELEVE), ColonneGEP(GEP_PRENOM_ELEVE)},
                                          {{"6A", "DUPONT", "Jean"},
                                           {"6A", "dupont", "jean"},
                                           {"6A", "DUPONT", "Jean"},
                                           {"5B", "MARTIN", "L\xE9" "a"},
                                           {"9Z", "INCONNU", "Paul"}}});
    // The subject rows repeat "MA2" and leave "FR" without names.
    EcritTableDBF(dossier + "f_tmt.dbf", {{code_discipline, ColonneGEP(GEP_NOM_DISCIPLINE_SECOND),
                                           ColonneGEP(GEP_NOM_DISCIPLINE), ColonneGEP(GEP_CODE_SCONET_DISCIPLINE)},
                                          {{"MA", "Maths", "Math\xE9matiques", "061300"},
                                           {"FR", "", "", ""},
                                           {"MA2", "", "Math\xE9matiques", ""},
                                           {"MA2", "", "Math\xE9matiques", ""}}});
    EcritTableDBF(dossier + "f_ind.dbf", {{identifiant, ColonneGEP(GEP_NOM_PROF), ColonneGEP(GEP_PRENOM_PROF),
                                           ColonneGEP(GEP_CIVILITE_PROF)},
                                          {{"P1", "MARTIN", "Anne", "MME"},
                                           {"P2", "martin", "anne", "M."},
                                           {"P3", "DURAND", "Paul", "MR"}}});
    // The service rows repeat P1/6A/MA, give P3 a row with no subject, and name P9, who is not in
    // f_ind.
    EcritTableDBF(dossier + "f_men.dbf", {{identifiant, ColonneGEP(GEP_CLASSE_SERVICE), code_discipline},
                                          {{"P1", "6A", "MA"},
                                           {"P1", "6A", "MA"},
                                           {"P3", "5B", "FR"},
                                           {"P3", "5B", ""},
                                           {"P9", "5B", "FR"}}});
}

} // namespace qlm::test
