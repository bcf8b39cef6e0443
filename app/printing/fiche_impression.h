#pragma once
// The print window: what to print (requests or effective appointments), for whom, how
// (sheets or listing), with which options; a summary of the choice, the print and its stop.
#include <memory>

#include "shell/fiche_standard.h"

namespace Ui { class Fiche_Impression; }

namespace qlm {

struct RReunion;

class TFiche_Impression : public TFicheStandard {
    Q_OBJECT
public:
    // `reunion`: the meeting to print (the current one); null, or an establishment without
    // name or address, leaves the window unable to print.
    TFiche_Impression(QWidget* parent, RReunion* reunion);
    ~TFiche_Impression() override;

    // 0 one pupil, 1 a class, 2 all pupils, 3 one teacher, 4 all teachers; -1 for none.
    int CocheImprimerPour() const;
    bool Imprime() const { return en_cours_; }

public slots:
    void BtnImpressionClick();
    void BtnArretClick();
    void BtnConfigImprimanteClick();

protected:
    bool FormCloseQuery() override;

private:
    void AfficheNomImprimante();
    void ActiverCombobox();
    void Informations();
    void RBRdvDemClick();
    void RBModeClick();
    void FinImpression();
    // What the window does once a stopped print has returned.
    enum class Apres { Rien, Configuration, Fermeture };
    // Stops the print in progress (told to the user once); `apres` runs when it has stopped.
    void ArreteImpression(Apres apres);

    std::unique_ptr<Ui::Fiche_Impression> ui_;
    RReunion* reunion_ = nullptr;
    bool en_cours_ = false;
    bool arretee_ = false;
    Apres apres_ = Apres::Rien;
};

// Opens the print window on the current meeting, modally.
void OuvreFicheImpression(QWidget* parent);

} // namespace qlm
