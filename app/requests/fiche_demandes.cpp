/*
 * Drives a request and presence window. The edition object holds the meeting and the chosen
 * participant, the source feeds the request grid from it, and the hour grid edits presence. Nearly
 * every action first closes the grid editors and commits through the edition, then redraws the
 * participant, the state controls and the grid. Installe must run once after the form is built; an
 * application-wide filter then routes the wheel and presses to the window. LacheReunion drops the
 * filter, the sources and the edition, so nothing reaches a meeting that has been closed.
 */
#include "requests/fiche_demandes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QWheelEvent>
#include <functional>

#include "data/base/erreurs.h"
#include "data/base/textes_constants.h"
#include "data/meeting/creneaux.h"
#include "requests/grille_horaires.h"
#include "requests/sauvegarde_demandes.h"
#include "requests/source_demandes.h"
#include "base/boite_message.h"
#include "base/image_verrouillage.h"
#include "base/remplissage_listes.h"
#include "widgets/grille_saisie.h"

namespace qlm {

namespace {

void Colore(QWidget* controle, const QColor& couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::Base, couleur);
    controle->setPalette(palette);
}

void ColoreIndicateur(QLabel* indicateur, const QColor& couleur)
{
    indicateur->setAutoFillBackground(true);
    QPalette palette = indicateur->palette();
    palette.setColor(QPalette::Window, couleur);
    indicateur->setPalette(palette);
}

// Shows the window every event of the application before its control does, apart from the
// window's own event filter (whose Enter handling is meant for its memos only).
class FiltreApplication : public QObject {
public:
    explicit FiltreApplication(std::function<bool(QObject*, QEvent*)> filtre) : filtre_(std::move(filtre))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* objet, QEvent* evenement) override { return filtre_(objet, evenement); }

private:
    std::function<bool(QObject*, QEvent*)> filtre_;
};

RReunion& ReunionDefinie(RReunion* reunion, const char* fenetre)
{
    if (!reunion) throw ErreurQuelmo(std::string("Erreur : réunion non définie dans ") + fenetre);
    return *reunion;
}

} // namespace

// The meeting is checked before the edition is built. The source is built from the edition, so
// edition_ must stay declared before source_.
TFiche_Demandes::TFiche_Demandes(QWidget* parent, RReunion* reunion, CoteDemandes cote, const char* fenetre)
    : TFicheStandard(parent), edition_(std::make_unique<EditionDemandes>(ReunionDefinie(reunion, fenetre), cote)),
      source_(std::make_unique<SourceDemandes>(*edition_))
{
}

// Releasing at destruction too means the application filter cannot call into a window that is
// being destroyed.
TFiche_Demandes::~TFiche_Demandes() { LacheReunion(); }

void TFiche_Demandes::LacheReunion()
{
    filtre_.reset();  // no event reaches the window any more
    // The grids are detached before source_ and edition_ are freed, so they keep no pointer to
    // either.
    if (grille_) grille_->FixeSource(nullptr);
    if (horaires_) horaires_->OublieReunion();
    source_.reset();
    edition_.reset();
}

