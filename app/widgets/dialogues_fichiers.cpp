/*
 * Routes every file and folder chooser through one global pointer. The pointer starts on an object
 * that wraps QFileDialog; installing another object replaces it, and a null pointer restores the
 * Qt one.
 */
#include "widgets/dialogues_fichiers.h"

#include <QFileDialog>

namespace qlm {

namespace {

class DialoguesQt : public DialoguesFichiers {
public:
    std::optional<std::string> Dossier(QWidget* parent, const std::string& depart) override
    {
        const QString dossier = QFileDialog::getExistingDirectory(parent, QString(), QString::fromStdString(depart));
        // An empty path from the dialog counts as a cancel and gives no value.
        if (dossier.isEmpty()) return std::nullopt;
        return dossier.toStdString();
    }
    std::optional<std::string> FichierAOuvrir(QWidget* parent, const std::string& depart,
                                              const std::string& filtre) override
    {
        const QString fichier = QFileDialog::getOpenFileName(parent, QString(), QString::fromStdString(depart),
                                                             QString::fromStdString(filtre));
        if (fichier.isEmpty()) return std::nullopt;
        return fichier.toStdString();
    }
};

DialoguesQt g_dialogues_qt;
DialoguesFichiers* g_dialogues = &g_dialogues_qt;

} // namespace

DialoguesFichiers& Dialogues() { return *g_dialogues; }

// The installed object is only pointed to, never deleted here, so it must outlive every later call
// to Dialogues().
void InstalleDialoguesFichiers(DialoguesFichiers* dialogues) { g_dialogues = dialogues ? dialogues : &g_dialogues_qt; }

} // namespace qlm
