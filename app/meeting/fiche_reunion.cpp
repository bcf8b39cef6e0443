/*
 * Implements the modal meeting definition dialog, which edits the RReunion in place while it is
 * open. The constructor fills the controls from the meeting, takes a PlanningReunionGarde on it,
 * and afterwards restores the meeting's modified flag. The handlers change the meeting through
 * ChangeOptionReunion, ModifieReunion and the class transfers, while the class information texts
 * stay in the window's own copy until OK commits them. FormCloseQuery gathers the entries still
 * open; then FermetureOK validates and saves, or FermetureAnnuler asks and reloads. Definit tells
 * the other windows once the dialog is gone.
 */
#include "meeting/fiche_reunion.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"
#include "data/files/copie_preferences.h"
#include "data/files/copie_structure.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"
#include "base/affichage_reunion.h"
#include "base/application_quelmo.h"
#include "base/boite_message.h"
#include "meeting/fiche_definir_mot_de_passe.h"
#include "base/image_verrouillage.h"
#include "base/notificateur.h"
#include "base/remplissage_listes.h"
#include "text/casse.h"
#include "ui_Fiche_Reunion.h"
#include "meeting/source_seances.h"
#include "widgets/grille_saisie.h"

namespace qlm {

namespace {

// The largest number of characters kept in each information memo; LimiteMemo cuts off anything
// past it.
constexpr int LongueurMaxInformations = 1000;

} // namespace

TFiche_Reunion::TFiche_Reunion(QWidget* parent, RReunion* reunion)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_Reunion>()), reunion_(reunion)
{
    // The meeting is checked before any use below.
    if (!reunion_) throw ErreurQuelmo("Erreur : réunion non définie dans TFiche_Reunion::TFiche_Reunion");
    ChargeFormulaire(*ui_);
    // At most 640 x 480, unless the fonts need more room than that.
    const QSize minimum = minimumSizeHint();
    // For example, a minimum hint of 700 x 400 gives a maximum size of 700 x 480.
    setMaximumSize(std::max(640, minimum.width()), std::max(480, minimum.height()));
    FixeContexteAide(AideDefinitionReunion);
    InitVerrouillage();
    // Ids 0 to 2 are the values stored in `affichage_dates`, so the stored value selects its
    // button further down.
    boutons_dates_ = new QButtonGroup(this);
    boutons_dates_->addButton(ui_->RBDatesTous, 0);
    boutons_dates_->addButton(ui_->RBDatesPlusieursJours, 1);
    boutons_dates_->addButton(ui_->RBDatesPremierDuJour, 2);
    for (QWidget* controle : {static_cast<QWidget*>(ui_->LNomReunion), static_cast<QWidget*>(ui_->LEDureeRdv)}) {
        GardeToucheEntree(controle);
        // Key presses in both line edits pass through eventFilter, where Enter moves on to the
        // session grid.
        controle->installEventFilter(this);
    }
    LimiteMemo(ui_->MInfoReunion);
    LimiteMemo(ui_->MInfoclasse);
    // Focus moves are watched application-wide so that the slot length is validated when the user
    // leaves its entry.
    connect(qApp, &QApplication::focusChanged, this, &TFiche_Reunion::ChangementFocus);

    const bool modifiee = reunion_->modifiee;
    // A meeting without a name is treated as new: it cannot reset schedules, and Annuler has no
    // file to reload it from.
    nouvelle_ = reunion_->nom.empty();
    ui_->CBReinitHoraires->setEnabled(!nouvelle_);
    // The password button works only when the preferences allow passwords on meetings.
    ui_->BtnMotPasse->setEnabled(Preferences().mdp_reunions);
    ui_->LNomReunion->setText(QString::fromStdString(reunion_->nom));
    ui_->LEDureeRdv->setText(QString::number(reunion_->duree_rdv));
    ui_->MInfoReunion->setPlainText(QString::fromStdString(MemoDepuisInformations(reunion_->informations)));
    // The flag is cleared so that only the user's edits make closing copy the text back into the
    // meeting.
    ui_->MInfoReunion->document()->setModified(false);
    InitGrilleSeances();
    infos_classes_ = InfosClassesReunion(*reunion_);
    garde_ = std::make_unique<PlanningReunionGarde>(*reunion_);
    // The guard is released as soon as the dialog finishes, whatever the result.
    connect(this, &QDialog::finished, this, [this] { garde_->Libere(); });

    classes_reunion_ = ClassesDeReunion(*reunion_);
    {
        // Signals are blocked so that filling the levels does not run
        // on_CBNiveau_currentIndexChanged; the lists are filled once, just after.
        const QSignalBlocker blocage(ui_->CBNiveau);
        RemplitComboNiveauxEtab(ui_->CBNiveau, true, StructureEnregistree());
    }
    RemplitListesClasses();

    // A new meeting starts without the schedule warning.
    protection_horaires_ = !nouvelle_;
    ui_->CBAvertCH->setChecked(protection_horaires_);
    ui_->CBIntervalle->setChecked(reunion_->intervalle != 0);
    ui_->CBprofabsentpriorzero->setChecked(reunion_->prof_absent_prio0);
    ui_->CBPriorAuto->setChecked(reunion_->priorite_auto);
    ui_->CBImprimeInfos->setChecked(reunion_->impression_infos != 0);
    ui_->CBReinitHoraires->setChecked(false);
    // A stored value that matches no button leaves all three unchecked.
    if (QAbstractButton* choix = boutons_dates_->button(reunion_->affichage_dates)) choix->setChecked(true);
    // The connection is made after the initial check so that setting it writes nothing back; only
    // the id of the newly checked button is stored.
    connect(boutons_dates_, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche) ChangeOptionReunion(*reunion_, reunion_->affichage_dates, id);
    });

    ui_->PCReunion->setCurrentWidget(ui_->TSParametres);
    ui_->LNomReunion->setFocus();
    // Setting the controls may have run their handlers.
    reunion_->modifiee = modifiee;
    // This only disables controls; an unlocked meeting keeps them as they are.
    MajVerrouillageReunion();
}

