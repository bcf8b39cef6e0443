/*
 * Builds the parents' request window on the shared request base. The constructor loads the form,
 * hands the common controls to the base, resets each pupil's state, and fills the level, class and
 * pupil lists in cascade before it shows the first pupil. Picking a level refills the classes and
 * then runs the class change, which rebuilds the grid rows and refills the pupils. Each handler
 * first closes the grid editors and commits through Valide, so the rows about to be replaced are
 * saved. The destructor empties the partner slots that the constructor listed.
 */
#include "requests/fiche_rdv_parents.h"

#include <QSignalBlocker>

#include "base/remplissage_listes.h"
#include "ui_Fiche_RdvParents.h"

namespace qlm {

TFiche_RdvParents::TFiche_RdvParents(QWidget* parent, RReunion* reunion)
    : TFiche_Demandes(parent, reunion, CoteDemandes::Parents, "TFiche_RdvParents::TFiche_RdvParents"),
      ui_(std::make_unique<Ui::Fiche_RdvParents>())
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AideRdvParents);
    Installe({ui_->CBEleves, ui_->SBElevePrecedent, ui_->SBEleveSuivant, ui_->CBPresence, ui_->SBHoraireComplet,
              ui_->SBSuppTsRdv, ui_->BtnSauvegarder, ui_->STOk, ui_->GrilleRdv, ui_->GridHoraires});
    ui_->CBPriorAuto->setChecked(Reunion().priorite_auto);
    ListeCreneauxPartenaires(Reunion());
    // Every pupil of every class starts at state 0 in this window.
    for (RClasse& classe : Reunion().classes)
        for (REleve& eleve : classe.eleves) eleve.etat = 0;
    connect(ui_->CBNiveau, &QComboBox::activated, this, [this] { CBNiveauSelect(); });
    connect(ui_->CBClasse, &QComboBox::activated, this, [this] { CBClasseSelect(); });
    connect(ui_->CBPriorAuto, &QCheckBox::clicked, this, [this] { CBPriorAutoClick(); });
    // The order matters: classes are filtered by the level chosen and pupils by the class chosen,
    // so each list is filled from the one above it.
    RemplitComboNiveauxReunion(&Reunion(), ui_->CBNiveau);
    RemplitComboClassesReunion(&Reunion(), ui_->CBClasse, ui_->CBNiveau);
    RemplitComboElevesClasse(&Reunion(), ui_->CBEleves, ui_->CBClasse);
    ConstruitLignes();
    ChoisitParticipant(0);
    ui_->CBEleves->setFocus();
}

TFiche_RdvParents::~TFiche_RdvParents()
{
    // After a failed reload the window no longer holds the meeting.
    if (ReunionTenue()) VideCreneauxPartenaires(Reunion());
}

QComboBox* TFiche_RdvParents::CBNiveau() const { return ui_->CBNiveau; }
QComboBox* TFiche_RdvParents::CBClasse() const { return ui_->CBClasse; }
QComboBox* TFiche_RdvParents::CBEleves() const { return ui_->CBEleves; }
QCheckBox* TFiche_RdvParents::CBPriorAuto() const { return ui_->CBPriorAuto; }

void TFiche_RdvParents::FermeEditeursGrille()
{
    TFiche_Demandes::FermeEditeursGrille();
    EffaceControleActif();
}

void TFiche_RdvParents::ConstruitLignes()
{
    const int32_t classe = IdElement(ui_->CBClasse);
    // With no class chosen, the edition gets -1 rather than the empty id.
    edition_->LignesParents(classe == AucunId ? -1 : classe);
}

void TFiche_RdvParents::CBNiveauSelect()
{
    FermeEditeursGrille();
    Valide();
    RemplitComboClassesReunion(&Reunion(), ui_->CBClasse, ui_->CBNiveau);
    // The class change rebuilds the rows and refills the pupils for the class the refill left
    // chosen.
    CBClasseSelect();
}

void TFiche_RdvParents::CBClasseSelect()
{
    FermeEditeursGrille();
    Valide();
    ConstruitLignes();
    RemplitComboElevesClasse(&Reunion(), ui_->CBEleves, ui_->CBClasse);
    ChoisitParticipant(0);
}

void TFiche_RdvParents::CBPriorAutoClick()
{
    FermeEditeursGrille();
    Valide();
    // The edition takes the box's new state before the participant is shown again with it.
    edition_->priorite_auto = ui_->CBPriorAuto->isChecked();
    AfficheParticipant();
}

} // namespace qlm
