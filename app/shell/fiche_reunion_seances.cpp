// The sessions grid of the meeting definition window: names typed in the first column (the
// empty last row adds a session), start and end through the date and time pickers laid over
// the cell, deletion, and the number of appointments each session holds.
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeEdit>

#include "data/base/textes_constants.h"
#include "shell/boite_message.h"
#include "shell/fiche_reunion.h"
#include "ui_Fiche_Reunion.h"

namespace qlm {

namespace {

// Column indexes of the sessions grid. The Rdv column shows a computed appointment count and is
// never edited or left current.
constexpr int ColonneNom = 0;
constexpr int ColonneDebut = 1;
constexpr int ColonneFin = 2;
constexpr int ColonneRdv = 3;

// Shown before the pickers open whenever protection_horaires_ is set; it only warns, and the
// pickers open afterwards in any case.
const char* const MessageProtectionHoraires =
    "Le changement des horaires de la réunion peut entrainer une modification des horaires \nde présence des "
    "participants (enseignants et parents). \nTous les rendez-vous effectifs de la réunion seront supprimés, un "
    "nouveau placement \ndevra être lancé. \nPour éviter cet avertissement décochez l'option 'Protection des "
    "horaires'. ";

// Creates the item on first use and only changes its text afterwards. The flags leave out
// Qt::ItemIsEditable, so Qt's own editor never opens and every edit goes through the overlay
// editors.
void TexteCellule(QTableWidget* grille, int ligne, int colonne, const std::string& texte)
{
    QTableWidgetItem* cellule = grille->item(ligne, colonne);
    if (!cellule) {
        cellule = new QTableWidgetItem();
        cellule->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (colonne == ColonneRdv) cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->setItem(ligne, colonne, cellule);
    }
    cellule->setText(QString::fromStdString(texte));
}

} // namespace

void TFiche_Reunion::InitGrilleSeances()
{
    // Runs PrepareSeancesDefinition on the meeting before anything here reads its sessions.
    PrepareSeancesDefinition(*reunion_);

    QTableWidget* grille = ui_->GridSeances;
    // The pickers float over the cell being edited.
    ui_->PDateHeure->setParent(grille->viewport());
    ui_->PDateHeure->hide();
    ui_->PDateHeure->setStyleSheet("QDateEdit, QTimeEdit { background-color: #ffdcb4; }");
    const QSize date = ui_->DTPDate->sizeHint();
    const QSize heure = ui_->DTPHeure->sizeHint();
    const int hauteur = std::max(date.height(), heure.height());
    ui_->DTPDate->setGeometry(0, 0, date.width(), hauteur);
    // The time picker overlaps the date picker by 3 pixels, and the panel is sized to match. For
    // example, with a date picker 120 wide and a time picker 60 wide, the time picker starts at
    // 117 and the panel is 177 wide.
    ui_->DTPHeure->setGeometry(date.width() - 3, 0, heure.width(), hauteur);
    ui_->PDateHeure->resize(date.width() + heure.width() - 3, hauteur);
    for (QWidget* picker : {static_cast<QWidget*>(ui_->DTPDate), static_cast<QWidget*>(ui_->DTPHeure)})
        picker->installEventFilter(this);
    GardeToucheEntree(ui_->PDateHeure);

    // Parented to the viewport for the same reason as the pickers, and hidden until
    // OuvreEditeurNom opens it.
    editeur_nom_ = new QLineEdit(grille->viewport());
    editeur_nom_->setObjectName("EditeurSeance");
    editeur_nom_->hide();
    editeur_nom_->installEventFilter(this);

    grille->setColumnCount(4);
    grille->setHorizontalHeaderLabels({"Nom de la séance", "Début", "Fin", "Rdv"});
    grille->verticalHeader()->hide();
    grille->verticalHeader()->setMinimumSectionSize(1);
    // Each row is at least 18 pixels high, or the font height plus 6 when that is larger.
    grille->verticalHeader()->setDefaultSectionSize(std::max(18, grille->fontMetrics().height() + 6));
    grille->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: #c0dcc0; }");
    const QFontMetrics mesure = grille->fontMetrics();
    // The start and end columns are wide enough for the picker panel and for a sample of the
    // widest formatted date and time, plus 12.
    const int largeur_date =
        std::max(ui_->PDateHeure->width(), mesure.horizontalAdvance("mer. 00/00/0000 - 00:00") + 12);
    QHeaderView* entete = grille->horizontalHeader();
    entete->setSectionResizeMode(ColonneNom, QHeaderView::Stretch);
    for (int colonne : {ColonneDebut, ColonneFin, ColonneRdv}) entete->setSectionResizeMode(colonne, QHeaderView::Fixed);
    grille->setColumnWidth(ColonneDebut, largeur_date);
    grille->setColumnWidth(ColonneFin, largeur_date);
    // The Rdv column fits six digits plus 8 pixels.
    grille->setColumnWidth(ColonneRdv, mesure.horizontalAdvance("000000") + 8);

    GardeToucheEntree(grille);
    // Qt delivers keys to the grid itself and mouse presses to its viewport, hence the two
    // filters.
    grille->installEventFilter(this);
    grille->viewport()->installEventFilter(this);
    // Scrolling moves the cells under the overlays, so the overlays are placed again on each
    // vertical scroll.
    connect(grille->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceEditeurs(); });

