/*
 * Runs the windows that show one person's appointment requests or appointments for the current
 * meeting, with one window per display kind registered in four global pointers. The layout (column
 * widths, row height, grid origin) is measured from the window's font and the current meeting.
 * Remplit builds the content; the header labels are then placed left to right by hand and the grid
 * is sized to its rows. Shift with the wheel changes the font size and redoes the layout, while
 * the plain wheel and Ctrl+Up/Down are passed to the notifier to choose another person.
 * Activation, deactivation and closing are announced through the notifier.
 */
#include "views/fiche_fenetre_affichage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "data/files/copie_preferences.h"
#include "data/meeting/reunion_courante.h"
#include "printing/mesures_impression.h"
#include "printing/polices.h"
#include "base/notificateur.h"
#include "ui_Fiche_FenetreAffichage.h"

namespace qlm {

TFiche_FenetreAffichage* AffRdvDemParents = nullptr;
TFiche_FenetreAffichage* AffRdvDemProfs = nullptr;
TFiche_FenetreAffichage* AffRdvEffParents = nullptr;
TFiche_FenetreAffichage* AffRdvEffProfs = nullptr;

// Returns a reference to the pointer for that kind, so callers can both read and set it. An
// unknown kind gets a scratch pointer that is reset to null on each call, so anything written to
// it is lost.
TFiche_FenetreAffichage*& FenetreAffichage(GenreAffichage genre)
{
    static TFiche_FenetreAffichage* aucune = nullptr;
    switch (genre) {
    case GenreAffichage::DemandesParents: return AffRdvDemParents;
    case GenreAffichage::DemandesProfesseurs: return AffRdvDemProfs;
    case GenreAffichage::RdvParents: return AffRdvEffParents;
    case GenreAffichage::RdvProfesseurs: return AffRdvEffProfs;
    default: aucune = nullptr; return aucune;
    }
}

namespace {

constexpr int PoliceAffichage = 13;
// The wheel keeps the font size within these bounds, and the timetable label never goes below the
// minimum.
constexpr int TaillePoliceMin = 6;
constexpr int TaillePoliceMax = 50;
// The data role under which column 0 of each row keeps the row's object; the painter reads it back
// to choose the style of every cell in that row.
constexpr int RoleObjet = Qt::UserRole + 1;

// The cells in the colours of their column, from 2 pixels right of the left edge, on the
// bottom edge raised by 2 pixels, not clipped.
class DessinCellule : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString texte = index.data(Qt::DisplayRole).toString();
        // Empty cells draw nothing at all, not even the default background.
        if (texte.isEmpty()) return;
        const int32_t objet = index.siblingAtColumn(0).data(RoleObjet).toInt();
        const StyleCelluleAffichage style = StyleCellule(index.column(), objet);
        QFont police = option.font;
        police.setUnderline(style.souligne);
        // A size offset never brings the font below 1 point.
        if (style.ecart_taille) police.setPointSize(std::max(1, police.pointSize() + style.ecart_taille));
        peintre->save();
        // Clipping is off so text may run into the next cells. The text rectangle is widened to 4
        // times the cell width plus 400 pixels, so the single line is never cut.
        peintre->setClipping(false);
        peintre->setFont(police);
        peintre->setPen(CouleurQt(style.couleur));
        // 2 pixels in from the left and 2 up from the bottom, since the text is aligned to the
        // bottom.
        const QRect cadre = option.rect.adjusted(2, 0, 0, -2);
        peintre->drawText(QRect(cadre.left(), cadre.top(), 4 * cadre.width() + 400, cadre.height()),
                          Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip | Qt::TextSingleLine, texte);
        peintre->restore();
    }
};

// The change marks: a small coloured disc with an exclamation mark.
QPixmap ImageModification(const QColor& couleur)
{
    // An 18 by 18 transparent image holding a 16-pixel disc at 1,1, with the white stroke and dot
    // centred at x 9.
    QPixmap image(18, 18);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(couleur);
    peintre.setPen(Qt::NoPen);
    peintre.drawEllipse(1, 1, 16, 16);
    peintre.setPen(QPen(Qt::white, 2.5));
    peintre.drawLine(QPointF(9, 4.5), QPointF(9, 10.5));
    peintre.drawPoint(QPointF(9, 13.5));
    return image;
}

