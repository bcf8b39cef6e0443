/*
 * Computes a meeting's layout measures by handing the shared measuring code a measurer. For print,
 * the measurer is a canvas on the selected printer; for display, it is a screen measurer built on
 * Qt's font metrics.
 */
#include "printing/mesures_impression.h"

#include <QFontMetrics>

#include "data/base/erreurs.h"
#include "data/display/mesures.h"
#include "data/records/reunion.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"

namespace qlm {

namespace {

class MesureurEcran : public MesureurTexte {
public:
    explicit MesureurEcran(const QFont& police) : mesures_(police) {}
    // The font is fixed at construction, so font changes asked for by the measuring code are
    // ignored.
    void ChoisitPolice(int) override {}
    int32_t Largeur(const std::string& texte) override
    {
        return mesures_.horizontalAdvance(QString::fromStdString(texte));
    }
    // Every height is the line height of the one font, whatever the text.
    int32_t Hauteur(const std::string&) override { return mesures_.height(); }

private:
    QFontMetrics mesures_;
};

} // namespace

LimitesImpression CalculMesuresImpression(RReunion* reunion)
{
    // A null meeting gives zero limits before the printer is even checked.
    if (!reunion) return {};
    if (!ImprimanteChoisie)
        throw ErreurQuelmo("CalculMesuresImpression : Aucune imprimante sélectionnée");
    // The canvas measures with the selected printer's own metrics.
    CanevasImpression canevas(*ImprimanteChoisie);
    return MesureImpressionReunion(*reunion, canevas);
}

void CalculMesuresAffichage(RReunion* reunion, const QFont& police)
{
    if (!reunion) return;
    MesureAffichage(*reunion, police, reunion->mesures_affichage);
}

void MesureAffichage(const RReunion& reunion, const QFont& police, BlocMesures& bloc)
{
    MesureurEcran mesureur(police);
    MesureBlocAffichage(reunion, mesureur, bloc);
}

} // namespace qlm
