/*
 * Shows a table of the meeting's sessions for the participant shown, one row per session, with
 * arrival, departure and appointment count, and a floating editor for the two times. Hovering a
 * time cell, or F2 on it, opens the editor. It is a panel of date and time pickers driven by an
 * EditeurDateHeure, with an optional list of the session's slots, and Installe moves both onto the
 * window so they can reach past the grid. Each picker change or list choice goes through Applique,
 * which sets the time with FixeHorairePresence, redraws the rows and emits HoraireModifie.
 * FermeEditeur, reached on focus loss, Escape, Enter, Tab or hovering elsewhere, emits
 * EditeurFerme with whether anything changed.
 */
#include "requests/grille_horaires.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <algorithm>

#include "data/files/copie_preferences.h"
#include "data/records/reunion.h"
#include "requests/horaires_presence.h"
#include "temps/date_heure.h"
#include "widgets/editeurs_cellule.h"

namespace qlm {

namespace {

// Column 0 holds the session name.
constexpr int ColonneArrivee = 1;
constexpr int ColonneDepart = 2;
constexpr int ColonneRdv = 3;

// The colour value keeps red in its low byte: 0x0000FF gives pure red.
QColor CouleurBgr(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QDate DateQt(double valeur)
{
    const DateHeureDecomposee d = DecodeDateHeure(valeur);
    return QDate(d.annee, d.mois, d.jour);
}

QTime HeureQt(double valeur)
{
    const DateHeureDecomposee d = DecodeDateHeure(valeur);
    return QTime(d.heure, d.minute);
}

double Jour(const QDate& date) { return EncodeDateHeure(date.year(), date.month(), date.day()); }
// Only the hour and minute vary; ChangeSaisie adds this value to the encoded day of the date
// picker.
double HeureDuJour(const QTime& heure) { return EncodeDateHeure(1899, 12, 30, heure.hour(), heure.minute()); }

// Tints the background of the control's input area.
void Teinte(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::Base, couleur);
    controle->setPalette(palette);
}

} // namespace

GrilleHoraires::GrilleHoraires(QWidget* parent) : QTableWidget(parent)
{
    // Four columns: the session name, then ColonneArrivee, ColonneDepart and ColonneRdv.
    setColumnCount(4);
    setHorizontalHeaderLabels({"Séance", "Arrivée", "Départ", "Rdv"});
    verticalHeader()->hide();
    // Cells never edit in place; the times change only through the floating panel.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse tracking lets mouseMoveEvent open the editor on hover alone, with no button pressed.
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    panneau_ = new QFrame(this);
    panneau_->setObjectName("PDateHeure");
    date_ = new QDateEdit(panneau_);
    date_->setObjectName("DTPDate");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("dd/MM/yyyy");
    // As in the meeting definition window.
    date_->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    heure_ = new QTimeEdit(panneau_);
    heure_->setObjectName("DTPHeure");
    heure_->setDisplayFormat("HH:mm");
    // The editing grid's date-time editor: typed part by part, Tab from the date to the time
    // and out of the editor, Shift+Tab back.
    saisie_ = std::make_unique<EditeurDateHeure>(panneau_, date_, heure_);
    // Tabbing out of the pickers ends in SortieParTabulation.
    saisie_->FixeSortie([this](bool arriere) { SortieParTabulation(arriere); });
    liste_ = new QListWidget(this);
    liste_->setObjectName("LBListeHeures");
    liste_->setToolTip("Sélection d'une heure dans la liste");
    liste_->hide();
    depassement_ = new QLabel(" Dépassement horaire ", this);
    depassement_->setObjectName("STDepassHoraire");
    depassement_->setStyleSheet("color: red; background-color: #FFFF80;");
    depassement_->hide();

    menu_ = new QMenu(this);
    menu_->setObjectName("GridMenu");
    tmi_liste_ = menu_->addAction("  Liste des horaires");
    tmi_liste_->setObjectName("TMIListe");
    tmi_liste_->setCheckable(true);
    // Whether the slot list opens with the pickers starts from the saved preference and is toggled
    // from the context menu.
    tmi_liste_->setChecked(Preferences().liste_heures);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { menu_->popup(viewport()->mapToGlobal(point)); });

