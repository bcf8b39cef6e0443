/*
 * The main frame is a multi-document window. Its client area holds the meeting displays. A meeting
 * toolbar holds the level, class and person lists and the display buttons, and menus cover
 * meetings, configuration, example mode, printing, fonts and help. MajFenetrePrincipale brings the
 * title, background picture, enabled commands and toolbar in line with whether a meeting is
 * current, and most commands that open, close or change data call it afterwards. Notificateur
 * signals from other windows trigger the same update. Events are routed through event and
 * eventFilter. Fiche_FenetrePrincipale points to the live frame while it exists.
 */
#include "shell/fenetre_principale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

#include "admin/fiche_apropos.h"
#include "admin/fiche_etablissement.h"
#include "admin/fiche_preferences.h"
#include "admin/fiche_sauvegarde_restauration.h"
#include "data/base/ressources.h"
#include "data/files/copie_structure.h"
#include "data/files/copie_preferences.h"
#include "data/meeting/liste_reunions.h"
#include "data/base/textes_constants.h"
#include "data/meeting/reunion_courante.h"
#include "placement/fiche_lancer_placement.h"
#include "printing/fiche_impression.h"
#include "printing/imprimantes.h"
#include "printing/mesures_impression.h"
#include "printing/polices.h"
#include "requests/fiche_rdv_parents.h"
#include "requests/fiche_rdv_professeurs.h"
#include "base/affichage_reunion.h"
#include "base/aide.h"
#include "base/boite_message.h"
#include "shell/conseils.h"
#include "base/fiche_cadre_images.h"
#include "meeting/fiche_info_reunion.h"
#include "base/fiche_mot_de_passe.h"
#include "meeting/fiche_reunion.h"
#include "meeting/fiche_selection_reunion.h"
#include "base/fin_programme.h"
#include "base/images_barre.h"
#include "base/notificateur.h"
#include "shell/ouverture_dossier.h"
#include "base/remplissage_listes.h"
#include "shell/zone_client.h"
#include "structure/fiche_structure_pedagogique.h"
#include "views/fiche_fenetre_affichage.h"
#include "ui_Fiche_FenetrePrincipale.h"

namespace qlm {

// Set by the constructor. The destructor clears it only while it still points to the frame being
// destroyed.
TFiche_FenetrePrincipale* Fiche_FenetrePrincipale = nullptr;

namespace {

// The display font's index in the preferences' font list. on_MIPolice_triggered grows the list
// until it reaches this index.
constexpr int PoliceAffichage = 13;
// Point sizes picked in the font dialog are clamped into this range before they are stored.
constexpr int TaillePoliceMin = 6;
constexpr int TaillePoliceMax = 50;
constexpr const char* ConseilEntrerExemple = "Passage en mode exemple (configuration pré-enregistrée)";
constexpr const char* ConseilSortirExemple = "Sortie du mode exemple";
constexpr const char* NomImageFond = "Quelmo.bmp";

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

QComboBox* CreeCombo(QWidget* parent, const char* nom, int largeur, const char* conseil)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(nom);
    // At least the given width; wider when an item needs it, so that "Tous niveaux" and the
    // class names show whole with any font.
    combo->setMinimumWidth(largeur);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMaxVisibleItems(30);
    // A null hint leaves the list with no tool tip and no status tip.
    if (conseil) FixeConseil(combo, QString::fromUtf8(conseil));
    return combo;
}

} // namespace

namespace {
// The state text keeps off the window's right edge.
constexpr int MargeBordFenetre = 8;
} // namespace

