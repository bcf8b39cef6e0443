/*
 * Shows the help as local HTML pages named after a context number in the resources' aide/ folder,
 * in one non-modal window held in g_aide. AfficheAide creates that window on first use, loads the
 * page (or the contents page when the page is missing) and brings the window forward. If neither
 * page exists, it destroys the window and shows an error.
 */
#include "shell/aide.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>

#include "data/base/ressources.h"
#include "data/base/textes_constants.h"
#include "shell/boite_message.h"
#include "ui_Fiche_Aide.h"

namespace qlm {

namespace {

// The guarded pointer turns null when the window deletes itself on close, so the next call builds
// a new window.
QPointer<TFiche_Aide> g_aide;

QString CheminPage(int contexte)
{
    // For example, context 12 gives DossierAide() followed by "12.html".
    return QString::fromStdString(DossierAide()) + QString::number(contexte) + ".html";
}

} // namespace

std::string DossierAide()
{
    const std::string ressources = DossierRessources();
    return ressources.empty() ? "" : ressources + "aide/";
}

TFiche_Aide::TFiche_Aide(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Fiche_Aide>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Window);
    // The Previous button is enabled only while the browser has a page to go back to.
    connect(ui_->TBAide, &QTextBrowser::backwardAvailable, ui_->BtnPrecedent, &QPushButton::setEnabled);
}

TFiche_Aide::~TFiche_Aide() = default;

QTextBrowser* TFiche_Aide::TBAide() const { return ui_->TBAide; }

TFiche_Aide* TFiche_Aide::Ouverte() { return g_aide.data(); }

bool TFiche_Aide::AffichePage(int contexte)
{
    QString chemin = CheminPage(contexte);
    // A missing context page falls back to the contents page. The call returns false only when
    // that page is missing too.
    if (!QFileInfo::exists(chemin)) chemin = CheminPage(AideSommaire);
    if (!QFileInfo::exists(chemin)) return false;
    ui_->TBAide->setSource(QUrl::fromLocalFile(chemin));
    return true;
}

void TFiche_Aide::on_BtnSommaire_clicked() { AffichePage(AideSommaire); }
void TFiche_Aide::on_BtnPrecedent_clicked() { ui_->TBAide->backward(); }
void TFiche_Aide::on_BtnFermer_clicked() { close(); }

void AfficheAide(int contexte)
{
    if (!g_aide) {
        g_aide = new TFiche_Aide();
        g_aide->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!g_aide->AffichePage(contexte)) {
        // The window is deleted rather than left showing nothing, and the QPointer then reads
        // null.
        delete g_aide.data();
        BoiteMessage(TitreErreur, "Les pages d'aide de Quelmo sont introuvables.", Icone::Erreur);
        return;
    }
    g_aide->show();
    g_aide->raise();
    g_aide->activateWindow();
}

void AfficheSommaireAide() { AfficheAide(AideSommaire); }

} // namespace qlm
