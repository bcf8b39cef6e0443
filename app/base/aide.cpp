/*
 * Shows the program's help in a single shared window. AfficheAide creates it on first demand and
 * tracks it through a QPointer that turns null once the window closes and deletes itself. Pages
 * are files named by context number in the help folder, and a context without its own file falls
 * back to the contents page. The window offers back navigation, the contents, and a find field
 * that wraps around the page. When opened over a modal window, it is attached to that window so it
 * stays usable.
 */
#include "base/aide.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QWindow>

#include "data/base/ressources.h"
#include "data/base/textes_constants.h"
#include "base/boite_message.h"
#include "ui_Fiche_Aide.h"

namespace qlm {

namespace {

QPointer<TFiche_Aide> g_aide;

QString CheminPage(int contexte)
{
    return QString::fromStdString(DossierAide()) + QString::number(contexte) + ".html";
}

// A modal window blocks every window but itself and those that depend on it: the help
// opened from it is made to depend on it, so that it takes clicks, wheel and keys while the
// modal window stays open.
void AttacheAFenetreModale(QWidget& aide)
{
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale || modale == &aide || !modale->windowHandle()) return;
    aide.winId();  // the help's native window exists from here on
    aide.windowHandle()->setTransientParent(modale->windowHandle());
}

} // namespace

std::string DossierAide()
{
    const std::string ressources = DossierRessources();
    // An empty resources folder gives an empty help folder rather than "aide/".
    return ressources.empty() ? "" : ressources + "aide/";
}

TFiche_Aide::TFiche_Aide(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Fiche_Aide>())
{
    ui_->setupUi(this);
    // Qt::Window makes the help an ordinary top-level window rather than a dialog.
    setWindowFlags(Qt::Window);
    // The back button is enabled only while the browser has a page to go back to.
    connect(ui_->TBAide, &QTextBrowser::backwardAvailable, ui_->BtnPrecedent, &QPushButton::setEnabled);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        ui_->ERecherche->setFocus();
        ui_->ERecherche->selectAll();
    });
}

TFiche_Aide::~TFiche_Aide() = default;


TFiche_Aide* TFiche_Aide::Ouverte() { return g_aide.data(); }

bool TFiche_Aide::AffichePage(int contexte)
{
    QString chemin = CheminPage(contexte);
    // A context without its own page falls back to the contents; false only when that page is
    // missing too.
    if (!QFileInfo::exists(chemin)) chemin = CheminPage(AideSommaire);
    if (!QFileInfo::exists(chemin)) return false;
    ui_->TBAide->setSource(QUrl::fromLocalFile(chemin));
    return true;
}

void TFiche_Aide::on_BtnSommaire_clicked() { AffichePage(AideSommaire); }
void TFiche_Aide::on_BtnPrecedent_clicked() { ui_->TBAide->backward(); }
void TFiche_Aide::on_BtnFermer_clicked() { close(); }

void TFiche_Aide::on_ERecherche_returnPressed()
{
    if (!ChercheSuivant(ui_->ERecherche->text())) QApplication::beep();
}

bool TFiche_Aide::ChercheSuivant(const QString& texte)
{
    if (texte.isEmpty()) return false;
    QTextBrowser* page = ui_->TBAide;
    if (page->find(texte)) return true;
    // After the last match, the search starts again from the top; a second miss means the page
    // lacks the text.
    page->moveCursor(QTextCursor::Start);
    return page->find(texte);
}

void AfficheAide(int contexte)
{
    if (!g_aide) {
        g_aide = new TFiche_Aide();
        // The window frees itself when closed, and the QPointer then reads null, so the next call
        // builds a new one.
        g_aide->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!g_aide->AffichePage(contexte)) {
        // Without pages, the window is deleted before it ever shows, and the next call tries
        // again.
        delete g_aide.data();
        BoiteMessage(TitreErreur, "Les pages d'aide de Quelmo sont introuvables.", Icone::Erreur);
        return;
    }
    AttacheAFenetreModale(*g_aide);
    g_aide->show();
    g_aide->raise();
    g_aide->activateWindow();
}

void AfficheSommaireAide() { AfficheAide(AideSommaire); }

} // namespace qlm
