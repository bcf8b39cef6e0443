/*
 * Builds the SCONET-STSWeb import tab on top of the shared import tab: a fixed table with one row
 * per expected export file, its root in a key column and the file name beside it. Scanning a
 * folder fills chemins_; a click, Enter or Space on a row opens a file dialog, and an XML file
 * accepted for that row replaces its path. After each change the names are redrawn and the allowed
 * categories are recomputed from the paths and the current ticks. Importer passes the paths and
 * the shared context to the SCONET import through Lance.
 */
#include "structure/onglet_import_sconet.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "data/base/dossier_application.h"
#include "imports/import_sconet.h"
#include "base/choix_fichier.h"
#include "base/fiche_standard.h"

namespace qlm {

namespace {

const TOngletImport::Noms NomsSconet = {
    "LScoRepertoire",
    "Le répertoire où se trouvent les fichiers SCONET-STSWeb utilisés pour l'importation",
    "BtnScoParcourir",
    "Modifie le répertoire d'importation SCONET-STSWeb",
    "GroupBox4",
    " Fichiers SCONET - STS Web ",
    "GroupBox3",
    "CBScoImport",
    "BtnScoImporter",
    "BtnScoSauvegarder",
    "LScoInfo",
    "MScoTexteInfo",
    "RGSaisieDesNomsSCONET",
};

// The file table: the expected root of each row, then its file's name.
QTableWidget* TableFichiers()
{
    // NombreLignesSconet rows, two columns: the expected root, read-only and painted in the button
    // colour, and the file name, which AfficheFichiers fills.
    auto* table = new QTableWidget(NombreLignesSconet, 2);
    table->setObjectName("VLEFichiersSconet");
    table->setToolTip(QString::fromUtf8(ConseilFichiersSconet));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(21);
    table->setColumnWidth(0, 155);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Eliding in the middle keeps both the start and the end of a long file name visible in the
    // narrow column.
    table->setTextElideMode(Qt::ElideMiddle);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne) {
        auto* cle = new QTableWidgetItem(QString::fromLatin1(RacinesSconet[ligne]));
        cle->setBackground(table->palette().button());
        table->setItem(ligne, 0, cle);
        table->setItem(ligne, 1, new QTableWidgetItem);
    }
    return table;
}

} // namespace

TOngletImportSconet::TOngletImportSconet(EditionStructure& edition, QWidget* parent)
    : TOngletImport(NomsSconet, TableFichiers(), edition, parent)
{
    // Found again by the object name TableFichiers gave it. The tab filters its events to swap
    // tooltips and to catch Enter and Space.
    fichiers_ = findChild<QTableWidget*>("VLEFichiersSconet");
    fichiers_->installEventFilter(this);
    TFicheStandard::GardeToucheEntree(fichiers_);
    connect(fichiers_, &QTableWidget::cellClicked, this, [this](int ligne, int) { ChoisitFichier(ligne); });
    AfficheDossier(DossierApplication());
    DossierChoisi();
}

void TOngletImportSconet::DossierChoisi()
{
    // The scan is given chemins_ itself, and the table and permissions are redrawn from it right
    // after.
    RechercheFichiersSconet(Dossier(), chemins_);
    AfficheFichiers();
}

void TOngletImportSconet::AfficheFichiers()
{
    for (int ligne = 0; ligne < NombreLignesSconet; ++ligne)
        fichiers_->item(ligne, 1)->setText(QString::fromStdString(NomFichierAffiche(chemins_[size_t(ligne)])));
    // The ticks are copied into a local and passed with the paths; the returned choice is what
    // FixePermis applies to the boxes.
    ChoixImport coches = Coches();
    FixePermis(MajChoixImportSconet(chemins_, coches));
}

void TOngletImportSconet::ChoisitFichier(int ligne)
{
    // Rows outside the table are ignored, such as the -1 that currentRow gives when there is no
    // current row.
    if (ligne < 0 || ligne >= NombreLignesSconet) return;
    DemandeFichier demande;
    demande.filtre = "Fichiers XML (*.xml)";
    demande.dossier = Dossier();
    // The dialog opens on the import folder with an XML filter. An empty path ends the choice with
    // no change.
    const std::string chemin = qlm::ChoisitFichier(this, demande);
    // A file that VerifieFichierXML rejects for this row leaves the row's previous file in place.
    if (chemin.empty() || !VerifieFichierXML(chemin, ligne, true)) return;
    chemins_[size_t(ligne)] = chemin;
    AfficheFichiers();
}

bool TOngletImportSconet::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == fichiers_) {
        switch (evenement->type()) {
        case QEvent::FocusIn:
            // With focus, the tooltip lists the files chosen; without focus it falls back to the
            // short hint.
            fichiers_->setToolTip(QString::fromStdString(ConseilFichiersChoisis(chemins_)));
            break;
        case QEvent::FocusOut: fichiers_->setToolTip(QString::fromUtf8(ConseilFichiersSconetCourt)); break;
        case QEvent::KeyPress: {
            // From the keyboard, Enter or Space chooses the file of the current row.
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
                ChoisitFichier(fichiers_->currentRow());
                // Returning true stops the table from handling the key as well.
                return true;
            }
            break;
        }
        default: break;
        }
    }
    // Other objects and events go on to the base filter.
    return TOngletImport::eventFilter(objet, evenement);
}

void TOngletImportSconet::Importe()
{
    ContexteImportSconet contexte = ContexteImport<ContexteImportSconet>();
    contexte.chemins = chemins_;
    // The context is captured by reference and lives only until Importe returns.
    Lance([&contexte](StructurePedagogique& s, const ChoixImport& choix) { return ImporteSconet(s, contexte, choix); });
}

} // namespace qlm