    RemplitGrilleSeances();
}

// One row per session plus the empty last row. With 3 sessions there are 4 rows, and the empty row
// is index 3.
int TFiche_Reunion::NombreLignesSeances() const { return int(reunion_->seances.size()) + 1; }

void TFiche_Reunion::RemplitGrilleSeances()
{
    QTableWidget* grille = ui_->GridSeances;
    // setRowCount can move the current cell; the flag makes on_GridSeances_currentCellChanged
    // ignore moves made here.
    redirection_cellule_ = true;
    grille->setRowCount(NombreLignesSeances());
    for (size_t i = 0; i < reunion_->seances.size(); ++i) {
        const RSeance& seance = reunion_->seances[i];
        const int ligne = int(i);
        TexteCellule(grille, ligne, ColonneNom, seance.nom);
        TexteCellule(grille, ligne, ColonneDebut, FormateDateHeure(FormatDateCourt, seance.debut));
        TexteCellule(grille, ligne, ColonneFin, FormateDateHeure(FormatDateCourt, seance.fin));
        TexteCellule(grille, ligne, ColonneRdv, std::to_string(NombreRdvSeance(seance, reunion_->duree_rdv)));
    }
    // Blanks every cell of the empty row, which may still show a session that has just been
    // deleted.
    for (int colonne = 0; colonne < 4; ++colonne) TexteCellule(grille, NombreLignesSeances() - 1, colonne, "");
    redirection_cellule_ = false;
    // The row count may have changed, so the open overlays are anchored again.
    PlaceEditeurs();
}

void TFiche_Reunion::on_GridSeances_currentCellChanged(int ligne, int colonne, int ligne_avant, int colonne_avant)
{
    if (redirection_cellule_) return;
    // Moving elsewhere first commits an open picker. It also commits an open name, unless
    // ValideNomSeance is already running; its refill and message boxes can move the cell again.
    ValideSaisieHoraire();
    if (ligne_nom_ >= 0 && !validation_nom_) ValideNomSeance(false);
    // The appointment count is never chosen; the empty row only by its name.
    const int derniere = NombreLignesSeances() - 1;
    // A cell is forbidden if it is in the Rdv column, or in the empty row outside the name column.
    auto interdite = [&](int l, int c) { return c == ColonneRdv || (l == derniere && c != ColonneNom); };
    if (ligne < 0 || !interdite(ligne, colonne)) return;
    redirection_cellule_ = true;
    // The previous cell is checked against derniere because the grid may have shrunk. For example,
    // coming from (0,0) and clicking Rdv on row 1 returns to (0,0); with no valid previous cell,
    // clicking Fin on the empty row 3 lands on (3,0).
    if (ligne_avant >= 0 && colonne_avant >= 0 && ligne_avant <= derniere && !interdite(ligne_avant, colonne_avant))
        ui_->GridSeances->setCurrentCell(ligne_avant, colonne_avant);
    else
        ui_->GridSeances->setCurrentCell(ligne, ColonneNom);
    redirection_cellule_ = false;
}

// --- Names ---------------------------------------------------------------------------------

void TFiche_Reunion::OuvreEditeurNom(const QString& texte)
{
    QTableWidget* grille = ui_->GridSeances;
    // Does nothing when the meeting is locked, when no cell is current, or when the current cell
    // is not a name.
    if (Verrouillee() || grille->currentRow() < 0 || grille->currentColumn() != ColonneNom) return;
    // Only one overlay is open at a time, so an open picker is committed first.
    ValideSaisieHoraire();
    // A row of 0 or more means the editor is open; PlaceEditeurs, ValideNomSeance and the
    // cell-change handler all read this value.
    ligne_nom_ = grille->currentRow();
    editeur_nom_->setText(texte);
    PlaceEditeurs();
    editeur_nom_->show();
    editeur_nom_->raise();
    editeur_nom_->setFocus();
    // Puts the cursor after the text without selecting it, so a first typed character is not
    // replaced by the next keystroke.
    editeur_nom_->end(false);
}