TFiche_FenetrePrincipale::TFiche_FenetrePrincipale(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Fiche_FenetrePrincipale>())
{
    ui_->setupUi(this);
    Fiche_FenetrePrincipale = this;
    setWindowIcon(QIcon(LogoQuelmo()));
    // Centred on the primary screen's usable area. With no screen, the window keeps its default
    // position.
    if (QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());

    panneau_conseil_ = new QLabel(this);
    panneau_conseil_->setObjectName("PanneauConseil");
    panneau_conseil_->setMinimumWidth(330);
    panneau_etat_ = new QLabel(this);
    panneau_etat_->setObjectName("PanneauEtat");
    panneau_etat_->setContentsMargins(0, 0, MargeBordFenetre, 0);
    // The hint panel takes the room the state text leaves.
    ui_->StatutBarre->addWidget(panneau_conseil_, 1);
    ui_->StatutBarre->addWidget(panneau_etat_);
    // Registered through InstallePanneauEtat. The destructor passes nullptr to undo this before
    // the label goes away.
    InstallePanneauEtat(panneau_etat_);

    CreeBarreReunion();
    // Wheel events over the client area and keys on the menu bar are handled in eventFilter.
    Zone()->viewport()->installEventFilter(this);
    menuBar()->installEventFilter(this);


    // The windows that change the meeting or the structure say so; the frame and the open
    // displays follow.
    for (auto signal : {&Notificateur::ReunionModifiee, &Notificateur::StructureModifiee})
        connect(&Notificateur::Instance(), signal, this, [this] {
            MajFenetrePrincipale();
            RafraichitAffichages();
        });
    // The display windows and the colour grid report to the frame.
    Notificateur& notificateur = Notificateur::Instance();
    connect(&notificateur, &Notificateur::AffichageActive, this, [this](QWidget* affichage) {
        // Only display windows are taken. Any other widget reported as active is ignored.
        if (auto* fenetre = qobject_cast<TFiche_FenetreAffichage*>(affichage)) ActiveAffichage(*fenetre);
    });
    // Deactivation and closing both uncheck the display's button. Only the third argument tells
    // the two cases apart.
    connect(&notificateur, &Notificateur::AffichageDesactive, this,
            [this](GenreAffichage genre) { MajBoutonAffichage(genre, false, true); });
    connect(&notificateur, &Notificateur::AffichageFerme, this,
            [this](GenreAffichage genre) { MajBoutonAffichage(genre, false, false); });
    // The Rdv grid menu item follows whether the grid is shown, whichever window shows it.
    connect(&notificateur, &Notificateur::GrilleRdvAffichee, ui_->MIGrilleRdv, &QAction::setChecked);
    // Wheel events from inside a display go to the frame's handler, which reports through the
    // pointer whether it used them.
    connect(&notificateur, &Notificateur::RoueSurAffichage, this,
            [this](Qt::KeyboardModifiers touches, Qt::MouseButtons boutons, int pas, bool* utilisee) {
                *utilisee = FormMouseWheel(touches, boutons, pas);
            });
    // Brings the title, commands and toolbar in line with whatever meeting is current at
    // construction.
    MajFenetrePrincipale();
}

TFiche_FenetrePrincipale::~TFiche_FenetrePrincipale()
{
    // The client area and the children outlive this body: they no longer report to the frame.
    disconnect(Zone(), nullptr, this, nullptr);
    disconnect(&Notificateur::Instance(), nullptr, this, nullptr);
    disconnect(&Notificateur::Instance(), nullptr, ui_->MIGrilleRdv, nullptr);
    // Unregisters the state label before the label is destroyed with the window.
    InstallePanneauEtat(nullptr);
    if (Fiche_FenetrePrincipale == this) Fiche_FenetrePrincipale = nullptr;
}

ZoneClient* TFiche_FenetrePrincipale::Zone() const { return ui_->ZoneClient; }

