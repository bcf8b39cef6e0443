/*
 * Keeps the installed user interface behind IU(). When nothing is installed, it falls back to a
 * console implementation that lives for the whole run.
 */
#include "data/base/interface_utilisateur.h"

#include <iostream>

namespace qlm {
namespace {
InterfaceConsole g_console;
InterfaceUtilisateur* g_interface = &g_console;
} // namespace

InterfaceUtilisateur& IU() { return *g_interface; }

void InstalleInterfaceUtilisateur(InterfaceUtilisateur* interface_utilisateur)
{
    // Passing null brings back the console implementation.
    g_interface = interface_utilisateur ? interface_utilisateur : &g_console;
}

Reponse InterfaceConsole::Message(const std::string& titre, const std::string& texte, Icone icone,
                                  Boutons boutons)
{
    std::cerr << (icone == Icone::Avertissement ? "Attention" : titre) << " : " << texte << std::endl;
    switch (boutons) {
    case Boutons::Ok: return Reponse::Ok;
    // For OK/Cancel, a fixed Oui answers Ok and any other fixed answer gives Annuler. The Oui/Non
    // kinds return the fixed answer itself.
    case Boutons::OkAnnuler: return reponse_ == Reponse::Oui ? Reponse::Ok : Reponse::Annuler;
    default: return reponse_;
    }
}

} // namespace qlm