bool TFiche_Reunion::Definit(QWidget* parent, RReunion& reunion)
{
    bool ok = false;
    {
        TFiche_Reunion fiche(parent, &reunion);
        // The scope destroys the window before the other windows are told; they are told after
        // Annuler too.
        ok = fiche.exec() == QDialog::Accepted;
    }
    // Saved (its entry of Reunions follows the save) or reloaded from its file: the windows
    // that show it follow.
    Notificateur::Instance().SignaleReunion();
    return ok;
}

TGrilleSaisie* TFiche_Reunion::GridSeances() const { return ui_->GridSeances; }
QLineEdit* TFiche_Reunion::EditeurSeance() const { return ui_->GridSeances->EditeurTexteLigne(); }

// --- Lock ------------------------------------------------------------------------------

void TFiche_Reunion::InitVerrouillage()
{
    img_verrouillage_ = AjouteImageVerrouillage(this);
}

// Only a total lock counts here.
bool TFiche_Reunion::Verrouillee() const { return reunion_->verrou == Verrouillage::Total; }

void TFiche_Reunion::MajVerrouillageReunion()
{
    if (!Verrouillee()) return;
    img_verrouillage_->show();
    // The name, the information texts, the other options, the date buttons and the password stay
    // editable even under a total lock.
    for (QWidget* controle : std::initializer_list<QWidget*>{
             ui_->GridSeances, ui_->LEDureeRdv, ui_->CBNiveau, ui_->BtnInclude, ui_->BtnIncludeAll, ui_->BtnExclude,
             ui_->BtnExcludeAll, ui_->LBClaEtab, ui_->LBClaReu, ui_->Btn_Ajouter_Seance, ui_->Btn_Supprimer_Seance,
             ui_->CBAvertCH, ui_->CBIntervalle, ui_->CBReinitHoraires})
        controle->setEnabled(false);
}

// --- Classes and their information texts -------------------------------------------------

void TFiche_Reunion::RemplitListesClasses()
{
    std::vector<std::string> etab, reu;
    // The names are split into classes outside and inside the meeting for the chosen level,
    // working from `classes_reunion_` and not from the list widgets.
    RepartitClasses(ui_->CBNiveau->currentText().toStdString(), classes_reunion_, etab, reu);
    auto remplit = [](QListWidget* liste, const std::vector<std::string>& noms) {
        liste->clear();
        for (const std::string& nom : noms) liste->addItem(QString::fromStdString(nom));
    };
    remplit(ui_->LBClaEtab, etab);
    remplit(ui_->LBClaReu, reu);
    MajBoutonsClasses();
}

