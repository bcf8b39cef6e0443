/*
 * Answers the driver's questions from Qt's view of the CUPS printers, plus the PDF printer, whose
 * availability rests only on the print folder. Two environment variables narrow the list, and they
 * are read again at each call. The PDF-only variable wins over the hide-PDF variable, so with both
 * set only the PDF printer remains.
 */
#include "printing/pilote_systeme.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "printing/fichier_pdf.h"

namespace qlm {

namespace {

bool VariableActive(const char* nom)
{
    const char* valeur = std::getenv(nom);
    // Only the exact value "1" turns a variable on; "0", "true" or an empty value leave it off.
    return valeur && std::strcmp(valeur, "1") == 0;
}

bool PdfSeul() { return VariableActive("QUELMO_IMPRIMANTE_PDF"); }
bool PdfCache() { return !PdfSeul() && VariableActive("QUELMO_SANS_PDF"); }
bool EstPdf(const std::string& nom) { return nom == NomImprimantePdf; }

QPrinterInfo InfoCups(const std::string& nom)
{
    return QPrinterInfo::printerInfo(QString::fromStdString(nom));
}

} // namespace

std::vector<std::string> PiloteSysteme::Liste()
{
    std::vector<std::string> noms;
    if (!PdfSeul()) {
        for (const QString& nom : QPrinterInfo::availablePrinterNames()) noms.push_back(nom.toStdString());
    }
    // When shown, the PDF printer always comes after the system printers.
    if (!PdfCache()) noms.push_back(NomImprimantePdf);
    return noms;
}

std::string PiloteSysteme::ParDefaut()
{
    const std::vector<std::string> noms = Liste();
    if (noms.empty()) return "";
    // The system default counts only when it is in the list; otherwise the first listed printer is
    // the default, for example the PDF printer alone when there is no system printer.
    const std::string defaut = PdfSeul() ? "" : QPrinterInfo::defaultPrinterName().toStdString();
    if (!defaut.empty() && std::find(noms.begin(), noms.end(), defaut) != noms.end()) return defaut;
    return noms.front();
}

bool PiloteSysteme::Utilisable(const std::string& nom)
{
    if (EstPdf(nom)) return !PdfCache() && DossierImpressionsUtilisable();
    if (PdfSeul()) return false;
    const QPrinterInfo info = InfoCups(nom);
    if (info.isNull()) return false;
    // A system printer is usable when Qt builds a valid high-resolution printer object from it;
    // the object is built here only for the test.
    QPrinter essai(info, QPrinter::HighResolution);
    return essai.isValid();
}

bool PiloteSysteme::EtatLisible(const std::string& nom)
{
    // The PDF printer's status is only the state of its folder.
    if (EstPdf(nom)) return !PdfCache() && DossierImpressionsUtilisable();
    if (PdfSeul()) return false;
    const QPrinterInfo info = InfoCups(nom);
    return !info.isNull() && info.state() != QPrinter::Error;
}

std::unique_ptr<QPrinter> PiloteSysteme::Cree(const std::string& nom)
{
    if (EstPdf(nom)) {
        auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        // The PDF printer is fixed to A4; its output file is not set here.
        imprimante->setPageSize(QPageSize(QPageSize::A4));
        return imprimante;
    }
    return std::make_unique<QPrinter>(InfoCups(nom), QPrinter::HighResolution);
}

} // namespace qlm
