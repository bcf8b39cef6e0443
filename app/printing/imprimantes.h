#pragma once
// The printer in use: chosen at start-up, changed by the printer set-up, tested before
// printing. The printers come from a small driver interface (the system's CUPS printers
// and the built-in "Fichier PDF" printer; tests give fake ones).
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace qlm {

// The built-in printer that writes each job to its own PDF file.
inline constexpr const char* NomImprimantePdf = "Fichier PDF";

// What the program needs from the printers of the machine.
class PiloteImprimantes {
public:
    virtual ~PiloteImprimantes() = default;
    // The installed printers, in list order.
    virtual std::vector<std::string> Liste() = 0;
    // The default printer ("" when there is none).
    virtual std::string ParDefaut() = 0;
    // The printer opens with its default set-up.
    virtual bool Utilisable(const std::string& nom) = 0;
    // The printer's status can be read; false when it cannot be opened or queried.
    virtual bool EtatLisible(const std::string& nom) = 0;
    // A fresh printer object for this printer, with its default set-up.
    virtual std::unique_ptr<QPrinter> Cree(const std::string& nom) = 0;
};

// The installed driver; null installs the system's again.
PiloteImprimantes& Pilote();
void InstallePiloteImprimantes(PiloteImprimantes* pilote);

// The selected printer, or null when no usable printer is selected.
extern QPrinter* ImprimanteChoisie;
// Its name ("" when none).
const std::string& NomImprimanteChoisie();

// Selects the default printer when usable, else the first usable one. With `signaler`,
// tells the user when the default printer cannot be used and when none can.
void ChoisirImprimanteAccessible(bool signaler);

// True when the selected printer cannot be opened or its status cannot be read (and
// when no printer is selected).
bool ImprimanteInaccessible();

// Runs the printer set-up window and applies the user's answer.
void ConfigurerImprimante();

// The printer the user confirmed in the set-up window, set up as the user left it.
struct ChoixImprimante {
    std::string nom;
    std::unique_ptr<QPrinter> imprimante;  // null: the printer's default set-up
};

// Applies the set-up window's answer (nothing: cancelled). Cancel keeps the selected
// printer, or chooses one when none was; a confirmed printer is selected when usable,
// else the user is told and the previous choice stays.
void AppliqueConfigurationImprimante(std::optional<ChoixImprimante> choix);

} // namespace qlm
