#pragma once
// The one way the core reaches the user: messages, questions, wait notices, letting
// window events run, the hour-glass. The program installs its window implementation,
// tests a scripted one, qlm-batch a console one.
#include <string>

namespace qlm {

enum class Icone { Aucune, Information, Avertissement, Erreur, Question };
// OuiNonDefautNon: a question whose reflex answer (Enter) must be no.
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler, OuiNonDefautNon };
enum class Reponse { Ok, Annuler, Oui, Non };

class InterfaceUtilisateur {
public:
    virtual ~InterfaceUtilisateur() = default;
    // A message box; returns the button pressed.
    virtual Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                            Boutons boutons) = 0;
    // Shows a wait notice with one text (replacing any shown) and closes it.
    virtual void AfficheAttente(const std::string& titre, const std::string& texte) = 0;
    virtual void FermeAttente() = 0;
    // Lets pending window events run; the implementation throttles it.
    virtual void TraiteEvenements() = 0;
    // The hour-glass cursor on or off (calls may nest).
    virtual void Sablier(bool actif) = 0;
    // Asks for a password with this invitation; true when the typed text matches `attendu`
    // (stored form or clear) or, when not empty, `alternative`. The asking itself (its tries,
    // the end of the program after the last) belongs to the implementation.
    virtual bool DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                                   const std::string& alternative) = 0;
    // Hints of the windows: on or off, and their delays.
    virtual void ActiveConseils(bool actif) = 0;
    virtual void FixeDelaisConseils(int delai_premier_ms, int delai_suivant_ms) = 0;
};

// The installed implementation (a console one until the program installs its own).
InterfaceUtilisateur& IU();
void InstalleInterfaceUtilisateur(InterfaceUtilisateur* interface_utilisateur);

// Writes messages to standard error, a warning as "Attention : ..." and any other after its
// title, and answers every question with a fixed answer; a password is granted when that
// answer is yes, refused otherwise (nobody types there).
class InterfaceConsole : public InterfaceUtilisateur {
public:
    explicit InterfaceConsole(Reponse reponse_questions = Reponse::Oui) : reponse_(reponse_questions) {}
    Reponse Message(const std::string& titre, const std::string& texte, Icone icone,
                    Boutons boutons) override;
    void AfficheAttente(const std::string&, const std::string&) override {}
    void FermeAttente() override {}
    void TraiteEvenements() override {}
    void Sablier(bool) override {}
    bool DemandeMotDePasse(const std::string&, const std::string&, const std::string&) override
    {
        return reponse_ == Reponse::Oui || reponse_ == Reponse::Ok;
    }
    void ActiveConseils(bool) override {}
    void FixeDelaisConseils(int, int) override {}

private:
    Reponse reponse_;
};

// Hour-glass on for the life of the object, off however the scope is left.
class SablierActif {
public:
    SablierActif() { IU().Sablier(true); }
    ~SablierActif() { IU().Sablier(false); }
    SablierActif(const SablierActif&) = delete;
    SablierActif& operator=(const SablierActif&) = delete;
};

// Wait notice shown for the life of the object.
class AttenteAffichee {
public:
    AttenteAffichee(const std::string& titre, const std::string& texte) { IU().AfficheAttente(titre, texte); }
    ~AttenteAffichee() { IU().FermeAttente(); }
    AttenteAffichee(const AttenteAffichee&) = delete;
    AttenteAffichee& operator=(const AttenteAffichee&) = delete;
};

} // namespace qlm
