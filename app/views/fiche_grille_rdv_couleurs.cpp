/*
 * Builds the dialog that holds the current meeting's two colour tables and keeps them filled. The
 * constructor colours the legend labels from the core's legend, sizes both GrilleCreneaux tables,
 * gives each a colour callback that reads a legend label's palette at draw time, and routes each
 * table's CelluleSurvolee signal to MontreHint. Remplit rebuilds the families' and teachers'
 * GrilleRdv from ReunionCourante at construction and on each ReunionModifiee notice, or closes the
 * window when no meeting is current. Show, hide and destruction report the window's visibility
 * through Notificateur, so the menu item's check follows it.
 */
#include "views/fiche_grille_rdv_couleurs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

#include "data/base/erreurs.h"
#include "data/files/copie_preferences.h"
#include "data/meeting/reunion_courante.h"
#include "data/base/textes_constants.h"
#include "printing/polices.h"
#include "base/images_barre.h"
#include "base/notificateur.h"
#include "ui_Fiche_GrilleRdvCouleurs.h"
#include "views/grille_creneaux.h"
#include "views/hint_form_rdv.h"

namespace qlm {

namespace {

constexpr int AideGrilleRdv = 1006;
constexpr int LargeurNom = 150;
constexpr int HauteurLigne = 18;
const QColor VertMonnaie(0xC0, 0xDC, 0xC0);

// The legend controls, in the order of the core's legend.
QLabel* EtiquetteLegende(Ui::Fiche_GrilleRdvCouleurs& ui, Legende genre)
{
    // Any legend kind not named in the switch falls to StaticText7.
    switch (genre) {
    case Legende::Rdv: return ui.StaticText1;
    case Legende::Fixe: return ui.StaticText5;
    case Legende::Libre: return ui.StaticText4;
    case Legende::Absent: return ui.StaticText2;
    case Legende::Pause: return ui.StaticText3;
    case Legende::Deplacement: return ui.StaticText6;
    default: return ui.StaticText7;
    }
}

// The buttons' pictures: the families' half or the teachers' half filled.
QIcon ImageDemiFenetre(bool haut)
{
    // An 18 by 18 transparent pixmap holds a square outline split by the line at y 9; haut fills
    // the upper strip (rows 2 to 8) in a darkened money green, otherwise the lower strip (rows 9
    // to 15) in the other darkened colour.
    QPixmap image(18, 18);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setPen(Qt::black);
    peintre.drawRect(1, 1, 15, 15);
    peintre.fillRect(haut ? QRect(2, 2, 14, 7) : QRect(2, 9, 14, 7), haut ? VertMonnaie.darker(130) : QColor(0xF3, 0xD1, 0xB6).darker(110));
    peintre.drawLine(1, 9, 16, 9);
    return QIcon(image);
}

} // namespace

TFiche_GrilleRdvCouleurs::TFiche_GrilleRdvCouleurs(QWidget* proprietaire, RReunion* reunion)
    : TFicheStandard(proprietaire), ui_(std::make_unique<Ui::Fiche_GrilleRdvCouleurs>())
{
    // The argument is only checked here; both grids are built from ReunionCourante, not from this
    // pointer.
    if (!reunion) throw ErreurQuelmo("Erreur : réunion non définie dans TFiche_GrilleEleves::TFiche_GrilleEleves");
    ChargeFormulaire(*ui_);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setSizeGripEnabled(true);
    // The OK button becomes the close button and Cancel is hidden, so the dialog offers only
    // closing.
    BoutonOK()->setText("Fermer");
    BoutonOK()->setToolTip("Ferme la fenêtre");
    BoutonOK()->setStatusTip("Ferme la fenêtre");
    BoutonAnnuler()->hide();
    FixeContexteAide(AideGrilleRdv);
    setWindowTitle(QString::fromUtf8(TitreMessage) + " - Tableau des rendez-vous");
    ui_->SBParentsPleinEcran->setIcon(ImageDemiFenetre(true));
    ui_->SBProfsPleinEcran->setIcon(ImageDemiFenetre(false));

    // Each legend label gets its background and text colour from the core's legend; these palettes
    // later become the cells' colours through the callback below.
    for (const EntreeLegende& entree : LegendeGrille()) {
        QLabel* etiquette = EtiquetteLegende(*ui_, entree.genre);
        QPalette couleurs = etiquette->palette();
        couleurs.setColor(QPalette::Window, CouleurQt(entree.couleur));
        couleurs.setColor(QPalette::WindowText, CouleurQt(entree.couleur_texte));
        etiquette->setPalette(couleurs);
    }
    // The preferred width is clamped to 10..60 pixels; each slot column takes that width and the
    // families' class column that width plus 10. E.g. a stored 100 gives 60-pixel slots and a
    // 70-pixel class column.
    const int largeur_colonne = std::clamp(Preferences().largeur_colonne, 10, 60);
    const QFontMetrics mesures(ui_->SGEleves->font());
    // The header shows slot times turned by 90 degrees, so its height is the width of "00:00" plus
    // 4.
    const int hauteur_en_tete = mesures.horizontalAdvance("00:00") + 4;
    ui_->SGEleves->FixeDimensions(largeur_colonne + 10, LargeurNom, largeur_colonne, HauteurLigne, hauteur_en_tete);
    // The teachers' table has no class column: its name column is as wide as the families' class
    // and name columns together plus one pixel, e.g. 181 against 180 with 20-pixel slots.
    ui_->SGProfs->FixeDimensions(0, largeur_colonne + 10 + LargeurNom + 1, largeur_colonne, HauteurLigne,
                                 hauteur_en_tete);
    ui_->SGEleves->FixeCouleurFixe(VertMonnaie);
    ui_->SGProfs->FixeCouleurFixe(palette().color(QPalette::ToolTipBase));
    // The cells take the colour of their legend control at drawing time.
    for (GrilleCreneaux* grille : {ui_->SGEleves, ui_->SGProfs}) {
        // The lambda reads the label's palette each time a cell is painted, so a colour changed on
        // a legend label shows on the next repaint without refilling the grids.
        grille->FixeCouleurs([this](int legende) {
            return EtiquetteLegende(*ui_, Legende(legende))->palette().color(QPalette::Window);
        });
        // grille is captured so MontreHint knows which table's data to look up.
        connect(grille, &GrilleCreneaux::CelluleSurvolee, this,
                [this, grille](int c, int r, QPoint position) { MontreHint(grille, c, r, position); });
    }
    // Equal stretch factors share any extra height equally between the two panes.
    ui_->SplitterGrilleRdv->setStretchFactor(0, 1);
    ui_->SplitterGrilleRdv->setStretchFactor(1, 1);

    // Remplit runs here before hint_ exists; its null check on hint_ covers this first call.
    Remplit();
    hint_ = new THintFormRdv(this);
    // Closed, the window is freed; the main window's pointer to it follows.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    connect(&Notificateur::Instance(), &Notificateur::ReunionModifiee, this, [this] { Remplit(); });
}

TFiche_GrilleRdvCouleurs::~TFiche_GrilleRdvCouleurs()
{
    // The menu's check is also cleared when the window is destroyed, not only when it is hidden.
    CocheMenu(false);
}

GrilleCreneaux* TFiche_GrilleRdvCouleurs::SGEleves() const { return ui_->SGEleves; }
GrilleCreneaux* TFiche_GrilleRdvCouleurs::SGProfs() const { return ui_->SGProfs; }

void TFiche_GrilleRdvCouleurs::GrilleParentsInit()
{
    // The table is detached before parents_ is reassigned, so no repaint reads the grid while it
    // is replaced; reattaching recomputes the scroll ranges for the new counts.
    ui_->SGEleves->FixeGrille(nullptr);
    parents_ = GrilleRdv::Parents(*ReunionCourante());
    ui_->SGEleves->FixeGrille(&parents_);
}

void TFiche_GrilleRdvCouleurs::GrilleProfsInit()
{
    ui_->SGProfs->FixeGrille(nullptr);
    profs_ = GrilleRdv::Professeurs(*ReunionCourante());
    ui_->SGProfs->FixeGrille(&profs_);
}

void TFiche_GrilleRdvCouleurs::Remplit()
{
    // A hint on screen describes the old grids, so it is hidden before they are rebuilt.
    if (hint_) hint_->hide();
    // The meeting was closed or replaced by a meeting never placed: nothing left to show.
    if (!ReunionCourante()) {
        close();
        return;
    }
    GrilleParentsInit();
    GrilleProfsInit();
}

void TFiche_GrilleRdvCouleurs::MontreHint(GrilleCreneaux* grille, int colonne, int ligne, QPoint position_ecran)
{
    const RReunion* reunion = ReunionCourante();
    // Column -1 is the (-1, -1) that a table emits when the mouse leaves or its hover mode ends.
    if (colonne < 0 || !reunion) {
        hint_->hide();
        return;
    }
    // SGEleves reads parents_; any other grid reads profs_.
    const GrilleRdv& donnees = grille == ui_->SGEleves ? parents_ : profs_;
    const HintGrille hint = HintCellule(donnees, *reunion, colonne, ligne);
    // An empty title from HintCellule means the cell has nothing to describe, so the hint hides.
    if (hint.titre.empty()) {
        hint_->hide();
        return;
    }
    hint_->Montre(hint.titre, hint.lignes, position_ecran);
}

void TFiche_GrilleRdvCouleurs::HauteurProfs(int hauteur)
{
    // The shareable space is the splitter's height minus its handle; hauteur is clamped to
    // 0..total and the families' pane takes the rest. E.g. total 400 and hauteur 500 give sizes
    // {0, 400}.
    const int total = ui_->SplitterGrilleRdv->height() - ui_->SplitterGrilleRdv->handleWidth();
    hauteur = std::clamp(hauteur, 0, std::max(0, total));
    ui_->SplitterGrilleRdv->setSizes({total - hauteur, hauteur});
}

void TFiche_GrilleRdvCouleurs::Moitie()
{
    // This is half of PanelMilieu's height, not of the splitter's; HauteurProfs clamps it if they
    // differ.
    HauteurProfs(ui_->PanelMilieu->height() / 2);
}

void TFiche_GrilleRdvCouleurs::resizeEvent(QResizeEvent* evenement)
{
    TFicheStandard::resizeEvent(evenement);
    // Any resize returns to the half split and releases both full-screen buttons, so neither stays
    // checked for a layout it no longer matches.
    Moitie();
    ui_->SBParentsPleinEcran->setChecked(false);
    ui_->SBProfsPleinEcran->setChecked(false);
}

void TFiche_GrilleRdvCouleurs::on_SBParentsPleinEcran_clicked(bool enfonce)
{
    // The two buttons exclude each other: pressing one releases the other.
    ui_->SBProfsPleinEcran->setChecked(false);
    // Pressed, the teachers' pane gets height 0 and the families' grid takes the whole splitter;
    // released, the split returns to half.
    if (enfonce)
        HauteurProfs(0);
    else
        Moitie();
}

void TFiche_GrilleRdvCouleurs::on_SBProfsPleinEcran_clicked(bool enfonce)
{
    ui_->SBParentsPleinEcran->setChecked(false);
    if (enfonce)
        HauteurProfs(ui_->PanelMilieu->height());  // the whole height: the families' grid folds away
    else
        Moitie();
}

void TFiche_GrilleRdvCouleurs::CocheMenu(bool coche)
{
    emit Notificateur::Instance().GrilleRdvAffichee(coche);
}

void TFiche_GrilleRdvCouleurs::showEvent(QShowEvent* evenement)
{
    TFicheStandard::showEvent(evenement);
    CocheMenu(true);
}

void TFiche_GrilleRdvCouleurs::hideEvent(QHideEvent* evenement)
{
    // The hint is its own top-level window, so it is hidden explicitly or it would stay on screen
    // after the dialog hides.
    if (hint_) hint_->hide();
    CocheMenu(false);
    TFicheStandard::hideEvent(evenement);
}

} // namespace qlm
