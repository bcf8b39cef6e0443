#pragma once
// The establishment's details: name, address, telephone, fax, internet and other lines.
// The window edits its own copy of the details; OK stores what was typed; closing otherwise
// asks before dropping it.
#include <memory>

#include "data/records/structure.h"
#include "base/fiche_standard.h"

class QLineEdit;
class QPlainTextEdit;
namespace Ui { class Fiche_Etablissement; }

namespace qlm {

class TFiche_Etablissement : public TFicheStandard {
    Q_OBJECT
public:
    explicit TFiche_Etablissement(QWidget* parent = nullptr);
    ~TFiche_Etablissement() override;

protected:
    bool FormCloseQuery() override;

private:
    std::unique_ptr<Ui::Fiche_Etablissement> ui_;
    // The details as they were when the window opened; `modifie` once the user typed.
    REtabCoordonnees saisies_;
};

} // namespace qlm