void TFiche_Reunion::MajBoutonsClasses()
{
    const bool libre = !Verrouillee();
    ui_->BtnInclude->setEnabled(libre && ui_->LBClaEtab->count() > 0);
    ui_->BtnIncludeAll->setEnabled(libre && ui_->LBClaEtab->count() > 0);
    ui_->BtnExclude->setEnabled(libre && ui_->LBClaReu->count() > 0);
    ui_->BtnExcludeAll->setEnabled(libre && ui_->LBClaReu->count() > 0);
    ui_->LNbCla->setText(QString::number(ui_->LBClaReu->count()));
    {
        // Signals are blocked so that only the single CBClasseISelect call below handles the new
        // choice, after the pending text has been stored.
        const QSignalBlocker blocage(ui_->CBClasseI);
        ui_->CBClasseI->clear();
        for (int i = 0; i < ui_->LBClaReu->count(); ++i) ui_->CBClasseI->addItem(ui_->LBClaReu->item(i)->text());
        ui_->CBClasseI->setCurrentIndex(ui_->CBClasseI->count() > 0 ? 0 : -1);
    }
    CBClasseISelect();
}

void TFiche_Reunion::TransfereSelection(QListWidget* liste, bool vers_reunion, bool toutes)
{
    std::vector<std::string> noms;
    // Names are collected first because the transfer refills both lists.
    for (int i = 0; i < liste->count(); ++i)
        if (toutes || liste->item(i)->isSelected()) noms.push_back(liste->item(i)->text().toStdString());
    // With nothing selected, nothing changes and the meeting is not marked modified.
    if (noms.empty()) return;
    // The transfer updates `classes_reunion_` and the meeting; the lists are then rebuilt from
    // that set.
    TransfereClasses(*reunion_, classes_reunion_, noms, vers_reunion);
    RemplitListesClasses();
}

void TFiche_Reunion::on_CBNiveau_currentIndexChanged(int) { RemplitListesClasses(); }
void TFiche_Reunion::on_BtnInclude_clicked() { TransfereSelection(ui_->LBClaEtab, true, false); }
void TFiche_Reunion::on_BtnIncludeAll_clicked() { TransfereSelection(ui_->LBClaEtab, true, true); }
void TFiche_Reunion::on_BtnExclude_clicked() { TransfereSelection(ui_->LBClaReu, false, false); }
void TFiche_Reunion::on_BtnExcludeAll_clicked() { TransfereSelection(ui_->LBClaReu, false, true); }
void TFiche_Reunion::on_LBClaEtab_itemDoubleClicked() { TransfereSelection(ui_->LBClaEtab, true, false); }
void TFiche_Reunion::on_LBClaReu_itemDoubleClicked() { TransfereSelection(ui_->LBClaReu, false, false); }

void TFiche_Reunion::RangeInfosClasse()
{
    // Only a memo edited since it was loaded is stored, and storing it marks the meeting modified.
    if (classe_info_.empty() || !ui_->MInfoclasse->document()->isModified()) return;
    infos_classes_[classe_info_] = InformationsDepuisMemo(ui_->MInfoclasse->toPlainText().toStdString());
    ui_->MInfoclasse->document()->setModified(false);
    ModifieReunion(*reunion_, true);
}

void TFiche_Reunion::CBClasseISelect()
{
    // The text of the class being left is stored before the memo switches to the new class.
    RangeInfosClasse();
    classe_info_ = ui_->CBClasseI->currentText().toStdString();
    if (!classe_info_.empty())
        ui_->MInfoclasse->setPlainText(QString::fromStdString(MemoDepuisInformations(infos_classes_[classe_info_])));
    else ui_->MInfoclasse->clear();
    // With no class chosen, the memo stays cleared and disabled.
    ui_->MInfoclasse->setEnabled(!classe_info_.empty());
    // Loading a text does not count as an edit.
    ui_->MInfoclasse->document()->setModified(false);
}

void TFiche_Reunion::on_CBClasseI_currentIndexChanged(int) { CBClasseISelect(); }

void TFiche_Reunion::LimiteMemo(QPlainTextEdit* memo)
{
    connect(memo, &QPlainTextEdit::textChanged, this, [memo] {
        // characterCount includes the final paragraph separator, hence the minus one. For example,
        // a count of 1003 means 1002 typed characters, and everything from position 1000 on is
        // removed.
        if (memo->document()->characterCount() - 1 <= LongueurMaxInformations) return;
        QTextCursor surplus(memo->document());
        surplus.setPosition(LongueurMaxInformations);
        surplus.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // Removing the surplus emits textChanged again; that second call finds the text within the
        // limit.
        surplus.removeSelectedText();
    });
}

