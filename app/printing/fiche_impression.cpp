/*
 * The print window. It checks the school's name and address, fills the level, class, pupil and
 * teacher lists from the meeting, and keeps a summary of the chosen print in MTexteInfo. The print
 * runs inside the click handler on a CanevasImpression over the selected printer, and "Arrêt"
 * interrupts it through a stop token. A close or printer set-up asked for during a print is stored
 * in apres_ and carried out once LanceImpression returns. The "changed only" choice lives in a
 * file-level flag so that sheets printed from the main window follow it too.
 */
#include "printing/fiche_impression.h"

#include <QApplication>
#include <QPrinter>
#include <QPushButton>

#include "data/base/textes_constants.h"
#include "data/files/preferences.h"
#include "data/meeting/chargement_reunion.h"
#include "documents/impression_choisie.h"
#include "printing/canevas.h"
#include "printing/imprimantes.h"
#include "base/affichage_reunion.h"
#include "base/boite_message.h"
#include "base/remplissage_listes.h"
#include "ui_Fiche_Impression.h"

namespace qlm {

namespace {
constexpr int AideImpression = 1023;
constexpr const char* ImpressionInterrompue = "Impression interrompue par l'utilisateur";

// Print only the persons changed since the last complete placement: the window's check box
// as it was when the window opened or at its last print. It outlives the window; the
// sheets printed from the main window follow it too.
bool g_modifies_seulement = false;

OptionsImpression Options(const QlmPreferences& preferences)
{
    // Read at print time: the flag as last stored, and the impossible-requests choice from the
    // preferences.
    return {g_modifies_seulement, preferences.impr_rdv_impossibles};
}

// Characters below 33 removed at both ends.
void Elague(std::string& texte)
{
    // Spaces and control characters are trimmed. The unsigned cast keeps UTF-8 bytes (128 and up)
    // from reading as negative and being trimmed too.
    size_t debut = 0, fin = texte.size();
    while (debut < fin && static_cast<unsigned char>(texte[debut]) < 33) ++debut;
    while (fin > debut && static_cast<unsigned char>(texte[fin - 1]) < 33) --fin;
    // "\t Lycée \n" becomes "Lycée"; text that is all blanks becomes empty.
    texte = texte.substr(debut, fin - debut);
}

// With no item chosen the name is empty.
QString Nom(const QComboBox* combo) { return combo->currentIndex() >= 0 ? combo->currentText() : QString(); }
} // namespace

TFiche_Impression::TFiche_Impression(QWidget* parent, RReunion* reunion, const StructurePedagogique& structure,
                                     const QlmPreferences& preferences)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_Impression>()), structure_(structure),
      preferences_(preferences)
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideImpression);
    BoutonOK()->setText("Fermer");
    BoutonOK()->setToolTip("Ferme la fenêtre");
    BoutonAnnuler()->hide();
    AfficheNomImprimante();
    if (ImprimanteChoisie && ImprimanteInaccessible()) ui_->LErreur->setText("L'imprimante ne semble pas accessible");
    REtabCoordonnees& etab = structure_.EtabCoordonnees;
    // The details are trimmed in structure_, which later goes to LanceImpression, so blank padding
    // cannot pass the check below.
    Elague(etab.nom);
    Elague(etab.adresse);
    if (etab.nom.empty() || etab.adresse.empty()) {
        BoiteMessage(TitreMessage,
                     "Indiquez les coordonnées (nom et adresse) de l'établissement.\nSans cela l'impression est "
                     "impossible.",
                     Icone::Aucune);
        // The window still opens, but with nothing to print and "Impression" disabled.
        reunion = nullptr;
    }
    for (QWidget* controle : {static_cast<QWidget*>(ui_->BtnImpression), static_cast<QWidget*>(ui_->BtnArret)})
        GardeToucheEntree(controle);
    connect(ui_->BtnImpression, &QPushButton::clicked, this, &TFiche_Impression::BtnImpressionClick);
    connect(ui_->BtnArret, &QPushButton::clicked, this, &TFiche_Impression::BtnArretClick);
    connect(ui_->BtnConfigImprimante, &QPushButton::clicked, this, &TFiche_Impression::BtnConfigImprimanteClick);
    if (!reunion) {
        ui_->BtnImpression->setEnabled(false);
        return;
    }
    reunion_ = reunion;
    AfficheNomImprimante();  // enables "Impression" now that there is a meeting
    RemplitComboNiveauxReunion(reunion_, ui_->CBNiveaux);
    RemplitComboClassesReunion(reunion_, ui_->CBClasses, ui_->CBNiveaux);
    RemplitComboElevesClasse(reunion_, ui_->CBEleves, ui_->CBClasses);
    RemplitComboProfsReunion(reunion_, ui_->CBProfs);
    if (reunion_->etat_placement == 0) {
        ui_->RBRdvEff->setEnabled(false);
        ui_->CBImprimeInfos->setEnabled(false);
    }
    (reunion_->impression_feuilles ? ui_->RBFeuille : ui_->RBListing)->setChecked(true);
    // Checked only when the meeting asks for it and the print is of effective appointments on
    // individual sheets.
    ui_->CBImprimeInfos->setChecked(reunion_->impression_infos && ui_->RBRdvEff->isChecked() &&
                                    ui_->RBFeuille->isChecked());
    ui_->CBDepuisCalculComplet->setEnabled(true);
    ui_->LabelDCC->setEnabled(true);
    // The flag takes the box's state when the window opens, replacing any choice left by an
    // earlier window.
    g_modifies_seulement = ui_->CBDepuisCalculComplet->isChecked();

    // Every change of state runs its handler, also the window's own settings.
    for (QRadioButton* radio : {ui_->RBRdvDem, ui_->RBRdvEff})
        connect(radio, &QRadioButton::toggled, this, [this](bool coche) { if (coche) RBRdvDemClick(); });
    // Each handler runs only for the button being checked, so a change within a group runs it
    // once, not twice.
    for (QRadioButton* radio : {ui_->RBFeuille, ui_->RBListing})
        connect(radio, &QRadioButton::toggled, this, [this](bool coche) { if (coche) RBModeClick(); });
    for (QRadioButton* radio : {ui_->RBUnEleve, ui_->RBUneClasse, ui_->RBTousElevesReu, ui_->RBUnProf, ui_->RBTousProfsReu})
        connect(radio, &QRadioButton::toggled, this, [this](bool coche) { if (coche) ActiverCombobox(); });
    connect(ui_->CBImprimeInfos, &QCheckBox::toggled, this, [this](bool coche) {
        // The choice goes into the meeting at once and marks it changed; FormCloseQuery saves a
        // changed meeting.
        reunion_->impression_infos = coche;
        ModifieReunion(*reunion_, true);
        Informations();
    });
    connect(ui_->CBDepuisCalculComplet, &QCheckBox::toggled, this, [this] { Informations(); });
    // Classes are refilled before pupils, because each list is filled from the combo above it.
    connect(ui_->CBNiveaux, &QComboBox::activated, this, [this] {
        RemplitComboClassesReunion(reunion_, ui_->CBClasses, ui_->CBNiveaux);
        RemplitComboElevesClasse(reunion_, ui_->CBEleves, ui_->CBClasses);
        Informations();
    });
    connect(ui_->CBClasses, &QComboBox::activated, this, [this] {
        RemplitComboElevesClasse(reunion_, ui_->CBEleves, ui_->CBClasses);
        Informations();
    });
    for (QComboBox* combo : {ui_->CBEleves, ui_->CBProfs})
        connect(combo, &QComboBox::activated, this, [this] { Informations(); });
    // The mode read from the meeting is stored back as the window's own setting would.
    if (reunion_->impression_feuilles != ui_->RBFeuille->isChecked() || !reunion_->impression_feuilles) RBModeClick();
    // Each of these ends with Informations, so the summary is rebuilt once all states are set.
    RBRdvDemClick();
    ActiverCombobox();
}