    // Each picker change applies at once while the editor is open. OuvreEditeur and
    // MontreHoraireEdite block these signals when they set the pickers themselves.
    connect(heure_, &QTimeEdit::timeChanged, this, &GrilleHoraires::ChangeSaisie);
    connect(date_, &QDateEdit::dateChanged, this, &GrilleHoraires::ChangeSaisie);
    // What is typed shows clamped once it is finished: rewriting a picker while a date is
    // typed part by part would put the parts still to come on another date.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(date_), static_cast<QDateTimeEdit*>(heure_)})
        connect(picker, &QDateTimeEdit::editingFinished, this, [this] {
            if (EditeurOuvert()) MontreHoraireEdite();
        });
    connect(liste_, &QListWidget::itemClicked, this, [this] { ChoixListe(); });
    // Key presses in the pickers and the list pass through eventFilter first.
    for (QWidget* controle : {static_cast<QWidget*>(date_), static_cast<QWidget*>(heure_),
                              static_cast<QWidget*>(liste_)})
        controle->installEventFilter(this);
    // Focus moving to any other control of the window closes the editor.
    connect(qApp, &QApplication::focusChanged, this, &GrilleHoraires::ChangementFocus);
}

// Cuts the focus connection to the application object, which outlives the grid.
GrilleHoraires::~GrilleHoraires() { disconnect(qApp, nullptr, this, nullptr); }

void GrilleHoraires::Installe(RReunion* reunion, std::function<RIndividu*()> participant, QWidget* bas)
{
    reunion_ = reunion;
    participant_ = std::move(participant);
    bas_ = bas;
    // The panel and the list may reach beyond the grid: they belong to the window.
    for (QWidget* controle : {static_cast<QWidget*>(panneau_), static_cast<QWidget*>(liste_),
                              static_cast<QWidget*>(depassement_)})
        controle->setParent(window());
    depassement_->adjustSize();
    // A null meeting gives no rows.
    const size_t seances = reunion_ ? reunion_->seances.size() : 0;
    setRowCount(int(seances));
    // The arrival column is as wide as the panel or a sample of the longest date-time text plus 8
    // pixels, whichever is larger; the departure column copies it.
    setColumnWidth(ColonneArrivee, std::max(panneau_->width(), fontMetrics().horizontalAdvance("lun. 00/00/0000 - 00:00") + 8));
    setColumnWidth(ColonneDepart, columnWidth(ColonneArrivee));
    setColumnWidth(ColonneRdv, fontMetrics().horizontalAdvance("000000"));
    // With a single session the name column hides, and the grid's width is capped to its three
    // time columns.
    setColumnHidden(0, seances <= 1);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (size_t i = 0; i < seances; ++i)
        setItem(int(i), 0, new QTableWidgetItem(seances > 1 ? QString::fromStdString(reunion_->seances[i].nom) : QString()));
    if (seances <= 1)
        setMaximumWidth(2 * columnWidth(ColonneArrivee) + columnWidth(ColonneRdv) + 2 * frameWidth() + 6);
    // As high as its sessions, five at the most before it scrolls.
    const int lignes = std::clamp(int(seances), 1, 5);
    setFixedHeight(horizontalHeader()->sizeHint().height() + lignes * verticalHeader()->defaultSectionSize() +
                   2 * frameWidth());
}

void GrilleHoraires::OublieReunion()
{
    {
        // Closed silently: the window has nothing more to commit.
        const QSignalBlocker blocage(this);
        FermeEditeur();
    }
    // Once the meeting is dropped, Affiche and OuvreEditeur find no participant and show or open
    // nothing.
    reunion_ = nullptr;
    participant_ = nullptr;
    setRowCount(0);
}

