/*
 * Exercises the lifecycle of the current meeting: opening it behind the password rules, closing it
 * without writing, deleting it, switching to and from the example configuration, and keeping the
 * list's summary lines in step with placement and saves. InterfaceScripteeInstallee records the
 * messages, password prompts and wait notices the code produces, and feeds it scripted answers and
 * passwords from the queues each test fills. JeuReunion provides the fixture meeting whose file is
 * jeu.Fichier(), inside the folder jeu.dossier. The tests act on the global meeting list and
 * current-meeting pointer, so each one closes or reopens the meeting before checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/meeting/bilan_reunion.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"
#include "data/passwords/controle_mot_de_passe.h"
#include "placement/moteur_placement.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;

// The fixture's file comes from this path.
const std::string Fixture = test::FixtureReunion();
const std::string NomReunion = "Réunion parents-professeurs 6ème";
const std::string MotDePasse = "Clé";  // the fixture meeting's password

class ReunionCourante : public ::testing::Test {
protected:
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu{Fixture};

    // Cleared so that Textes() returns only the messages of the running test.
    void SetUp() override { interface.iu.messages.clear(); }

    std::vector<std::string> Textes() const
    {
        std::vector<std::string> textes;
        for (const test::MessageRecu& m : interface.iu.messages) textes.push_back(m.texte);
        return textes;
    }
    static bool ContientLigne(const std::vector<std::string>& lignes, const std::string& debut)
    {
        // rfind with position 0 can only match at the start, so this is a prefix test on each
        // line.
        return std::any_of(lignes.begin(), lignes.end(),
                           [&](const std::string& l) { return l.rfind(debut, 0) == 0; });
    }
};

TEST_F(ReunionCourante, OuvertureSelonLeMotDePasse)
{
    struct Cas {
        const char* cas;
        bool mdp_reunions, config_actif;
        std::string saisie;
        bool demande, ouverte;
    };
    // Passwords compare with case: "clé" fails against "Clé". The configuration password opens the
    // meeting only while it is active. With meeting passwords off, nothing is asked and the empty
    // input goes unused.
    const std::vector<Cas> cas = {
        {"mot de passe de la réunion", true, false, MotDePasse, true, true},
        {"mauvais mot de passe", true, false, "clé", true, false},
        {"mot de passe de configuration actif", true, true, "Config", true, true},
        {"mot de passe de configuration inactif", true, false, "Config", true, false},
        {"mots de passe des réunions non autorisés", false, false, "", false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        // Closing first means each case starts with no meeting open.
        FermeReunionCourante();
        interface.iu.invites_mot_de_passe.clear();
        G.PrefQlm.mdp_reunions = c.mdp_reunions;
        G.PrefQlm.mdp_config = "Config";
        G.PrefQlm.mdp_config_actif = c.config_actif;
        // The single scripted entry answers the one prompt the case may raise.
        interface.iu.mots_de_passe_saisis = {c.saisie};

        EXPECT_EQ(OuvreReunionCourante(G.Reunions[0]), c.ouverte);
        EXPECT_EQ(interface.iu.invites_mot_de_passe,
                  c.demande ? std::vector<std::string>{InviteMotDePasseReunion} : std::vector<std::string>{});
        ASSERT_EQ(G.ReunionCourante != nullptr, c.ouverte);
        if (c.ouverte) {
            EXPECT_EQ(G.ReunionCourante->nom, NomReunion);
            // A non-empty teacher list shows a full load rather than just the list entry.
            EXPECT_FALSE(G.ReunionCourante->profs.empty());  // loaded in full, not the header
            EXPECT_EQ(interface.iu.attentes.back(), "Chargement de la réunion");
        }
    }
}

TEST_F(ReunionCourante, FermetureSansEcritureEtReunionIllisibleNonOuverte)
{
    // The file's bytes are kept to show that closing writes nothing back.
    const std::string octets = LitOctets(jeu.Fichier());
    ASSERT_TRUE(OuvreReunionCourante(G.Reunions[0]));
    G.ReunionCourante->nb_rdv_demandes += 1;  // changed, never saved
    FermeReunionCourante();
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(LitOctets(jeu.Fichier()), octets);

    // A damaged file: no meeting stays open, the one open before included.
    ASSERT_TRUE(OuvreReunionCourante(G.Reunions[0]));
    // The version header is rejected, so loading fails with the single error message checked
    // below.
    test::EcritOctets(jeu.Fichier(), "QUELMO 0.9\r\n");
    EXPECT_FALSE(OuvreReunionCourante(G.Reunions[0]));
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(Textes(), std::vector<std::string>{"Erreur dans la version du fichier. \nLa réunion ne peut être chargée. "});
}

TEST_F(ReunionCourante, Suppression)
{
    G.PrefQlm.mdp_reunions = true;
    const std::string octets = LitOctets(jeu.Fichier());
    const std::string question = "Suppression de la réunion \"" + NomReunion +
                                 "\". \nCette suppression sera définitive. \n\nEtes-vous sûr de vouloir continuer ? ";
    // Each refusal stops the deletion, either at the Yes/No question or at the password check, and
    // leaves the file and the list entry in place.
    struct Cas {
        const char* cas;
        Reponse reponse;
        std::string saisie;
    };
    const std::vector<Cas> refus = {{"confirmation refusée", Reponse::Non, MotDePasse},
                                    {"mauvais mot de passe", Reponse::Oui, "Cle"}};
    for (const Cas& c : refus) {
        SCOPED_TRACE(c.cas);
        interface.iu.messages.clear();
        interface.iu.reponses = {c.reponse};
        interface.iu.mots_de_passe_saisis = {c.saisie};
        EXPECT_FALSE(SupprimeReunion(0));
        ASSERT_EQ(Textes(), std::vector<std::string>{question});
        EXPECT_EQ(interface.iu.messages[0].boutons, Boutons::OuiNon);
        EXPECT_EQ(LitOctets(jeu.Fichier()), octets);
        EXPECT_EQ(G.Reunions.size(), 1u);
    }
    // Index 1 is past the one-entry list, so the call returns false.
    EXPECT_FALSE(SupprimeReunion(1));  // no such place in the list

    // The open meeting deleted: closed, so that no later save brings its file back.
    interface.iu.mots_de_passe_saisis = {MotDePasse, MotDePasse};
    ASSERT_TRUE(OuvreReunionCourante(G.Reunions[0]));
    interface.iu.reponses = {Reponse::Oui};
    EXPECT_TRUE(SupprimeReunion(0));
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_FALSE(fs::exists(jeu.Fichier()));
    EXPECT_TRUE(G.Reunions.empty());
}

TEST_F(ReunionCourante, FichierImpossibleASupprimerLaReunionReste)
{
    // The file is replaced by a non-empty folder of the same name, so removing it fails.
    fs::remove(jeu.Fichier());
    fs::create_directories(jeu.Fichier() + "/contenu");
    interface.iu.reponses = {Reponse::Oui};
    EXPECT_FALSE(SupprimeReunion(0));
    // Two messages: the confirmation question, then the error. The entry stays in the list.
    ASSERT_EQ(interface.iu.messages.size(), 2u);
    EXPECT_EQ(interface.iu.messages[1].icone, Icone::Erreur);
    EXPECT_EQ(interface.iu.messages[1].texte, "Le fichier \"" + jeu.Fichier() +
                                                  "\" n'a pu être supprimé. \nLa réunion \"" + NomReunion +
                                                  "\" n'a pas été supprimée. ");
    EXPECT_EQ(G.Reunions.size(), 1u);
}

TEST_F(ReunionCourante, ModeExempleAllerEtRetour)
{
    const std::string base = jeu.dossier.chemin();
    ASSERT_TRUE(OuvreReunionCourante(G.Reunions[0]));
    EXPECT_FALSE(ModeExemple());
    EXPECT_EQ(TitreApplicationCourant(), "Quelmo");

    // Switching closes the current meeting, points the data folder at base + "Exemple/" and
    // reloads the list from there, which holds the example meeting.
    ASSERT_TRUE(BasculeModeExemple());
    EXPECT_EQ(Textes(), std::vector<std::string>{"Accès à la configuration d'exemple."});
    EXPECT_TRUE(ModeExemple());
    EXPECT_EQ(TitreApplicationCourant(), "Quelmo - Exemple");
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(G.PrefQlm.dossier_donnees, base + "Exemple/");
    EXPECT_TRUE(fs::exists(base + "Data/Preferences.cfg"));  // written into the folder left
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].nom, "Rencontres parents-professeurs du premier trimestre");
    ASSERT_TRUE(OuvreReunionCourante(G.Reunions[0]));

    interface.iu.messages.clear();
    // Switching back restores base + "Data/" and reloads the original list.
    ASSERT_TRUE(BasculeModeExemple());
    EXPECT_EQ(Textes(), std::vector<std::string>{"Sortie de la configuration d'exemple."});
    EXPECT_FALSE(ModeExemple());
    EXPECT_EQ(TitreApplicationCourant(), "Quelmo");
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(G.PrefQlm.dossier_donnees, base + "Data/");
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].nom, NomReunion);
}

TEST_F(ReunionCourante, ModeExempleImpossibleRienNeChange)
{
    const std::string base = jeu.dossier.chemin();
    // A plain file named "Exemple" blocks the creation of the folder of that name.
    test::EcritOctets(base + "Exemple", "un fichier, pas un dossier");
    // The folder cannot be made: the error goes to the application's display.
    try {
        BasculeModeExemple();
        // ADD_FAILURE does not stop the test, so the state checks after the try block still run.
        ADD_FAILURE() << "le dossier d'exemple ne pouvait être créé";
    } catch (const ErreurQuelmo& erreur) {
        EXPECT_EQ(std::string(erreur.what()),
                  "Impossible de créer le dossier " + base + "Exemple/ \nindispensable au programme.\nFin du programme");
    }
    // The error is raised to the caller rather than shown, and the mode, folder and list stay as
    // they were.
    EXPECT_TRUE(interface.iu.messages.empty());
    EXPECT_FALSE(ModeExemple());
    EXPECT_EQ(G.PrefQlm.dossier_donnees, base + "Data/");
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].nom, NomReunion);
}

TEST_F(ReunionCourante, LaListeSuitLaSuppressionDuPlacementPuisLePlacement)
{
    // The fixture's meeting was placed: the placement is deleted, then run again.
    ASSERT_TRUE(ContientLigne(LignesBilanReunion(G.Reunions[0]), "Rendez-vous placés"));
    SuiviPlacementMuet suivi;
    RReunion& reunion = jeu.Ouvre();
    {
        MoteurPlacement moteur(reunion, suivi);
        // The Yes answers the engine's question before deleting the placement. The scope destroys
        // the engine before the meeting is saved.
        interface.iu.reponses = {Reponse::Oui};
        ASSERT_TRUE(moteur.DemandeSuppressionPlacement(false));
    }
    // Saved as the placement window does when it closes.
    ASSERT_TRUE(SauvegardeReunion(reunion, false));
    EXPECT_FALSE(ContientLigne(LignesBilanReunion(G.Reunions[0]), "Rendez-vous placés"));

    {
        MoteurPlacement moteur(reunion, suivi);
        // A zero final pause keeps the run from waiting once placement ends.
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        ASSERT_EQ(moteur.LancePlacement(false, false).fin, FinPlacement::Terminee);
    }
    ASSERT_GT(reunion.nb_rdv_places, 0);
    const int32_t places = reunion.nb_rdv_places;
    ASSERT_TRUE(SauvegardeReunion(reunion, false));
    FermeReunionCourante();

    // Read after the save and close, these lines must carry the new count and a line for the last
    // complete placement.
    const std::vector<std::string> apres_placement = LignesBilanReunion(G.Reunions[0]);
    EXPECT_TRUE(ContientLigne(apres_placement, "Rendez-vous placés : " + std::to_string(places)));
    EXPECT_TRUE(ContientLigne(apres_placement, "Dernier placement complet des rendez-vous :  "));
    // The entry is the header of the file, as a new start reads it.
    ChargeListeReunions();
    EXPECT_EQ(LignesBilanReunion(G.Reunions[0]), apres_placement);
}

TEST_F(ReunionCourante, UneSauvegardeEchoueeLaisseLEntree)
{
    RReunion& reunion = jeu.Ouvre();
    const std::vector<std::string> avant = LignesBilanReunion(G.Reunions[0]);
    reunion.nb_rdv_demandes += 7;
    // Pointing the data folder at a missing subfolder makes the save fail.
    G.PrefQlm.dossier_donnees += "absent/";
    EXPECT_FALSE(SauvegardeReunion(reunion, false));
    // A failed save leaves the list entry's summary as it was before the change.
    EXPECT_EQ(LignesBilanReunion(G.Reunions[0]), avant);
}

} // namespace
} // namespace qlm
