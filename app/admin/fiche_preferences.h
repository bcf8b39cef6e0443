#pragma once
// The program's settings: the configuration password, meeting passwords, display and print
// options, the colour grid's column width, and the print fonts (the twelve of the
// appointment sheets and the structure lists' one). The window edits a copy of the settings
// and fonts; OK commits it (Preferences.cfg first), Annuler (after "Oui") drops it.
#include <memory>
#include <vector>

#include "data/files/copie_preferences.h"
#include "base/fiche_standard.h"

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
    // The settings and fonts as edited so far.
    const EditionPreferences& Copie() const { return copie_; }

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
    // Font i of the copy, added with the defaults when the list is shorter.
    RPolice& Police(int index);

    std::unique_ptr<Ui::Fiche_Preferences> ui_;
    QFontDialog* DialogueFontes = nullptr;
    std::vector<QLabel*> cadres_;
    EditionPreferences copie_;
};

} // namespace qlm
