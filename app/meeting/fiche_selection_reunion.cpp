/*
 * Lets the user pick one recorded meeting from a list, either to open it or to delete it; the mode
 * only decides which of the Ouvrir and Supprimer buttons is shown and made default. Selecting a
 * line fills the summary pane and writes that meeting's number into the caller's optional, which
 * every change of selection first clears. The visible button and a double click both accept the
 * dialog, and FormCloseQuery clears the result when it was not accepted. Choisit runs the whole
 * cycle on a local optional and returns it once the modal loop ends.
 */
#include "meeting/fiche_selection_reunion.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "data/base/textes_constants.h"
#include "data/meeting/liste_reunions.h"
#include "base/affichage_reunion.h"
#include "base/aide.h"
#include "base/boite_message.h"
#include "ui_Fiche_SelectionReunion.h"

namespace qlm {

// resultat must outlive the window; it is cleared at once so that an early close returns nothing.
TFiche_SelectionReunion::TFiche_SelectionReunion(QWidget* parent, bool ouverture, std::optional<int32_t>* resultat)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_SelectionReunion>()), resultat_(resultat)
{
    ChargeFormulaire(*ui_);
    resultat_->reset();
    FixeContexteAide(AideSommaire);

    bouton_supprimer_ = new QPushButton("Supprimer", PanelBas());
    bouton_supprimer_->setObjectName("BoutonSupprimer");
    bouton_supprimer_->setFixedSize(75, 25);
    bouton_supprimer_->setToolTip("Supprimer la réunion sélectionnée");
    bouton_supprimer_->setStatusTip(bouton_supprimer_->toolTip());
    bouton_supprimer_->setAutoDefault(false);
    auto* disposition = static_cast<QBoxLayout*>(PanelBas()->layout());
    // The Supprimer button goes right after OK in the bottom panel, whose layout is taken to be a
    // box layout.
    disposition->insertWidget(disposition->indexOf(BoutonOK()) + 1, bouton_supprimer_);
    // Supprimer accepts like OK; the caller tells them apart by the mode it passed.
    connect(bouton_supprimer_, &QPushButton::clicked, this, &QDialog::accept);

    BoutonOK()->setText("Ouvrir");
    BoutonOK()->setToolTip("Ouvrir la réunion sélectionnée");
    BoutonOK()->setStatusTip(BoutonOK()->toolTip());
    BoutonAnnuler()->setToolTip("Fermer cette fenêtre sans ouvrir de réunion");
    BoutonAnnuler()->setStatusTip(BoutonAnnuler()->toolTip());
    setWindowTitle(ouverture ? "Ouverture d'une réunion" : "Suppression d'une réunion");
    // Only one of the two buttons is live; the other is hidden and disabled so neither Enter nor a
    // click can reach it.
    QPushButton* actif = ouverture ? BoutonOK() : bouton_supprimer_;
    QPushButton* cache = ouverture ? bouton_supprimer_ : BoutonOK();
    cache->hide();
    cache->setEnabled(false);
    actif->setDefault(true);

    // The summary pane takes the tooltip colours for its background and text.
    QPalette palette = ui_->MInfos->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    ui_->MInfos->setPalette(palette);

    // Names are shown whole: a long one wraps instead of running under a scroll bar.
    ui_->LBReunions->setWordWrap(true);
    ui_->LBReunions->setTextElideMode(Qt::ElideNone);
    ui_->LBReunions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_->LBReunions->setResizeMode(QListView::Adjust);
    // Key presses on the list go through eventFilter below.
    ui_->LBReunions->installEventFilter(this);

    const std::vector<RReunion>& reunions = ListeReunions();
    for (const RReunion& reunion : reunions) ui_->LBReunions->addItem(QString::fromStdString(reunion.nom));
    // With no meeting a placeholder line stands in; on_LBReunions_itemSelectionChanged also checks
    // for an empty list, so the placeholder is never looked up as a name.
    if (reunions.empty()) {
        ui_->LBReunions->addItem("Aucune réunion enregistrée");
        ui_->LBReunions->setEnabled(false);
        actif->setEnabled(false);
    } else {
        ui_->LBReunions->setFocus();
    }
}

bool TFiche_SelectionReunion::eventFilter(QObject* objet, QEvent* evenement)
{
    // With no line selected yet, the first arrow key selects the line under the cursor (the
    // first one) instead of moving past it.
    if (objet == ui_->LBReunions && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        QListWidget* liste = ui_->LBReunions;
        if ((touche == Qt::Key_Down || touche == Qt::Key_Up) && liste->selectedItems().isEmpty() &&
            liste->count() > 0) {
            // A current row of -1 becomes 0; returning true swallows the key, so the list does not
            // move on to row 1.
            liste->setCurrentRow(std::max(liste->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return TFicheStandard::eventFilter(objet, evenement);
}

TFiche_SelectionReunion::~TFiche_SelectionReunion() = default;

QPlainTextEdit* TFiche_SelectionReunion::MInfos() const { return ui_->MInfos; }

std::optional<int32_t> TFiche_SelectionReunion::Choisit(QWidget* parent, bool ouverture)
{
    std::optional<int32_t> choisie;
    // The window writes into choisie through resultat_; exec blocks until it closes, so choisie is
    // read only afterwards.
    TFiche_SelectionReunion fiche(parent, ouverture, &choisie);
    fiche.exec();
    return choisie;
}

void TFiche_SelectionReunion::on_LBReunions_itemSelectionChanged()
{
    // Only a selected line counts: the list taking the focus makes its first line current
    // without choosing it.
    ui_->MInfos->clear();
    // Cleared first, so a deselection leaves nothing chosen.
    resultat_->reset();
    const QList<QListWidgetItem*> choix = ui_->LBReunions->selectedItems();
    if (ListeReunions().empty() || choix.isEmpty()) return;
    // The meeting is found again by its displayed name; a name that is not found leaves the result
    // empty.
    if (const RReunion* reunion = ReunionNommee(choix.front()->text().toStdString())) {
        AfficheBilanReunion(ui_->MInfos, reunion);
        *resultat_ = reunion->numero;
    }
}

// A double click accepts at once; FormCloseQuery then checks that a meeting was chosen.
void TFiche_SelectionReunion::on_LBReunions_itemDoubleClicked() { accept(); }

bool TFiche_SelectionReunion::FormCloseQuery()
{
    // Cancelled or closed: the result is dropped even if a line was selected.
    if (ModalResult() != QDialog::Accepted) {
        resultat_->reset();
        return true;
    }
    // Accepted with nothing selected: the warning shows, but the window still closes and the
    // caller gets nothing.
    if (!*resultat_) BoiteMessage(TitreMessage, "Sélectionnez une réunion dans la liste. ", Icone::Avertissement);
    return true;
}

} // namespace qlm
