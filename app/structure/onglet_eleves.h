#pragma once
// The structure editor's "Elèves" tab: a level and a class chosen in two combos, the
// pupils of that class in a one-column grid, the three counts, the text import and export.
// The class is held by its number; the rows are gathered into it when another class is
// shown, when the tab is left, before printing and at closing (see edition_eleves.h).
#include <QObject>
#include <memory>

#include "structure_edit/edition_eleves.h"

class QWidget;
namespace Ui { class Fiche_StructurePedagogique; }

namespace qlm {

class SourceEleves;

class OngletEleves : public QObject {
    Q_OBJECT
public:
    OngletEleves(Ui::Fiche_StructurePedagogique& ui, EditionStructure& edition, QWidget* fenetre);
    ~OngletEleves() override;

    // Entering the tab: the levels with "Tous niveaux" first, the first class shown.
    void Initialise();
    // The rows gathered into the class shown (editor closed first).
    void Recupere();
    // The class shown, -1 for none.
    int32_t NumeroAffiche() const { return grille_.numero; }

    void Ajoute();
    void Supprime();
    void SupprimeTous();
    void Importe();
    void Exporte();

signals:
    // The class shown changed (the editor's print button follows it).
    void ClasseAffichee();

private:
    void Affiche();
    void AfficheComptes();

    Ui::Fiche_StructurePedagogique& ui_;
    EditionStructure& edition_;
    QWidget* fenetre_;
    GrilleEleves grille_;
    std::unique_ptr<SourceEleves> source_;
};

} // namespace qlm