void GrilleHoraires::Affiche()
{
    // With no participant, or on rows beyond its presences, the cells are blanked.
    const RIndividu* participant = participant_ ? participant_() : nullptr;
    for (int ligne = 0; ligne < rowCount(); ++ligne) {
        const RSeance* fenetre =
            participant && size_t(ligne) < participant->presences.size() ? &participant->presences[size_t(ligne)] : nullptr;
        const QString textes[] = {
            fenetre ? QString::fromStdString(FormateDateHeure("ddd ddddd - t", fenetre->debut)) : QString(),
            fenetre ? QString::fromStdString(FormateDateHeure("ddd ddddd - t", fenetre->fin)) : QString(),
            fenetre ? QString::number(fenetre->nb_creneaux) : QString()};
        for (int colonne = ColonneArrivee; colonne <= ColonneRdv; ++colonne) {
            QTableWidgetItem* element = item(ligne, colonne);
            // Items are created the first time a row is shown; column c takes text c - 1.
            if (!element) setItem(ligne, colonne, element = new QTableWidgetItem);
            element->setText(textes[colonne - 1]);
        }
    }
}

// The editor is closed while ligne_editee_ is -1, which FermeEditeur sets.
bool GrilleHoraires::EditeurOuvert() const { return ligne_editee_ >= 0; }

// Returns a reference into the presence of the edited row: the end time for the departure column,
// the start time otherwise. It must only be called while the editor is open, and at() throws on a
// row beyond the presences.
double& GrilleHoraires::HoraireEdite() const
{
    RSeance& fenetre = participant_()->presences.at(size_t(ligne_editee_));
    return colonne_editee_ == ColonneDepart ? fenetre.fin : fenetre.debut;
}

void GrilleHoraires::mouseMoveEvent(QMouseEvent* souris)
{
    QTableWidget::mouseMoveEvent(souris);
    const QModelIndex index = indexAt(souris->position().toPoint());
    const int colonne = index.isValid() ? index.column() : -1;
    const int ligne = index.isValid() ? index.row() : -1;
    // Moving within the same cell keeps the editor open. Entering another cell closes it, and
    // opens one there only on a time cell of an enabled grid.
    if (colonne == colonne_survolee_ && ligne == ligne_survolee_) return;
    FermeEditeur();
    if (isEnabled() && (colonne == ColonneArrivee || colonne == ColonneDepart) && ligne >= 0) {
        setFocus();
        OuvreEditeur(colonne, ligne);
        colonne_survolee_ = colonne;
        ligne_survolee_ = ligne;
    }
}

void GrilleHoraires::keyPressEvent(QKeyEvent* touche)
{
    const QModelIndex courant = currentIndex();
    const bool horaire =
        courant.isValid() && (courant.column() == ColonneArrivee || courant.column() == ColonneDepart);
    // F2 alone opens the editor on the current time cell, as hovering it would.
    if (touche->key() == Qt::Key_F2 && touche->modifiers() == Qt::NoModifier && horaire && isEnabled()) {
        FermeEditeur();
        OuvreEditeur(courant.column(), courant.row());
        touche->accept();
        return;
    }
    QTableWidget::keyPressEvent(touche);
}

