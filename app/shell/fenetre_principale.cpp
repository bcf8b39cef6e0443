#include "shell/fenetre_principale.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

#include "admin/fiche_apropos.h"
#include "admin/fiche_etablissement.h"
#include "admin/fiche_preferences.h"
#include "admin/fiche_sauvegarde_restauration.h"
#include "data/base/globales.h"
#include "data/base/ressources.h"
#include "data/files/preferences.h"
#include "data/meeting/liste_reunions.h"
#include "documents/impression_choisie.h"
#include "data/meeting/reunion_courante.h"
#include "placement/fiche_lancer_placement.h"
#include "printing/canevas.h"
#include "printing/fiche_impression.h"
#include "printing/imprimantes.h"
#include "printing/mesures_impression.h"
#include "printing/polices.h"
#include "requests/fiche_rdv_parents.h"
#include "requests/fiche_rdv_professeurs.h"
#include "shell/affichage_reunion.h"
#include "shell/aide.h"
#include "shell/boite_message.h"
#include "shell/fiche_cadre_images.h"
#include "shell/fiche_info_reunion.h"
#include "shell/fiche_mot_de_passe.h"
#include "shell/fiche_reunion.h"
#include "shell/fiche_selection_reunion.h"
#include "shell/fin_programme.h"
#include "shell/images_barre.h"
#include "shell/notificateur.h"
#include "shell/ouverture_dossier.h"
#include "shell/remplissage_listes.h"
#include "shell/zone_client.h"
#include "structure/fiche_structure_pedagogique.h"
#include "views/fiche_fenetre_affichage.h"
#include "views/fiche_grille_rdv_couleurs.h"
#include "ui_Fiche_FenetrePrincipale.h"

namespace qlm {

TFiche_FenetrePrincipale* Fiche_FenetrePrincipale = nullptr;

namespace {

constexpr int PoliceAffichage = 13;
constexpr int TaillePoliceMin = 6;
constexpr int TaillePoliceMax = 50;
constexpr const char* ProprieteImage = "quelmo_image";
constexpr const char* ProprieteGenre = "Tag";  // the kind of a display window
constexpr const char* ConseilEntrerExemple = "Passage en mode exemple (configuration pré-enregistrée)";
constexpr const char* ConseilSortirExemple = "Sortie du mode exemple";
constexpr const char* NomImageFond = "Quelmo.bmp";

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

void FixeConseil(QWidget* controle, const QString& conseil)
{
    controle->setToolTip(conseil);
    controle->setStatusTip(conseil);
}

void FixeConseil(QAction* action, const QString& conseil)
{
    action->setToolTip(conseil);
    action->setStatusTip(conseil);
}

QComboBox* CreeCombo(QWidget* parent, const char* nom, int largeur, const char* conseil)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(nom);
    // At least the given width; wider when an item needs it, so that "Tous niveaux" and the
    // class names show whole with any font.
    combo->setMinimumWidth(largeur);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMaxVisibleItems(30);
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
    InstallePanneauEtat(panneau_etat_);

    CreeBarreReunion();
    Zone()->viewport()->installEventFilter(this);


