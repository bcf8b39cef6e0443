#pragma once
// The structure editor: subjects, levels and classes, teachers with their services, pupils,
// rooms and the imports, one tab each. It edits a copy of the school's structure; OK checks
// and saves it (the window stays open when the save fails), Annuler drops it after a question
// when something changed. Every grid takes the same entry rules (see source_structure.h).
#include <memory>

#include "structure_edit/edition_structure.h"
#include "base/fiche_standard.h"

class QLabel;
class QPoint;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace Ui { class Fiche_StructurePedagogique; }

namespace qlm {

class OngletEleves;
class SourceStructure;
class TGrilleSaisie;
class TOngletImportGEP;
class TOngletImportSconet;

inline constexpr int AideStructurePedagogique = 1020;

class TFiche_StructurePedagogique : public TFicheStandard {
    Q_OBJECT
public:
    explicit TFiche_StructurePedagogique(QWidget* parent = nullptr);
    ~TFiche_StructurePedagogique() override;

    // The structure being edited (the tests read it).
    const EditionStructure& Edition() const { return edition_; }
    QTabWidget* PCStrutureEtab() const;
    TGrilleSaisie* Grille(SectionStructure section) const;
    QLabel* Compte(SectionStructure section) const;
    QPushButton* BtnImprimer() const { return btn_imprimer_; }
    QMenu* PopupGrid() const { return popup_grid_; }
    QMenu* PopupProfs() const { return popup_profs_; }
    QTreeWidget* TVClassesMatieres() const;

    // The teacher's services edited through the pick list (also the popup's commands).
    void PMModifClassesClick();
    void PMAjoutDiscClasseClick();
    void PMAjoutDiscToutesClassesClick();
    // Prints the list of the active tab, its edits written back first.
    void BtnImprimerClick();

protected:
    bool FormCloseQuery() override;

private slots:
    void on_PCStrutureEtab_currentChanged(int index);
    void on_SpBtnOuvrirListView_clicked();
    void on_SpBtnFermerListView_clicked();

private:
    struct Onglet;
    void PrepareGrille(SectionStructure section);
    void Ajoute(SectionStructure section);
    void Supprime(SectionStructure section);
    void Deplace(SectionStructure section, bool vers_le_haut);
    void Affiche(SectionStructure section);
    void FermeEditions();
    void QuitteOnglet(int index);
    void AfficheClassesDisciplines();
    void PrepareImports();
    void ApresImport();
    RProf* ProfCourant();
    // Where the pick list opens.
    QPoint PositionListe();
    int32_t ClasseDuNoeud() const;

    std::unique_ptr<Ui::Fiche_StructurePedagogique> ui_;
    EditionStructure edition_;
    std::unique_ptr<SourceStructure> sources_[5];
    QPushButton* btn_imprimer_ = nullptr;
    QMenu* popup_grid_ = nullptr;
    QMenu* popup_profs_ = nullptr;
    int onglet_courant_ = 0;
    TOngletImportGEP* import_gep_ = nullptr;
    TOngletImportSconet* import_sconet_ = nullptr;
    std::unique_ptr<OngletEleves> onglet_eleves_;
    void ActiveImpression();
};

} // namespace qlm
