/*
 * Builds the GEP import tab on top of the shared import tab: a set of widget names, a two-column
 * list of the expected files, and the field definitions loaded once at construction. Choosing a
 * folder lists which expected files are present and enables only the categories those files allow.
 * Importer adds the folder and fields to the shared context and hands the GEP import to Lance.
 */
#include "structure/onglet_import_gep.h"

#include <QEvent>
#include <QListWidget>

#include "data/base/dossier_application.h"
#include "data/base/ressources.h"
#include "imports/import_gep.h"

namespace qlm {

namespace {

const TOngletImport::Noms NomsGEP = {
    "LRepertoire",
    "Le répertoire où se trouvent les fichiers GEP utilisés pour l'importation",
    "BtnParcourir",
    "Modifie le répertoire d'importation GEP",
    "GroupeFichiersGEP",
    " Fichiers d'importation GEP ",
    "GroupeImporterGEP",
    "CBImport",
    "BtnImporterGEP",
    "BtnSauvegarder",
    "LInfo",
    "MTexteInfo",
    "RGSaisieDesNomsGEP",
};

// Keeps the list's items half as wide as the list: two columns.
class DeuxColonnes : public QObject {
public:
    // The filter watches the viewport, since the grid size is taken from its width. The list is
    // the filter's QObject parent, so the filter is deleted with the list.
    explicit DeuxColonnes(QListWidget* liste) : QObject(liste), liste_(liste) { liste->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        // On each resize a cell becomes half the viewport less 4 pixels, so two fit on a row. For
        // example, a 300-pixel viewport gives cells 146 pixels wide and one text line plus 4
        // pixels high.
        if (evenement->type() == QEvent::Resize)
            liste_->setGridSize(QSize(liste_->viewport()->width() / 2 - 4, liste_->fontMetrics().height() + 4));
        // Returning false still lets the list handle the resize itself.
        return false;
    }

private:
    QListWidget* liste_;
};

// The list of the expected files, in two columns.
QListWidget* ListeFichiers()
{
    auto* liste = new QListWidget;
    liste->setObjectName("LListeFichiers");
    liste->setToolTip(QString::fromUtf8("Bilan des fichiers GEP dans le répertoire sélectionné"));
    liste->setFlow(QListView::LeftToRight);
    liste->setWrapping(true);
    liste->setResizeMode(QListView::Adjust);
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // four rows of two
    new DeuxColonnes(liste);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->setFocusPolicy(Qt::NoFocus);
    return liste;
}

} // namespace

TOngletImportGEP::TOngletImportGEP(EditionStructure& edition, QWidget* parent)
    : TOngletImport(NomsGEP, ListeFichiers(), edition, parent)
{
    // The view was passed to the base as a plain widget, so it is found again by the object name
    // ListeFichiers gave it.
    fichiers_ = findChild<QListWidget*>("LListeFichiers");
    champs_ = ChargeChampsGEP(DossierApplication(), DossierRessources());
    // With no field definitions, the report says so and Importer stays disabled, but the folder is
    // still scanned below so the file list shows.
    if (champs_.empty()) {
        Memo()(TexteChampsGEPIndisponibles);
        InterditImport();
    }
    AfficheDossier(DossierApplication());
    // The application folder is scanned at once, so the list and the allowed categories are filled
    // before the tab is first shown.
    DossierChoisi();
}

void TOngletImportGEP::DossierChoisi()
{
    const std::vector<F_dbf> presents = VerifieFichiersGEP(Dossier());
    fichiers_->clear();
    for (const std::string& ligne : LignesFichiersGEP(presents)) fichiers_->addItem(QString::fromStdString(ligne));
    FixePermis(CategoriesPermises(presents));
}

void TOngletImportGEP::Importe()
{
    ContexteImportGEP contexte = ContexteImport<ContexteImportGEP>();
    contexte.dossier_gep = Dossier();
    contexte.champs = champs_;
    // The context is captured by reference and lives only until Importe returns.
    Lance([&contexte](StructurePedagogique& s, const ChoixImport& choix) { return ImporteGEP(s, contexte, choix); });
}

} // namespace qlm
