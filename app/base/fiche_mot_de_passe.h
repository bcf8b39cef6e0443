#pragma once
// The password entry: three tries, then the program ends. The user interface asks a
// meeting's password with it; the main window asks the configuration password before the
// Configuration menu opens.
#include <memory>
#include <string>

#include "base/fiche_standard.h"

namespace Ui { class Fiche_MotDePasse; }

namespace qlm {

class TFiche_MotDePasse : public TFicheStandard {
    Q_OBJECT
public:
    // `attendu`: the value to match (stored form or clear); `alternative`: a second value
    // that also opens, when not empty.
    TFiche_MotDePasse(QWidget* parent, const std::string& invite, const std::string& attendu,
                      const std::string& alternative);
    ~TFiche_MotDePasse() override;

    // Shows the window modally; true when the typed text matched.
    static bool Demande(QWidget* parent, const std::string& invite, const std::string& attendu,
                        const std::string& alternative);


protected:
    bool FormCloseQuery() override;

private slots:
    void on_MEPass_textChanged(const QString& texte);

private:
    void EffaceCopies();

    std::unique_ptr<Ui::Fiche_MotDePasse> ui_;
    std::string attendu_;
    std::string alternative_;
    int essais_manques_ = 0;
};

// The configuration password asked once before the Configuration menu; true when given.
bool DemandeAccesConfiguration(QWidget* parent);

} // namespace qlm
