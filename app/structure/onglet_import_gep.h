#pragma once
// The "Importation GEP" tab: the folder of the dBase export, the expected files present or
// absent, the import of the ticked categories. Without a complete QlmGep.chp the report says
// so and "Importer" stays disabled.
#include <vector>

#include "imports/champs_gep.h"
#include "structure/onglet_import.h"

class QListWidget;

namespace qlm {

class TOngletImportGEP : public TOngletImport {
    Q_OBJECT
public:
    TOngletImportGEP(EditionStructure& edition, QWidget* parent);

private:
    void DossierChoisi() override;
    void Importe() override;

    QListWidget* fichiers_ = nullptr;
    std::vector<champGEP> champs_;
};

} // namespace qlm
