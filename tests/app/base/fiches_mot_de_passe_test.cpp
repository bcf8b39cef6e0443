/*
 * Tests the password prompt, meeting access and the password definition window, with messages
 * captured by a scripted interface. The prompt accepts the salted stored form, a plain stored
 * password or an alternative; it counts failures, clears the field after each one and requests the
 * program's end on the third. AutoriseAccesReunion is checked for when it shows the prompt and
 * whether the meeting opens. The definition window is checked for its initial state from the
 * stored string, length and confirmation rules, removal, cancel confirmation and a check made when
 * focus leaves the confirmation.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/meeting/reunion_courante.h"
#include "data/passwords/controle_mot_de_passe.h"
#include "data/passwords/mot_de_passe.h"
#include "data/records/reunion.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "meeting/fiche_definir_mot_de_passe.h"
#include "base/fiche_mot_de_passe.h"
#include "base/fin_programme.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

// Exact texts after the first, second and third failure, including trailing spaces and the line
// break.
const std::string Incorrect1 = "Mot de passe incorrect. Recommencez. ";
const std::string Incorrect2 = "Mot de passe incorrect. Recommencez (dernier essai). ";
const std::string Incorrect3 = "Mot de passe toujours incorrect. \nFin du programme.";

// Only the message texts, in the order shown.
std::vector<std::string> Textes(const test::InterfaceScriptee& iu)
{
    std::vector<std::string> textes;
    for (const test::MessageRecu& m : iu.messages) textes.push_back(m.texte);
    return textes;
}

TEST(FicheMotDePasse, EssaisSuccessifs)
{
    SelMotDePasse sel{};
    sel[3] = 42;
    // The prompt gets only this string, so it must check the typed word against it with the same
    // salt.
    const std::string stocke = FormeSalee("Tulipe", sel);
    struct Cas {
        const char* cas;
        std::string attendu, alternative;
        std::vector<QString> saisies;
        bool ouvre;
        std::vector<std::string> messages;
    };
    // Cases: the stored form, a plain stored password, case that differs, the alternative, empty
    // entries counted as failures, and an eleven-character entry that fails against a
    // ten-character password.
    const std::vector<Cas> cas = {
        {"forme stockée", stocke, "", {"Tulipe"}, true, {}},
        {"en clair", "Ancien", "", {"Ancien"}, true, {}},
        {"autre casse", stocke, "", {"tulipe", "Tulipe"}, true, {Incorrect1}},
        {"l'alternative", stocke, "Config", {"Config"}, true, {}},
        {"saisie vide", stocke, "", {"", "", "Tulipe"}, true, {Incorrect1, Incorrect2}},
        {"onze caractères", "abcdefghij", "", {"abcdefghijk", "abcdefghij"}, true, {Incorrect1}},
    };
    for (const Cas& c : cas) {
        // Clears any end request left by an earlier case.
        OublieFinProgramme();
        test::InterfaceScripteeInstallee interface;
        TFiche_MotDePasse fiche(nullptr, InviteMotDePasseReunion, c.attendu, c.alternative);
        fiche.show();
        EXPECT_EQ(fiche.windowTitle(), "Quelmo");
        EXPECT_EQ(test::Controle<QLabel>(&fiche, "LInfo")->text(), "Indiquez le mot de passe de la réunion");
        for (const QString& saisie : c.saisies) {
            // Eleven characters validate by themselves.
            test::Controle<QLineEdit>(&fiche, "MEPass")->setText(saisie);
            // OK is clicked only below eleven characters, since eleven validate by themselves and
            // a click would count a second try.
            if (saisie.size() < 11) fiche.BoutonOK()->click();
            if (fiche.isVisible()) {
                // A failed try empties the field for the next one.
                EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "MEPass")->text().isEmpty()) << c.cas;
            }
        }
        // Opening means the window closed with Accepted.
        EXPECT_EQ(!fiche.isVisible() && fiche.result() == QDialog::Accepted, c.ouvre) << c.cas;
        EXPECT_EQ(Textes(interface.iu), c.messages) << c.cas;
        for (const test::MessageRecu& m : interface.iu.messages) EXPECT_EQ(m.titre, "Quelmo");
        // Fewer than three failures never request the end.
        EXPECT_FALSE(FinProgrammeDemandee());
    }
}

TEST(FicheMotDePasse, TroisEchecsTerminentLeProgramme)
{
    OublieFinProgramme();
    test::InterfaceScripteeInstallee interface;
    const std::string attendu = "Secret";
    TFiche_MotDePasse fiche(nullptr, InviteMotDePasseConfiguration, attendu, "");
    fiche.show();
    // Three wrong entries; the end must not be requested before the third.
    for (const char* saisie : {"un", "deux", "trois"}) {
        EXPECT_FALSE(FinProgrammeDemandee());
        test::Controle<QLineEdit>(&fiche, "MEPass")->setText(saisie);
        fiche.BoutonOK()->click();
    }
    EXPECT_TRUE(FinProgrammeDemandee());
    EXPECT_FALSE(fiche.isVisible());
    // The third failure closes the window as rejected.
    EXPECT_EQ(fiche.result(), QDialog::Rejected);
    EXPECT_EQ(Textes(interface.iu), (std::vector<std::string>{Incorrect1, Incorrect2, Incorrect3}));
    EXPECT_EQ(attendu, "Secret");  // the window overwrote its own copy only
    test::RetablitBoucles();
}

// Asks the meeting's password through the window, typing `saisie` and pressing OK until it
// closes (or Annuler after one try, with `annule`).
bool Acces(RReunion& reunion, const QString& saisie, bool& fenetre_vue)
{
    bool ouvert = false;
    fenetre_vue = test::RepondFenetreModale<TFiche_MotDePasse>(
        [&] { ouvert = AutoriseAccesReunion(reunion); },
        [&](TFiche_MotDePasse& fiche) {
            test::Controle<QLineEdit>(&fiche, "MEPass")->setText(saisie);
            fiche.BoutonOK()->click();
            // If OK did not close the window, Annuler does, so the modal call returns.
            if (fiche.isVisible()) fiche.BoutonAnnuler()->click();
        });
    return ouvert;
}

TEST(FicheMotDePasse, AccesAUneReunionEtMotDePasseDeConfiguration)
{
    struct Cas {
        const char* cas;
        bool mdp_reunions, config_actif;
        QString saisie;
        bool fenetre, ouvre;
    };
    // Cases: the meeting password opens; the configuration password does not when it is inactive;
    // with meeting passwords not allowed no window is shown and the meeting opens.
    const std::vector<Cas> cas = {
        {"mot de passe de la réunion", true, true, "Tulipe", true, true},
        {"mot de passe de configuration inactif", true, false, "Config", true, false},
        {"mots de passe des réunions non autorisés", false, true, "", false, true},
    };
    for (const Cas& c : cas) {
        // A temporary folder and an interface for each case, with password requests routed to the
        // window.
        test::DossierTemporaire dossier;
        test::InterfaceScripteeInstallee interface;
        test::MotsDePasseParLaFenetre(interface.iu);
        G.PrefQlm.mdp_reunions = c.mdp_reunions;
        G.PrefQlm.mdp_config = "Config";
        G.PrefQlm.mdp_config_actif = c.config_actif;
        RReunion reunion{RReunion::Vide{}};
        reunion.mot_de_passe = FormeSalee("Tulipe");
        bool vue = false;
        EXPECT_EQ(Acces(reunion, c.saisie, vue), c.ouvre) << c.cas;
        EXPECT_EQ(vue, c.fenetre) << c.cas;
        EXPECT_FALSE(reunion.mot_de_passe.empty()) << c.cas;  // never removed by asking
        for (const test::MessageRecu& m : interface.iu.messages) {
            // No message may contain either password.
            EXPECT_EQ(m.texte.find("Tulipe"), std::string::npos);
            EXPECT_EQ(m.texte.find("Config"), std::string::npos);
        }
    }
}

TEST(FicheDefinirMotDePasse, EtatInitial)
{
    struct Cas {
        std::string mot_de_passe;
        bool coche;
        QString affiche;
    };
    // Cases: no password leaves the box unchecked; a plain one is shown; a salted one is checked
    // but shows empty fields.
    const std::vector<Cas> cas = {
        {"", false, ""},
        {"Ancien", true, "Ancien"},
        {FormeSalee("Caché"), true, ""},  // the stored form cannot be shown
    };
    for (const Cas& c : cas) {
        std::string mot_de_passe = c.mot_de_passe;
        TFiche_DefinirMotDePasse fiche(nullptr, &mot_de_passe, true);
        EXPECT_EQ(fiche.windowTitle(), "Définition d'un mot de passe");
        EXPECT_EQ(test::Controle<QCheckBox>(&fiche, "CBPass")->text(), "Activer la protection de la réunion");
        EXPECT_EQ(test::Controle<QCheckBox>(&fiche, "CBPass")->isChecked(), c.coche);
        // The password and confirmation fields share the text and enabled state.
        for (QLineEdit* saisie : {test::Controle<QLineEdit>(&fiche, "MEPass"), test::Controle<QLineEdit>(&fiche, "MEConfirmation")}) {
            EXPECT_EQ(saisie->text(), c.affiche);
            EXPECT_EQ(saisie->isEnabled(), c.coche);
        }
        EXPECT_EQ(test::Controle<QLabel>(&fiche, "LMotdepasse")->isEnabled(), c.coche);
        EXPECT_FALSE(fiche.Modifie());
        fiche.show();
        fiche.BoutonOK()->click();  // unchanged: closes and leaves the string alone
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_EQ(mot_de_passe, c.mot_de_passe);
    }
    std::string configuration;
    // Passing false gives the configuration wording on the box.
    TFiche_DefinirMotDePasse fiche(nullptr, &configuration, false);
    EXPECT_EQ(test::Controle<QCheckBox>(&fiche, "CBPass")->text(), "Activer la protection de la configuration");
}

TEST(FicheDefinirMotDePasse, SaisieEtConfirmation)
{
    const std::string longueur = "Le mot de passe doit contenir entre 4 et 10 caractères.\nVous devez recommencer la saisie.";
    const std::string differents =
        "Le mot de passe et sa confirmation ne sont pas identiques.\nVous devez recommencer la saisie.";
    struct Cas {
        QString mot, confirmation;
        std::string message;  // empty: accepted
    };
    // Lengths of 3 and 11 are refused; 4 and 10 are accepted, so both bounds are included;
    // different confirmation text is refused.
    const std::vector<Cas> cas = {
        {"abc", "abc", longueur},       {"abcdefghijk", "abcdefghijk", longueur},
        {"abcd", "abcd", ""},           {"abcdefghij", "abcdefghij", ""},
        {"Tulipe", "Tulipes", differents},
    };
    for (const Cas& c : cas) {
        test::InterfaceScripteeInstallee interface;
        std::string mot_de_passe;
        TFiche_DefinirMotDePasse fiche(nullptr, &mot_de_passe, true);
        fiche.show();
        // Checking the box enables the fields before typing.
        test::Controle<QCheckBox>(&fiche, "CBPass")->click();
        test::Tape(test::Controle<QLineEdit>(&fiche, "MEPass"), c.mot);
        test::Tape(test::Controle<QLineEdit>(&fiche, "MEConfirmation"), c.confirmation);
        fiche.BoutonOK()->click();
        if (c.message.empty()) {
            EXPECT_FALSE(fiche.isVisible()) << c.mot.toStdString();
            EXPECT_EQ(mot_de_passe, c.mot.toStdString());
            EXPECT_TRUE(interface.iu.messages.empty());
        } else {
            EXPECT_TRUE(fiche.isVisible()) << c.mot.toStdString();
            EXPECT_EQ(mot_de_passe, "");
            EXPECT_EQ(Textes(interface.iu), std::vector<std::string>{c.message});
            EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "MEPass")->text().isEmpty());
            EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "MEConfirmation")->text().isEmpty());
        }
    }
}

TEST(FicheDefinirMotDePasse, RetraitEtAnnulation)
{
    {
        // Unchecking removes the password.
        std::string mot_de_passe = FormeSalee("Caché");
        TFiche_DefinirMotDePasse fiche(nullptr, &mot_de_passe, true);
        fiche.show();
        // Unchecking disables the fields; OK then empties the stored password.
        test::Controle<QCheckBox>(&fiche, "CBPass")->click();
        EXPECT_FALSE(test::Controle<QLineEdit>(&fiche, "MEPass")->isEnabled());
        fiche.BoutonOK()->click();
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_EQ(mot_de_passe, "");
    }
    {
        test::InterfaceScripteeInstallee interface;
        // First answer Non keeps the window; the second answer Oui lets it close.
        interface.iu.reponses = {Reponse::Non, Reponse::Oui};
        std::string mot_de_passe = "Ancien";
        TFiche_DefinirMotDePasse fiche(nullptr, &mot_de_passe, true);
        fiche.show();
        // One typed character makes the entry modified, so Annuler asks first.
        test::Tape(test::Controle<QLineEdit>(&fiche, "MEPass"), "x");
        fiche.BoutonAnnuler()->click();
        EXPECT_TRUE(fiche.isVisible());  // "Non": the entry goes on
        fiche.BoutonAnnuler()->click();
        EXPECT_FALSE(fiche.isVisible());
        // The cancelled entry leaves the old password in place.
        EXPECT_EQ(mot_de_passe, "Ancien");
        ASSERT_EQ(interface.iu.messages.size(), 2u);
        EXPECT_EQ(interface.iu.messages[0].texte,
                  "Vous avez modifié le mot de passe.\nEtes-vous certain de vouloir annuler cette modification ?");
        EXPECT_EQ(interface.iu.messages[0].boutons, Boutons::OuiNon);
    }
}

TEST(FicheDefinirMotDePasse, QuitterLaConfirmationVerifieLaSaisie)
{
    test::InterfaceScripteeInstallee interface;
    std::string mot_de_passe;
    TFiche_DefinirMotDePasse fiche(nullptr, &mot_de_passe, false);
    // Activation is needed for focus changes to happen and trigger the check.
    test::Active(&fiche);
    test::Controle<QCheckBox>(&fiche, "CBPass")->click();
    test::Controle<QLineEdit>(&fiche, "MEPass")->setFocus();
    test::Tape(test::Controle<QLineEdit>(&fiche, "MEPass"), "abcd");
    test::Controle<QLineEdit>(&fiche, "MEConfirmation")->setFocus();
    test::Tape(test::Controle<QLineEdit>(&fiche, "MEConfirmation"), "abce");
    ASSERT_TRUE(test::Controle<QLineEdit>(&fiche, "MEConfirmation")->hasFocus());
    fiche.BoutonAnnuler()->setFocus();  // on the way to Annuler: not checked
    EXPECT_TRUE(interface.iu.messages.empty());
    test::Controle<QLineEdit>(&fiche, "MEConfirmation")->setFocus();
    // Leaving the confirmation for the box checks it: "abcd" against "abce" gives one message,
    // sends focus back to the password and clears it.
    test::Controle<QCheckBox>(&fiche, "CBPass")->setFocus();
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "MEPass")->hasFocus());
    EXPECT_TRUE(test::Controle<QLineEdit>(&fiche, "MEPass")->text().isEmpty());
}

} // namespace
} // namespace qlm
