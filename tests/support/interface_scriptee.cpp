#include "support/interface_scriptee.h"

namespace qlm::test {

Reponse InterfaceScriptee::Message(const std::string& titre, const std::string& texte, Icone icone,
                                   Boutons boutons)
{
    messages.push_back({titre, texte, icone, boutons});
    if (boutons == Boutons::Ok) return Reponse::Ok;
    Reponse r = reponse_par_defaut;
    if (!reponses.empty()) {
        r = reponses.front();
        reponses.pop_front();
    }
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
    if (attentes_ouvertes > 0) --attentes_ouvertes;
}

} // namespace qlm::test
