/*
 * Message boxes: BoiteMessage passes the request to the installed user interface, and
 * MontreBoiteMessage builds the Qt box for it. The button set becomes a list pairing each caption
 * with its Qt role and the answer it stands for. The box is shown modally over the active window,
 * and the clicked button is mapped back to its answer through that list.
 */
#include "base/boite_message.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace qlm {

Reponse BoiteMessage(const std::string& titre, const std::string& texte, Icone icone, Boutons boutons)
{
    return IU().Message(titre, texte, icone, boutons);
}

namespace {

QMessageBox::Icon IconeQt(Icone icone)
{
    switch (icone) {
    case Icone::Information: return QMessageBox::Information;
    case Icone::Avertissement: return QMessageBox::Warning;
    case Icone::Erreur: return QMessageBox::Critical;
    case Icone::Question: return QMessageBox::Question;
    // Aucune, like any value the switch does not list, gives no icon.
    case Icone::Aucune: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Reponse MontreBoiteMessage(const std::string& titre, const std::string& texte, Icone icone,
                           Boutons boutons)
{
    QMessageBox boite(IconeQt(icone), QString::fromStdString(titre), QString::fromStdString(texte),
                      QMessageBox::NoButton, QApplication::activeWindow());
    struct Bouton {
        const char* texte;
        QMessageBox::ButtonRole role;
        Reponse reponse;
    };
    std::vector<Bouton> liste;
    switch (boutons) {
    case Boutons::Ok: liste = {{"OK", QMessageBox::AcceptRole, Reponse::Ok}}; break;
    case Boutons::OkAnnuler:
        liste = {{"OK", QMessageBox::AcceptRole, Reponse::Ok},
                 {"Annuler", QMessageBox::RejectRole, Reponse::Annuler}};
        break;
    case Boutons::OuiNon:
    // Both Oui/Non sets have the same buttons; only the default differs.
    case Boutons::OuiNonDefautNon:
        liste = {{"Oui", QMessageBox::YesRole, Reponse::Oui}, {"Non", QMessageBox::NoRole, Reponse::Non}};
        break;
    case Boutons::OuiNonAnnuler:
        liste = {{"Oui", QMessageBox::YesRole, Reponse::Oui},
                 {"Non", QMessageBox::NoRole, Reponse::Non},
                 {"Annuler", QMessageBox::RejectRole, Reponse::Annuler}};
        break;
    }
    std::vector<QPushButton*> poussoirs;
    for (const Bouton& b : liste) poussoirs.push_back(boite.addButton(QString::fromUtf8(b.texte), b.role));
    // OuiNonDefautNon makes "Non", the second button, the default; every other set defaults to its
    // first button.
    boite.setDefaultButton(boutons == Boutons::OuiNonDefautNon ? poussoirs[1] : poussoirs.front());
    // Escape answers with the last button: "OK", "Non" or "Annuler".
    boite.setEscapeButton(poussoirs.back());
    boite.exec();
    for (size_t i = 0; i < poussoirs.size(); ++i) {
        if (boite.clickedButton() == poussoirs[i]) return liste[i].reponse;
    }
    // A box closed without any listed button gives the last button's answer, as Escape does.
    return liste.back().reponse;
}

} // namespace qlm