void TFiche_Reunion::FermeEditeurNom()
{
    // Hides the editor without saving. Calling it a second time does nothing.
    if (ligne_nom_ < 0) return;
    ligne_nom_ = -1;
    editeur_nom_->hide();
}

bool TFiche_Reunion::ValideNomSeance(bool passe_a_la_suite)
{
    // Returns true when no editor is open.
    if (ligne_nom_ < 0) return true;
    validation_nom_ = true;
    // The row is copied first because FermeEditeurNom resets ligne_nom_.
    const int ligne = ligne_nom_;
    const NomSeance resultat = NommeSeance(*reunion_, size_t(ligne), editeur_nom_->text().toStdString());
    FermeEditeurNom();
    // On a Vide or DejaUtilise result the typed text is lost: the editor is already closed and the
    // grid is not refilled.
    if (resultat == NomSeance::Vide)
        BoiteMessage(TitreMessage, "Le nom de la séance ne peut être vide.", Icone::Avertissement);
    else if (resultat == NomSeance::DejaUtilise)
        BoiteMessage(TitreMessage, "Ce nom est déjà utilisé.\nLe nom de chaque séance doit-être unique.",
                     Icone::Avertissement);
    const bool accepte = resultat == NomSeance::Accepte || resultat == NomSeance::Ajoute;
    if (accepte) RemplitGrilleSeances();
    validation_nom_ = false;
    if (passe_a_la_suite) {
        // Goes to the next row's name. Renaming row 0 of 2 sessions goes to (1,0). Adding on the
        // empty row 2 makes 4 rows, so it goes to the new empty row 3.
        if (accepte && ligne + 1 < NombreLignesSeances()) ui_->GridSeances->setCurrentCell(ligne + 1, ColonneNom);
        ui_->GridSeances->setFocus();
    }
    return accepte;
}

bool TFiche_Reunion::TouchesEditeurNom(QKeyEvent* touche)
{
    // Returns true when the key is used. Enter commits and moves down; Escape drops the text.
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        ValideNomSeance(true);
        return true;
    }
    if (touche->key() == Qt::Key_Escape) {
        FermeEditeurNom();
        ui_->GridSeances->setFocus();
        return true;
    }
    return false;
}

bool TFiche_Reunion::TouchesGrille(QKeyEvent* touche)
{
    QTableWidget* grille = ui_->GridSeances;
    const bool nom = grille->currentColumn() == ColonneNom;
    const QTableWidgetItem* cellule = grille->currentItem();
    const QString texte_cellule = cellule ? cellule->text() : QString();
    // Enter and F2 open the name's editor, as does typing (what is typed replaces the name);
    // typing elsewhere does nothing.
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter || touche->key() == Qt::Key_F2) {
        if (nom) OuvreEditeurNom(texte_cellule);
        return true;
    }
    const QString texte = touche->text();
    // Keys with no text, such as arrows, and Ctrl or Alt shortcuts go on to the grid.
    const bool imprimable = !texte.isEmpty() && texte.at(0).isPrint() &&
                            !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!imprimable) return false;
    if (nom) OuvreEditeurNom(texte);
    return true;
}

// --- Start and end -------------------------------------------------------------------------

bool TFiche_Reunion::SourisGrille(QEvent* evenement)
{
    // Only left presses and double-clicks are handled; returning false lets the grid handle the
    // event.
    if (evenement->type() != QEvent::MouseButtonPress && evenement->type() != QEvent::MouseButtonDblClick) return false;
    auto* souris = static_cast<QMouseEvent*>(evenement);
    if (souris->button() != Qt::LeftButton) return false;
    QTableWidget* grille = ui_->GridSeances;
    const QModelIndex index = grille->indexAt(souris->position().toPoint());
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (index.isValid() && index == grille->currentIndex() && index.column() == ColonneNom) {
            // The item exists because RemplitGrilleSeances creates every cell.
            OuvreEditeurNom(grille->item(index.row(), ColonneNom)->text());
            return true;
        }
        return false;
    }
    // A click on the start or end cell already chosen opens the pickers over it.
    const bool horaire = index.column() == ColonneDebut || index.column() == ColonneFin;
    // A first click only makes the cell current in the grid. A second click on the current start
    // or end cell of a session row opens the pickers and is swallowed.
    if (!index.isValid() || index != grille->currentIndex() || !horaire ||
        index.row() >= int(reunion_->seances.size()))
        return false;
    OuvreSaisieHoraire(index.row(), index.column());
    return true;
}

