#pragma once
// The frame window: an MDI frame whose menus and tool bar reach every other window. It
// opens, creates, closes and deletes meetings, switches to the example configuration and
// back, and guards the Configuration menu with the configuration password.
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "data/display/genre_affichage.h"

class QAction;
class QComboBox;
class QMdiSubWindow;
class QLabel;
namespace Ui { class Fiche_FenetrePrincipale; }

namespace qlm {

struct RReunion;
class TFiche_FenetreAffichage;
class TFiche_GrilleRdvCouleurs;
class ZoneClient;

class TFiche_FenetrePrincipale;
// The main window while it exists.
extern TFiche_FenetrePrincipale* Fiche_FenetrePrincipale;

class TFiche_FenetrePrincipale : public QMainWindow {
    Q_OBJECT
public:
    explicit TFiche_FenetrePrincipale(QWidget* parent = nullptr);
    ~TFiche_FenetrePrincipale() override;

    // Opens a meeting of Reunions as the core does (password, full load) and shows it.
    // False when it was not opened.
    bool OuvreReunion(const RReunion& reunion);
    // Brings the window in line with the current meeting: caption, background picture,
    // enabled commands, tool bar, state panel.
    void MajFenetrePrincipale();
    // Closes the current meeting; nothing is written.
    void MIFermerReunionClick();
    // Deletes the meeting at this place of Reunions as the core does (confirmation,
    // password, file, entry). False when nothing was deleted.
    bool SupprimeReunion(size_t index);

    // The Configuration menu's gate: true when its windows may open. Access is granted for
    // the run when the first use finds no active configuration password (a password defined
    // afterwards does not take it back), or once the password was given. The menu runs it when it opens, and each of its items' commands runs it
    // first, so that their shortcuts cannot go round it.
    bool AccesConfiguration();

    // Example mode on or off; the menu item's check mark tells the mode.
    void MIExempleClick();
    bool ModeExemple() const;

    // A display window of this kind became active, lost the focus or closed.
    void MajBoutonAffichage(GenreAffichage genre, bool actif, bool ouvert);
    // The level, class and person choice of the tool bar (parents' displays only).
    void CBNiveauxSelect();
    void CBClassesSelect();
    void CBIndividusSelect();
    // The wheel moves through the persons of the tool bar; true when it was used.
    bool FormMouseWheel(Qt::KeyboardModifiers touches, Qt::MouseButtons boutons, int pas);
    // After an editing window: the open displays are painted again.
    void RafraichitAffichages();

    // A display button pressed with the left button: the display of that kind is shown,
    // created when needed; with the right button it is closed.
    void TBAffBtnMouseUp(GenreAffichage genre, Qt::MouseButton bouton);
    // A display window became active: the lists take its positions (bounded by what they
    // hold now), its button shows it active and it is filled again.
    void ActiveAffichage(TFiche_FenetreAffichage& affichage);
    // The person lists for the kind of the active display.
    void MajBarreReunion(RReunion* reunion);
    // The colour grid on or off; the menu item's check mark tells whether it is open.
    void MIGrilleRdvClick();
    TFiche_GrilleRdvCouleurs* GrilleRdv() const;

    ZoneClient* Zone() const;
    QLabel* PanneauConseil() const { return panneau_conseil_; }
    QLabel* PanneauEtat() const { return panneau_etat_; }

protected:
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void wheelEvent(QWheelEvent* evenement) override;
    QMenu* createPopupMenu() override { return nullptr; }

private slots:
    void on_MINouvelleReunion_triggered();
    void on_MIOuvrirReunion_triggered();
    void on_MIFermerReunion_triggered();
    void on_MISupprimerReunion_triggered();
    void on_MIModifierReunion_triggered();
    void on_MIPlacement_triggered();
    void on_MIImprimer_triggered();
    void on_TBImprimeFiche_triggered();
    void on_MIDemandesParents_triggered();
    void on_MIDemandesProfs_triggered();
    void on_MIConfigImprimante_triggered();
    void on_MIQuitter_triggered();
    void on_MIPolice_triggered();
    void on_MIInfosReu_triggered();
    void on_MIMosaique_triggered();
    void on_MICascade_triggered();
    void on_MIExplorateurWindows_triggered();
    void on_MenuAideSommaire_triggered();
    void on_MIPresentationGenerale_triggered();
    void on_MIExemple_triggered();
    void on_MenuConfiguration_aboutToShow();
    void on_MIEtablissement_triggered();
    void on_MIStructPedagogique_triggered();
    void on_MISauvegardeRestauration_triggered();
    void on_MIPreferences_triggered();
    void on_MenuAideApropos_triggered();
    void on_MenuFenetre_aboutToShow();
    void on_MIGrilleRdv_triggered();

private:
    // The window follows an attempt to open a meeting; returns `ouverte`.
    bool AfficheReunionOuverte(bool ouverte);
    void CreeBarreReunion();
    void RemplitCombosReunion();
    // The kind (Tag) of the active MDI child, Aucun without one.
    GenreAffichage GenreAffichageActif() const;
    QAction* BoutonAffichage(GenreAffichage genre) const;
    void AfficheImageBouton(QAction* bouton, int image);
    QPixmap ImageFond() const;
    TFiche_FenetreAffichage* AffichageActif() const;
    void SousFenetreActivee(QMdiSubWindow* fenetre);
    void FermeGrilleRdv();

    std::unique_ptr<Ui::Fiche_FenetrePrincipale> ui_;
    QComboBox* cb_individus_ = nullptr;
    QComboBox* cb_classes_ = nullptr;
    QComboBox* cb_niveaux_ = nullptr;
    QLabel* panneau_conseil_ = nullptr;
    QLabel* panneau_etat_ = nullptr;
    // Commands whose window does not exist yet: disabled whatever the state.
    QAction* bouton_affichage_courant_ = nullptr;
    QPointer<QMdiSubWindow> sous_fenetre_active_;
    QPointer<TFiche_GrilleRdvCouleurs> grille_rdv_;
    bool image_fond_chargee_ = false;
    bool acces_configuration_ = false;
    bool acces_decide_ = false;  // the first use of the gate has set acces_configuration_
};

} // namespace qlm
