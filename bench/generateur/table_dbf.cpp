/*
 * Writes a table through shapelib: one 30-wide text field per column, each cell as a string, then
 * the listed rows marked deleted.
 */
#include "table_dbf.h"

#include <shapefil.h>

#include <stdexcept>

namespace qlm::gen {

void EcritTableDBF(const std::string& chemin, const TableEcrite& table)
{
    DBFHandle dbf = DBFCreateEx(chemin.c_str(), table.page_code.c_str());
    if (!dbf) throw std::runtime_error("DBFCreateEx " + chemin);
    for (const std::string& colonne : table.colonnes) DBFAddField(dbf, colonne.c_str(), FTString, 30, 0);
    // Each row needs at least as many cells as there are columns.
    for (size_t l = 0; l < table.lignes.size(); ++l)
        for (size_t c = 0; c < table.colonnes.size(); ++c)
            DBFWriteStringAttribute(dbf, int(l), int(c), table.lignes[l][c].c_str());
    for (int l : table.lignes_supprimees) DBFMarkRecordDeleted(dbf, l, 1);
    DBFClose(dbf);
}

} // namespace qlm::gen
