#pragma once
// The printer set-up window: the printers of the machine, and "Propriétés..." for the
// paper of the chosen one.
#include <memory>
#include <string>
#include <vector>

#include "printing/imprimantes.h"
#include "base/fiche_standard.h"

namespace Ui { class Fiche_ConfigurationImprimante; }

namespace qlm {

class TFiche_ConfigurationImprimante : public TFicheStandard {
    Q_OBJECT
public:
    // `courante`: the selected printer, shown chosen ("" when none: the first is).
    TFiche_ConfigurationImprimante(QWidget* parent, const std::vector<std::string>& imprimantes,
                                   const std::string& courante);
    ~TFiche_ConfigurationImprimante() override;

    // The printer confirmed, with the paper set up through "Propriétés...".
    ChoixImprimante Choix();


private slots:
    void on_LBImprimantes_currentRowChanged(int ligne);
    void on_BtnProprietes_clicked();

private:
    std::string NomChoisi() const;
    std::unique_ptr<QPrinter> ReglagesInitiaux(const std::string& nom) const;

    std::unique_ptr<Ui::Fiche_ConfigurationImprimante> ui_;
    std::unique_ptr<QPrinter> reglages_;  // the chosen printer as "Propriétés..." left it
    std::string nom_reglages_;
};

} // namespace qlm
