#pragma once
// The machine's printers: the CUPS printers, then the built-in "Fichier PDF" printer.
// QUELMO_SANS_PDF=1 hides the PDF printer; QUELMO_IMPRIMANTE_PDF=1 makes it the only
// printer (tests).
#include "printing/imprimantes.h"

namespace qlm {

class PiloteSysteme : public PiloteImprimantes {
public:
    std::vector<std::string> Liste() override;
    std::string ParDefaut() override;
    bool Utilisable(const std::string& nom) override;
    bool EtatLisible(const std::string& nom) override;
    std::unique_ptr<QPrinter> Cree(const std::string& nom) override;
};

} // namespace qlm
