#pragma once
// A user-interface stand-in for tests: records every message and wait notice, answers
// questions from a queue (then with a default answer).
#include <deque>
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

    Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                    Boutons boutons) override;
    void AfficheAttente(const std::string& titre, const std::string& texte) override;
    void FermeAttente() override;
    void TraiteEvenements() override { ++evenements_traites; }
    void Sablier(bool actif) override { sablier += actif ? 1 : -1; }
    void ActiveConseils(bool) override {}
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