// --- Slot length and options -----------------------------------------------------------

bool TFiche_Reunion::ValideDureeRdv()
{
    // Returns true when the length is accepted, changed or not. A rejected entry gets back the
    // length in force, shows the reason and keeps the focus.
    const std::string texte = ui_->LEDureeRdv->text().toStdString();
    const SaisieDuree saisie = ChangeDureeRdv(*reunion_, texte);
    // The session grid is refreshed only when the length really changed.
    if (saisie == SaisieDuree::Modifiee) ui_->GridSeances->Rafraichit();
    if (saisie == SaisieDuree::Modifiee || saisie == SaisieDuree::Inchangee) {
        // The entry is rewritten from the stored value, so it shows the number as the meeting
        // holds it.
        ui_->LEDureeRdv->setText(QString::number(reunion_->duree_rdv));
        return true;
    }
    // Set while the message is up, so that the focus moves it causes do not start another
    // validation through ChangementFocus.
    validation_duree_ = true;
    // The length in force comes back: a typing error never changes the slots.
    ui_->LEDureeRdv->setText(QString::number(reunion_->duree_rdv));
    if (saisie == SaisieDuree::PasUnNombre) AfficheErreur(MessageValeurEntiereIncorrecte(texte));
    else if (saisie == SaisieDuree::TropDeCreneaux) BoiteMessage(TitreMessage, MessageTropDeCreneaux, Icone::Erreur);
    else BoiteMessage(TitreMessage, MessageDureeRdvInvalide, Icone::Erreur);
    ui_->LEDureeRdv->setFocus();
    validation_duree_ = false;
    return false;
}

// Only the window keeps this flag; the meeting itself is not changed.
void TFiche_Reunion::on_CBAvertCH_toggled(bool actif) { protection_horaires_ = actif; }
void TFiche_Reunion::on_CBIntervalle_toggled(bool actif) { ChangeIntervalle(*reunion_, actif); }
void TFiche_Reunion::on_CBPriorAuto_toggled(bool actif) { ChangeOptionReunion(*reunion_, reunion_->priorite_auto, actif); }

void TFiche_Reunion::on_CBprofabsentpriorzero_toggled(bool actif)
{
    ChangeOptionReunion(*reunion_, reunion_->prof_absent_prio0, actif);
}

void TFiche_Reunion::on_CBImprimeInfos_toggled(bool actif)
{
    ChangeOptionReunion(*reunion_, reunion_->impression_infos, actif ? 1 : 0);
}

void TFiche_Reunion::on_CBReinitHoraires_clicked(bool actif)
{
    // Unchecking needs no question. Both ways mark the meeting modified, and the box's state is
    // read only when OK saves.
    if (actif) {
        const Reponse reponse = BoiteMessage(
            TitreAvertissement,
            "L'horaire de présence de tous les participants à la réunion va être ré-initialisé, \nc'est-à-dire que "
            "chaque participant sera présent à toute la réunion.\n Etes-vous sûr de vouloir continuer ?",
            Icone::Avertissement, Boutons::OuiNon);
        if (reponse != Reponse::Oui) {
            // setChecked does not emit clicked, so this call does not come back into this handler.
            ui_->CBReinitHoraires->setChecked(false);
            return;
        }
    }
    ModifieReunion(*reunion_, true);
}

void TFiche_Reunion::on_BtnMotPasse_clicked()
{
    // Works on a copy: the meeting changes only after OK in the password window, and only for a
    // different password.
    std::string mot_de_passe = reunion_->mot_de_passe;
    // The password window opens at the button's left edge, four button heights below its top.
    const QPoint position = ui_->BtnMotPasse->mapToGlobal(QPoint(0, 4 * ui_->BtnMotPasse->height()));
    if (!TFiche_DefinirMotDePasse::Definit(this, mot_de_passe, true, position)) return;
    if (mot_de_passe == reunion_->mot_de_passe) return;
    reunion_->mot_de_passe = mot_de_passe;
    ModifieReunion(*reunion_, true);
}

// --- Keys and focus ----------------------------------------------------------------------