TFiche_Impression::~TFiche_Impression() = default;

void TFiche_Impression::AfficheNomImprimante()
{
    if (ImprimanteChoisie) {
        ui_->STImprimante->setText(QString::fromStdString(NomImprimanteChoisie()));
        // "Impression" needs a printer, a meeting and no print in progress.
        ui_->BtnImpression->setEnabled(reunion_ != nullptr && !en_cours_);
    } else {
        ui_->STImprimante->setText("Aucune imprimante installée ou accessible");
        ui_->BtnImpression->setEnabled(false);
    }
}

void TFiche_Impression::RBRdvDemClick()
{
    if (ui_->RBRdvDem->isChecked()) {
        ui_->CBImprimeInfos->setChecked(false);
        ui_->CBImprimeInfos->setEnabled(false);
    } else if (ui_->RBFeuille->isChecked()) {
        ui_->CBImprimeInfos->setEnabled(true);
    }
    Informations();
}

void TFiche_Impression::RBModeClick()
{
    reunion_->impression_feuilles = ui_->RBFeuille->isChecked();
    ModifieReunion(*reunion_, true);
    if (ui_->RBListing->isChecked()) {
        ui_->CBImprimeInfos->setChecked(false);
        ui_->CBImprimeInfos->setEnabled(false);
    } else if (ui_->RBRdvEff->isChecked() && ui_->RBRdvEff->isEnabled()) {
        ui_->CBImprimeInfos->setEnabled(true);
    }
    Informations();
}

