#pragma once
// The "Importation SCONET-STSWeb" tab: one row per export file (nomenclatures, pupils,
// STSWeb), filled by scanning the folder or chosen by hand with a click on the row, and the
// import of the ticked categories.
#include "imports/fichiers_sconet.h"
#include "structure/onglet_import.h"

class QTableWidget;

namespace qlm {

class TOngletImportSconet : public TOngletImport {
    Q_OBJECT
public:
    TOngletImportSconet(EditionStructure& edition, QWidget* parent);

    // The file dialog for that row; a file that fits it replaces the row's file.
    void ChoisitFichier(int ligne);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void DossierChoisi() override;
    void Importe() override;
    void AfficheFichiers();

    QTableWidget* fichiers_ = nullptr;
    CheminsSconet chemins_;
};

} // namespace qlm