void GrilleHoraires::OuvreEditeur(int colonne, int ligne)
{
    RIndividu* participant = participant_ ? participant_() : nullptr;
    // Nothing opens without a meeting or a participant, or on a row that has no presence or no
    // session.
    if (!reunion_ || !participant || size_t(ligne) >= participant->presences.size() ||
        size_t(ligne) >= reunion_->seances.size())
        return;
    depassement_->hide();
    // The cell edited is the current one: out of the editor, the keys go on from there.
    setCurrentCell(ligne, colonne);
    colonne_editee_ = colonne;
    ligne_editee_ = ligne;
    // modifie_ records whether this opening changed anything; EditeurFerme reports it.
    modifie_ = false;
    const RSeance& seance = reunion_->seances[size_t(ligne)];
    // A session held on one day lets only the time change.
    date_->setEnabled(!SeanceSurUnJour(seance));
    {
        // Blocked so that showing the stored time does not apply it back through ChangeSaisie.
        const QSignalBlocker b1(date_), b2(heure_);
        saisie_->Montre(HoraireEdite());
    }
    const QRect cellule = visualRect(model()->index(ligne, colonne));
    // The panel is a child of the window, so the cell's corner is mapped into window coordinates.
    panneau_->move(viewport()->mapTo(window(), cellule.topLeft()));
    const QColor teinte = CouleurBgr(colonne == ColonneArrivee ? 0xFFCECE : 0xB0CAFF);
    for (QWidget* controle : {static_cast<QWidget*>(date_), static_cast<QWidget*>(heure_),
                              static_cast<QWidget*>(liste_)})
        Teinte(controle, teinte);
    panneau_->show();
    panneau_->raise();
    // The overrun label sits just under the panel.
    depassement_->move(panneau_->pos() + QPoint(0, panneau_->height()));
    // With the list option checked the list takes the focus; otherwise the editor's focus control
    // does.
    if (tmi_liste_->isChecked()) MontreListe(ligne, cellule);
    else saisie_->Focus()->setFocus();
}

void GrilleHoraires::MontreListe(int seance, const QRect&)
{
    const RSeance& s = reunion_->seances[size_t(seance)];
    liste_->clear();
    // One item per slot of the session, both ends included, each carrying its slot number.
    for (int32_t creneau = s.premier_creneau; creneau <= s.dernier_creneau; ++creneau) {
        auto* element = new QListWidgetItem(
            QString::fromStdString(FormateDateHeure("t - dd/mm", reunion_->debut_creneaux.at(size_t(creneau)))));
        element->setData(Qt::UserRole, creneau);
        liste_->addItem(element);
    }
    const int largeur = liste_->fontMetrics().horizontalAdvance("00:00 - 00/000") + 2 * liste_->frameWidth() +
                        liste_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Sized for every item, at least one row, and capped at 8 pixels above the bottom control, or
    // above the window's bottom without one. Example: 20 items of 18 pixels with a 1-pixel frame
    // want 362 pixels.
    int hauteur = std::max(1, liste_->count()) * std::max(liste_->sizeHintForRow(0), 1) + 2 * liste_->frameWidth();
    const int limite = bas_ ? bas_->mapTo(window(), QPoint(0, 0)).y() - 8 : window()->height() - 8;
    hauteur = std::min(hauteur, limite);
    const QPoint coin = panneau_->pos();
    // Centred on the panel's middle, but never above the window's top.
    const int haut = std::max(0, coin.y() + panneau_->height() / 2 - hauteur / 2);
    // For a departure the list opens left of the panel; for an arrival it opens on its right,
    // overlapping the panel by 2 pixels.
    const int gauche = colonne_editee_ == ColonneDepart ? coin.x() - largeur : coin.x() + panneau_->width() - 2;
    // The top is raised when needed so the list ends at the limit at most.
    liste_->setGeometry(gauche, std::min(haut, std::max(0, limite - hauteur)), largeur, hauteur);
    liste_->show();
    liste_->raise();
    liste_->setFocus();
}

void GrilleHoraires::Applique(double valeur, bool fermer)
{
    if (!EditeurOuvert()) return;
    // FixeHorairePresence stores the arrival or departure on the edited row, and its result shows
    // or hides the overrun label.
    const bool depasse = FixeHorairePresence(*participant_(), *reunion_, size_t(ligne_editee_),
                                             colonne_editee_ == ColonneDepart, valeur);
    depassement_->setVisible(depasse);
    if (depasse) depassement_->raise();
    modifie_ = true;
    // The rows are redrawn and HoraireModifie is emitted before the optional close, so
    // EditeurFerme always follows the change it reports.
    Affiche();
    emit HoraireModifie();
    if (fermer) FermeEditeur();
}

