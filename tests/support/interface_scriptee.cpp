/*
 * Records what the core shows and answers from queues filled by the test. Each message is stored
 * before pendant_message runs and before its answer is chosen. A password request logs its
 * invitation, then goes to fenetre_mot_de_passe when set, or else checks the next queued text.
 */
#include "support/interface_scriptee.h"

#include "data/passwords/controle_mot_de_passe.h"

namespace qlm::test {

Reponse InterfaceScriptee::Message(const std::string& titre, const std::string& texte, Icone icone,
                                   Boutons boutons)
{
    messages.push_back({titre, texte, icone, boutons});
    if (pendant_message) pendant_message(MessageRecu(messages.back()));
    // An Ok-only message takes nothing from the queue, so queued answers go only to questions.
    if (boutons == Boutons::Ok) return Reponse::Ok;
    Reponse r = reponse_par_defaut;
    if (!reponses.empty()) {
        r = reponses.front();
        reponses.pop_front();
    }
    // Oui becomes Ok for an Ok/Cancel question, so the default Oui accepts it.
    if (boutons == Boutons::OkAnnuler && r == Reponse::Oui) r = Reponse::Ok;
    return r;
}

void InterfaceScriptee::AfficheAttente(const std::string&, const std::string& texte)
{
    attentes.push_back(texte);
    ++attentes_ouvertes;
}

void InterfaceScriptee::FermeAttente()
{
    // Extra closings never take the count below zero.
    if (attentes_ouvertes > 0) --attentes_ouvertes;
}

bool InterfaceScriptee::DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                                          const std::string& alternative)
{
    invites_mot_de_passe.push_back(invite);
    if (fenetre_mot_de_passe) return fenetre_mot_de_passe(invite, attendu, alternative);
    // With the queue used up, an empty text is checked.
    std::string saisi;
    if (!mots_de_passe_saisis.empty()) {
        saisi = mots_de_passe_saisis.front();
        mots_de_passe_saisis.pop_front();
    }
    return MotDePasseAccepte(saisi, attendu, alternative);
}

} // namespace qlm::test
