/*
 * Draws printed documents on the selected QPrinter. Commence opens a painter on the printer, first
 * giving a PDF printer a work file named from the title; the drawing calls do nothing while no job
 * is open; Termine or Abandonne closes the job. Fonts are built against the printer device, so
 * measures match the page. Each font change also resets the pen's colour and width.
 */
#include "printing/canevas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <filesystem>

#include "printing/fichier_pdf.h"
#include "printing/polices.h"

namespace qlm {

CanevasImpression::CanevasImpression(QPrinter& imprimante)
    : imprimante_(imprimante), police_(QFont(), &imprimante)
{
}

CanevasImpression::~CanevasImpression()
{
    // A job still open when the canvas is destroyed is ended rather than left pending.
    if (peintre_.isActive()) peintre_.end();
}

bool CanevasImpression::Commence(const std::string& titre)
{
    // A second Commence while a job is open is refused.
    if (peintre_.isActive()) return false;
    imprimante_.setDocName(QString::fromStdString(titre));
    fichier_pdf_.clear();
    if (imprimante_.outputFormat() == QPrinter::PdfFormat) {
        // The folder may have gone since the printer was chosen: it is made again, once
        // for the whole print, not for each of its sheets.
        if (!dossier_verifie_ && !DossierImpressionsUtilisable()) return false;
        dossier_verifie_ = true;
        // Each job gets its own file, and fichier_pdf_ keeps its path so that Abandonne can delete
        // it.
        fichier_pdf_ = CheminTravailPdf(titre);
        imprimante_.setOutputFileName(QString::fromStdString(fichier_pdf_));
    }
    if (!peintre_.begin(&imprimante_)) return false;
    PrendCrayon();
    return true;
}

bool CanevasImpression::Termine()
{
    return peintre_.isActive() && peintre_.end();
}

void CanevasImpression::Abandonne()
{
    if (!peintre_.isActive()) return;
    const bool pdf = imprimante_.outputFormat() == QPrinter::PdfFormat;
    // A real printer's job is aborted before the painter ends. A PDF job just ends, and its
    // partial file is then removed, ignoring errors.
    if (!pdf) imprimante_.abort();
    if (peintre_.isActive()) peintre_.end();
    if (pdf && !fichier_pdf_.empty()) {
        std::error_code ec;
        std::filesystem::remove(fichier_pdf_, ec);
        fichier_pdf_.clear();
    }
}

bool CanevasImpression::NouvellePage()
{
    return peintre_.isActive() && imprimante_.newPage();
}

void CanevasImpression::FixePolice(const RPolice& police)
{
    police_ = QFont(PoliceQt(police), &imprimante_);
    couleur_ = CouleurQt(police.couleur);
    if (peintre_.isActive()) PrendCrayon();
}

void CanevasImpression::PrendCrayon()
{
    peintre_.setFont(police_);
    // At 600 dpi the pen is 600/150 = 4 pixels wide, about a sixth of a millimetre; under 300 dpi
    // it stays at 1.
    peintre_.setPen(QPen(couleur_, std::max(1, imprimante_.resolution() / 150)));
    peintre_.setBrush(Qt::NoBrush);
}

void CanevasImpression::ChoisitPolice(int index) { FixePolice(PoliceImpression(index)); }

void CanevasImpression::ChoisitPoliceTaille(int index, int32_t taille, bool gras_souligne)
{
    ChoisitPoliceStyle(index, taille, {.gras = gras_souligne, .souligne = gras_souligne});
}

void CanevasImpression::ChoisitPoliceStyle(int index, int32_t taille, StyleTexte style)
{
    RPolice police = PoliceImpression(index);
    // A positive size replaces the font's size; zero or a negative value is added to it, never
    // going below 1. From size 10, -2 gives 8 and -12 gives 1.
    police.taille = taille > 0 ? taille : std::max(1, police.taille + taille);
    police.gras = style.gras;
    police.italique = style.italique;
    police.souligne = style.souligne;
    police.barre = false;
    FixePolice(police);
}

int32_t CanevasImpression::Largeur(const std::string& texte)
{
    return QFontMetrics(police_, &imprimante_).horizontalAdvance(QString::fromStdString(texte));
}

int32_t CanevasImpression::Hauteur(const std::string&)
{
    return QFontMetrics(police_, &imprimante_).height();
}

void CanevasImpression::EcritTexte(int32_t x, int32_t y, const std::string& texte)
{
    if (!peintre_.isActive()) return;
    const QFontMetrics mesures(police_, &imprimante_);
    // Callers give the top of the text; adding the ascent gives the baseline that drawText
    // expects.
    peintre_.drawText(x, y + mesures.ascent(), QString::fromStdString(texte));
}

void CanevasImpression::Cadre(int32_t gauche, int32_t haut, int32_t droite, int32_t bas)
{
    if (peintre_.isActive()) peintre_.drawRect(QRect(QPoint(gauche, haut), QPoint(droite, bas)));
}

void CanevasImpression::Trait(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (peintre_.isActive()) peintre_.drawLine(x1, y1, x2, y2);
}

int32_t CanevasImpression::LargeurPage() { return imprimante_.width(); }
int32_t CanevasImpression::HauteurPage() { return imprimante_.height(); }

} // namespace qlm
