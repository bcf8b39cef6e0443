#pragma once
// Where documents are drawn: the selected printer's page, text placed by its top-left
// corner and measured with the printer's own metrics (never the screen's).
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <string>

#include "data/files/preferences.h"

class QPrinter;

namespace qlm {

class CanevasImpression {
public:
    // Measures at once; draws between Commence and Termine.
    explicit CanevasImpression(QPrinter& imprimante);
    ~CanevasImpression();
    CanevasImpression(const CanevasImpression&) = delete;
    CanevasImpression& operator=(const CanevasImpression&) = delete;

    // Starts a job under this title; the PDF printer writes it to a file of its own.
    // False when the job cannot start.
    bool Commence(const std::string& titre);
    // Ends the job (and writes the file of the PDF printer).
    bool Termine();
    bool NouvellePage();
    // The file of the current or last job of the PDF printer ("" on a real printer).
    const std::string& FichierPdf() const { return fichier_pdf_; }

    void FixePolice(const RPolice& police);
    int32_t LargeurTexte(const std::string& texte) const;
    // The line height of the font, whatever the text.
    int32_t HauteurTexte(const std::string& texte) const;
    // Writes the text with its top-left corner at (x, y), in device pixels.
    void EcritTexte(int32_t x, int32_t y, const std::string& texte);

    // The printable area, in device pixels.
    int32_t LargeurPage() const;
    int32_t HauteurPage() const;

private:
    QPrinter& imprimante_;
    QPainter peintre_;
    QFont police_;
    QColor couleur_ = Qt::black;
    std::string fichier_pdf_;
};

} // namespace qlm
