// The main window's display windows: the four per-person displays with the tool bar's
// buttons and selectors, and the colour grid.
#include "shell/fenetre_principale.h"

#include <QComboBox>
#include <QMdiSubWindow>
#include <QWheelEvent>
#include <algorithm>

#include "data/base/textes_constants.h"
#include "data/meeting/reunion_courante.h"
#include "data/meeting/demandes.h"
#include "base/boite_message.h"
#include "shell/conseils.h"
#include "base/images_barre.h"
#include "base/remplissage_listes.h"
#include "shell/zone_client.h"
#include "views/fiche_fenetre_affichage.h"
#include "views/fiche_grille_rdv_couleurs.h"
#include "ui_Fiche_FenetrePrincipale.h"

namespace qlm {

// ---- Display windows and the tool bar ------------------------------------------------

GenreAffichage TFiche_FenetrePrincipale::GenreAffichageActif() const
{
    // The kind is read from the child widget's ProprieteGenre property: a missing property becomes
    // -1, and any value that matches no entry of GenresAffichage also gives Aucun, so only listed
    // kinds are ever returned.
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
    // With first image F and offset D, inactive images run up to F+D-1 and each active image is
    // its inactive one plus D. An active call adds D only at or below F+D-1, and an inactive call
    // removes it only above, so repeating the same state leaves the image unchanged.
    const int derniere_inactive = ImagePremierAffichage + DecalageImageActive - 1;
    int image = bouton->property(ProprieteImage).toInt();
    if (actif) {
        if (image <= derniere_inactive) image += DecalageImageActive;
    } else if (image > derniere_inactive) {
        image -= DecalageImageActive;
    }
    // The check mark is only cleared when the window is closed; an open window that lost the focus
    // keeps it.
    if (!ouvert) bouton->setChecked(false);
    AfficheImageBouton(bouton, image);
}

void TFiche_FenetrePrincipale::CBNiveauxSelect()
{
    // This only applies to parents' displays. It refills the classes for the chosen level, then
    // cascades down to the persons, so one level change updates the classes, the persons and the
    // display.
    if (!GenreParents(GenreAffichageActif())) return;
    RemplitComboClassesReunion(ReunionCourante(), cb_classes_, cb_niveaux_);
    CBClassesSelect();
}

void TFiche_FenetrePrincipale::CBClassesSelect()
{
    // The persons are refilled for the chosen class before being stored in the active display.
    if (!GenreParents(GenreAffichageActif())) return;
    RemplitComboElevesClasse(ReunionCourante(), cb_individus_, cb_classes_);
    CBIndividusSelect();
}

void TFiche_FenetrePrincipale::CBIndividusSelect()
{
    TFiche_FenetreAffichage* affichage = AffichageActif();
    if (!affichage) return;
    // The positions are saved in the display itself, so that reactivating it restores them. A
    // parents' display keeps the pupil, class and level; any other kind keeps the teacher. The
    // display is then filled from the current meeting and the focus returns to the MDI area.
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
    affichage->Remplit(ReunionCourante());
    affichage->update();
    Zone()->setFocus();
}

namespace {
// A saved position, bounded by what the list holds now (the meeting may have changed).
void ChoisitBorne(QComboBox* combo, int index)
{
    // For example, a saved index of 7 on a list of 5 gives 4, and -2 gives 0. An empty list gives
    // -1, meaning no selection.
    combo->setCurrentIndex(combo->count() == 0 ? -1 : std::clamp(index, 0, combo->count() - 1));
}
} // namespace

TFiche_FenetreAffichage* TFiche_FenetrePrincipale::AffichageActif() const
{
    QMdiSubWindow* active = Zone()->activeSubWindow();
    return active ? qobject_cast<TFiche_FenetreAffichage*>(active->widget()) : nullptr;
}

void TFiche_FenetrePrincipale::MajBarreReunion(RReunion* reunion)
{
    TFiche_FenetreAffichage* affichage = AffichageActif();
    // With no display active, all three lists are hidden.
    if (!affichage) {
        for (QComboBox* combo : {cb_individus_, cb_classes_, cb_niveaux_}) combo->hide();
        return;
    }
    const bool parents = GenreParents(affichage->Genre());
    // The class and level lists are shown only for parents' displays; the person list is always
    // shown.
    for (QComboBox* combo : {cb_classes_, cb_niveaux_}) combo->setVisible(parents);
    cb_individus_->show();
    if (parents) {
        RemplitComboElevesClasse(reunion, cb_individus_, cb_classes_);
        ChoisitBorne(cb_individus_, affichage->IndexEleve);
        FixeConseil(cb_individus_, QString::fromUtf8("Elèves de la classe"));
        // The id and class are written back from the list, so the display follows the entry
        // actually selected even after its index was bounded.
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
    RReunion* reunion = ReunionCourante();
    if (!reunion) return;
    // The order matters: the level comes first, then the classes are refilled for that level and
    // one is chosen, and only then does MajBarreReunion refill the persons for that class.
    // Choosing the class earlier would bound it against the previous level's list.
    ChoisitBorne(cb_niveaux_, affichage.IndexNiveau);
    RemplitComboClassesReunion(reunion, cb_classes_, cb_niveaux_);
    ChoisitBorne(cb_classes_, affichage.IndexClasse);
    MajBarreReunion(reunion);
    MajBoutonAffichage(affichage.Genre(), true, true);
    CBIndividusSelect();
}

void TFiche_FenetrePrincipale::SousFenetreActivee(QMdiSubWindow* fenetre)
{
    // Repeated activation of the same window is ignored. The previous display is deactivated
    // before the new one is activated; if it has closed, the QPointer is null and this step is
    // skipped.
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
    // Without a meeting the button is only unchecked.
    if (!ReunionCourante()) {
        BoutonAffichage(genre)->setChecked(false);
        return;
    }
    // This is a reference to the stored slot for this kind, so setting it to null below makes the
    // main window forget the closed display.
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
    // An existing display is restored and activated rather than created a second time.
    if (affichage) {
        auto* cadre = qobject_cast<QMdiSubWindow*>(affichage->parentWidget());
        if (!cadre) return;
        if (cadre->isMinimized()) cadre->showNormal();
        if (Zone()->activeSubWindow() != cadre || !cadre->isVisible()) Zone()->setActiveSubWindow(cadre);
        return;
    }
    // The display is created without a parent; addSubWindow gives it its frame, which deletes
    // itself on close. The width is at least 560 and the height is 380.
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
    // Only a plain wheel turn is used. A positive step moves to the previous person and a negative
    // one to the next, stopping at both ends. For example, at index 0 with a step of 120 the index
    // stays 0, yet the selection is still applied and the turn counts as used.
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
    // The active window is repainted even when no meeting is open.
    QMdiSubWindow* active = Zone()->activeSubWindow();
    if (active) active->widget()->update();
    if (!ReunionCourante()) return;
    // Each display is brought to the front, which fills it again from the meeting as it is
    // now; then the one that was active is activated again.
    for (GenreAffichage genre : GenresAffichage)
        if (TFiche_FenetreAffichage* affichage = FenetreAffichage(genre))
            if (auto* cadre = qobject_cast<QMdiSubWindow*>(affichage->parentWidget()))
                Zone()->setActiveSubWindow(cadre);
    // Reactivating the window that was active restores its place, and FormActivate is run again
    // for it explicitly.
    if (active) {
        Zone()->setActiveSubWindow(active);
        if (auto* affichage = qobject_cast<TFiche_FenetreAffichage*>(active->widget())) affichage->FormActivate();
    }
}

// ---- Colour grid ----------------------------------------------------------------------

void TFiche_FenetrePrincipale::MIGrilleRdvClick()
{
    // The menu item acts as a toggle: an open grid is closed, otherwise one is created.
    const bool ouverte = grille_rdv_ != nullptr;
    ui_->MIGrilleRdv->setChecked(ouverte);  // the grid window keeps the mark
    if (ouverte) {
        FermeGrilleRdv();
        return;
    }
    RReunion* reunion = ReunionCourante();
    // The grid needs an open meeting whose etat_placement is not zero.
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
    // The QPointer is already null if the grid window has gone, so only a living window is
    // deleted. The check mark is cleared in either case.
    if (grille_rdv_) delete grille_rdv_.data();
    ui_->MIGrilleRdv->setChecked(false);
}

} // namespace qlm
