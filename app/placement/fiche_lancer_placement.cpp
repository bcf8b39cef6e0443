/*
 * Runs the placement dialog for one meeting: it shows the placement options, starts or deletes a
 * placement through a MoteurPlacement it owns, and shows counters, a gauge and the results. The
 * engine gets a reference to the window, which offers it display methods for progress and results
 * and hooks for a reloaded or closed meeting. Option changes are written into the meeting as they
 * happen, except the lock, which is passed to each run and written only on close. A close asked
 * during a run is postponed: FormCloseQuery records the result and on_BtnCalcul_clicked carries it
 * out once LancePlacement returns.
 */
#include "placement/fiche_lancer_placement.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"
#include "data/meeting/reunion_courante.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "data/records/reunion.h"
#include "placement/jauge_calcul.h"
#include "placement/moteur_placement.h"
#include "placement/son_fin_placement.h"
#include "base/affichage_reunion.h"
#include "base/boite_message.h"
#include "base/notificateur.h"
#include "ui_Fiche_LancerPlacement.h"

namespace qlm {

namespace {

// Violet marks the run button and a running gauge; blue marks a finished gauge and the verdict.
const QColor Violet(0x80, 0x00, 0x80);
const QColor Bleu(0x00, 0x00, 0xFF);

constexpr const char* QuestionAnnulation =
    "Vous avez modifié les paramètres du placement pour cette réunion. \n"
    "Etes-vous certain de vouloir annuler ces modifications ?";

QString Nombre(int valeur) { return QString::number(valeur); }

// Both roles are set, so the helper colours labels (WindowText) and buttons (ButtonText) alike.
void FixeCouleurTexte(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::WindowText, couleur);
    palette.setColor(QPalette::ButtonText, couleur);
    controle->setPalette(palette);
}

} // namespace

TFiche_LancerPlacement::TFiche_LancerPlacement(QWidget* proprietaire, RReunion* reunion)
    : TFicheStandard(proprietaire), ui_(std::make_unique<Ui::Fiche_LancerPlacement>()), reunion_(reunion)
{
    // Throws before anything else is built, so a window never exists without a meeting.
    if (!reunion_)
        throw ErreurQuelmo("Erreur : réunion non définie dans TFiche_LancerPlacement::TFiche_LancerPlacement");
    // The options as they were at opening, restored when the user cancels.
    options_initiales_ = OptionsPlacementReunion(*reunion_);
    const OptionsPlacement& options = options_initiales_;
    // The engine is built on the meeting and on this window before the form is loaded.
    moteur_ = std::make_unique<MoteurPlacement>(*reunion_, *this);

    ChargeFormulaire(*ui_);
    FixeContexteAide(AidePlacement);
    BoutonOK()->setText("&Fermer");

    QFont police_calcul("Times New Roman");
    police_calcul.setStyleHint(QFont::Serif);
    police_calcul.setPixelSize(16);
    police_calcul.setBold(true);
    ui_->BtnCalcul->setFont(police_calcul);
    FixeCouleurTexte(ui_->BtnCalcul, Violet);
    FixeCouleurTexte(ui_->L1P, QColor(0x00, 0xFF, 0x00));
    FixeCouleurTexte(ui_->L2P, QColor(0xFF, 0xFF, 0x00));
    FixeCouleurTexte(ui_->LEt, QColor(0xFF, 0x80, 0x00));
    FixeCouleurTexte(ui_->LCalculFini, Bleu);
    QFont police_fin = ui_->LCalculFini->font();
    police_fin.setBold(true);
    ui_->LCalculFini->setFont(police_fin);
    // What shows and hides during a run keeps its room, so that nothing moves.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->AnimateCalcul, ui_->L1P, ui_->L2P, ui_->LEt,
                                                      ui_->LCalculFini}) {
        QSizePolicy politique = w->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politique);
    }

    // The mode buttons follow the meeting whatever the run type, so that closing the window
    // never changes a mode nobody touched.
    (options.mode_etendu ? ui_->RBModeEtendu : ui_->RBModeNormal)->setChecked(true);
    if (options.complet) {
        ui_->RBPlacementComplet->setChecked(true);
    } else {
        ui_->RBPlacementPartiel->setChecked(true);
        ui_->CBMemePresenceParents->setChecked(options.meme_presence_parents);
        ui_->CBMemePresenceProfs->setChecked(options.meme_presence_profs);
    }
    // Checking the buttons above may fire the toggled handlers, which set options_modifiees_; the
    // flag is cleared after loading so that the loaded state is not taken for a change made by the
    // user.
    ActiveOptionsPlacement();
    ui_->CBVerrouillageTotal->setChecked(options.verrou == Verrouillage::Total);
    ui_->CBVerrouillagePartiel->setChecked(options.verrou == Verrouillage::Partiel);
    options_modifiees_ = false;
    AfficheCompteursPlacement();
}