void TFiche_FenetrePrincipale::CreeBarreReunion()
{
    QToolBar* barre = ui_->TBReunion;
    cb_individus_ = CreeCombo(barre, "CBIndividus", 200, nullptr);
    // The person list is held at 200 pixels whatever its items. The two other lists grow to fit
    // their contents.
    cb_individus_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_individus_->setFixedWidth(200);
    cb_classes_ = CreeCombo(barre, "CBClasses", 145, "Classes de la réunion (du niveau sélectionné)");
    cb_niveaux_ = CreeCombo(barre, "CBNiveaux", 102, "Niveaux de la réunion");
    // The three lists share one place on the bar that keeps its room while they are hidden
    // (a teachers' display, no display): the buttons after them never move under the mouse.
    auto* selecteurs = new QWidget(barre);
    auto* disposition = new QHBoxLayout(selecteurs);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(barre->layout()->spacing());
    for (QComboBox* combo : {cb_individus_, cb_classes_, cb_niveaux_}) {
        QSizePolicy politique = combo->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        combo->setSizePolicy(politique);
        disposition->addWidget(combo);
    }
    // Inserted before the first action, so the lists lead the toolbar. If the bar had no action,
    // value(0) is null and the widget goes at the end.
    barre->insertWidget(barre->actions().value(0), selecteurs);
    // activated fires only on a user's choice, so refilling the lists from code does not run these
    // handlers.
    connect(cb_niveaux_, &QComboBox::activated, this, [this] { CBNiveauxSelect(); });
    connect(cb_classes_, &QComboBox::activated, this, [this] { CBClassesSelect(); });
    connect(cb_individus_, &QComboBox::activated, this, [this] { CBIndividusSelect(); });

    struct Bouton {
        QAction* action;
        const char* nom;
        int image;
    };
    // Each action's generated toolbar button gets an object name, and each action gets its picture
    // by index.
    const Bouton boutons[] = {
        {ui_->TBRdvDemPar, "TBRdvDemPar", ImagePremierAffichage},
        {ui_->TBRdvDemProf, "TBRdvDemProf", ImagePremierAffichage + 1},
        {ui_->TBRdvEffPar, "TBRdvEffPar", ImagePremierAffichage + 2},
        {ui_->TBRdvEffProf, "TBRdvEffProf", ImagePremierAffichage + 3},
        {ui_->MIGrilleRdv, "TBGrilleRdv", ImageGrille},
        {ui_->MIInfosReu, "TBInfo", ImageInfo},
        {ui_->TBImprimeFiche, "TBImprimeFiche", ImageImpression},
        {ui_->MIPlacement, "TBPlacement", ImagePlacement},
    };
    for (const Bouton& b : boutons) {
        barre->widgetForAction(b.action)->setObjectName(b.nom);
        AfficheImageBouton(b.action, b.image);
    }
    for (GenreAffichage genre : GenresAffichage) {
        QAction* bouton = BoutonAffichage(genre);
        bouton->setProperty(ProprieteGenre, int(genre));
        // A left-button trigger and a right-button release both go through TBAffBtnMouseUp, which
        // tells them apart by the button.
        connect(bouton, &QAction::triggered, this, [this, genre] { TBAffBtnMouseUp(genre, Qt::LeftButton); });
        // The right button closes the display.
        barre->widgetForAction(bouton)->installEventFilter(this);
    }
    connect(Zone(), &QMdiArea::subWindowActivated, this, &TFiche_FenetrePrincipale::SousFenetreActivee);
}

void TFiche_FenetrePrincipale::AfficheImageBouton(QAction* bouton, int image)
{
    bouton->setProperty(ProprieteImage, image);
    bouton->setIcon(QIcon(ImageBarreReunion(image)));
}

QAction* TFiche_FenetrePrincipale::BoutonAffichage(GenreAffichage genre) const
{
    switch (genre) {
    case GenreAffichage::DemandesParents: return ui_->TBRdvDemPar;
    case GenreAffichage::DemandesProfesseurs: return ui_->TBRdvDemProf;
    case GenreAffichage::RdvParents: return ui_->TBRdvEffPar;
    case GenreAffichage::RdvProfesseurs: return ui_->TBRdvEffProf;
    default: return nullptr;
    }
}

// ---- State --------------------------------------------------------------------------

QPixmap TFiche_FenetrePrincipale::ImageFond() const
{
    // The picture placed next to the program, else the one installed with it.
    for (const std::string& dossier : {Preferences().dossier_application, DossierRessources()}) {
        // An empty folder setting is skipped, so the bare file name is never looked up in the
        // working directory.
        if (dossier.empty()) continue;
        const QString chemin = Q(dossier + NomImageFond);
        if (QFileInfo::exists(chemin)) return QPixmap(chemin);
    }
    // A null pixmap is returned when neither copy exists.
    return {};
}

