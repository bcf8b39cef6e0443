/*
 * Implements the three in-place cell editors over Qt widgets. Prepare fills an editor from the
 * grid's source for one cell, Place lays it over that cell's rectangle, and Lit reads it back into
 * a SaisieCellule. The grid itself shows, raises and hides the widget. The date-time editor keeps
 * its two pickers in one panel, chained by EnchaineDateHeure, and hands Tab or Shift+Tab out of
 * the pair to the callback set by FixeSortie.
 */
#include "widgets/editeurs_cellule.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QTimeEdit>

#include "widgets/saisie_date_heure.h"

namespace qlm {

// Walks up the parent chain, so a control inside the editor's widget (a picker in the panel)
// counts as well; a null control gives false.
bool EditeurCellule::Contient(const QWidget* controle) const
{
    for (; controle; controle = controle->parentWidget())
        if (controle == Widget()) return true;
    return false;
}

// --- Text ----------------------------------------------------------------------------------

EditeurTexte::EditeurTexte(QWidget* parent) : edition_(new QLineEdit(parent)) { edition_->hide(); }

QWidget* EditeurTexte::Widget() const { return edition_; }
QWidget* EditeurTexte::Focus() const { return edition_; }

void EditeurTexte::Prepare(const SourceGrille&, int, int, const QString& texte)
{
    edition_->setText(texte);
    // Puts the cursor after the text without selecting it, so when the text is one typed character
    // the next keys follow it.
    edition_->end(false);
}

void EditeurTexte::Lit(SaisieCellule& saisie) const { saisie.texte = edition_->text().toStdString(); }
void EditeurTexte::Place(const QRect& cellule) { edition_->setGeometry(cellule); }

// --- Date and time -------------------------------------------------------------------------

EditeurDateHeure::EditeurDateHeure(QWidget* panneau, QDateEdit* date, QTimeEdit* heure)
    : panneau_(panneau), date_(date), heure_(heure)
{
    Dispose();
}

EditeurDateHeure::EditeurDateHeure(QWidget* parent) : panneau_(new QFrame(parent))
{
    date_ = new QDateEdit(panneau_);
    heure_ = new QTimeEdit(panneau_);
    heure_->setDisplayFormat("HH:mm");
    Dispose();
}

// enchainement_ is a QPointer: it reads null once its object has been destroyed elsewhere, and
// deleting null does nothing.
EditeurDateHeure::~EditeurDateHeure() { delete enchainement_; }

void EditeurDateHeure::Dispose()
{
    SaisieParParties(date_);
    SaisieParParties(heure_);
    // The lambda reads sortie_ at each call, so FixeSortie may come after construction; with none
    // set, nothing is called.
    enchainement_ = EnchaineDateHeure(date_, heure_, [this](bool arriere) {
        if (sortie_) sortie_(arriere);
    });
    // The time picker sits just right of the date picker, overlapping it by 3 pixels.
    panneau_->hide();
    const QSize date = date_->sizeHint();
    const QSize heure = heure_->sizeHint();
    const int hauteur = std::max(date.height(), heure.height());
    date_->setGeometry(0, 0, date.width(), hauteur);
    // Example: a date picker 100 wide and a time picker 60 wide put the time at x 97 in a panel
    // 157 wide.
    heure_->setGeometry(date.width() - 3, 0, heure.width(), hauteur);
    panneau_->resize(date.width() + heure.width() - 3, hauteur);
}

QWidget* EditeurDateHeure::Focus() const
{
    return date_->isEnabled() ? static_cast<QWidget*>(date_) : static_cast<QWidget*>(heure_);
}

void EditeurDateHeure::Prepare(const SourceGrille& source, int ligne, int colonne, const QString&)
{
    // The text argument is ignored: the pickers start from the source's date-time for the cell.
    Montre(source.DateHeure(ligne, colonne));
}

void EditeurDateHeure::Montre(TDateTime valeur)
{
    const DateHeureDecomposee d = DecodeDateHeure(valeur);
    date_->setDate(QDate(d.annee, d.mois, d.jour));
    heure_->setTime(QTime(d.heure, d.minute));
    // Typing starts with the first part, even where the focus comes back with the window
    // (after a warning) and a picker keeps its old place.
    date_->setSelectedSection(date_->sectionAt(0));
    heure_->setSelectedSection(heure_->sectionAt(0));
}

void EditeurDateHeure::Lit(SaisieCellule& saisie) const
{
    // Commits what was typed but not yet applied, so date() and time() match what the user sees.
    date_->interpretText();
    heure_->interpretText();
    const QDate date = date_->date();
    const QTime heure = heure_->time();
    saisie.date_heure = EncodeDateHeure(date.year(), date.month(), date.day(), heure.hour(), heure.minute());
    // The text form is day/month/year with a four-digit year, then hours:minutes on a 24-hour
    // clock.
    saisie.texte = (date.toString("dd/MM/yyyy") + " " + heure.toString("HH:mm")).toStdString();
}

// Only moves the panel: it keeps the size Dispose gave it, whatever the cell's size.
void EditeurDateHeure::Place(const QRect& cellule) { panneau_->move(cellule.topLeft()); }

// --- List ----------------------------------------------------------------------------------

EditeurListe::EditeurListe(QComboBox* liste) : liste_(liste) { liste_->hide(); }

QWidget* EditeurListe::Widget() const { return liste_; }
QWidget* EditeurListe::Focus() const { return liste_; }

void EditeurListe::Prepare(const SourceGrille& source, int ligne, int colonne, const QString&)
{
    liste_->clear();
    for (const std::string& choix : source.Choix(ligne, colonne)) liste_->addItem(QString::fromStdString(choix));
    // findText gives -1 when the cell's text is not among the choices, which leaves no item
    // current.
    liste_->setCurrentIndex(liste_->findText(QString::fromStdString(source.Texte(ligne, colonne))));
}

void EditeurListe::Lit(SaisieCellule& saisie) const { saisie.texte = liste_->currentText().toStdString(); }

void EditeurListe::Place(const QRect& cellule)
{
    // Wide enough for a few characters and the drop-down button.
    QRect zone = cellule;
    // Example: a cell 40 wide with a minimum hint of 70 gets a list 70 wide, starting at the
    // cell's left edge.
    zone.setWidth(std::max(cellule.width(), liste_->minimumSizeHint().width()));
    liste_->setGeometry(zone);
}

} // namespace qlm
