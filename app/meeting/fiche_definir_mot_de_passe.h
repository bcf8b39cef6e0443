#pragma once
// Defining, changing or removing a password (a meeting's or the configuration's), typed
// twice.
#include <memory>
#include <optional>
#include <string>

#include <QPoint>

#include "base/fiche_standard.h"

namespace Ui { class Fiche_DefinirMotDePasse; }

namespace qlm {

class TFiche_DefinirMotDePasse : public TFicheStandard {
    Q_OBJECT
public:
    // `mot_de_passe`: the caller's string, changed only by a valid OK; `reunion`: a meeting's
    // password (true) or the configuration's.
    TFiche_DefinirMotDePasse(QWidget* parent, std::string* mot_de_passe, bool reunion);
    ~TFiche_DefinirMotDePasse() override;

    // Shows the window modally (at `position` on the screen when given); true when it closed
    // with OK. The string then holds the new password, empty for none, when the user changed
    // anything, and is untouched otherwise.
    static bool Definit(QWidget* parent, std::string& mot_de_passe, bool reunion,
                        std::optional<QPoint> position = std::nullopt);

    bool Modifie() const { return modifie_; }

protected:
    bool FormCloseQuery() override;

private slots:
    void on_CBPass_clicked();
    void on_MEPass_textEdited(const QString&);

private:
    void MajControlesMotDePasse();
    bool VerifieMotDePasse();
    void QuitteConfirmation(QWidget* nouveau);

    std::unique_ptr<Ui::Fiche_DefinirMotDePasse> ui_;
    std::string* mot_de_passe_;
    bool modifie_ = false;
    bool verification_en_cours_ = false;
};

} // namespace qlm
