#pragma once
// A user-interface stand-in for tests: records every message and wait notice, answers
// questions from a queue (then with a default answer).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "data/base/interface_utilisateur.h"

namespace qlm::test {

struct MessageRecu {
    std::string titre;
    std::string texte;
    Icone icone;
    Boutons boutons;
};

class InterfaceScriptee : public InterfaceUtilisateur {
public:
    std::vector<MessageRecu> messages;
    std::vector<std::string> attentes;  // texts of the wait notices shown
    std::deque<Reponse> reponses;       // answers to give, in order
    Reponse reponse_par_defaut = Reponse::Oui;
    int attentes_ouvertes = 0;
    int sablier = 0;
    int evenements_traites = 0;
    // Password requests: the invitations asked, the texts typed in turn ("" once used up).
    // With `fenetre_mot_de_passe` set, that function answers instead (the real window).
    std::vector<std::string> invites_mot_de_passe;
    std::deque<std::string> mots_de_passe_saisis;
    std::function<bool(const std::string&, const std::string&, const std::string&)> fenetre_mot_de_passe;

    // Runs at each message, before it is answered (what happens while the user reads it).
    std::function<void(const MessageRecu&)> pendant_message;
    Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                    Boutons boutons) override;
    void AfficheAttente(const std::string& titre, const std::string& texte) override;
    void FermeAttente() override;
    // Runs at each letting of events (a click arriving while the core works).
    std::function<void()> pendant_evenements;
    void TraiteEvenements() override
    {
        ++evenements_traites;
        if (pendant_evenements) pendant_evenements();
    }
    void Sablier(bool actif) override { sablier += actif ? 1 : -1; }
    bool DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                           const std::string& alternative) override;
    // Each switch of the hints, in order.
    std::vector<bool> conseils;
    void ActiveConseils(bool actif) override { conseils.push_back(actif); }
    void FixeDelaisConseils(int, int) override {}
};

// Installs a scripted interface for the life of the object.
class InterfaceScripteeInstallee {
public:
    InterfaceScripteeInstallee() { InstalleInterfaceUtilisateur(&iu); }
    ~InterfaceScripteeInstallee() { InstalleInterfaceUtilisateur(nullptr); }
    InterfaceScriptee iu;
};

} // namespace qlm::test
