#include "printing/canevas.h"

#include <QFontMetrics>
#include <QPrinter>

#include "printing/fichier_pdf.h"
#include "printing/polices.h"

namespace qlm {

CanevasImpression::CanevasImpression(QPrinter& imprimante)
    : imprimante_(imprimante), police_(QFont(), &imprimante)
{
}

CanevasImpression::~CanevasImpression()
{
    if (peintre_.isActive()) peintre_.end();
}

bool CanevasImpression::Commence(const std::string& titre)
{
    if (peintre_.isActive()) return false;
    imprimante_.setDocName(QString::fromStdString(titre));
    fichier_pdf_.clear();
    if (imprimante_.outputFormat() == QPrinter::PdfFormat) {
        if (DossierImpressions().empty()) return false;
        fichier_pdf_ = CheminTravailPdf(titre);
        imprimante_.setOutputFileName(QString::fromStdString(fichier_pdf_));
    }
    if (!peintre_.begin(&imprimante_)) return false;
    peintre_.setFont(police_);
    peintre_.setPen(couleur_);
    return true;
}

bool CanevasImpression::Termine()
{
    return peintre_.isActive() && peintre_.end();
}

bool CanevasImpression::NouvellePage()
{
    return peintre_.isActive() && imprimante_.newPage();
}

void CanevasImpression::FixePolice(const RPolice& police)
{
    police_ = QFont(PoliceQt(police), &imprimante_);
    couleur_ = CouleurQt(police.couleur);
    if (peintre_.isActive()) {
        peintre_.setFont(police_);
        peintre_.setPen(couleur_);
    }
}

int32_t CanevasImpression::LargeurTexte(const std::string& texte) const
{
    return QFontMetrics(police_, &imprimante_).horizontalAdvance(QString::fromStdString(texte));
}

int32_t CanevasImpression::HauteurTexte(const std::string&) const
{
    return QFontMetrics(police_, &imprimante_).height();
}

void CanevasImpression::EcritTexte(int32_t x, int32_t y, const std::string& texte)
{
    if (!peintre_.isActive()) return;
    const QFontMetrics mesures(police_, &imprimante_);
    peintre_.drawText(x, y + mesures.ascent(), QString::fromStdString(texte));
}

int32_t CanevasImpression::LargeurPage() const { return imprimante_.width(); }
int32_t CanevasImpression::HauteurPage() const { return imprimante_.height(); }

} // namespace qlm