void TFiche_Demandes::Installe(const Controles& controles)
{
    c_ = controles;
    grille_ = c_.grille;
    horaires_ = c_.horaires;
    presence_ = c_.presence;
    verrou_ = AjouteImageVerrouillage(this);
    // Both the lock image and the source follow a total lock, read once here.
    verrou_->setVisible(Reunion().verrou == Verrouillage::Total);
    source_->FixeVerrou(Reunion().verrou == Verrouillage::Total);

    grille_->FixeSource(source_.get(), false);
    grille_->FixeListeUnClic(true);  // the priority and fixed-time lists open at the first click
    grille_->horizontalHeader()->setSectionResizeMode(SourceDemandes::ColonneNom, QHeaderView::Stretch);
    for (int colonne : {SourceDemandes::ColonneDiscipline, SourceDemandes::ColonneRdv, SourceDemandes::ColonnePriorite})
        grille_->horizontalHeader()->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    // The hour column is as wide as this sample text in the grid's font.
    grille_->setColumnWidth(SourceDemandes::ColonneHoraire,
                            grille_->fontMetrics().horizontalAdvance("XXXX00:00 - 00/00"));
    grille_->verticalHeader()->hide();
    grille_->EditeurListeChoix()->setMaxVisibleItems(30);
    GardeToucheEntree(grille_);

    // The hour grid reads the participant through the edition at each use, so it follows
    // participant changes.
    horaires_->Installe(&Reunion(), [this] { return edition_->Participant(); }, PanelBas());
    connect(horaires_, &GrilleHoraires::HoraireModifie, this, [this] { edition_->MarqueModifiee(); });
    // Closing the presence editor after a change commits and redraws, so the indicator and the
    // enabled controls follow the new hours.
    connect(horaires_, &GrilleHoraires::EditeurFerme, this, [this](bool modifie) {
        if (!modifie) return;
        Valide();
        AfficheParticipant();
    });

    connect(c_.participants, &QComboBox::activated, this, [this](int index) { ChoisitParticipant(index); });
    connect(c_.precedent, &QAbstractButton::clicked, this, [this] { Precedent(); });
    connect(c_.suivant, &QAbstractButton::clicked, this, [this] { Suivant(); });
    connect(c_.presence, &QAbstractButton::clicked, this, [this] { CBPresenceClick(); });
    connect(c_.horaire_complet, &QAbstractButton::clicked, this, [this] { SBHoraireCompletClick(); });
    connect(c_.supprime_tout, &QAbstractButton::clicked, this, [this] { SBSuppTsRdvClick(); });
    connect(c_.sauvegarder, &QAbstractButton::clicked, this, [this] { Sauvegarde(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), this), &QShortcut::activated, this,
            [this] { Precedent(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), this), &QShortcut::activated, this,
            [this] { Suivant(); });
    // The filter is installed last, once every control it looks at is bound.
    filtre_ = std::make_unique<FiltreApplication>(
        [this](QObject* objet, QEvent* evenement) { return FiltreEvenement(objet, evenement); });
}

// ---- Participant -----------------------------------------------------------------------

void TFiche_Demandes::FermeEditeursGrille()
{
    horaires_->FermeEditeur();
    grille_->AbandonneEdition();
}

void TFiche_Demandes::EffaceControleActif()
{
    if (QWidget* focus = focusWidget()) focus->clearFocus();
}

void TFiche_Demandes::Valide()
{
    edition_->Valide();
    RafraichitGrille();
}

void TFiche_Demandes::RafraichitGrille()
{
    RIndividu* participant = edition_->Participant();
    // The source learns the presence before the grid redraws, so the cells follow the current
    // state.
    source_->FixePresent(participant && participant->present);
    grille_->Rafraichit();
}

void TFiche_Demandes::ChoisitParticipant(int index)
{
    FermeEditeursGrille();
    Valide();
    QComboBox* combo = c_.participants;
    // The index wraps both ways: with 5 entries, -1 gives ((-1 % 5) + 5) % 5 = 4, and 5 gives 0.
    if (combo->count() > 0) combo->setCurrentIndex(((index % combo->count()) + combo->count()) % combo->count());
    const int32_t id = combo->count() > 0 ? IdElement(combo) : AucunId;
    // An empty list selects no participant.
    edition_->ChoisitParticipant(id == AucunId ? EditionDemandes::AucunParticipant : id);
    AfficheParticipant();
}

void TFiche_Demandes::Precedent()
{
    const int courant = c_.participants->currentIndex();
    // Wraps before the first entry: from index 0 with 5 entries it goes to 4. With an empty list
    // this passes -1, which ChoisitParticipant handles by selecting no one.
    ChoisitParticipant(courant <= 0 ? c_.participants->count() - 1 : courant - 1);
}

void TFiche_Demandes::Suivant() { ChoisitParticipant(c_.participants->currentIndex() + 1); }

void TFiche_Demandes::AfficheParticipant()
{
    edition_->Affiche();
    AfficheEtat();
    horaires_->Affiche();
    RafraichitGrille();
}