QFont PoliceTaille(QFont police, int ecart)
{
    // Never below 1 point; for example, a 1-point font with ecart -1 stays at 1.
    police.setPointSize(std::max(1, police.pointSize() + ecart));
    return police;
}

} // namespace

TFiche_FenetreAffichage::TFiche_FenetreAffichage(QWidget* proprietaire, GenreAffichage genre)
    : QWidget(proprietaire), ui_(std::make_unique<Ui::Fiche_FenetreAffichage>()), genre_(genre)
{
    ui_->setupUi(this);
    setProperty("Tag", int(genre));
    setWindowTitle(QString::fromUtf8(TitreAffichage(genre)));
    // The window frees itself on close; closeEvent and the destructor both clear its slot, so the
    // slot does not point to a freed window.
    setAttribute(Qt::WA_DeleteOnClose);
    police_ = PoliceQt(PoliceImpression(PoliceAffichage));
    ui_->IModifRdvDem->setPixmap(ImageModification(QColor(0xD0, 0x30, 0x30)));
    ui_->IModifRdvEff->setPixmap(ImageModification(QColor(0x30, 0x60, 0xD0)));
    ui_->IModifRdvDem->hide();
    ui_->IModifRdvEff->hide();
    ui_->STClasseSalle->hide();
    ui_->SGAffichage->setItemDelegate(new DessinCellule(ui_->SGAffichage));
    ui_->SGAffichage->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui_->SBAff->setBackgroundRole(QPalette::Base);
    setBackgroundRole(QPalette::Base);
    // The list and its scroll box leave the wheel and the keys to the window.
    ui_->SBAff->viewport()->installEventFilter(this);
    // Registers this window for its kind. A window already registered for that kind is only
    // replaced in the slot, not closed.
    FenetreAffichage(genre) = this;
    // The layout is done at once, so the grid has its sizes before Remplit is first called.
    DisposeGrilleAffichage();
}

TFiche_FenetreAffichage::~TFiche_FenetreAffichage()
{
    // Clears the slot only if it still points here, so a newer window of the same kind keeps its
    // registration.
    if (FenetreAffichage(genre_) == this) FenetreAffichage(genre_) = nullptr;
}

QTableWidget* TFiche_FenetreAffichage::SGAffichage() const { return ui_->SGAffichage; }

// GenreParents chooses between the displayed pupil's id and the displayed teacher's id.
int32_t TFiche_FenetreAffichage::IdPersonne() const { return GenreParents(genre_) ? EleveAffiche : ProfAffiche; }

void TFiche_FenetreAffichage::DisposeGrilleAffichage()
{
    // Without a current meeting, the measures keep their previous values and the layout is
    // computed from them.
    if (const RReunion* reunion = ReunionCourante()) MesureAffichage(*reunion, police_, mesures_);
    disposition_ = qlm::DisposeGrilleAffichage(genre_, mesures_);
    QFont nom = police_;
    nom.setBold(true);
    nom.setUnderline(true);
    ui_->STNom->setFont(nom);
    ui_->STNom->setStyleSheet("color: black");
    QFont classe = police_;
    classe.setBold(true);
    ui_->STClasseSalle->setFont(classe);
    ui_->STClasseSalle->setStyleSheet(QString("color: %1").arg(CouleurQt(0xFF0000).name()));
    ui_->LNbreRdv->setFont(PoliceTaille(police_, -1));
    ui_->LNbreRdv->setStyleSheet(QString("color: %1").arg(CouleurQt(0x000080).name()));
    QFont horaires("Arial");
    // The timetable label uses Arial one point smaller than the window's font, never below 6.
    horaires.setPointSize(std::max(TaillePoliceMin, police_.pointSize() - 1));
    ui_->LabelHoraires->setFont(horaires);
    QTableWidget* grille = ui_->SGAffichage;
    grille->setFont(police_);
    grille->verticalHeader()->setMinimumSectionSize(1);
    // The minimum section size is lowered to 1 first, so small fonts can get short rows; the row
    // height itself is at least 1 pixel.
    grille->verticalHeader()->setDefaultSectionSize(std::max(1, disposition_.hauteur_ligne));
    // The four columns take the layout's widths, with any negative width taken as 0.
    for (int c = 0; c < 4; ++c) grille->setColumnWidth(c, std::max(0, disposition_.largeurs[size_t(c)]));
    grille->move(disposition_.gauche, disposition_.haut);
    // The current lines are rebuilt so the new row height and widths apply to them.
    AfficheLignes();
}