void TFiche_Reunion::OuvreSaisieHoraire(int ligne, int colonne)
{
    if (Verrouillee()) return;
    ValideSaisieHoraire();
    // The warning comes again on every opening while the protection is on.
    if (protection_horaires_) BoiteMessage(TitreMessage, MessageProtectionHoraires, Icone::Avertissement);
    AfficheSaisieHoraire(ligne, colonne);
}

void TFiche_Reunion::AfficheSaisieHoraire(int ligne, int colonne)
{
    // at() throws on a row outside the sessions.
    const RSeance& seance = reunion_->seances.at(size_t(ligne));
    const DateHeureDecomposee valeur = DecodeDateHeure(colonne == ColonneDebut ? seance.debut : seance.fin);
    ui_->DTPDate->setDate(QDate(valeur.annee, valeur.mois, valeur.jour));
    // Minute precision: seconds are never shown or set.
    ui_->DTPHeure->setTime(QTime(valeur.heure, valeur.minute));
    ligne_horaire_ = ligne;
    colonne_horaire_ = colonne;
    PlaceEditeurs();
    ui_->PDateHeure->show();
    ui_->PDateHeure->raise();
    ui_->DTPDate->setFocus();
}

void TFiche_Reunion::FermeSaisieHoraire()
{
    // Hides the panel without saving. colonne_horaire_ is read only while ligne_horaire_ is 0 or
    // more.
    if (ligne_horaire_ < 0) return;
    ligne_horaire_ = -1;
    ui_->PDateHeure->hide();
}

void TFiche_Reunion::ValideSaisieHoraire()
{
    if (ligne_horaire_ < 0) return;
    const int ligne = ligne_horaire_;
    const bool fin = colonne_horaire_ == ColonneFin;
    // interpretText parses text that was typed but not yet accepted, so a value still being typed
    // counts.
    ui_->DTPDate->interpretText();
    ui_->DTPHeure->interpretText();
    const QDate date = ui_->DTPDate->date();
    const QTime heure = ui_->DTPHeure->time();
    FermeSaisieHoraire();
    const TDateTime valeur = EncodeDateHeure(date.year(), date.month(), date.day(), heure.hour(), heure.minute());
    // Rows are checked again because the sessions may have shrunk since the pickers opened. When
    // FixeHoraireSeance refuses the value, the grid keeps showing the old one.
    if (size_t(ligne) < reunion_->seances.size() && FixeHoraireSeance(*reunion_, size_t(ligne), fin, valeur))
        RemplitGrilleSeances();
}

void TFiche_Reunion::PlaceEditeurs()
{
    QTableWidget* grille = ui_->GridSeances;
    // The name editor covers the whole cell. The picker panel is only moved, keeping its own size,
    // which the column width already allows for.
    if (ligne_nom_ >= 0) editeur_nom_->setGeometry(grille->visualRect(grille->model()->index(ligne_nom_, ColonneNom)));
    if (ligne_horaire_ >= 0)
        ui_->PDateHeure->move(grille->visualRect(grille->model()->index(ligne_horaire_, colonne_horaire_)).topLeft());
}

// --- Buttons -------------------------------------------------------------------------------

void TFiche_Reunion::on_Btn_Ajouter_Seance_clicked()
{
    QTableWidget* grille = ui_->GridSeances;
    // setCurrentCell runs the cell-change handler, which commits any open editor before the new,
    // empty one opens.
    grille->setCurrentCell(NombreLignesSeances() - 1, ColonneNom);
    grille->setFocus();
    OuvreEditeurNom(QString());
}

void TFiche_Reunion::on_Btn_Supprimer_Seance_clicked()
{
    const int ligne = ui_->GridSeances->currentRow();
    // Nothing happens when there is no current row or when the current row is the empty one.
    if (ligne < 0 || ligne >= int(reunion_->seances.size())) return;
    if (reunion_->seances.size() == 1) {
        BoiteMessage(TitreMessage, "Cette séance ne peut être supprimée. \nLa réunion doit posséder au moins une séance. ",
                     Icone::Erreur);
        return;
    }
    // The name comes from the grid cell, which RemplitGrilleSeances filled from the session.
    const std::string nom = ui_->GridSeances->item(ligne, ColonneNom)->text().toStdString();
    const Reponse reponse = BoiteMessage(
        TitreMessage,
        "Etes-vous sûr de vouloir supprimer la Séance \"" + nom +
            "\" ? \nTous les rendez-vous de la réunion seront supprimés, un nouveau placement devra être lancé. ",
        Icone::Question, Boutons::OuiNon);
    if (reponse != Reponse::Oui) return;
    SupprimeSeance(*reunion_, size_t(ligne));
    RemplitGrilleSeances();
}

} // namespace qlm
