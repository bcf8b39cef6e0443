/*
 * Asks the user for a file or a folder with a non-native Qt file dialog built from a
 * DemandeFichier. When a replacement answer has been installed with RepondChoixFichier, that
 * function gets the request instead. An empty string means nothing was chosen.
 */
#include "shell/choix_fichier.h"

#include <QFileDialog>

namespace qlm {

namespace {
std::function<std::string(const DemandeFichier&)>& Reponse()
{
    // Empty until RepondChoixFichier sets it.
    static std::function<std::string(const DemandeFichier&)> reponse;
    return reponse;
}
} // namespace

void RepondChoixFichier(std::function<std::string(const DemandeFichier&)> reponse) { Reponse() = std::move(reponse); }

std::string ChoisitFichier(QWidget* parent, const DemandeFichier& demande)
{
    // When set, the hook answers every request and no dialog opens.
    if (Reponse()) return Reponse()(demande);
    QFileDialog dialogue(parent, QString::fromStdString(demande.titre), QString::fromStdString(demande.dossier),
                         QString::fromStdString(demande.filtre));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(demande.enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A folder request takes precedence over saving. A save may name a new file, while an open
    // needs an existing one.
    dialogue.setFileMode(demande.dossier_seul  ? QFileDialog::Directory
                         : demande.enregistrer ? QFileDialog::AnyFile
                                               : QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::ShowDirsOnly, demande.dossier_seul);
    // The dialog asks no question before an existing file is overwritten.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    dialogue.setDefaultSuffix(QString::fromStdString(demande.extension));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().first().toStdString();
}

} // namespace qlm