void TFiche_Demandes::AfficheEtat()
{
    const RIndividu* participant = edition_->Participant();
    const bool verrou = Reunion().verrou == Verrouillage::Total;
    const bool present = participant && participant->present;
    {
        // Signals are blocked so that setting the box does not run CBPresenceClick as if the user
        // had clicked it.
        const QSignalBlocker blocage(c_.presence);
        c_.presence->setChecked(present);
    }
    // Without a participant the box stays disabled.
    c_.presence->setEnabled(!verrou && participant);
    c_.sauvegarder->setEnabled(!verrou);
    QList<QWidget*> selon_presence = {grille_, horaires_, c_.horaire_complet, c_.supprime_tout};
    selon_presence += ControlesPresence();
    // A present participant gets the base colour and an absent one the button colour, so both
    // grids look greyed when the participant is absent.
    const QColor couleur = QApplication::palette().color(present ? QPalette::Base : QPalette::Button);
    for (QWidget* controle : selon_presence) {
        controle->setEnabled(!verrou && present);
        if (controle == grille_ || controle == horaires_) Colore(controle, couleur);
    }
    // Green only with at least one presence slot; otherwise the subclass's colour.
    ColoreIndicateur(c_.indicateur, participant && NombreCreneauxPresence(*participant) > 0 ? QColor(0, 255, 0)
                                                                                             : CouleurSansCreneau());
}

void TFiche_Demandes::CBPresenceClick()
{
    FermeEditeursGrille();
    // The editors close first, so an hour being edited commits to this participant before the
    // presence changes.
    edition_->ChangePresence(c_.presence->isChecked());
    Valide();
    AfficheParticipant();
}

void TFiche_Demandes::SBHoraireCompletClick()
{
    FermeEditeursGrille();
    // The redraw after the change rebuilds everything from the edition.
    edition_->HoraireComplet();
    AfficheParticipant();
}

void TFiche_Demandes::SBSuppTsRdvClick()
{
    FermeEditeursGrille();
    edition_->SupprimeToutesDemandes();
    AfficheParticipant();
}

// ---- Save and close --------------------------------------------------------------------

bool TFiche_Demandes::Sauvegarde()
{
    FermeEditeursGrille();
    Valide();
    // The window stays open whatever the save gives; the result goes to the caller.
    return SauvegardeDemandes(Reunion(), edition_->Cote());
}

bool TFiche_Demandes::FormCloseQuery()
{
    FermeEditeursGrille();
    Valide();
    // An unchanged meeting closes at once, whichever button closed the window.
    if (!Reunion().modifiee) return true;
    // Annuler asks first; any answer but yes keeps the window open.
    if (ModalResult() == QDialog::Rejected) {
        if (BoiteMessage(TitreMessage, QuestionAnnulation(), Icone::Avertissement, Boutons::OuiNon) != Reponse::Oui)
            return false;
        // A failed reload closes the meeting (its edits are never saved later): the window
        // lets go of it at once.
        if (!RechargeOuFermeReunion(Reunion())) LacheReunion();
        return true;
    }
    // A save that fails keeps the window open.
    return SauvegardeDemandes(Reunion(), edition_->Cote());
}

// ---- Mouse and wheel -------------------------------------------------------------------

bool TFiche_Demandes::ListeDefilante(const QWidget* controle) const
{
    // Only the hour grid's own list scrolls with the wheel; anywhere else in the window, the wheel
    // changes participant.
    return controle && controle == static_cast<const QWidget*>(horaires_->LBListeHeures());
}

bool TFiche_Demandes::FiltreEvenement(QObject* objet, QEvent* evenement)
{
    auto* controle = qobject_cast<QWidget*>(objet);
    // Only controls inside this window, while it is visible, count for the wheel and the free-area
    // press.
    const bool ici = controle && controle->window() == this && isVisible();
    if (ici && evenement->type() == QEvent::Wheel) {
        // With the focus on the scrolling list, the wheel is left to that list.
        if (ListeDefilante(QApplication::focusWidget())) return false;
        const int delta = static_cast<QWheelEvent*>(evenement)->angleDelta().y();
        // Wheel up, or a zero delta, goes to the previous participant and wheel down to the next;
        // the event is consumed.
        if (delta >= 0) Precedent();
        else Suivant();
        return true;
    }
    // A press on the request grid first closes the presence editor (which commits the
    // participant), then acts on the cell, as it does when the press has moved the focus.
    if (objet == grille_->viewport() && evenement->type() == QEvent::MouseButtonPress &&
        horaires_->EditeurOuvert())
        horaires_->FermeEditeur();
    // A press on the window itself, outside any control, closes the editors and drops the focus;
    // the event still goes on.
    if (ici && objet == this && evenement->type() == QEvent::MouseButtonPress) {
        FermeEditeursGrille();
        EffaceControleActif();
    }
    // Every other event goes on to its control.
    return false;
}

} // namespace qlm
