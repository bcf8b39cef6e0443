/*
 * Edits the program's settings on a copy, copie_, opened at construction. Five check boxes map to
 * boolean members through member pointers. The column width is read back when its field is left,
 * and the password button goes through the password window. Each of the twelve sheet fonts is
 * drawn as a sample picture in a clickable frame inside the scroll box. eventFilter routes clicks
 * to ChoisitPolice, which runs the shared font dialog and redraws and repositions the frames.
 * Every change sets copie_.modifiees, and FormCloseQuery writes the copy on OK or asks before
 * dropping it.
 */
#include "admin/fiche_preferences.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include "data/base/textes_constants.h"
#include "printing/polices.h"
#include "base/boite_message.h"
#include "meeting/fiche_definir_mot_de_passe.h"
#include "ui_Fiche_Preferences.h"

namespace qlm {

namespace {

constexpr int AidePreferences = 1022;
constexpr const char* ConseilCadre = "Cliquez sur le texte pour modifier sa police de caractère.";
constexpr const char* QuestionAnnulation =
    "Les options ont été modifiées.\nEtes vous sur de vouloir annuler ces modifications ?";

// One sample per sheet font, standing for its role on a printed sheet.
const char* const Exemples[TFiche_Preferences::NombreCadres] = {
    "Nom de l'établissement", "Adresse de l'établissement", "Tél. 01 23 45 67 89 - Fax 01 23 45 67 90",
    "www.etablissement.fr",   "Réunion parents - professeurs", "Lundi 12 janvier de 17h00 à 20h00",
    "DUPONT Pierre",          "6ème A",                     "3 rendez-vous",
    "M. MARTIN",              "17h12",                      "salle 101"};

} // namespace

TFiche_Preferences::TFiche_Preferences(QWidget* parent)
    : TFicheStandard(parent), ui_(std::make_unique<Ui::Fiche_Preferences>()), copie_(OuvreEditionPreferences())
{
    ChargeFormulaire(*ui_);
    FixeContexteAide(AidePreferences);

    const QlmPreferences& p = copie_.preferences;
    // Each check box is paired with the bool member it shows, so one loop both loads it and writes
    // its clicks back into the copy.
    const std::pair<QCheckBox*, bool QlmPreferences::*> cases[] = {
        {ui_->CBPassReunion, &QlmPreferences::mdp_reunions},
        {ui_->CBAffRdvImposs, &QlmPreferences::aff_rdv_impossibles},
        {ui_->CBImprRdvImposs, &QlmPreferences::impr_rdv_impossibles},
        {ui_->CBAffConseils, &QlmPreferences::afficher_conseils},
        {ui_->CBListeHeures, &QlmPreferences::liste_heures},
    };
    for (const auto& [caseACocher, champ] : cases) {
        caseACocher->setChecked(p.*champ);
        // The binding is copied into the lambda under its own name because structured bindings
        // cannot be captured directly before C++20.
        connect(caseACocher, &QCheckBox::clicked, this, [this, champ = champ](bool coche) {
            copie_.preferences.*champ = coche;
            copie_.modifiees = true;
        });
    }
    ui_->LELargeurCol->setText(QString::number(p.largeur_colonne));
    GardeToucheEntree(ui_->STPoliceConfig);

    // One font dialog, owned by the window, serves every font click.
    DialogueFontes = new QFontDialog(this);
    DialogueFontes->setObjectName("DialogueFontes");
    for (int i = 0; i < NombreCadres; ++i) {
        auto* cadre = new QLabel(ui_->ContenuPolices);
        cadre->setObjectName(QString("Cadre%1").arg(i));
        cadre->setToolTip(QString::fromUtf8(ConseilCadre));
        cadre->setStatusTip(QString::fromUtf8(ConseilCadre));
        cadre->setCursor(Qt::PointingHandCursor);
        // The window filters each frame's events, so a left click on a frame reaches eventFilter
        // and opens the font dialog.
        cadre->installEventFilter(this);
        cadres_.push_back(cadre);
        // Drawing also sizes the frame to its picture, which PositionneCadres needs before it can
        // place the frames.
        DessineExemplePolice(i);
    }
    ui_->STPoliceConfig->installEventFilter(this);
    // The frames follow the scroll box's width, known once its page shows.
    ui_->ScrollBoxPolices->viewport()->installEventFilter(this);
    AffichePoliceConfiguration();
    // The frames are placed once now; later resizes of the viewport place them again.
    PositionneCadres();
}

TFiche_Preferences::~TFiche_Preferences() = default;

RPolice& TFiche_Preferences::Police(int index)
{
    // The font list grows to index + 1 entries with default fonts, and growing counts as a change,
    // so a grown copy is written on OK. For example, with 12 fonts stored, Police(12) adds the
    // thirteenth, the structure lists' font.
    if (copie_.polices.size() < size_t(index) + 1) {
        copie_.polices.resize(size_t(index) + 1);
        copie_.modifiees = true;
    }
    return copie_.polices[size_t(index)];
}

void TFiche_Preferences::DessineExemplePolice(int index)
{
    const RPolice& police = Police(index);
    const QFont font = PoliceQt(police);
    const QString texte = QString::fromUtf8(Exemples[index]);
    const QFontMetrics mesures(font);
    // The picture is the text's advance and height plus a 2-pixel margin on each side. For
    // example, a 100 × 14 text gives a 104 × 18 picture.
    QPixmap image(mesures.horizontalAdvance(texte) + 4, mesures.height() + 4);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setFont(font);
    peintre.setPen(CouleurQt(police.couleur, Qt::black));
    // drawText places the baseline, so the top margin plus the ascent puts the top of the text 2
    // pixels down.
    peintre.drawText(2, 2 + mesures.ascent(), texte);
    peintre.end();
    QLabel* cadre = cadres_[size_t(index)];
    cadre->setPixmap(image);
    cadre->resize(image.size());
}

// Places the frames like a printed sheet: frames 0 to 3 stacked at the top left, 4 and 5 centred
// below a gap, 6 to 8 on one line with aligned bottoms, and 9 to 11 on the last line. The content
// widget is then sized to hold them all.
void TFiche_Preferences::PositionneCadres()
{
    const int w = ui_->ScrollBoxPolices->viewport()->width();
    auto cadre = [this](int i) { return cadres_[size_t(i)]; };
    auto sous = [&](int i) { return cadre(i)->geometry().bottom() + 1; };
    // Leaves a gap of two frame heights. For example, a frame at y 40 that is 18 high gives y 94
    // for the next one.
    auto loin_sous = [&](int i) { return cadre(i)->y() + 3 * cadre(i)->height(); };
    // Returns the y that puts frame j's bottom edge level with frame i's, so samples of different
    // heights share a bottom line.
    auto meme_bas = [&](int i, int j) { return cadre(i)->geometry().bottom() + 1 - cadre(j)->height(); };
    // QRect::right() is the last pixel column, hence the + 1 before the gap.
    auto apres = [&](int i, int ecart) { return cadre(i)->geometry().right() + 1 + ecart; };
    cadre(0)->move(0, 0);
    for (int i = 1; i <= 3; ++i) cadre(i)->move(0, sous(i - 1));
    cadre(4)->move((w - cadre(4)->width()) / 2, loin_sous(3));
    cadre(5)->move((w - cadre(5)->width()) / 2, sous(4));
    cadre(6)->move(5, loin_sous(5));
    cadre(7)->move(apres(6, 20), meme_bas(6, 7));
    cadre(8)->move(w - cadre(8)->width() - 5, meme_bas(7, 8));
    cadre(9)->move((w - cadre(9)->width() - cadre(10)->width() - cadre(11)->width() + 20) / 2, loin_sous(8));
    // Frames 10 and 11 each follow the previous frame with a 10-pixel gap, bottoms aligned.
    for (int i = 10; i <= 11; ++i) cadre(i)->move(apres(i - 1, 10), meme_bas(i - 1, i));
    QRect tout;
    for (QLabel* c : cadres_) tout |= c->geometry();
    // The content widget's minimum size covers the union of all frames, so the scroll area scrolls
    // when they overflow the viewport.
    ui_->ContenuPolices->setMinimumSize(tout.right() + 1, tout.bottom() + 1);
}

void TFiche_Preferences::AffichePoliceConfiguration()
{
    const RPolice& police = Police(PoliceConfiguration);
    ui_->STPoliceConfig->setFont(PoliceQt(police));
    ui_->STPoliceConfig->setText(QString::fromStdString(police.nom));
}

void TFiche_Preferences::ChoisitPolice(int index)
{
    // Index 12, the structure lists' font, has no frame; it is shown in STPoliceConfig instead.
    QLabel* cadre = index < NombreCadres ? cadres_[size_t(index)] : nullptr;
    if (cadre) {
        // The frame's picture is inverted while the dialog is open, marking the sample being
        // changed.
        QImage inverse = cadre->pixmap().toImage();
        inverse.invertPixels();
        cadre->setPixmap(QPixmap::fromImage(inverse));
    }
    DialogueFontes->setCurrentFont(PoliceQt(Police(index)));
    if (DialogueFontes->exec() == QDialog::Accepted) {
        PrendPoliceQt(Police(index), DialogueFontes->selectedFont());
        copie_.modifiees = true;
        // Frames are redrawn below; the configuration font has its own label to refresh.
        if (!cadre) AffichePoliceConfiguration();
    }
    if (cadre) {
        // The sample is redrawn whether or not a font was chosen, which undoes the inversion.
        DessineExemplePolice(index);  // the new font, or the old picture back
        PositionneCadres();
    }
}

bool TFiche_Preferences::eventFilter(QObject* objet, QEvent* evenement)
{
    // A viewport resize repositions the frames to the new width; the event still goes on to the
    // base filter.
    if (objet == ui_->ScrollBoxPolices->viewport() && evenement->type() == QEvent::Resize) PositionneCadres();
    if (evenement->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        if (objet == ui_->STPoliceConfig) {
            ChoisitPolice(PoliceConfiguration);
            // Consuming the press keeps the label from handling it as well.
            return true;
        }
        for (int i = 0; i < NombreCadres; ++i)
            if (objet == cadres_[size_t(i)]) {
                ChoisitPolice(i);
                return true;
            }
    }
    return TFicheStandard::eventFilter(objet, evenement);
}

void TFiche_Preferences::AppliqueLargeur()
{
    QLineEdit* saisie = ui_->LELargeurCol;
    // An untouched field leaves the setting alone, so leaving the field or pressing OK without
    // typing marks nothing.
    if (!saisie->isModified()) return;
    copie_.preferences.largeur_colonne = LargeurColonneSaisie(saisie->text().toStdString());
    // The field shows the value LargeurColonneSaisie settled on, which may differ from what was
    // typed.
    saisie->setText(QString::number(copie_.preferences.largeur_colonne));
    saisie->setModified(false);
    copie_.modifiees = true;
}

void TFiche_Preferences::on_LELargeurCol_editingFinished() { AppliqueLargeur(); }

void TFiche_Preferences::on_BtnMotPasse_clicked()
{
    QPushButton* bouton = ui_->BtnMotPasse;
    QlmPreferences& p = copie_.preferences;
    // An inactive password is offered as empty text.
    std::string valeur = p.mdp_config_actif ? p.mdp_config : std::string();
    // The password window opens four button heights below the button's top-left corner.
    const QPoint position = bouton->mapToGlobal(QPoint(0, 4 * bouton->height()));
    // Cancelling, or ending with the stored password itself, changes nothing and leaves the copy
    // unmarked.
    if (!TFiche_DefinirMotDePasse::Definit(this, valeur, false, position) || valeur == p.mdp_config) return;
    p.mdp_config = valeur;
    // An empty password turns the configuration password off.
    p.mdp_config_actif = !valeur.empty();
    copie_.modifiees = true;
}

bool TFiche_Preferences::FormCloseQuery()
{
    // On OK the width still in its field is taken first, so a width that was typed but not yet
    // confirmed counts.
    if (ModalResult() == QDialog::Accepted) AppliqueLargeur();
    // Nothing changed here: nothing to write (a change made before the window, the display
    // font, is still to be saved).
    if (!copie_.modifiees) return true;
    // A failed write was told to the user; the window stays open with the changes.
    if (ModalResult() == QDialog::Accepted) return EnregistrePreferences(copie_);
    // "Oui": the copy goes with the window.
    return BoiteMessage(TitreMessage, QuestionAnnulation, Icone::Question, Boutons::OuiNon) == Reponse::Oui;
}

} // namespace qlm
