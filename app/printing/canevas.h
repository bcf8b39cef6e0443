#pragma once
// Where documents are drawn: the print surface over the selected printer's page, text
// placed by its top-left corner and measured with the printer's own metrics (never the
// screen's).
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <string>

#include "data/files/preferences.h"
#include "documents/surface_impression.h"

class QPrinter;

namespace qlm {

class CanevasImpression : public SurfaceImpression {
public:
    // Measures at once; draws between Commence and Termine. One canvas serves one print,
    // whatever its number of jobs (a sheet each).
    explicit CanevasImpression(QPrinter& imprimante);
    ~CanevasImpression();
    CanevasImpression(const CanevasImpression&) = delete;
    CanevasImpression& operator=(const CanevasImpression&) = delete;

    // Starts a job under this title; the PDF printer writes it to a file of its own.
    // False when the job cannot start.
    bool Commence(const std::string& titre) override;
    // Ends the job (and writes the file of the PDF printer).
    bool Termine() override;
    // Cancels the job on a real printer; the PDF printer deletes the file begun.
    void Abandonne() override;
    // The file of the current or last job of the PDF printer ("" on a real printer).
    const std::string& FichierPdf() const { return fichier_pdf_; }

    void FixePolice(const RPolice& police);
    // The print font of this index (PoliceImpression).
    void ChoisitPolice(int index) override;
    void ChoisitPoliceTaille(int index, int32_t taille, bool gras_souligne) override;
    void ChoisitPoliceStyle(int index, int32_t taille, StyleTexte style) override;
    int32_t Largeur(const std::string& texte) override;
    // The line height of the font, whatever the text.
    int32_t Hauteur(const std::string& texte) override;
    // Drawing does nothing outside a job.
    void EcritTexte(int32_t x, int32_t y, const std::string& texte) override;
    // Frames and lines in the colour of the current font, about a sixth of a millimetre thick.
    void Cadre(int32_t gauche, int32_t haut, int32_t droite, int32_t bas) override;
    void Trait(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    bool NouvellePage() override;
    // The printable area, in device pixels.
    int32_t LargeurPage() override;
    int32_t HauteurPage() override;

private:
    QPrinter& imprimante_;
    QPainter peintre_;
    QFont police_;
    QColor couleur_ = Qt::black;
    std::string fichier_pdf_;
    bool dossier_verifie_ = false;  // the PDF printer's folder, checked at the first job

    void PrendCrayon();
};

} // namespace qlm