void TFiche_FenetreAffichage::PrendPolice(const QFont& police)
{
    police_ = police;
    DisposeGrilleAffichage();
    // Refills from the current meeting; with none, the old content stays, laid out in the new
    // font.
    Remplit(ReunionCourante());
}

void TFiche_FenetreAffichage::VideGrilleAffichage()
{
    ui_->SGAffichage->clearContents();
    ui_->SGAffichage->setRowCount(0);
    ui_->SGAffichage->viewport()->update();
}

void TFiche_FenetreAffichage::Remplit(RReunion* reunion)
{
    if (!reunion) return;
    ContenuAffichage contenu;
    // The content is built in a local and replaces contenu_ only when RemplitContenuAffichage
    // succeeds, so a failure leaves the previous content shown.
    if (!RemplitContenuAffichage(genre_, *reunion, IdPersonne(), ClasseAffichee, Preferences().aff_rdv_impossibles,
                                 contenu))
        return;
    contenu_ = std::move(contenu);
    AfficheEntete();
    AfficheLignes();
}

void TFiche_FenetreAffichage::AfficheEntete()
{
    // mesures_[13] serves as the gap after the change marks and as the right margin past the grid.
    const int w = mesures_[13];
    auto Place = [](QLabel* etiquette, int x, const std::string& texte) {
        etiquette->setText(QString::fromStdString(texte));
        etiquette->adjustSize();
        etiquette->move(x, 0);
    };
    Place(ui_->STNom, ui_->PModifs->width() + w, contenu_.nom);
    // Each label starts where the previous one ends, plus its gap from the layout; when the class
    // and room label is hidden, it is skipped along with its gap.
    int droite = ui_->STNom->geometry().right() + 1;
    ui_->STClasseSalle->setVisible(contenu_.classe_salle_visible);
    if (contenu_.classe_salle_visible) {
        Place(ui_->STClasseSalle, droite + disposition_.ecart_classe_salle, contenu_.classe_salle);
        droite = ui_->STClasseSalle->geometry().right() + 1;
    }
    Place(ui_->LNbreRdv, droite + disposition_.ecart_nb_rdv, contenu_.nb_rdv);
    std::string horaires;
    // Joins the timetable lines with newlines, without a trailing one.
    for (const std::string& ligne : contenu_.horaires) horaires += (horaires.empty() ? "" : "\n") + ligne;
    ui_->LabelHoraires->setText(QString::fromStdString(horaires));
    ui_->LabelHoraires->adjustSize();
    // Under the name, and under the count when it takes a second line (the impossible ones).
    const int sous_entete = std::max(ui_->STNom->geometry().bottom(), ui_->LNbreRdv->geometry().bottom()) + 1;
    ui_->LabelHoraires->move(ui_->STNom->x(), sous_entete);
    ui_->IModifRdvDem->setVisible(contenu_.modif_demandes);
    ui_->IModifRdvEff->setVisible(contenu_.modif_rdv);
    // The header is as tall as its lowest part and at least the name's height plus mesures_[11],
    // with half of mesures_[11] added below. For example, bas 40 with mesures_[11] 10 gives 46.
    const int bas = std::max({ui_->LabelHoraires->geometry().bottom(), ui_->LNbreRdv->geometry().bottom(),
                              ui_->PModifs->geometry().bottom(),
                              ui_->STNom->height() + mesures_[11]});
    ui_->TPNom->setFixedHeight(bas + 1 + mesures_[11] / 2);
}