void TFiche_FenetrePrincipale::MajFenetrePrincipale()
{
    RReunion* reunion = ReunionCourante();
    const bool ouverte = reunion != nullptr;
    if (ouverte) {
        setWindowTitle(Q(TitreApplicationCourant() + " - " + reunion->nom));
        // With a meeting open, the picture is dropped and the flag cleared, so the next state
        // without a meeting loads it from disk again.
        Zone()->FixeImageFond({});
        image_fond_chargee_ = false;
        // The display measures follow the display font at index PoliceAffichage, for the current
        // meeting.
        CalculMesuresAffichage(reunion, PoliceQt(PoliceImpression(PoliceAffichage)));
        update();
    } else {
        setWindowTitle(Q(TitreApplicationCourant() + " - [Aucune réunion]"));
        // The picture is read once for each period without a meeting. Repeated updates in that
        // state do not read the file again.
        if (!image_fond_chargee_) {
            Zone()->FixeImageFond(ImageFond());
            image_fond_chargee_ = true;
        }
        // With no meeting, every display and the Rdv grid close, and each display slot and button
        // is reset, so nothing still points at a closed window.
        Zone()->closeAllSubWindows();
        FermeGrilleRdv();
        for (GenreAffichage genre : GenresAffichage) {
            FenetreAffichage(genre) = nullptr;
            MajBoutonAffichage(genre, false, false);
        }
        bouton_affichage_courant_ = nullptr;
    }
    // These commands need a meeting and are enabled exactly when one is current.
    for (QAction* action : {ui_->MIModifierReunion, ui_->MIDemandesParents, ui_->MIDemandesProfs,
                            ui_->MIFermerReunion, ui_->MIPlacement, ui_->MIImprimer, ui_->MIGrilleRdv,
                            ui_->MIInfosReu})
        action->setEnabled(ouverte);
    ui_->TBReunion->setVisible(ouverte);
    AfficheEtatReunion(reunion);
}

void TFiche_FenetrePrincipale::RemplitCombosReunion()
{
    // The class list is filled after the level list and is given it, because the classes shown
    // depend on the selected level.
    RemplitComboNiveauxReunion(ReunionCourante(), cb_niveaux_);
    RemplitComboClassesReunion(ReunionCourante(), cb_classes_, cb_niveaux_);
}

// ---- Meetings -----------------------------------------------------------------------

bool TFiche_FenetrePrincipale::OuvreReunion(const RReunion& reunion)
{
    // Opening and showing are split so that on_MINouvelleReunion_triggered can reuse the showing
    // part after it loads a new meeting.
    return AfficheReunionOuverte(OuvreReunionCourante(reunion));
}

bool TFiche_FenetrePrincipale::AfficheReunionOuverte(bool ouverte)
{
    // The window is updated whatever the outcome. Only a successful opening fills the lists and
    // opens a display.
    MajFenetrePrincipale();
    if (ouverte) {
        RemplitCombosReunion();
        // The families' requests show at once.
        ui_->TBRdvDemPar->setChecked(true);
        // The button is checked first and its handler run next, so the families' requests display
        // opens just as a click would open it.
        TBAffBtnMouseUp(GenreAffichage::DemandesParents, Qt::LeftButton);
    }
    return ouverte;
}

void TFiche_FenetrePrincipale::on_MIOuvrirReunion_triggered()
{
    // Any current meeting is closed before the choice, even when the user then cancels.
    MIFermerReunionClick();
    // A cancelled choice, or a number that no longer names a meeting, opens nothing.
    if (const std::optional<int32_t> numero = TFiche_SelectionReunion::Choisit(this, true))
        if (const RReunion* choisie = ReunionNumero(*numero)) OuvreReunion(*choisie);
}

void TFiche_FenetrePrincipale::on_MINouvelleReunion_triggered()
{
    MIFermerReunionClick();
    RReunion nouvelle = NouvelleReunion();
    BoiteMessage(TitreMessage,
                 "Création d'une réunion : \n\nVérifiez avant de créer une réunion, que la configuration de "
                 "l'établissement est complète \n(classes, élèves, enseignants, classes et disciplines de "
                 "chaque enseignant).",
                 Icone::Aucune);
    // The window validates and saves the meeting before it closes with OK.
    if (!TFiche_Reunion::Definit(this, nouvelle)) return;
    // Only a meeting confirmed with OK is added to the list and then loaded as the current one.
    InscritDansListeReunions(nouvelle);
    AfficheReunionOuverte(ChargeReunionCourante(nouvelle, false));
}

void TFiche_FenetrePrincipale::on_MIModifierReunion_triggered()
{
    if (!ReunionCourante()) return;
    TFiche_Reunion::Definit(this, *ReunionCourante());
}

