/*
 * Asks the user for a file or folder through ChoisitFichier and returns its path, or an empty
 * string when cancelled. A function set with RepondChoixFichier, when present, answers in place of
 * the dialog. Otherwise a non-native Qt file dialog is configured from the request: folder, save
 * or open mode, filter and default extension. In folder mode, its accept closes only once the
 * chosen folder exists or has been created.
 */
#include "base/choix_fichier.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "base/creation_dossier.h"

namespace qlm {

namespace {
// The replacement answer lives in a function-local static, built on first use.
std::function<std::string(const DemandeFichier&)>& Reponse()
{
    static std::function<std::string(const DemandeFichier&)> reponse;
    return reponse;
}

// In folder mode a folder that does not exist may be typed: the choose button stays
// usable, and the folder is offered for creation before it is chosen.
class DialogueFichier : public QFileDialog {
public:
    DialogueFichier(QWidget* parent, const DemandeFichier& demande)
        : QFileDialog(parent, QString::fromStdString(demande.titre), QString::fromStdString(demande.dossier),
                      QString::fromStdString(demande.filtre))
    {
        // The Qt dialog is used rather than the native one because its line edit and button box
        // are looked up by name below.
        setOption(QFileDialog::DontUseNativeDialog);
        if (!demande.dossier_seul) return;
        // If either child is missing, the choose button is left for the dialog to manage.
        auto* saisie = findChild<QLineEdit*>("fileNameEdit");
        auto* boutons = findChild<QDialogButtonBox*>();
        if (saisie && boutons)
            connect(saisie, &QLineEdit::textChanged, this, [boutons](const QString& texte) {
                // The box makes its buttons again when the dialog's mode is set: looked up each time.
                QPushButton* choisir = boutons->button(QDialogButtonBox::Open);
                if (choisir && !texte.trimmed().isEmpty()) choisir->setEnabled(true);
            });
    }

    void accept() override
    {
        if (fileMode() == QFileDialog::Directory) {
            const QStringList choisis = selectedFiles();
            // Nothing selected, or a folder neither present nor created, keeps the dialog open.
            if (choisis.isEmpty() || !DossierPresentOuCree(QDir::cleanPath(choisis.first()).toStdString())) return;
        }
        QFileDialog::accept();
    }
};
} // namespace

// An empty function brings the dialog back.
void RepondChoixFichier(std::function<std::string(const DemandeFichier&)> reponse) { Reponse() = std::move(reponse); }

std::string ChoisitFichier(QWidget* parent, const DemandeFichier& demande)
{
    // A set answer replaces the whole dialog, so nothing is shown.
    if (Reponse()) return Reponse()(demande);
    DialogueFichier dialogue(parent, demande);
    dialogue.setAcceptMode(demande.enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(demande.dossier_seul  ? QFileDialog::Directory
                         : demande.enregistrer ? QFileDialog::AnyFile
                                               : QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::ShowDirsOnly, demande.dossier_seul);
    // The dialog asks nothing about an existing file.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    dialogue.setDefaultSuffix(QString::fromStdString(demande.extension));
    // Cancelling, or accepting with no path, returns an empty string.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    return dialogue.selectedFiles().first().toStdString();
}

} // namespace qlm