void TFiche_FenetreAffichage::AfficheLignes()
{
    QTableWidget* grille = ui_->SGAffichage;
    // Updates are off while the rows are rebuilt, so the grid repaints once at the end.
    grille->setUpdatesEnabled(false);
    VideGrilleAffichage();
    grille->setVisible(contenu_.grille_visible);
    grille->setRowCount(int(contenu_.lignes.size()));
    for (int r = 0; r < grille->rowCount(); ++r) {
        const LigneAffichage& ligne = contenu_.lignes[size_t(r)];
        for (int c = 0; c < 4; ++c) {
            auto* cellule = new QTableWidgetItem(QString::fromStdString(ligne.colonnes[size_t(c)]));
            // Only column 0 carries the row's object; the painter reaches it from every column
            // through siblingAtColumn(0).
            if (c == 0) cellule->setData(RoleObjet, int(ligne.objet));
            grille->setItem(r, c, cellule);
        }
    }
    // The height is the number of rows times the row height, plus mesures_[11]; for example, 10
    // rows of 20 pixels with 8 gives 208.
    const int hauteur = grille->verticalHeader()->defaultSectionSize() * grille->rowCount() + mesures_[11];
    grille->resize(std::max(0, disposition_.largeur_grille), hauteur);
    // The scroll box's content spans the grid's origin, its width and a right margin, and counts
    // the grid's height only while the grid is shown.
    ui_->ContenuSBAff->resize(disposition_.gauche + grille->width() + mesures_[13],
                              disposition_.haut + (grille->isVisible() ? hauteur : 0));
    grille->setUpdatesEnabled(true);
}

void TFiche_FenetreAffichage::wheelEvent(QWheelEvent* evenement)
{
    if (!(evenement->modifiers() & Qt::ShiftModifier)) {
        QWidget::wheelEvent(evenement);
        return;
    }
    // Shift turns the wheel's steps sideways on some systems.
    const QPoint pas = evenement->angleDelta();
    // Some systems report Shift+wheel on the x axis, so either axis gives the direction.
    const int vers_haut = pas.y() != 0 ? pas.y() : pas.x();
    int taille = police_.pointSize();
    // One point per wheel event whatever its angle, kept within 6 to 50.
    if (vers_haut < 0 && taille > TaillePoliceMin) --taille;
    if (vers_haut > 0 && taille < TaillePoliceMax) ++taille;
    police_.setPointSize(taille);
    DisposeGrilleAffichage();
    Remplit(ReunionCourante());
    update();
    evenement->accept();
}

bool TFiche_FenetreAffichage::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only wheel events over the scroll box's viewport are taken here.
    if (objet == ui_->SBAff->viewport() && evenement->type() == QEvent::Wheel) {
        auto* roue = static_cast<QWheelEvent*>(evenement);
        // Shift+wheel over the list resizes the font and is consumed, so the box does not scroll.
        if (roue->modifiers() & Qt::ShiftModifier) {
            wheelEvent(roue);
            return true;
        }
        // Without a modifier the wheel chooses the person, as over the main window.
        if (Notificateur::Instance().SignaleRoue(roue->modifiers(), roue->buttons(), roue->angleDelta().y()))
            return true;
    }
    // A wheel event the notifier does not take scrolls the box as usual.
    return QWidget::eventFilter(objet, evenement);
}

void TFiche_FenetreAffichage::keyPressEvent(QKeyEvent* evenement)
{
    const bool haut = evenement->key() == Qt::Key_Up;
    if ((evenement->modifiers() & Qt::ControlModifier) && (haut || evenement->key() == Qt::Key_Down)) {
        // Ctrl+Up acts as one wheel notch up (120) and Ctrl+Down as one notch down, with no
        // modifiers, so they also choose the person.
        Notificateur::Instance().SignaleRoue(Qt::NoModifier, Qt::NoButton, haut ? 120 : -120);
        evenement->accept();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

void TFiche_FenetreAffichage::FormActivate()
{
    // Activation is announced only while a meeting is current.
    if (ReunionCourante()) emit Notificateur::Instance().AffichageActive(this);
}

void TFiche_FenetreAffichage::FormDeactivate()
{
    // Deactivation is announced even with no current meeting.
    emit Notificateur::Instance().AffichageDesactive(genre_);
}

void TFiche_FenetreAffichage::closeEvent(QCloseEvent* evenement)
{
    // Announced first, while FenetreAffichage still returns this window for its kind.
    emit Notificateur::Instance().AffichageFerme(genre_);
    // The kind is closed from now on, even before the window is freed.
    if (FenetreAffichage(genre_) == this) FenetreAffichage(genre_) = nullptr;
    evenement->accept();
}

} // namespace qlm
