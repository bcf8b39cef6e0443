#pragma once
// The print window: what to print (requests or effective appointments), for whom, how
// (sheets or listing), with which options; a summary of the choice, the print and its stop.
#include <cstdint>
#include <memory>

#include "data/display/genre_affichage.h"
#include "data/records/structure.h"
#include "documents/impression_reunion.h"
#include "base/fiche_standard.h"

namespace Ui { class Fiche_Impression; }

namespace qlm {

struct QlmPreferences;

class TFiche_Impression : public TFicheStandard {
    Q_OBJECT
public:
    // `reunion`: the meeting to print (the current one); null, or an establishment without
    // name or address, leaves the window unable to print. The window prints from its own
    // copy of `structure`, the establishment's name and address trimmed.
    TFiche_Impression(QWidget* parent, RReunion* reunion, const StructurePedagogique& structure,
                      const QlmPreferences& preferences);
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
    StructurePedagogique structure_;
    const QlmPreferences& preferences_;
    // The stop of the print in progress, new at each print.
    JetonArret arret_;
    bool en_cours_ = false;
    bool arretee_ = false;
    Apres apres_ = Apres::Rien;
};

// Opens the print window on the meeting, modally; the main window's status text is
// refreshed when it closes.
void OuvreFicheImpression(QWidget* parent, RReunion* reunion, const StructurePedagogique& structure,
                          const QlmPreferences& preferences);

// Prints the sheet a display window shows on the selected printer, with the print window's
// last choice of the changed persons.
void ImprimeFicheAffichee(RReunion& reunion, const StructurePedagogique& structure,
                          const QlmPreferences& preferences, GenreAffichage genre, int32_t id);

} // namespace qlm