TFiche_LancerPlacement::~TFiche_LancerPlacement() = default;

// ---- Options ------------------------------------------------------------------------

void TFiche_LancerPlacement::ActiveOptionsPlacement()
{
    // A complete placement enables the mode choice, a partial one the two presence checkboxes.
    const bool complet = ui_->RBPlacementComplet->isChecked();
    ui_->RBModeEtendu->setEnabled(complet);
    ui_->RBModeNormal->setEnabled(complet);
    ui_->CBMemePresenceParents->setEnabled(!complet);
    ui_->CBMemePresenceProfs->setEnabled(!complet);
}

OptionsPlacement TFiche_LancerPlacement::OptionsAffichees() const
{
    OptionsPlacement options;
    options.complet = ui_->RBPlacementComplet->isChecked();
    options.mode_etendu = ui_->RBModeEtendu->isChecked();
    options.meme_presence_parents = ui_->CBMemePresenceParents->isChecked();
    options.meme_presence_profs = ui_->CBMemePresenceProfs->isChecked();
    // Total wins if both boxes are checked, though the toggled handlers keep at most one of them
    // checked.
    options.verrou = ui_->CBVerrouillageTotal->isChecked()     ? Verrouillage::Total
                     : ui_->CBVerrouillagePartiel->isChecked() ? Verrouillage::Partiel
                                                               : Verrouillage::Aucun;
    return options;
}

void TFiche_LancerPlacement::EcritOptionsRun()
{
    OptionsPlacement options = OptionsAffichees();
    // The meeting's stored lock is kept; the lock shown on screen reaches the engine separately,
    // as an argument to each run.
    options.verrou = OptionsPlacementReunion(*reunion_).verrou;
    FixeOptionsPlacement(*reunion_, options);
}

void TFiche_LancerPlacement::OptionRunModifiee()
{
    options_modifiees_ = true;
    EcritOptionsRun();
}

void TFiche_LancerPlacement::RBTypePlacementClick()
{
    // Switching to a complete placement unchecks both presence options; each box that changes
    // state also fires its own handler.
    if (ui_->RBPlacementComplet->isChecked()) {
        ui_->CBMemePresenceParents->setChecked(false);
        ui_->CBMemePresenceProfs->setChecked(false);
    }
    OptionRunModifiee();
    ActiveOptionsPlacement();
}

// A pair of radio buttons reports one change, from the button that became checked.
void TFiche_LancerPlacement::on_RBPlacementComplet_toggled(bool coche) { if (coche) RBTypePlacementClick(); }
void TFiche_LancerPlacement::on_RBPlacementPartiel_toggled(bool coche) { if (coche) RBTypePlacementClick(); }
void TFiche_LancerPlacement::on_RBModeEtendu_toggled(bool coche) { if (coche) OptionRunModifiee(); }
void TFiche_LancerPlacement::on_RBModeNormal_toggled(bool coche) { if (coche) OptionRunModifiee(); }
// Checkboxes report every change, in both directions.
void TFiche_LancerPlacement::on_CBMemePresenceParents_toggled(bool) { OptionRunModifiee(); }
void TFiche_LancerPlacement::on_CBMemePresenceProfs_toggled(bool) { OptionRunModifiee(); }

// The meeting's lock is written only when the window closes.
void TFiche_LancerPlacement::on_CBVerrouillageTotal_toggled(bool coche)
{
    options_modifiees_ = true;
    // The two locks exclude each other; unchecking one does not check the other, so both can be
    // off, which gives Aucun.
    if (coche) ui_->CBVerrouillagePartiel->setChecked(false);
}

void TFiche_LancerPlacement::on_CBVerrouillagePartiel_toggled(bool coche)
{
    options_modifiees_ = true;
    if (coche) ui_->CBVerrouillageTotal->setChecked(false);
}

// ---- Run and deletion ---------------------------------------------------------------

void TFiche_LancerPlacement::ActiveBoutonsPlacement(bool actifs)
{
    ui_->BtnCalcul->setEnabled(actifs);
    ui_->BtnSupPlacement->setEnabled(actifs);
}

