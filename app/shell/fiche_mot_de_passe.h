#pragma once
// The password entry: three tries, then the program ends. Also the two questions the main
// window asks with it: a meeting's password before the meeting is opened or deleted, and
// the configuration password before the Configuration menu opens.
#include <memory>
#include <string>

#include "shell/fiche_standard.h"

class QLabel;
class QLineEdit;
namespace Ui { class Fiche_MotDePasse; }

namespace qlm {

struct RReunion;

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

    QLabel* LInfo() const;
    QLineEdit* MEPass() const;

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

// Before a meeting is opened or deleted: with meeting passwords allowed, a meeting with a
// password asks for it (the configuration password, while it is active, also opens). With
// them disabled nothing is asked and the stored password stays, for the day they are
// enabled again. True when the meeting may be used.
bool AutoriseAccesReunion(QWidget* parent, const RReunion& reunion);

// The configuration password asked once before the Configuration menu; true when given.
bool DemandeAccesConfiguration(QWidget* parent);

} // namespace qlm
