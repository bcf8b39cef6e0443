#pragma once
// The program's help: one HTML page per context number in the resources' "aide" folder,
// shown in the help window.
#include <QDialog>
#include <memory>

namespace Ui { class Fiche_Aide; }

namespace qlm {

inline constexpr int AidePresentation = 1000;
inline constexpr int AideSommaire = 1005;

// Opens the help window on the page of a context number; a context without a page of
// its own opens the contents.
void AfficheAide(int contexte);
void AfficheSommaireAide();

// The folder of the help pages, ending with '/' ("" when the resources are missing).
std::string DossierAide();

class TFiche_Aide : public QDialog {
    Q_OBJECT
public:
    explicit TFiche_Aide(QWidget* parent = nullptr);
    ~TFiche_Aide() override;

    // Shows the page of the context; false when the help folder is missing.
    bool AffichePage(int contexte);

    // Selects the next occurrence of the text in the page, from the top again after the
    // last one; false when the page does not hold it.
    bool ChercheSuivant(const QString& texte);

    // The help window when one is open (it is shared by the whole program).
    static TFiche_Aide* Ouverte();

private slots:
    void on_BtnSommaire_clicked();
    void on_BtnPrecedent_clicked();
    void on_BtnFermer_clicked();
    void on_ERecherche_returnPressed();

private:
    std::unique_ptr<Ui::Fiche_Aide> ui_;
};

} // namespace qlm