void TFiche_Impression::ActiverCombobox()
{
    // Indices 0 to 2 are the pupil choices and 3 and 4 the teacher ones; -1, when nothing is
    // checked, also counts as pupils.
    const bool eleves = CocheImprimerPour() <= 2;
    for (QWidget* controle : {static_cast<QWidget*>(ui_->LNiveaux), static_cast<QWidget*>(ui_->CBNiveaux),
                              static_cast<QWidget*>(ui_->LClasses), static_cast<QWidget*>(ui_->CBClasses),
                              static_cast<QWidget*>(ui_->LEleves), static_cast<QWidget*>(ui_->CBEleves)})
        controle->setEnabled(eleves);
    ui_->LProfs->setEnabled(!eleves);
    ui_->CBProfs->setEnabled(!eleves);
    Informations();
}

int TFiche_Impression::CocheImprimerPour() const
{
    // The index returned is cast to PourImpression in BtnImpressionClick, so this order must
    // follow that enum.
    const QRadioButton* radios[] = {ui_->RBUnEleve, ui_->RBUneClasse, ui_->RBTousElevesReu, ui_->RBUnProf,
                                    ui_->RBTousProfsReu};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked()) return i;
    return -1;
}

void TFiche_Impression::Informations()
{
    QStringList lignes{"Impression : ", ui_->RBRdvEff->isChecked() ? " - rendez-vous effectifs"
                                                                     : " - demandes de rendez-vous"};
    switch (CocheImprimerPour()) {
    case 0: lignes << " - élève : " + Nom(ui_->CBEleves); break;
    case 1: lignes << " - classe : " + Nom(ui_->CBClasses); break;
    case 2: lignes << " - tous les élèves de la réunion"; break;
    case 3: lignes << " - professeur : " + Nom(ui_->CBProfs); break;
    case 4: lignes << " - tous les professeurs de la réunion"; break;
    default: break;
    }
    lignes << (ui_->RBFeuille->isChecked() ? " - feuilles individuelles" : " - listing");
    lignes << (ui_->CBImprimeInfos->isChecked() ? " - informations pour les parents : oui"
                                                : " - informations pour les parents : non");
    lignes << " - feuilles modifées depuis le dernier";
    lignes << (ui_->CBDepuisCalculComplet->isChecked() ? "    placement complet : oui" : "    placement complet : non");
    ui_->MTexteInfo->setPlainText(lignes.join('\n'));
    // Moves the cursor to the start so the box shows its first line.
    ui_->MTexteInfo->moveCursor(QTextCursor::Start);
}

