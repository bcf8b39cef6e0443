#pragma once
// The file and folder choosers of the windows, behind one seam: the program shows Qt's
// dialogs, a test installs its own answers.
#include <optional>
#include <string>

class QWidget;

namespace qlm {

class DialoguesFichiers {
public:
    virtual ~DialoguesFichiers() = default;
    // A folder chosen from `depart` on; none when the user cancelled.
    virtual std::optional<std::string> Dossier(QWidget* parent, const std::string& depart) = 0;
    // A file to open chosen from `depart` on, shown through `filtre` ("Fichiers XML (*.xml)");
    // none when the user cancelled.
    virtual std::optional<std::string> FichierAOuvrir(QWidget* parent, const std::string& depart,
                                                      const std::string& filtre) = 0;
};

// The installed choosers: Qt's dialogs until another is installed.
DialoguesFichiers& Dialogues();
// nullptr gives Qt's dialogs back.
void InstalleDialoguesFichiers(DialoguesFichiers* dialogues);

} // namespace qlm