void TFiche_LancerPlacement::on_BtnCalcul_clicked()
{
    // Window events are processed during a run, so a second click can arrive here while the first
    // run is still going.
    if (moteur_->EnCours()) return;
    // Window events run during the search: nothing may start another run or delete.
    ActiveBoutonsPlacement(false);
    // Returns only once the run is over.
    moteur_->LancePlacement(OptionsAffichees().verrou);
    // A meeting closed by the run (its file no longer loads) takes no more runs.
    ActiveBoutonsPlacement(reunion_ != nullptr);
    AfficheEtatReunion(reunion_);

    // A close asked for during the run is carried out now: Rejected rejects, and any other result
    // accepts.
    if (fermeture_differee_) {
        const int resultat = *fermeture_differee_;
        fermeture_differee_.reset();
        if (resultat == QDialog::Rejected) reject();
        else accept();
    }
}

void TFiche_LancerPlacement::on_BtnSupPlacement_clicked()
{
    if (moteur_->EnCours()) return;
    // A refused deletion redraws nothing.
    if (!moteur_->DemandeSuppressionPlacement(OptionsAffichees().verrou)) return;
    AfficheCompteursPlacement();
    AfficheEtatReunion(reunion_);
}

void TFiche_LancerPlacement::on_BtnArret_clicked() { moteur_->DemandeArret(); }

// ---- Display ------------------------------------------------------------------------

void TFiche_LancerPlacement::FixeJauge(int maximum, int position, bool en_cours)
{
    // An empty range would make the gauge a busy indicator.
    ui_->ProgressBarCalcul->setRange(0, std::max(maximum, 1));
    // Kept unclamped, so AvanceJauge goes on counting from the real position.
    position_jauge_ = position;
    ui_->ProgressBarCalcul->setValue(std::clamp(position, 0, ui_->ProgressBarCalcul->maximum()));
    ui_->ProgressBarCalcul->FixeCouleur(en_cours ? Violet : Bleu);
}

void TFiche_LancerPlacement::MontreIndicateursEtVerdict(bool visibles)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->LCalculFini, ui_->L1P, ui_->L2P, ui_->LEt})
        w->setVisible(visibles);
}

void TFiche_LancerPlacement::AfficheCompteursPlacement()
{
    MontreIndicateursEtVerdict(false);
    // Recounts from the meeting before anything is shown.
    CompteRdvDemandes(*reunion_);
    FixeJauge(reunion_->nb_rdv_demandes, reunion_->nb_rdv_places, false);
    ui_->LRdvDem->setText(Nombre(reunion_->nb_rdv_demandes));
    ui_->LRdvPlaces->setText(Nombre(reunion_->nb_rdv_places));
    ui_->LRdvImpossibles->setText(Nombre(reunion_->nb_rdv_impossibles));
    AfficheAttentePlacementComplet();
    ui_->GBresultat->setTitle(QString());
    ui_->LPBInfo->setText("Placement");
    ui_->LPartielRdvPlaces->clear();
    ui_->LPartielRdvImpossibles->clear();
}

void TFiche_LancerPlacement::AfficheDebutPlacement()
{
    MontreIndicateursEtVerdict(false);
    ui_->BtnArret->show();
    ui_->AnimateCalcul->show();
    ui_->AnimateCalcul->Demarre();
    ui_->GBresultat->setTitle(" Placement en cours... ");
    ui_->LPBInfo->setText("Placement en cours...");
    // Range and value stay as they are; only the colour turns violet.
    FixeJauge(ui_->ProgressBarCalcul->maximum(), ui_->ProgressBarCalcul->value(), true);
    // Paints at once rather than queuing an update, so the start state is on screen before the
    // run.
    repaint();
}

void TFiche_LancerPlacement::InitialiseProgression(int demandes, int places, int impossibles, int position)
{
    FixeJauge(demandes, position, true);
    ui_->LRdvDem->setText(Nombre(demandes));
    AfficheCompteurs(places, impossibles);
    ui_->LPartielRdvPlaces->clear();
    ui_->LPartielRdvImpossibles->clear();
}

void TFiche_LancerPlacement::AfficheCompteurs(int places, int impossibles)
{
    ui_->LRdvPlaces->setText(Nombre(places));
    ui_->LRdvImpossibles->setText(Nombre(impossibles));
}

