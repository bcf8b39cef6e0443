#pragma once
// The program's settings: the configuration password, meeting passwords, display and print
// options, the colour grid's column width, and the print fonts (the twelve of the
// appointment sheets and the structure lists' one). Changes go straight into the live
// settings; OK writes Preferences.cfg, Annuler (after "Oui") puts everything back.
#include <memory>
#include <vector>

#include "data/files/preferences.h"
#include "shell/fiche_standard.h"

class QFontDialog;
class QLabel;
namespace Ui { class Fiche_Preferences; }

namespace qlm {

class TFiche_Preferences : public TFicheStandard {
    Q_OBJECT
public:
    static constexpr int NombreCadres = 12;
    static constexpr int PoliceConfiguration = 12;

    explicit TFiche_Preferences(QWidget* parent = nullptr);
    ~TFiche_Preferences() override;

    // The sample frame of sheet font i (0 to 11).
    QLabel* Cadre(int index) const { return cadres_.at(size_t(index)); }
    // The font dialog on font i (0 to 11: a frame; 12: the structure lists' font).
    void ChoisitPolice(int index);

protected:
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private slots:
    void on_BtnMotPasse_clicked();
    void on_LELargeurCol_editingFinished();

private:
    void DessineExemplePolice(int index);
    void PositionneCadres();
    void AffichePoliceConfiguration();
    // The width typed, when it was typed, becomes the setting.
    void AppliqueLargeur();
    void RemetValeursOuverture();

    std::unique_ptr<Ui::Fiche_Preferences> ui_;
    QFontDialog* DialogueFontes = nullptr;
    std::vector<QLabel*> cadres_;
    // As they were when the window opened, for Annuler.
    QlmPreferences preferences_ouverture_;
    std::vector<RPolice> polices_ouverture_;
    bool modifiees_ouverture_ = false;
};

} // namespace qlm
