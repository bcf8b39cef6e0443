#include "printing/mesures_impression.h"

#include <QFontMetrics>

#include "data/base/erreurs.h"
#include "data/display/mesures.h"
#include "data/records/reunion.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "printing/polices.h"

namespace qlm {

int32_t HautImpression = 0;
int32_t BasImpression = 0;

namespace {

class MesureurCanevas : public MesureurTexte {
public:
    explicit MesureurCanevas(CanevasImpression& canevas) : canevas_(canevas) {}
    void ChoisitPolice(int index) override { canevas_.FixePolice(PoliceImpression(index)); }
    int32_t Largeur(const std::string& texte) override { return canevas_.LargeurTexte(texte); }
    int32_t Hauteur(const std::string& texte) override { return canevas_.HauteurTexte(texte); }

private:
    CanevasImpression& canevas_;
};

class MesureurEcran : public MesureurTexte {
public:
    explicit MesureurEcran(const QFont& police) : mesures_(police) {}
    void ChoisitPolice(int) override {}
    int32_t Largeur(const std::string& texte) override
    {
        return mesures_.horizontalAdvance(QString::fromStdString(texte));
    }
    int32_t Hauteur(const std::string&) override { return mesures_.height(); }

private:
    QFontMetrics mesures_;
};

} // namespace

void CalculMesuresImpression(RReunion* reunion)
{
    if (!reunion) return;
    if (!ImprimanteChoisie)
        throw ErreurQuelmo("CalculMesuresImpression : Aucune imprimante sélectionnée");
    CanevasImpression canevas(*ImprimanteChoisie);
    MesureurCanevas mesureur(canevas);
    MesureBlocImpression(*reunion, mesureur, reunion->mesures_impression);
    HautImpression = 3 * reunion->mesures_impression[11];
    BasImpression = canevas.HauteurPage() - 3 * reunion->mesures_impression[11];
}

void CalculMesuresAffichage(RReunion* reunion, const QFont& police)
{
    if (!reunion) return;
    MesureurEcran mesureur(police);
    MesureBlocAffichage(*reunion, mesureur, reunion->mesures_affichage);
}

} // namespace qlm
