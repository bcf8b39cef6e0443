#pragma once
// The program's user interface for the core: Qt message boxes, the wait notice, the
// hour-glass, letting window events run, the windows' hints.
#include <QElapsedTimer>
#include <memory>

#include "data/base/interface_utilisateur.h"

namespace qlm {

class TFiche_Message;
class FiltreConseils;

class InterfaceQt : public InterfaceUtilisateur {
public:
    // delai_attente_ms: how long a wait notice stays after its work is done (user input
    // ignored meanwhile; zero in tests). intervalle_evenements_ms: the shortest time
    // between two runs of pending events by TraiteEvenements.
    explicit InterfaceQt(int delai_attente_ms = 1000, int intervalle_evenements_ms = 200);
    ~InterfaceQt() override;

    Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                    Boutons boutons) override;
    void AfficheAttente(const std::string& titre, const std::string& texte) override;
    void FermeAttente() override;
    void TraiteEvenements() override;
    void Sablier(bool actif) override;
    // The password window over the active window.
    bool DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                           const std::string& alternative) override;
    void ActiveConseils(bool actif) override;
    void FixeDelaisConseils(int delai_premier_ms, int delai_suivant_ms) override;

    // The wait notice on screen, or null (tests).
    TFiche_Message* Attente() const { return attente_.get(); }

private:
    int delai_attente_ms_;
    int intervalle_evenements_ms_;
    QElapsedTimer dernier_traitement_;
    std::unique_ptr<TFiche_Message> attente_;
    int sablier_ = 0;
    std::unique_ptr<FiltreConseils> filtre_conseils_;
};

// Lets paint events and timers run for a while, ignoring the user's input meanwhile.
void AttendSansSaisie(int millisecondes);

} // namespace qlm