void TFiche_FenetrePrincipale::on_MIPlacement_triggered()
{
    if (!ReunionCourante()) return;
    OuvreFichePlacement(this);
}

void TFiche_FenetrePrincipale::on_TBImprimeFiche_triggered()
{
    // The printer check comes first, so its message shows even with no meeting or no display.
    if (!ImprimanteChoisie) {
        BoiteMessage(TitreMessage, "Aucune imprimante n'est sélectionnée", Icone::Erreur);
        return;
    }
    const TFiche_FenetreAffichage* affichage = AffichageActif();
    if (!ReunionCourante() || !affichage) return;
    // Prints the sheet of the active display, for its kind and the person it shows.
    ImprimeFicheAffichee(*ReunionCourante(), StructureEnregistree(), Preferences(), affichage->Genre(),
                         affichage->IdPersonne());
}

void TFiche_FenetrePrincipale::on_MIImprimer_triggered()
{
    if (!ReunionCourante()) return;
    OuvreFicheImpression(this, ReunionCourante(), StructureEnregistree(), Preferences());
}

void TFiche_FenetrePrincipale::on_MIDemandesParents_triggered() { OuvreFicheDemandes<TFiche_RdvParents>(this); }

void TFiche_FenetrePrincipale::on_MIDemandesProfs_triggered() { OuvreFicheDemandes<TFiche_RdvProfesseurs>(this); }

void TFiche_FenetrePrincipale::on_MISupprimerReunion_triggered()
{
    // The current meeting is closed first, so the meeting being deleted is never current while it
    // is deleted.
    MIFermerReunionClick();
    if (const std::optional<int32_t> numero = TFiche_SelectionReunion::Choisit(this, false))
        if (const std::optional<size_t> place = PlaceReunion(*numero)) SupprimeReunion(*place);
}

void TFiche_FenetrePrincipale::MIFermerReunionClick()
{
    if (!ReunionCourante()) return;
    FermeReunionCourante();
    MajFenetrePrincipale();
}

void TFiche_FenetrePrincipale::on_MIFermerReunion_triggered() { MIFermerReunionClick(); }

bool TFiche_FenetrePrincipale::SupprimeReunion(size_t index)
{
    // Qualified with qlm:: to reach the free function. Without it, the call would resolve to this
    // member and recurse.
    const bool supprimee = qlm::SupprimeReunion(index);
    MajFenetrePrincipale();
    return supprimee;
}

// ---- Passwords and the Configuration menu ---------------------------------------------

bool TFiche_FenetrePrincipale::AccesConfiguration()
{
    if (!acces_decide_) {
        acces_decide_ = true;
        // Decided once per run. Access starts granted when the password option is off and refused
        // when it is on.
        acces_configuration_ = !Preferences().mdp_config_actif;
    }
    // The option is read again, so access opens if the password is turned off later. Once granted
    // in this run, access stays granted.
    if (!Preferences().mdp_config_actif || acces_configuration_) return true;
    if (!DemandeAccesConfiguration(this)) return false;
    BoiteMessage(TitreMessage,
                 "Accès autorisé : vous pouvez maintenant accéder à la configuration de l'établissement.",
                 Icone::Aucune);
    acces_configuration_ = true;
    return true;
}

void TFiche_FenetrePrincipale::on_MenuConfiguration_aboutToShow()
{
    // Refused: the menu closes without offering its items.
    if (!AccesConfiguration())
        QMetaObject::invokeMethod(ui_->MenuConfiguration, &QMenu::close, Qt::QueuedConnection);
}

void TFiche_FenetrePrincipale::on_MIEtablissement_triggered()
{
    if (!AccesConfiguration()) return;
    TFiche_Etablissement fiche(this);
    fiche.exec();
}

void TFiche_FenetrePrincipale::on_MIStructPedagogique_triggered()
{
    if (!AccesConfiguration()) return;
    // The structure editor runs with no meeting open, and the frame is updated once it closes.
    MIFermerReunionClick();
    TFiche_StructurePedagogique fiche(this);
    fiche.exec();
    MajFenetrePrincipale();
}

void TFiche_FenetrePrincipale::on_MISauvegardeRestauration_triggered()
{
    if (!AccesConfiguration()) return;
    // The backup and restore window also runs with no meeting open.
    MIFermerReunionClick();
    TFiche_SauvegardeRestauration fiche(this);
    fiche.exec();
    MajFenetrePrincipale();  // a restore reloaded everything
}