bool TFiche_Reunion::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        // Only the two line edits take this path; other objects and keys go to the base filter.
        if (entree && (objet == ui_->LNomReunion || objet == ui_->LEDureeRdv)) {
            // Enter moves on to the sessions.
            ui_->GridSeances->setFocus();
            return true;
        }
    }
    return TFicheStandard::eventFilter(objet, evenement);
}

void TFiche_Reunion::ChangementFocus(QWidget* ancien, QWidget* nouveau)
{
    // Only moves inside this window count: a message or another program taking the focus
    // leaves the entry as it is. The grid takes care of its own editors.
    if (!nouveau || nouveau->window() != this) return;
    // Leaving the slot-length entry for another control of this window validates it, unless a
    // validation is already showing its message.
    if (ancien == ui_->LEDureeRdv && !validation_duree_) ValideDureeRdv();
}

// --- Closing -----------------------------------------------------------------------------

bool TFiche_Reunion::FormCloseQuery()
{
    try {
        if (ModalResult() == QDialog::Accepted) {
            // Entries still open are taken first.
            ui_->GridSeances->ValideEdition(MotifValidation::Sortie);
            if (ui_->LEDureeRdv->text() != QString::number(reunion_->duree_rdv) && !ValideDureeRdv()) return false;
        } else {
            // Annuler drops the grid's pending edit.
            ui_->GridSeances->AbandonneEdition();
            // A name typed and not yet taken is a change too.
            if (Elague(ui_->LNomReunion->text().toStdString()) != reunion_->nom) ModifieReunion(*reunion_, true);
        }
        // Pending information texts are stored on both paths, so that Annuler counts them as
        // changes.
        RangeInfosClasse();
        if (ui_->MInfoReunion->document()->isModified()) {
            reunion_->informations = InformationsDepuisMemo(ui_->MInfoReunion->toPlainText().toStdString());
            ui_->MInfoReunion->document()->setModified(false);
            ModifieReunion(*reunion_, true);
        }
        // Any exception from these steps is shown and keeps the window open.
        return ModalResult() == QDialog::Accepted ? FermetureOK() : FermetureAnnuler();
    } catch (const std::exception& e) {
        AfficheErreur(e.what());
        return false;
    }
}

bool TFiche_Reunion::FermetureAnnuler()
{
    // Nothing changed: nothing to check, nothing to undo.
    if (!reunion_->modifiee) {
        AfficheEtatReunion(reunion_);
        return true;
    }
    const Reponse reponse =
        BoiteMessage(TitreMessage, "Vous avez modifié cette réunion.\nEtes-vous certain de vouloir annuler ces modifications ?",
                     Icone::Avertissement, Boutons::OuiNon);
    if (reponse != Reponse::Oui) return false;
    // The file undoes every change made in place; should it be unreadable, the meeting is
    // closed and the window lets go of it.
    if (!nouvelle_ && !RechargeOuFermeReunion(*reunion_)) LacheReunion();
    return true;
}

bool TFiche_Reunion::FermetureOK()
{
    // Validation trims the name, and the trimmed form is shown in the entry whether or not it is
    // accepted.
    const ValidationReunion validation =
        ValideDefinitionReunion(*reunion_, ui_->LNomReunion->text().toStdString(), classes_reunion_);
    ui_->LNomReunion->setText(QString::fromStdString(validation.nom_elague));
    if (!validation.message.empty()) {
        BoiteMessage(TitreMessage, validation.message, Icone::Erreur);
        // The focus goes to the name only when the name itself was refused.
        if (validation.nom_refuse) ui_->LNomReunion->setFocus();
        return false;
    }
    // An unmodified meeting is validated but not saved again.
    if (reunion_->modifiee) {
        // The window's class texts are committed before the definition is saved.
        RangeInfosClasses(infos_classes_);
        int sans_presence = 0;
        // A failed save keeps the window open.
        if (!EnregistreDefinitionReunion(*reunion_, classes_reunion_, ui_->CBReinitHoraires->isChecked(), *garde_,
                                         &sans_presence))
            return false;
        // `sans_presence` counts participants left without any presence. For example, 2 shows a
        // warning, but OK still closes the window.
        if (sans_presence > 0)
            BoiteMessage(TitreAvertissement, MessageParticipantsSansPresence(sans_presence), Icone::Avertissement);
    }
    AfficheEtatReunion(reunion_);
    return true;
}

} // namespace qlm
