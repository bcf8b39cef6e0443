/*
 * Runs the pupils tab of the structure editor. The constructor wires the grid, the level and class
 * combos and the tab's buttons to this object, and gives the grid a SourceEleves that reads and
 * writes grille_. Affiche loads the class chosen in CBClasse into grille_ and enables the controls
 * only when that class is found in the edited copy. Each action first closes the grid's editor
 * with ValideEdition, so typed text is in grille_ before rows are counted, deleted, imported or
 * exported. The three counts are redrawn whenever the grid's model inserts, removes or resets
 * rows.
 */
#include "structure/onglet_eleves.h"

#include <QHeaderView>
#include <QLineEdit>
#include <filesystem>

#include "data/files/copie_preferences.h"
#include "data/files/liste_eleves.h"
#include "data/base/textes_constants.h"
#include "base/boite_message.h"
#include "base/choix_fichier.h"
#include "base/fiche_standard.h"
#include "base/remplissage_listes.h"
#include "structure/option_saisie_noms.h"
#include "structure/source_eleves.h"
#include "ui_Fiche_StructurePedagogique.h"
#include "widgets/grille_saisie.h"

namespace qlm {

namespace {
// A text file chosen from the application folder.
DemandeFichier DemandeTexte(bool enregistrer, const char* titre, const char* filtre)
{
    // Import and export both start in the application folder taken from the preferences and use
    // the txt extension; only the save flag, title and filter differ.
    return {.enregistrer = enregistrer,
            .titre = titre,
            .filtre = filtre,
            .dossier = Preferences().dossier_application,
            .extension = "txt"};
}
} // namespace

// source_ is built from grille_, which is declared before it in the class, so the grid object
// already exists when the source takes it.
OngletEleves::OngletEleves(Ui::Fiche_StructurePedagogique& ui, EditionStructure& edition, QWidget* fenetre)
    : ui_(ui), edition_(edition), fenetre_(fenetre),
      source_(std::make_unique<SourceEleves>(edition, grille_))
{
    TGrilleSaisie* grille = ui_.GridEleves;
    grille->FixeSource(source_.get());
    grille->FixeTouchesAjoutSuppression(true);
    // The grid and its in-cell line editor are both passed, since either one can have the focus
    // while a name is typed.
    for (QWidget* controle : {static_cast<QWidget*>(grille), static_cast<QWidget*>(grille->EditeurTexteLigne())})
        TFicheStandard::GardeToucheEntree(controle);
    grille->horizontalHeader()->hide();
    grille->horizontalHeader()->setStretchLastSection(true);
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setMinimumSectionSize(1);
    // Rows are the font height plus 6 pixels, but never under 18: a font 15 pixels high gives 21,
    // one 10 pixels high gives 18.
    grille->verticalHeader()->setDefaultSectionSize(std::max(18, grille->fontMetrics().height() + 6));
    grille->setColumnWidth(0, 222);
    connect(grille, &TGrilleSaisie::AjoutDemande, this, &OngletEleves::Ajoute);
    connect(grille, &TGrilleSaisie::SuppressionDemandee, this, &OngletEleves::Supprime);
    // Rows added or removed through the grid's own keys also update the labels, not only those
    // added through the buttons.
    connect(grille->model(), &QAbstractItemModel::rowsInserted, this, &OngletEleves::AfficheComptes);
    connect(grille->model(), &QAbstractItemModel::rowsRemoved, this, &OngletEleves::AfficheComptes);
    connect(grille->model(), &QAbstractItemModel::modelReset, this, &OngletEleves::AfficheComptes);

    // The class combo is refilled with the new level's classes before Affiche, so IdElement reads
    // a class of the chosen level.
    connect(ui_.CBNiveau, &QComboBox::activated, this, [this] {
        RemplitListeClassesNiveau(ui_.CBClasse, ui_.CBNiveau, edition_.copie);
        Affiche();
    });
    connect(ui_.CBClasse, &QComboBox::activated, this, &OngletEleves::Affiche);
    connect(ui_.Btn_Ajouter_Eleve, &QPushButton::clicked, this, &OngletEleves::Ajoute);
    connect(ui_.Btn_Supprimer_Eleve, &QPushButton::clicked, this, &OngletEleves::Supprime);
    connect(ui_.BtnSupprimerTousEleves, &QPushButton::clicked, this, &OngletEleves::SupprimeTous);
    connect(ui_.BtnImporter, &QPushButton::clicked, this, &OngletEleves::Importe);
    connect(ui_.BtnExporter, &QPushButton::clicked, this, &OngletEleves::Exporte);

    // The chosen option is stored in saisie_noms_eleves, which Importe passes to LitFichierEleves.
    LieOptionSaisieNoms({ui_.RBNomsEleveSansChangement, ui_.RBNomsEleveUnPrenom, ui_.RBNomsElevePlusieursPrenoms},
                        &QlmPreferences::saisie_noms_eleves);
    Initialise();
}

// The grid is detached before source_ is destroyed with this object, so it never keeps a pointer
// to a freed source.
OngletEleves::~OngletEleves() { ui_.GridEleves->FixeSource(nullptr); }

void OngletEleves::Initialise()
{
    // Levels are filled first because RemplitListeClassesNiveau reads the level chosen in
    // CBNiveau.
    RemplitComboNiveauxEtab(ui_.CBNiveau, true, edition_.copie);
    RemplitListeClassesNiveau(ui_.CBClasse, ui_.CBNiveau, edition_.copie);
    Affiche();
}

void OngletEleves::Recupere()
{
    // Closing the editor first puts any pending text into grille_ before RecupereEleves copies the
    // rows back.
    ui_.GridEleves->ValideEdition(MotifValidation::Sortie);
    RecupereEleves(edition_, grille_);
}

void OngletEleves::Affiche()
{
    ui_.GridEleves->ValideEdition(MotifValidation::Sortie);
    AfficheEleves(edition_, grille_, IdElement(ui_.CBClasse));
    // A class number not found in the copy leaves the label empty and disables the grid and every
    // button below.
    const int index = IndexClasseEtab(edition_.copie, grille_.numero);
    const bool classe = index >= 0;
    ui_.LabelNomClasse->setText(classe ? "Elèves de " + QString::fromStdString(edition_.copie.ClassesEtab[size_t(index)].nom)
                                       : QString());
    for (QWidget* controle : {static_cast<QWidget*>(ui_.GridEleves), static_cast<QWidget*>(ui_.Btn_Ajouter_Eleve),
                              static_cast<QWidget*>(ui_.Btn_Supprimer_Eleve),
                              static_cast<QWidget*>(ui_.BtnSupprimerTousEleves),
                              static_cast<QWidget*>(ui_.BtnImporter), static_cast<QWidget*>(ui_.BtnExporter)})
        controle->setEnabled(classe);
    ui_.GridEleves->Rafraichit();
    ui_.GridEleves->setCurrentCell(0, 0);
    AfficheComptes();
    // Emitted on each call, so the editor's print button follows the class shown.
    emit ClasseAffichee();
}

void OngletEleves::AfficheComptes()
{
    const ComptesEleves comptes = CompteEleves(edition_, grille_);
    ui_.LNbElevesClasse->setNum(int(comptes.classe));
    ui_.LNbElevesNiveau->setNum(int(comptes.niveau));
    ui_.LNbElevesEtablissement->setNum(int(comptes.etablissement));
}

void OngletEleves::Ajoute()
{
    // Nothing is added while no class is shown (numero below zero).
    if (grille_.numero >= 0) ui_.GridEleves->AjouteLigne();
}

void OngletEleves::Supprime()
{
    TGrilleSaisie* grille = ui_.GridEleves;
    grille->ValideEdition(MotifValidation::Sortie);
    const int ligne = grille->currentRow();
    // With no current row, or when SupprimeEleve refuses, the grid and counts stay as they are.
    if (ligne < 0 || !SupprimeEleve(edition_, grille_, size_t(ligne))) return;
    grille->Rafraichit();
    // The cursor stays on the same row index, or moves up when the last row went: deleting row 4
    // of 5 leaves 4 rows and selects row 3.
    grille->setCurrentCell(std::min(ligne, grille->rowCount() - 1), 0);
    AfficheComptes();
}

void OngletEleves::SupprimeTous()
{
    ui_.GridEleves->ValideEdition(MotifValidation::Sortie);
    if (!SupprimeTousEleves(edition_, grille_)) return;
    ui_.GridEleves->Rafraichit();
    AfficheComptes();
}

void OngletEleves::Importe()
{
    if (grille_.numero < 0) return;
    ui_.GridEleves->ValideEdition(MotifValidation::Sortie);
    // The replace question is asked only when the class already has pupils; any answer but Oui
    // stops before the file dialog.
    if (!grille_.lignes.empty() &&
        BoiteMessage(TitreMessage, QuestionImportEleves(edition_, grille_), Icone::Avertissement, Boutons::OuiNon) !=
            Reponse::Oui)
        return;
    const std::string chemin = ChoisitFichier(
        fenetre_, DemandeTexte(false, "Quelmo - Importation des élèves d'une classe à partir d'un fichier Texte",
                               "Fichiers Texte (*.txt);;Tous les fichiers (*)"));
    if (chemin.empty()) return;
    const ListeEleves lue = LitFichierEleves(chemin, ui_.CBFichierDOS->isChecked(), Preferences().saisie_noms_eleves);
    // A non-empty error is shown and the class is left unchanged.
    if (!lue.erreur.empty()) {
        BoiteMessage(TitreMessage, lue.erreur, Icone::Erreur, Boutons::Ok);
        return;
    }
    ImporteEleves(edition_, grille_, lue.noms);
    ui_.GridEleves->Rafraichit();
    AfficheComptes();
}

void OngletEleves::Exporte()
{
    if (grille_.numero < 0) return;
    ui_.GridEleves->ValideEdition(MotifValidation::Sortie);
    // An empty class gets a message and no file dialog.
    if (grille_.lignes.empty()) {
        BoiteMessage(TitreMessage, "Cette classe ne contient aucun élève actuellement.", Icone::Erreur, Boutons::Ok);
        return;
    }
    const std::string chemin = ChoisitFichier(
        fenetre_, DemandeTexte(true, "Quelmo - Enregistrement des élèves d'une classe dans un fichier Texte",
                               "Fichier texte (*.txt)"));
    if (chemin.empty()) return;
    std::error_code erreur;
    // The error_code overload does not throw; when the check fails the file counts as absent and
    // is written without a question.
    if (std::filesystem::exists(chemin, erreur) &&
        BoiteMessage(TitreMessage, "Le fichier \"" + chemin + "\" existe déjà.\nVoulez-vous le remplacer ?",
                     Icone::Question, Boutons::OuiNon) != Reponse::Oui)
        return;
    std::vector<std::string> noms;
    // Only the names are written, in grid order.
    for (const REleve& eleve : grille_.lignes) noms.push_back(eleve.nom);
    if (EnregistreFichierEleves(chemin, noms))
        BoiteMessage(TitreMessage, "Le fichier a été enregistré.", Icone::Information, Boutons::Ok);
    else
        BoiteMessage(TitreMessage, MessageEcritureEleves(chemin), Icone::Erreur, Boutons::Ok);
}

} // namespace qlm