void GrilleHoraires::ChangeSaisie()
{
    // The day of the date picker at the time of the time picker: each change starts from what
    // the pickers show, never from a value clamped while a date was half typed.
    if (EditeurOuvert()) Applique(Jour(date_->date()) + HeureDuJour(heure_->time()), false);
}

void GrilleHoraires::MontreHoraireEdite()
{
    const QSignalBlocker b1(date_), b2(heure_);
    // Once typing is finished, the pickers show the value as stored, which Applique may have
    // clamped.
    date_->setDate(DateQt(HoraireEdite()));
    heure_->setTime(HeureQt(HoraireEdite()));
}

void GrilleHoraires::ChoixListe()
{
    QListWidgetItem* element = liste_->currentItem();
    if (!element || !EditeurOuvert()) return;
    // Applied before the list hides: hiding it moves the focus away, which closes the editor.
    const int32_t creneau = element->data(Qt::UserRole).toInt();
    // The slot's start becomes the time, and the editor closes.
    Applique(reunion_->debut_creneaux.at(size_t(creneau)), true);
}

void GrilleHoraires::SortieParTabulation(bool arriere)
{
    // The list of hours comes before the pickers: Shift+Tab goes back to it.
    if (arriere && liste_->isVisible()) {
        liste_->setFocus(Qt::BacktabFocusReason);
        return;
    }
    // Text still half typed in either picker is interpreted first, and applied through their
    // change signals, before the close.
    date_->interpretText();
    heure_->interpretText();
    FermeEditeur();
}

void GrilleHoraires::FermeEditeur()
{
    // Resetting the hover cell lets the next mouse move over any time cell open the editor again.
    colonne_survolee_ = ligne_survolee_ = -1;
    const bool ouvert = EditeurOuvert();
    const bool modifie = modifie_;
    // The state is cleared before the hide, which moves the focus; ChangementFocus then sees the
    // editor closed and does not close it again.
    colonne_editee_ = ligne_editee_ = -1;
    modifie_ = false;
    // Read before the hide, while the focus may still be in the panel; it returns to the grid only
    // if it was in the editor.
    const bool focus = DansEditeur(QApplication::focusWidget());
    panneau_->hide();
    liste_->hide();
    depassement_->hide();
    if (focus) setFocus();
    // EditeurFerme is emitted only when an editor was open.
    if (ouvert) emit EditeurFerme(modifie);
}

bool GrilleHoraires::DansEditeur(const QWidget* controle) const
{
    // Walks up the parents, so any child of the panel or list counts as inside.
    for (; controle; controle = controle->parentWidget())
        if (controle == panneau_ || controle == liste_) return true;
    return false;
}

void GrilleHoraires::ChangementFocus(QWidget*, QWidget* nouveau)
{
    // Focus lost to nothing or to another window keeps the editor open.
    if (!EditeurOuvert() || !nouveau || nouveau->window() != window()) return;
    if (nouveau == this || DansEditeur(nouveau)) return;
    FermeEditeur();
}

bool GrilleHoraires::eventFilter(QObject* objet, QEvent* evenement)
{
    // Escape in the pickers or the list closes the editor, not the window.
    if (evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
        FermeEditeur();
        return true;
    }
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // Enter takes the hour and closes the editor only, never the window.
            if (objet == liste_) {
                ChoixListe();
            } else if (auto* picker = qobject_cast<QDateTimeEdit*>(objet)) {
                picker->interpretText();
                FermeEditeur();
            }
            return true;
        }
        // From the list, Tab goes on to the pickers, Shift+Tab leaves the editor.
        if (objet == liste_ && (touche == Qt::Key_Tab || touche == Qt::Key_Backtab)) {
            const bool arriere = touche == Qt::Key_Backtab ||
                                 (static_cast<QKeyEvent*>(evenement)->modifiers() & Qt::ShiftModifier);
            // Shift+Tab leaves the editor, while Tab moves on to the editor's focus control.
            if (arriere) FermeEditeur();
            else saisie_->Focus()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Every other event goes to the base filter.
    return QTableWidget::eventFilter(objet, evenement);
}

} // namespace qlm