void TFiche_FenetrePrincipale::on_MIPreferences_triggered()
{
    if (!AccesConfiguration()) return;
    TFiche_Preferences fiche(this);
    fiche.exec();
}

void TFiche_FenetrePrincipale::on_MenuAideApropos_triggered()
{
    TFiche_Apropos fiche(this);
    fiche.exec();
}

// ---- Example mode --------------------------------------------------------------------

bool TFiche_FenetrePrincipale::ModeExemple() const { return qlm::ModeExemple(); }

void TFiche_FenetrePrincipale::MIExempleClick()
{
    // The menu item tells the mode in use, even when the switch failed with an error that
    // the application shows.
    const auto montre_mode = [this] {
        const bool exemple = ModeExemple();
        FixeConseil(ui_->MIExemple, QString::fromUtf8(exemple ? ConseilSortirExemple : ConseilEntrerExemple));
        ui_->MIExemple->setChecked(exemple);
        MajFenetrePrincipale();
    };
    try {
        // If the switch throws, the menu item and the window are still brought in line with the
        // mode now in effect before the exception goes on.
        BasculeModeExemple();
    } catch (...) {
        montre_mode();
        throw;
    }
    montre_mode();
}

void TFiche_FenetrePrincipale::on_MIExemple_triggered() { MIExempleClick(); }

// ---- Other commands ------------------------------------------------------------------

void TFiche_FenetrePrincipale::on_MIConfigImprimante_triggered() { ConfigurerImprimante(); }

void TFiche_FenetrePrincipale::on_MIQuitter_triggered()
{
    // The meeting closes before close(), which runs closeEvent.
    MIFermerReunionClick();
    close();
}

void TFiche_FenetrePrincipale::on_MIPolice_triggered()
{
    // The display font is a preference: taken at once, saved with the preferences.
    EditionPreferences copie = OuvreEditionPreferences();
    // The list grows to reach index PoliceAffichage. For example, a list of 5 fonts becomes 14
    // long, with the new entries built by default.
    if (copie.polices.size() <= size_t(PoliceAffichage)) copie.polices.resize(PoliceAffichage + 1);
    RPolice& police = copie.polices[PoliceAffichage];
    QFontDialog dialogue(PoliceQt(police), this);
    dialogue.setObjectName("DialoguePolice");
    if (dialogue.exec() != QDialog::Accepted) return;
    const QFont choisie = dialogue.selectedFont();
    police.nom = choisie.family().toStdString();
    // A 4-point choice is stored as 6 and a 72-point choice as 50. pointSize() gives -1 for a
    // pixel-sized font, which is stored as 6.
    police.taille = std::clamp(choisie.pointSize(), TaillePoliceMin, TaillePoliceMax);
    police.gras = choisie.bold();
    police.italique = choisie.italic();
    police.souligne = choisie.underline();
    police.barre = choisie.strikeOut();
    // Adopted before the measures are computed, so the measures and every open window take the new
    // font at once.
    AdoptePreferences(copie);
    const QFont affichage = PoliceQt(police);
    CalculMesuresAffichage(ReunionCourante(), affichage);
    for (QMdiSubWindow* fenetre : Zone()->subWindowList()) {
        // Person displays take the font through PrendPolice. Other sub-windows only get setFont.
        if (auto* affichage_personne = qobject_cast<TFiche_FenetreAffichage*>(fenetre->widget()))
            affichage_personne->PrendPolice(affichage);
        else
            fenetre->widget()->setFont(affichage);
    }
    // The active display runs FormActivate again after the font change.
    if (TFiche_FenetreAffichage* active = AffichageActif()) active->FormActivate();
}

void TFiche_FenetrePrincipale::on_MIInfosReu_triggered()
{
    if (!ReunionCourante()) return;
    TFiche_InfoReunion fiche(this);
    AfficheBilanReunion(fiche.MInfos(), ReunionCourante());
    fiche.exec();
}

void TFiche_FenetrePrincipale::on_MIMosaique_triggered() { Zone()->ColonnesSousFenetres(); }