    // The windows that change the meeting or the structure say so; the frame and the open
    // displays follow.
    for (auto signal : {&Notificateur::ReunionModifiee, &Notificateur::StructureModifiee})
        connect(&Notificateur::Instance(), signal, this, [this] {
            MajFenetrePrincipale();
            RafraichitAffichages();
        });
    MajFenetrePrincipale();
}

TFiche_FenetrePrincipale::~TFiche_FenetrePrincipale()
{
    // The client area outlives this body: its children no longer report to the frame.
    disconnect(Zone(), nullptr, this, nullptr);
    InstallePanneauEtat(nullptr);
    if (Fiche_FenetrePrincipale == this) Fiche_FenetrePrincipale = nullptr;
}

ZoneClient* TFiche_FenetrePrincipale::Zone() const { return ui_->ZoneClient; }

void TFiche_FenetrePrincipale::CreeBarreReunion()
{
    QToolBar* barre = ui_->TBReunion;
    cb_individus_ = CreeCombo(barre, "CBIndividus", 200, nullptr);
    cb_individus_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_individus_->setFixedWidth(200);
    cb_classes_ = CreeCombo(barre, "CBClasses", 145, "Classes de la réunion (du niveau sélectionné)");
    cb_niveaux_ = CreeCombo(barre, "CBNiveaux", 102, "Niveaux de la réunion");
    QAction* premier = barre->actions().value(0);
    for (QComboBox* combo : {cb_individus_, cb_classes_, cb_niveaux_}) barre->insertWidget(premier, combo);
    connect(cb_niveaux_, &QComboBox::activated, this, [this] { CBNiveauxSelect(); });
    connect(cb_classes_, &QComboBox::activated, this, [this] { CBClassesSelect(); });
    connect(cb_individus_, &QComboBox::activated, this, [this] { CBIndividusSelect(); });

    struct Bouton {
        QAction* action;
        const char* nom;
        int image;
    };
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
    for (const std::string& dossier : {G.PrefQlm.dossier_application, DossierRessources()}) {
        if (dossier.empty()) continue;
        const QString chemin = Q(dossier + NomImageFond);
        if (QFileInfo::exists(chemin)) return QPixmap(chemin);
    }
    return {};
}

void TFiche_FenetrePrincipale::MajFenetrePrincipale()
{
    RReunion* reunion = G.ReunionCourante.get();
    const bool ouverte = reunion != nullptr;
    if (ouverte) {
        setWindowTitle(Q(TitreApplicationCourant() + " - " + reunion->nom));
        Zone()->FixeImageFond({});
        image_fond_chargee_ = false;
        CalculMesuresAffichage(reunion, PoliceQt(PoliceImpression(PoliceAffichage)));
        update();
    } else {
        setWindowTitle(Q(TitreApplicationCourant() + " - [Aucune réunion]"));
        if (!image_fond_chargee_) {
            Zone()->FixeImageFond(ImageFond());
            image_fond_chargee_ = true;
        }
        Zone()->closeAllSubWindows();
        FermeGrilleRdv();
        for (GenreAffichage genre : GenresAffichage) {
            FenetreAffichage(genre) = nullptr;
            MajBoutonAffichage(genre, false, false);
        }
        bouton_affichage_courant_ = nullptr;
    }
    for (QAction* action : {ui_->MIModifierReunion, ui_->MIDemandesParents, ui_->MIDemandesProfs,
                            ui_->MIFermerReunion, ui_->MIPlacement, ui_->MIImprimer})
        action->setEnabled(ouverte);
    ui_->TBReunion->setVisible(ouverte);
    AfficheEtatReunion(reunion);
}

void TFiche_FenetrePrincipale::RemplitCombosReunion()
{
    RemplitComboNiveauxReunion(G.ReunionCourante.get(), cb_niveaux_);
    RemplitComboClassesReunion(G.ReunionCourante.get(), cb_classes_, cb_niveaux_);
}

// ---- Meetings -----------------------------------------------------------------------

bool TFiche_FenetrePrincipale::OuvreReunion(const RReunion& reunion)
{
    return AfficheReunionOuverte(OuvreReunionCourante(reunion));
}

bool TFiche_FenetrePrincipale::AfficheReunionOuverte(bool ouverte)
{
    MajFenetrePrincipale();
    if (ouverte) {
        RemplitCombosReunion();
        // The families' requests show at once.
        ui_->TBRdvDemPar->setChecked(true);
        TBAffBtnMouseUp(GenreAffichage::DemandesParents, Qt::LeftButton);
    }
    return ouverte;
}

void TFiche_FenetrePrincipale::on_MIOuvrirReunion_triggered()
{
    MIFermerReunionClick();
    if (RReunion* choisie = TFiche_SelectionReunion::Choisit(this, true)) OuvreReunion(*choisie);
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
    InscritDansListeReunions(nouvelle);
    AfficheReunionOuverte(ChargeReunionCourante(nouvelle, false));
}

void TFiche_FenetrePrincipale::on_MIModifierReunion_triggered()
{
    if (!G.ReunionCourante) return;
    TFiche_Reunion::Definit(this, *G.ReunionCourante);
}

void TFiche_FenetrePrincipale::on_MIPlacement_triggered()
{
    if (!G.ReunionCourante) return;
    OuvreFichePlacement(this);
}

void TFiche_FenetrePrincipale::on_TBImprimeFiche_triggered()
{
    if (!ImprimanteChoisie) {
        BoiteMessage(TitreMessage, "Aucune imprimante n'est sélectionnée", Icone::Erreur);
        return;
    }
    const TFiche_FenetreAffichage* affichage = AffichageActif();
    if (!G.ReunionCourante || !affichage) return;
    CanevasImpression canevas(*ImprimanteChoisie);
    LanceImpression(canevas, ChoixFicheAffichee(affichage->Genre(), affichage->IdPersonne()));
}

void TFiche_FenetrePrincipale::on_MIImprimer_triggered()
{
    if (!G.ReunionCourante) return;
    OuvreFicheImpression(this);
}

void TFiche_FenetrePrincipale::on_MIDemandesParents_triggered() { OuvreFicheDemandes<TFiche_RdvParents>(this); }

void TFiche_FenetrePrincipale::on_MIDemandesProfs_triggered() { OuvreFicheDemandes<TFiche_RdvProfesseurs>(this); }

void TFiche_FenetrePrincipale::on_MISupprimerReunion_triggered()
{
    MIFermerReunionClick();
    if (RReunion* choisie = TFiche_SelectionReunion::Choisit(this, false))
        SupprimeReunion(size_t(choisie - G.Reunions.data()));
}

void TFiche_FenetrePrincipale::MIFermerReunionClick()
{
    if (!G.ReunionCourante) return;
    FermeReunionCourante();
    MajFenetrePrincipale();
}

void TFiche_FenetrePrincipale::on_MIFermerReunion_triggered() { MIFermerReunionClick(); }

bool TFiche_FenetrePrincipale::SupprimeReunion(size_t index)
{
    const bool supprimee = qlm::SupprimeReunion(index);
    MajFenetrePrincipale();
    return supprimee;
}

// ---- Passwords and the Configuration menu ---------------------------------------------

bool TFiche_FenetrePrincipale::AccesConfiguration()
{
    if (!acces_decide_) {
        acces_decide_ = true;
        acces_configuration_ = !G.PrefQlm.mdp_config_actif;
    }
    if (!G.PrefQlm.mdp_config_actif || acces_configuration_) return true;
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
    MIFermerReunionClick();
    TFiche_StructurePedagogique fiche(this);
    fiche.exec();
    MajFenetrePrincipale();
}

void TFiche_FenetrePrincipale::on_MISauvegardeRestauration_triggered()
{
    if (!AccesConfiguration()) return;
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
    BasculeModeExemple();
    const bool exemple = ModeExemple();
    FixeConseil(ui_->MIExemple, QString::fromUtf8(exemple ? ConseilSortirExemple : ConseilEntrerExemple));
    ui_->MIExemple->setChecked(exemple);
    MajFenetrePrincipale();
}

void TFiche_FenetrePrincipale::on_MIExemple_triggered() { MIExempleClick(); }

// ---- Display windows and the tool bar ------------------------------------------------

GenreAffichage TFiche_FenetrePrincipale::GenreAffichageActif() const
{
    QMdiSubWindow* active = Zone()->activeSubWindow();
    if (!active || !active->widget()) return GenreAffichage::Aucun;
    const QVariant genre = active->widget()->property(ProprieteGenre);
    const int valeur = genre.isValid() ? genre.toInt() : -1;
    for (GenreAffichage connu : GenresAffichage)
        if (int(connu) == valeur) return connu;
    return GenreAffichage::Aucun;
}

void TFiche_FenetrePrincipale::MajBoutonAffichage(GenreAffichage genre, bool actif, bool ouvert)
{
    QAction* bouton = BoutonAffichage(genre);
    if (!bouton) return;
    bouton_affichage_courant_ = bouton;
    const int derniere_inactive = ImagePremierAffichage + DecalageImageActive - 1;
    int image = bouton->property(ProprieteImage).toInt();
    if (actif) {
        if (image <= derniere_inactive) image += DecalageImageActive;
    } else if (image > derniere_inactive) {
        image -= DecalageImageActive;
    }
    if (!ouvert) bouton->setChecked(false);
    AfficheImageBouton(bouton, image);
}

void TFiche_FenetrePrincipale::CBNiveauxSelect()
{
    if (!GenreParents(GenreAffichageActif())) return;
    RemplitComboClassesReunion(G.ReunionCourante.get(), cb_classes_, cb_niveaux_);
    CBClassesSelect();
}

void TFiche_FenetrePrincipale::CBClassesSelect()
{
    if (!GenreParents(GenreAffichageActif())) return;
    RemplitComboElevesClasse(G.ReunionCourante.get(), cb_individus_, cb_classes_);
    CBIndividusSelect();
}

void TFiche_FenetrePrincipale::CBIndividusSelect()
{
    TFiche_FenetreAffichage* affichage = AffichageActif();
    if (!affichage) return;
    if (GenreParents(affichage->Genre())) {
        affichage->IndexEleve = cb_individus_->currentIndex();
        affichage->IndexClasse = cb_classes_->currentIndex();
        affichage->IndexNiveau = cb_niveaux_->currentIndex();
        affichage->EleveAffiche = IdElement(cb_individus_);
        affichage->ClasseAffichee = cb_classes_->currentText().toStdString();
    } else {
        affichage->IndexProf = cb_individus_->currentIndex();
        affichage->ProfAffiche = IdElement(cb_individus_);
    }
    affichage->Remplit(G.ReunionCourante.get());
    affichage->update();
    Zone()->setFocus();
}

namespace {
// A saved position, bounded by what the list holds now (the meeting may have changed).
void ChoisitBorne(QComboBox* combo, int index)
{
    combo->setCurrentIndex(combo->count() == 0 ? -1 : std::clamp(index, 0, combo->count() - 1));
}
} // namespace

void TFiche_FenetrePrincipale::MontreCombo(QComboBox* combo, bool visible)
{
    // A widget of a tool bar shows and hides through its action.
    for (QAction* action : ui_->TBReunion->actions())
        if (ui_->TBReunion->widgetForAction(action) == combo) action->setVisible(visible);
}

TFiche_FenetreAffichage* TFiche_FenetrePrincipale::AffichageActif() const
{
    QMdiSubWindow* active = Zone()->activeSubWindow();
    return active ? qobject_cast<TFiche_FenetreAffichage*>(active->widget()) : nullptr;
}

void TFiche_FenetrePrincipale::MajBarreReunion(RReunion* reunion)
{
    TFiche_FenetreAffichage* affichage = AffichageActif();
    if (!affichage) {
        for (QComboBox* combo : {cb_individus_, cb_classes_, cb_niveaux_}) MontreCombo(combo, false);
        return;
    }
    const bool parents = GenreParents(affichage->Genre());
    for (QComboBox* combo : {cb_classes_, cb_niveaux_}) MontreCombo(combo, parents);
    MontreCombo(cb_individus_, true);
    if (parents) {
        RemplitComboElevesClasse(reunion, cb_individus_, cb_classes_);
        ChoisitBorne(cb_individus_, affichage->IndexEleve);
        FixeConseil(cb_individus_, QString::fromUtf8("Elèves de la classe"));
        affichage->EleveAffiche = IdElement(cb_individus_);
        affichage->ClasseAffichee = cb_classes_->currentText().toStdString();
    } else {
        RemplitComboProfsReunion(reunion, cb_individus_);
        ChoisitBorne(cb_individus_, affichage->IndexProf);
        FixeConseil(cb_individus_, QString::fromUtf8("Enseignants de la réunion"));
        affichage->ProfAffiche = IdElement(cb_individus_);
    }
    affichage->update();
}

void TFiche_FenetrePrincipale::ActiveAffichage(TFiche_FenetreAffichage& affichage)
{
    RReunion* reunion = G.ReunionCourante.get();
    if (!reunion) return;
    ChoisitBorne(cb_niveaux_, affichage.IndexNiveau);
    RemplitComboClassesReunion(reunion, cb_classes_, cb_niveaux_);
    ChoisitBorne(cb_classes_, affichage.IndexClasse);
    MajBarreReunion(reunion);
    MajBoutonAffichage(affichage.Genre(), true, true);
    CBIndividusSelect();
}

void TFiche_FenetrePrincipale::SousFenetreActivee(QMdiSubWindow* fenetre)
{
    if (fenetre == sous_fenetre_active_) return;
    if (sous_fenetre_active_)
        if (auto* avant = qobject_cast<TFiche_FenetreAffichage*>(sous_fenetre_active_->widget()))
            avant->FormDeactivate();
    sous_fenetre_active_ = fenetre;
    if (!fenetre) return;
    if (auto* affichage = qobject_cast<TFiche_FenetreAffichage*>(fenetre->widget())) affichage->FormActivate();
}

void TFiche_FenetrePrincipale::TBAffBtnMouseUp(GenreAffichage genre, Qt::MouseButton bouton)
{
    if (!G.ReunionCourante) {
        BoutonAffichage(genre)->setChecked(false);
        return;
    }
    TFiche_FenetreAffichage*& affichage = FenetreAffichage(genre);
    if (bouton == Qt::RightButton) {
        if (affichage) {
            if (QWidget* cadre = affichage->parentWidget()) cadre->close();
            affichage = nullptr;
        }
        BoutonAffichage(genre)->setChecked(false);
        return;
    }
    if (bouton != Qt::LeftButton) return;
    BoutonAffichage(genre)->setChecked(true);
    if (affichage) {
        auto* cadre = qobject_cast<QMdiSubWindow*>(affichage->parentWidget());
        if (!cadre) return;
        if (cadre->isMinimized()) cadre->showNormal();
        if (Zone()->activeSubWindow() != cadre || !cadre->isVisible()) Zone()->setActiveSubWindow(cadre);
        return;
    }
    auto* nouvel = new TFiche_FenetreAffichage(nullptr, genre);
    QMdiSubWindow* cadre = Zone()->addSubWindow(nouvel);
    cadre->setAttribute(Qt::WA_DeleteOnClose);
    cadre->setWindowIcon(QIcon(ImageBarreReunion(ImagePremierAffichage + int(genre))));
    cadre->resize(std::max(nouvel->sizeHint().width(), 560), 380);
    cadre->show();
    Zone()->setActiveSubWindow(cadre);
}

bool TFiche_FenetrePrincipale::FormMouseWheel(Qt::KeyboardModifiers touches, Qt::MouseButtons boutons, int pas)
{
    if (touches != Qt::NoModifier || boutons != Qt::NoButton) return false;
    const int index = cb_individus_->currentIndex();
    if (pas >= 0) {
        if (index > 0) cb_individus_->setCurrentIndex(index - 1);
    } else if (index < cb_individus_->count() - 1) {
        cb_individus_->setCurrentIndex(index + 1);
    }
    CBIndividusSelect();
    return true;
}

void TFiche_FenetrePrincipale::wheelEvent(QWheelEvent* evenement)
{
    if (FormMouseWheel(evenement->modifiers(), evenement->buttons(), evenement->angleDelta().y()))
        evenement->accept();
    else
        QMainWindow::wheelEvent(evenement);
}

void TFiche_FenetrePrincipale::RafraichitAffichages()
{
    QMdiSubWindow* active = Zone()->activeSubWindow();
    if (active) active->widget()->update();
    if (!G.ReunionCourante) return;
    // Each display is brought to the front, which fills it again from the meeting as it is
    // now; then the one that was active is activated again.
    for (GenreAffichage genre : GenresAffichage)
        if (TFiche_FenetreAffichage* affichage = FenetreAffichage(genre))
            if (auto* cadre = qobject_cast<QMdiSubWindow*>(affichage->parentWidget()))
                Zone()->setActiveSubWindow(cadre);
    if (active) {
        Zone()->setActiveSubWindow(active);
        if (auto* affichage = qobject_cast<TFiche_FenetreAffichage*>(active->widget())) affichage->FormActivate();
    }
}

// ---- Colour grid ----------------------------------------------------------------------

void TFiche_FenetrePrincipale::MIGrilleRdvClick()
{
    const bool ouverte = grille_rdv_ != nullptr;
    ui_->MIGrilleRdv->setChecked(ouverte);  // the grid window keeps the mark
    if (ouverte) {
        FermeGrilleRdv();
        return;
    }
    RReunion* reunion = G.ReunionCourante.get();
    if (!reunion || reunion->etat_placement == 0) {
        BoiteMessage(TitreMessage,
                     "Il n'y a pas de rendez-vous effectifs pour cette réunion.\nLancez d'abord un placement des "
                     "rendez-vous.",
                     Icone::Avertissement);
        return;
    }
    grille_rdv_ = new TFiche_GrilleRdvCouleurs(this, reunion);
    grille_rdv_->show();
}

TFiche_GrilleRdvCouleurs* TFiche_FenetrePrincipale::GrilleRdv() const { return grille_rdv_.data(); }

void TFiche_FenetrePrincipale::on_MIGrilleRdv_triggered() { MIGrilleRdvClick(); }

void TFiche_FenetrePrincipale::FermeGrilleRdv()
{
    if (grille_rdv_) delete grille_rdv_.data();
    ui_->MIGrilleRdv->setChecked(false);
}

// ---- Other commands ------------------------------------------------------------------

void TFiche_FenetrePrincipale::on_MIConfigImprimante_triggered() { ConfigurerImprimante(); }

void TFiche_FenetrePrincipale::on_MIQuitter_triggered()
{
    MIFermerReunionClick();
    close();
}

void TFiche_FenetrePrincipale::on_MIPolice_triggered()
{
    if (G.PolicesImpression.size() <= size_t(PoliceAffichage)) G.PolicesImpression.resize(PoliceAffichage + 1);
    RPolice& police = G.PolicesImpression[PoliceAffichage];
    QFontDialog dialogue(PoliceQt(police), this);
    dialogue.setObjectName("DialoguePolice");
    if (dialogue.exec() != QDialog::Accepted) return;
    const QFont choisie = dialogue.selectedFont();
    police.nom = choisie.family().toStdString();
    police.taille = std::clamp(choisie.pointSize(), TaillePoliceMin, TaillePoliceMax);
    police.gras = choisie.bold();
    police.italique = choisie.italic();
    police.souligne = choisie.underline();
    police.barre = choisie.strikeOut();
    G.PreferencesModifiees = true;
    const QFont affichage = PoliceQt(police);
    CalculMesuresAffichage(G.ReunionCourante.get(), affichage);
    for (QMdiSubWindow* fenetre : Zone()->subWindowList()) {
        if (auto* affichage_personne = qobject_cast<TFiche_FenetreAffichage*>(fenetre->widget()))
            affichage_personne->PrendPolice(affichage);
        else
            fenetre->widget()->setFont(affichage);
    }
    if (TFiche_FenetreAffichage* active = AffichageActif()) active->FormActivate();
}

void TFiche_FenetrePrincipale::on_MIInfosReu_triggered()
{
    if (!G.ReunionCourante) return;
    TFiche_InfoReunion fiche(this);
    AfficheBilanReunion(fiche.MInfos(), G.ReunionCourante.get());
    fiche.exec();
}

void TFiche_FenetrePrincipale::on_MIMosaique_triggered() { Zone()->ColonnesSousFenetres(); }

void TFiche_FenetrePrincipale::on_MICascade_triggered() { Zone()->cascadeSubWindows(); }

void TFiche_FenetrePrincipale::on_MenuFenetre_aboutToShow()
{
    // The open windows follow the last separator, one numbered item each.
    QMenu* menu = ui_->MenuFenetre;
    for (QAction* action : menu->actions())
        if (action->property("quelmo_liste_fenetres").toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    int numero = 0;
    for (QMdiSubWindow* fenetre : Zone()->subWindowList()) {
        ++numero;
        QAction* action = menu->addAction(QString("&%1 %2").arg(numero).arg(fenetre->windowTitle()));
        action->setProperty("quelmo_liste_fenetres", true);
        action->setCheckable(true);
        action->setChecked(fenetre == Zone()->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, fenetre] {
            if (fenetre->isMinimized()) fenetre->showNormal();
            Zone()->setActiveSubWindow(fenetre);
        });
    }
}

void TFiche_FenetrePrincipale::on_MIExplorateurWindows_triggered()
{
    OuvreDossierDansLeBureau(G.PrefQlm.dossier_application);
}

void TFiche_FenetrePrincipale::on_MenuAideSommaire_triggered() { AfficheAide(AideSommaire); }

void TFiche_FenetrePrincipale::on_MIPresentationGenerale_triggered() { AfficheAide(AidePresentation); }

// ---- Events --------------------------------------------------------------------------

bool TFiche_FenetrePrincipale::event(QEvent* evenement)
{
    // Hints go to the status bar's hint panel.
    if (evenement->type() == QEvent::StatusTip) {
        panneau_conseil_->setText(static_cast<QStatusTipEvent*>(evenement)->tip());
        return true;
    }
    return QMainWindow::event(evenement);
}

bool TFiche_FenetrePrincipale::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::RightButton) {
        for (GenreAffichage genre : GenresAffichage)
            if (objet == ui_->TBReunion->widgetForAction(BoutonAffichage(genre))) {
                TBAffBtnMouseUp(genre, Qt::RightButton);
                return true;
            }
    }
    if (objet == Zone()->viewport() && evenement->type() == QEvent::Wheel) {
        auto* roue = static_cast<QWheelEvent*>(evenement);
        return FormMouseWheel(roue->modifiers(), roue->buttons(), roue->angleDelta().y());
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TFiche_FenetrePrincipale::closeEvent(QCloseEvent* evenement)
{
    FermeGrilleRdv();
    MIFermerReunionClick();
    SauvegardePreferences(G.PrefQlm);
    Zone()->FixeImageFond({});
    image_fond_chargee_ = false;
    evenement->accept();
    // The program ends with its main window, even when other windows are still open.
    TermineProgramme();
}

} // namespace qlm
