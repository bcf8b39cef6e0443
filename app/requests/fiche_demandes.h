#pragma once
// The common base of the two presence and request windows (families, teachers): the request
// grid, the presence hours, "Présence", "Horaire complet", "Supprimer toutes les demandes",
// "Sauvegarder", the lock, the participant list with previous / next (wrapping), Ctrl+Up /
// Ctrl+Down and the wheel, and the close: OK saves, Annuler after changes asks and reloads.
// The participant is held by id; every change of participant first closes the editors and
// commits. When an Annuler's reload fails, the core closes the meeting and the window lets go
// of it: nothing of the window refers to the meeting any more.
#include <memory>

#include "data/meeting/reunion_courante.h"
#include "requests/edition_demandes.h"
#include "base/fiche_standard.h"
#include "base/notificateur.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qlm {

class GrilleHoraires;
class SourceDemandes;
class TGrilleSaisie;

class TFiche_Demandes : public TFicheStandard {
    Q_OBJECT
public:
    ~TFiche_Demandes() override;

    EditionDemandes& Edition() { return *edition_; }
    // The window still edits its meeting (false once a failed reload closed it).
    bool ReunionTenue() const { return edition_ != nullptr; }
    TGrilleSaisie* GrilleRdv() const { return grille_; }
    GrilleHoraires* GridHoraires() const { return horaires_; }
    QCheckBox* CBPresence() const { return presence_; }
    QLabel* ImgVerrouillage() const { return verrou_; }

    // Closes the presence editor and the grid's list (an hour changed in the editor commits
    // the participant shown).
    virtual void FermeEditeursGrille();
    void Valide();
    // The participant at that place of the participant list (wrapping), after the commit.
    void ChoisitParticipant(int index);
    void Precedent();
    void Suivant();
    // "Sauvegarder": commit and save, the window staying open.
    bool Sauvegarde();

protected:
    struct Controles {
        QComboBox* participants;
        QAbstractButton* precedent;
        QAbstractButton* suivant;
        QCheckBox* presence;
        QAbstractButton* horaire_complet;
        QAbstractButton* supprime_tout;
        QPushButton* sauvegarder;
        QLabel* indicateur;  // green with at least one slot of presence
        TGrilleSaisie* grille;
        GrilleHoraires* horaires;
    };
    // Throws ErreurQuelmo on a null meeting ("... dans <fenetre>").
    TFiche_Demandes(QWidget* parent, RReunion* reunion, CoteDemandes cote, const char* fenetre);
    // After the form is loaded: binds the shared controls.
    void Installe(const Controles& controles);

    // Shows the participant of the edition: presence, hours, rows and table (the window builds
    // its own rows first).
    virtual void AfficheParticipant();
    // The rows of the participant's class (families) or of the chosen class and subject.
    virtual void ConstruitLignes() = 0;
    // The controls enabled only while the participant is present (besides the shared ones).
    virtual QList<QWidget*> ControlesPresence() const { return {}; }
    virtual QColor CouleurSansCreneau() const = 0;
    virtual std::string QuestionAnnulation() const = 0;
    // The presence list that scrolls itself with the wheel.
    virtual bool ListeDefilante(const QWidget* controle) const;

    // No control of the window keeps the keyboard focus.
    void EffaceControleActif();
    bool FormCloseQuery() override;
    // Every event of the application, before its control: the wheel, a press on the request
    // grid while the presence editor is open, a click on a free area. True when handled.
    bool FiltreEvenement(QObject* objet, QEvent* evenement);
    void RafraichitGrille();

    RReunion& Reunion() const { return edition_->Reunion(); }

    std::unique_ptr<EditionDemandes> edition_;
    std::unique_ptr<SourceDemandes> source_;

private:
    // Drops every link to the meeting: the grids' sources, the edition, the event filter.
    void LacheReunion();
    void AfficheEtat();
    void CBPresenceClick();
    void SBHoraireCompletClick();
    void SBSuppTsRdvClick();

    std::unique_ptr<QObject> filtre_;
    Controles c_{};
    TGrilleSaisie* grille_ = nullptr;
    GrilleHoraires* horaires_ = nullptr;
    QCheckBox* presence_ = nullptr;
    QLabel* verrou_ = nullptr;
};

// Shows a request window modally on the current meeting; the windows showing it follow.
template <class Fiche>
void OuvreFicheDemandes(QWidget* parent)
{
    if (!ReunionCourante()) return;
    {
        Fiche fiche(parent, ReunionCourante());
        fiche.exec();
    }
    Notificateur::Instance().SignaleReunion();
}

} // namespace qlm