void TFiche_LancerPlacement::AfficheAttentePlacementComplet()
{
    ui_->LRdvAttente->setText(Nombre(CompteRdvAttentePlacementComplet(*reunion_)));
}

void TFiche_LancerPlacement::AvanceJauge()
{
    ++position_jauge_;
    // With a maximum of 10, a position of 11 still shows 10.
    ui_->ProgressBarCalcul->setValue(std::clamp(position_jauge_, 0, ui_->ProgressBarCalcul->maximum()));
}

void TFiche_LancerPlacement::AfficheIndicateur(RechercheCreneau recherche)
{
    switch (recherche) {
    // Each kind of slot search lights its own label, which stays visible until
    // MontreIndicateursEtVerdict(false) hides it.
    case RechercheCreneau::Directe: ui_->L1P->show(); break;
    case RechercheCreneau::Echange: ui_->L2P->show(); break;
    case RechercheCreneau::Deplacement: ui_->LEt->show(); break;
    }
}

void TFiche_LancerPlacement::AfficheChangementsPartiels(const std::string& places, const std::string& impossibles)
{
    ui_->LPartielRdvPlaces->setText(QString::fromStdString(places));
    ui_->LPartielRdvImpossibles->setText(QString::fromStdString(impossibles));
}

void TFiche_LancerPlacement::AfficheVerdict(const std::string& texte)
{
    ui_->LCalculFini->setText(QString::fromStdString(texte));
}

void TFiche_LancerPlacement::AfficheResultatsPlacement(int places)
{
    ui_->AnimateCalcul->Arrete();
    ui_->AnimateCalcul->hide();
    ui_->BtnArret->hide();
    ui_->GBresultat->setTitle(" Résultats ");
    ui_->LPBInfo->setText("Taux de réussite");
    // The gauge shows the number of places with the range left unchanged.
    FixeJauge(ui_->ProgressBarCalcul->maximum(), places, false);
    AfficheAttentePlacementComplet();
    ui_->LCalculFini->show();
    repaint();
}

void TFiche_LancerPlacement::JoueSonFin() { JoueSonFinPlacement(); }

void TFiche_LancerPlacement::ReunionRechargee()
{
    // The meeting came back as in its file; the options on screen are still the user's
    // choice, and the next run must follow them.
    EcritOptionsRun();
    AfficheCompteursPlacement();
}

void TFiche_LancerPlacement::ReunionFermee()
{
    // A null reunion_ marks the meeting as gone: FormCloseQuery then closes without saving, and
    // on_BtnCalcul_clicked keeps the run buttons disabled.
    reunion_ = nullptr;
    // The close is deferred as a rejection and carried out by on_BtnCalcul_clicked after the run.
    fermeture_differee_ = QDialog::Rejected;
}

// The same deferred rejection, with the meeting kept.
void TFiche_LancerPlacement::FermeFenetre() { fermeture_differee_ = QDialog::Rejected; }

// ---- Closing ------------------------------------------------------------------------

bool TFiche_LancerPlacement::FormCloseQuery()
{
    // During a run the window only takes note; it closes once the run is over.
    if (moteur_->EnCours()) {
        // The result, for example Accepted from Fermer, is replayed after the run.
        fermeture_differee_ = ModalResult();
        return false;
    }
    if (!reunion_) return true;
    if (options_modifiees_) {
        // Any result but Rejected keeps the options on screen, lock included, and marks the
        // meeting as modified.
        if (ModalResult() != QDialog::Rejected) {
            FixeOptionsPlacement(*reunion_, OptionsAffichees());
            ModifieReunion(*reunion_, true);
        } else {
            // Answering Non keeps the window open.
            if (BoiteMessage(TitreMessage, QuestionAnnulation, Icone::Avertissement, Boutons::OuiNon) != Reponse::Oui)
                return false;
            // The option handlers wrote into the meeting as they went: cancelling takes
            // their changes back.
            FixeOptionsPlacement(*reunion_, options_initiales_);
        }
    }
    // Saved whenever the meeting is marked as modified, whether by these options or otherwise.
    if (reunion_->modifiee) SauvegardeReunion(*reunion_, false);
    return true;
}

void OuvreFichePlacement(QWidget* proprietaire)
{
    {
        // A null current meeting makes the constructor throw ErreurQuelmo, which leaves this
        // function before the notification.
        TFiche_LancerPlacement fiche(proprietaire, ReunionCourante());
        fiche.exec();
    }
    Notificateur::Instance().SignaleReunion();
}

} // namespace qlm