void TFiche_Impression::BtnImpressionClick()
{
    if (!ImprimanteChoisie || !reunion_ || en_cours_) return;
    ChoixImpression choix;
    choix.rdv_effectifs = ui_->RBRdvEff->isChecked();
    // When nothing is checked, -1 is taken as index 0.
    choix.pour = PourImpression(std::max(0, CocheImprimerPour()));
    choix.feuilles = ui_->RBFeuille->isChecked();
    if (choix.pour == PourImpression::UnEleve) choix.id = IdElement(ui_->CBEleves);
    if (choix.pour == PourImpression::UneClasse) choix.id = IdElement(ui_->CBClasses);
    if (choix.pour == PourImpression::UnProf) choix.id = IdElement(ui_->CBProfs);
    // Stored before Options reads it, so this print and later sheets from the main window use the
    // box's current state.
    g_modifies_seulement = ui_->CBDepuisCalculComplet->isChecked();
    choix.options = Options(preferences_);

    QApplication::setOverrideCursor(Qt::BusyCursor);
    en_cours_ = true;
    arretee_ = false;
    // A fresh token for each print, so a stop asked for in the last print does not carry over.
    arret_ = JetonArret();
    ui_->BtnImpression->setEnabled(false);
    ui_->MTexteInfo->hide();
    ui_->BtnArret->show();
    // Forces the stop button and busy state on screen before the print takes over the handler.
    repaint();
    std::string erreur;
    try {
        // Local to the try block, so its destructor ends any job still open, even when an
        // exception is thrown.
        CanevasImpression canevas(*ImprimanteChoisie);
        LanceImpression(canevas, *reunion_, structure_, choix, arret_);
    } catch (const std::exception& e) {
        erreur = e.what();
    }
    FinImpression();
    if (!erreur.empty()) {
        ui_->MTexteInfo->setPlainText("");
        BoiteMessage(TitreErreur, erreur, Icone::Erreur);
    } else {
        ui_->MTexteInfo->setPlainText(arretee_ ? ImpressionInterrompue : "Impression terminée. ");
    }
    // What was asked during the print, now that it has stopped.
    const Apres apres = apres_;
    apres_ = Apres::Rien;
    // The close keeps the result the window was closing with: accepted stays accepted, anything
    // else rejects.
    if (apres == Apres::Fermeture) ModalResult() == QDialog::Accepted ? accept() : reject();
    if (apres == Apres::Configuration) BtnConfigImprimanteClick();
}

void TFiche_Impression::FinImpression()
{
    en_cours_ = false;
    ui_->BtnArret->hide();
    ui_->MTexteInfo->show();
    QApplication::restoreOverrideCursor();
    AfficheNomImprimante();
}

void TFiche_Impression::BtnArretClick() { ArreteImpression(Apres::Rien); }

void TFiche_Impression::ArreteImpression(Apres apres)
{
    if (!en_cours_) return;
    // A close is never replaced by a set-up. This comes before the arretee_ test so that a close
    // after "Arrêt" is still recorded.
    if (apres != Apres::Rien && apres_ != Apres::Fermeture) apres_ = apres;
    if (arretee_) return;
    arretee_ = true;
    arret_.DemandeArret();
    ui_->BtnArret->hide();
    ui_->MTexteInfo->show();
    // Shown once per print, since later calls return at arretee_.
    BoiteMessage(TitreMessage, ImpressionInterrompue, Icone::Aucune);
}

void TFiche_Impression::BtnConfigImprimanteClick()
{
    if (en_cours_) {
        // The print in progress uses the printer: it stops first, the set-up opens after.
        ArreteImpression(Apres::Configuration);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui_->LErreur->clear();
    ConfigurerImprimante();
    if (ImprimanteChoisie && ImprimanteInaccessible()) ui_->LErreur->setText("L'imprimante ne semble pas accessible");
    AfficheNomImprimante();
    QApplication::restoreOverrideCursor();
}

bool TFiche_Impression::FormCloseQuery()
{
    if (en_cours_) {
        // The print stops; the window closes once it has.
        ArreteImpression(Apres::Fermeture);
        return false;
    }
    // Leaving the window saves the meeting only if it was changed, for example by the mode or
    // information choice.
    if (reunion_ && reunion_->modifiee) SauvegardeReunion(*reunion_, false);
    return true;
}

void OuvreFicheImpression(QWidget* parent, RReunion* reunion, const StructurePedagogique& structure,
                          const QlmPreferences& preferences)
{
    TFiche_Impression fiche(parent, reunion, structure, preferences);
    fiche.exec();
    // Shows the meeting's state again once the modal window has closed, since the window may have
    // changed or saved it.
    AfficheEtatReunion(reunion);
}

void ImprimeFicheAffichee(RReunion& reunion, const StructurePedagogique& structure,
                          const QlmPreferences& preferences, GenreAffichage genre, int32_t id)
{
    // Needs a selected printer. The token here is never triggered, so this print cannot be
    // stopped.
    CanevasImpression canevas(*ImprimanteChoisie);
    LanceImpression(canevas, reunion, structure, ChoixFicheAffichee(genre, id, Options(preferences)), JetonArret());
}

} // namespace qlm
