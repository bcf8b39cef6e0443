#include "support/tables_dbf.h"

#include <filesystem>

namespace qlm::test {

void EcritExportGEP(const std::string& dossier)
{
    std::filesystem::create_directories(dossier);
    EcritTableDBF(dossier + "f_div.dbf",
                  {{"DIVCOD", "DIVLIB", "NUMIND"},
                   {{"6A", "Sixi\xE8me A", "P1"}, {"6A", "doublon", ""}, {"5B", "Cinqui\xE8me B", "P2"},
                    {"4C", "supprim\xE9", "P3"}},
                   {3}});
    EcritTableDBF(dossier + "f_ele.dbf", {{"DIVCOD", "ELENOM", "ELEPRE"},
                                          {{"6A", "DUPONT", "Jean"},
                                           {"6A", "dupont", "jean"},
                                           {"6A", "DUPONT", "Jean"},
                                           {"5B", "MARTIN", "L\xE9" "a"},
                                           {"9Z", "INCONNU", "Paul"}}});
    EcritTableDBF(dossier + "f_tmt.dbf", {{"MATCOD", "MATLIBC", "MATLIBL", "MATSCONET"},
                                          {{"MA", "Maths", "Math\xE9matiques", "061300"},
                                           {"FR", "", "", ""},
                                           {"MA2", "", "Math\xE9matiques", ""},
                                           {"MA2", "", "Math\xE9matiques", ""}}});
    EcritTableDBF(dossier + "f_ind.dbf", {{"NUMIND", "NOMIND", "PREIND", "CIVIND"},
                                          {{"P1", "MARTIN", "Anne", "MME"},
                                           {"P2", "martin", "anne", "M."},
                                           {"P3", "DURAND", "Paul", "MR"}}});
    EcritTableDBF(dossier + "f_men.dbf", {{"NUMIND", "MENDIV", "MATCOD"},
                                          {{"P1", "6A", "MA"},
                                           {"P1", "6A", "MA"},
                                           {"P3", "5B", "FR"},
                                           {"P3", "5B", ""},
                                           {"P9", "5B", "FR"}}});
}

} // namespace qlm::test
