#pragma once
// The meeting definition window: name, classes, sessions, slot length, options, password and
// the information texts for the parents. It edits the meeting in place; OK validates,
// commits and saves, Annuler after changes reloads the meeting from its file.
#include <memory>
#include <string>

#include "data/meeting/definition_reunion.h"
#include "data/records/reunion.h"
#include "base/fiche_standard.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
namespace Ui { class Fiche_Reunion; }

namespace qlm {

class SourceSeances;
class TGrilleSaisie;

inline constexpr int AideDefinitionReunion = 1010;

class TFiche_Reunion : public TFicheStandard {
    Q_OBJECT
public:
    // Throws ErreurQuelmo on a null meeting, and when the meeting's persons cannot be kept in
    // the school structure (the structure is then left clean).
    TFiche_Reunion(QWidget* parent, RReunion* reunion);
    ~TFiche_Reunion() override;

    // Shows the window modally on the meeting (a new one has an empty name). True when it
    // closed with OK: the meeting was then validated and, when modified, saved; the entry of
    // Reunions with its number, when there is one, takes its new header. False after Annuler:
    // an existing meeting was reloaded from its file when it had been changed.
    static bool Definit(QWidget* parent, RReunion& reunion);

    TGrilleSaisie* GridSeances() const;
    QLineEdit* EditeurSeance() const;
    QButtonGroup* BoutonsAffDates() const { return boutons_dates_; }
    QLabel* ImgVerrouillage() const { return img_verrouillage_; }
    // The classes of the meeting, whatever the level shown.
    const EnsembleClasses& ClassesReunion() const { return classes_reunion_; }
    // The classes' information texts as edited here, by class name.
    const qlm::InfosClasses& InfosClasses() const { return infos_classes_; }

protected:
    bool FormCloseQuery() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private slots:
    void on_CBNiveau_currentIndexChanged(int);
    void on_BtnInclude_clicked();
    void on_BtnIncludeAll_clicked();
    void on_BtnExclude_clicked();
    void on_BtnExcludeAll_clicked();
    void on_LBClaEtab_itemDoubleClicked();
    void on_LBClaReu_itemDoubleClicked();
    void on_CBClasseI_currentIndexChanged(int);
    void on_Btn_Ajouter_Seance_clicked();
    void on_Btn_Supprimer_Seance_clicked();
    void on_BtnMotPasse_clicked();
    void on_CBAvertCH_toggled(bool actif);
    void on_CBIntervalle_toggled(bool actif);
    void on_CBPriorAuto_toggled(bool actif);
    void on_CBprofabsentpriorzero_toggled(bool actif);
    void on_CBImprimeInfos_toggled(bool actif);
    void on_CBReinitHoraires_clicked(bool actif);

private:
    // Construction.
    void InitGrilleSeances();  // fiche_reunion_seances.cpp
    void InitVerrouillage();
    void MajVerrouillageReunion();
    bool Verrouillee() const;

    // Classes and their information texts.
    void RemplitListesClasses();
    void MajBoutonsClasses();
    void TransfereSelection(QListWidget* liste, bool vers_reunion, bool toutes);
    void CBClasseISelect();
    void RangeInfosClasse();

    // Slot length.
    bool ValideDureeRdv();
    void ChangementFocus(QWidget* ancien, QWidget* nouveau);

    // Closing.
    bool FermetureAnnuler();
    // The meeting was closed: nothing of the window reaches it any more.
    void LacheReunion();
    bool FermetureOK();
    void LimiteMemo(QPlainTextEdit* memo);

    std::unique_ptr<Ui::Fiche_Reunion> ui_;
    RReunion* reunion_;
    bool nouvelle_ = false;
    bool protection_horaires_ = false;
    EnsembleClasses classes_reunion_;
    // The window's own copy of the classes' texts, and the class whose text the memo shows
    // (empty: none); the commit hands the copy to the structure.
    qlm::InfosClasses infos_classes_;
    std::string classe_info_;
    std::unique_ptr<PlanningReunionGarde> garde_;

    std::unique_ptr<SourceSeances> seances_;
    QLabel* img_verrouillage_ = nullptr;
    QButtonGroup* boutons_dates_ = nullptr;
    bool validation_duree_ = false;
};

} // namespace qlm