void TFiche_FenetrePrincipale::on_MICascade_triggered() { Zone()->cascadeSubWindows(); }

void TFiche_FenetrePrincipale::on_MenuFenetre_aboutToShow()
{
    // The open windows follow the last separator, one numbered item each.
    QMenu* menu = ui_->MenuFenetre;
    // Items from an earlier opening are recognised by the property and removed first, so the list
    // never repeats.
    for (QAction* action : menu->actions())
        if (action->property("quelmo_liste_fenetres").toBool()) {
            menu->removeAction(action);
            // deleteLater rather than delete, because the menu is still in the middle of being
            // shown.
            action->deleteLater();
        }
    int numero = 0;
    for (QMdiSubWindow* fenetre : Zone()->subWindowList()) {
        ++numero;
        // For example, the second window, titled X, becomes "&2 X", with its digit as a keyboard
        // accelerator.
        QAction* action = menu->addAction(QString("&%1 %2").arg(numero).arg(fenetre->windowTitle()));
        action->setProperty("quelmo_liste_fenetres", true);
        action->setCheckable(true);
        action->setChecked(fenetre == Zone()->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, fenetre] {
            // A minimised window is restored before it is activated.
            if (fenetre->isMinimized()) fenetre->showNormal();
            Zone()->setActiveSubWindow(fenetre);
        });
    }
}

void TFiche_FenetrePrincipale::on_MIExplorateurWindows_triggered()
{
    OuvreDossierDansLeBureau(Preferences().dossier_application);
}

void TFiche_FenetrePrincipale::on_MenuAideSommaire_triggered() { AfficheAide(AideSommaire); }

void TFiche_FenetrePrincipale::on_MIPresentationGenerale_triggered() { AfficheAide(AidePresentation); }

// ---- Events --------------------------------------------------------------------------

bool TFiche_FenetrePrincipale::event(QEvent* evenement)
{
    // Hints go to the status bar's hint panel.
    if (evenement->type() == QEvent::StatusTip) {
        panneau_conseil_->setText(static_cast<QStatusTipEvent*>(evenement)->tip());
        // Consumed here, so the base class does not handle the tip as well.
        return true;
    }
    return QMainWindow::event(evenement);
}

bool TFiche_FenetrePrincipale::eventFilter(QObject* objet, QEvent* evenement)
{
    // A command chosen from the keyboard may leave the focus on the menu bar, out of its
    // keyboard mode (no item highlighted): its keys then go to the client area, so that a
    // letter runs no menu command.
    if (objet == menuBar() && evenement->type() == QEvent::KeyPress && !menuBar()->activeAction() &&
        !(static_cast<QKeyEvent*>(evenement)->modifiers() & Qt::AltModifier)) {
        Zone()->setFocus(Qt::OtherFocusReason);
        QWidget* focus = QApplication::focusWidget();
        // The key is sent again to whichever widget now has the focus, unless the focus stayed on
        // the menu bar, which would bring the key back here.
        if (focus && focus != menuBar()) QCoreApplication::sendEvent(focus, evenement);
        return true;
    }
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::RightButton) {
        // A right-button release over a display button goes to TBAffBtnMouseUp with the right
        // button. A release anywhere else passes on.
        for (GenreAffichage genre : GenresAffichage)
            if (objet == ui_->TBReunion->widgetForAction(BoutonAffichage(genre))) {
                TBAffBtnMouseUp(genre, Qt::RightButton);
                return true;
            }
    }
    if (objet == Zone()->viewport() && evenement->type() == QEvent::Wheel) {
        auto* roue = static_cast<QWheelEvent*>(evenement);
        // angleDelta().y() is in eighths of a degree, usually 120 for one notch. The event is
        // consumed only when the handler used it.
        return FormMouseWheel(roue->modifiers(), roue->buttons(), roue->angleDelta().y());
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TFiche_FenetrePrincipale::closeEvent(QCloseEvent* evenement)
{
    // The grid and the meeting close and changed preferences are saved before the picture is
    // released.
    FermeGrilleRdv();
    MIFermerReunionClick();
    SauvegardePreferencesModifiees();
    Zone()->FixeImageFond({});
    image_fond_chargee_ = false;
    evenement->accept();
    // The program ends with its main window, even when other windows are still open.
    TermineProgramme();
}

} // namespace qlm
