#pragma once
// The presence hours of the participant of a request window, one row per session: arrival,
// departure and the number of slots. Hovering over an arrival or a departure opens the date
// and time pickers over the cell (tinted for arrival or departure), with the session's slot
// times beside them when the popup menu's "Liste des horaires" is ticked. Every change is
// clamped into the session (" Dépassement horaire " tells it) and recomputes the slots; the
// editor closes when the mouse moves to another cell, the focus leaves it, an hour is chosen
// in the list, or the window asks, and says so when it changed something. From the keyboard,
// F2 opens them over the current arrival or departure. The pickers are the editing grid's:
// they open on their first part (the time's when the session lies on one day, the list first
// when it is shown); Tab goes from the date to the time and out of the editor, which takes
// the hour and gives the focus back to the grid; Shift+Tab goes back the same way.
#include <QTableWidget>
#include <functional>
#include <memory>

class QAction;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QTimeEdit;

namespace qlm {

class EditeurDateHeure;
struct RReunion;
struct RIndividu;

class GrilleHoraires : public QTableWidget {
    Q_OBJECT
public:
    explicit GrilleHoraires(QWidget* parent = nullptr);
    ~GrilleHoraires() override;

    // The meeting and the participant shown (looked up at each use); the list of hours stops
    // above `bas` (the window's bottom panel). Lays the columns out.
    void Installe(RReunion* reunion, std::function<RIndividu*()> participant, QWidget* bas);
    // Lets go of the meeting and the participant: the grid shows nothing any more.
    void OublieReunion();
    // Columns 1 to 3 from the participant's presence.
    void Affiche();
    void OuvreEditeur(int colonne, int ligne);
    // Closes the editor; EditeurFerme(true) when an hour changed while it was open.
    void FermeEditeur();
    bool EditeurOuvert() const;

    QFrame* PDateHeure() const { return panneau_; }
    QDateEdit* DTPDate() const { return date_; }
    QTimeEdit* DTPHeure() const { return heure_; }
    QListWidget* LBListeHeures() const { return liste_; }
    QLabel* STDepassHoraire() const { return depassement_; }
    QAction* TMIListe() const { return tmi_liste_; }

signals:
    // An arrival or a departure changed (the window marks its edits).
    void HoraireModifie();
    // The editor closed; `modifie` when an hour changed while it was open.
    void EditeurFerme(bool modifie);

protected:
    void mouseMoveEvent(QMouseEvent* souris) override;
    void keyPressEvent(QKeyEvent* touche) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ChangementFocus(QWidget* ancien, QWidget* nouveau);
    void SortieParTabulation(bool arriere);
    bool DansEditeur(const QWidget* controle) const;
    void Applique(double valeur, bool fermer);
    void ChangeSaisie();
    void MontreHoraireEdite();
    void ChoixListe();
    void MontreListe(int seance, const QRect& cellule);
    double& HoraireEdite() const;

    RReunion* reunion_ = nullptr;
    std::function<RIndividu*()> participant_;
    QWidget* bas_ = nullptr;
    QFrame* panneau_;
    QDateEdit* date_;
    QTimeEdit* heure_;
    std::unique_ptr<EditeurDateHeure> saisie_;
    QListWidget* liste_;
    QLabel* depassement_;
    QMenu* menu_;
    QAction* tmi_liste_;
    int colonne_survolee_ = -1;
    int ligne_survolee_ = -1;
    int colonne_editee_ = -1;
    int ligne_editee_ = -1;
    bool modifie_ = false;
    bool mise_a_jour_ = false;
};

} // namespace qlm
