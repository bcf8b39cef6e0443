// The program and the lock of its data folder: at start (a folder held by another program
// ends the run before anything is read or written; one held from another machine is taken
// over only when the user says yes) and when it switches to the example folder and back.
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/files/sauvegarde_restauration.h"
#include "data/files/verrou_donnees.h"
#include "base/choix_fichier.h"
#include "shell/demarrage.h"
#include "shell/fenetre_principale.h"
#include "support/changement_bloque.h"
#include "support/detenteurs_verrou.h"
#include "support/fenetres/quelmo_demarre.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::ContenuDossier;
using test::LitOctets;
using test::QuelmoDemarre;

// The whole run; its main window, should it open, is closed at once (`ouverte` then true).
int ExecuteEtFerme(bool& ouverte)
{
    ouverte = false;
    QTimer fermeture;
    fermeture.setSingleShot(true);
    QObject::connect(&fermeture, &QTimer::timeout, [&] {
        if (!Fiche_FenetrePrincipale) return;
        ouverte = true;
        Fiche_FenetrePrincipale->close();
    });
    fermeture.start(0);
    return ExecuteQuelmo("");
}

TEST(VerrouDemarrage, UnDossierTenuAilleursEstRefuseOuReprisSurAccord)
{
    const DetenteurVerrou autre_machine = test::DetenteurAutreMachine();
    const std::string detenteur_texte = "(machine \"poste-secretariat-2\", processus 4321, depuis le lundi 14/12/2026 - 08:30)";
    // This program, but dated beyond the dates of the program: the lock is unreadable.
    DetenteurVerrou date_hors_limites = DetenteurCourant();
    date_hors_limites.depuis = 1e18;
    const std::string illisible = std::string("est verrouillé, mais son fichier ") + NomFichierVerrou + " est illisible";
    const struct {
        const char* nom;
        DetenteurVerrou detenteur;
        Reponse reponse;
        int code;
        Icone icone;
        std::string texte;
    } cas[] = {
        {"autre machine, non", autre_machine, Reponse::Non, 1, Icone::Question,
         "est verrouillé par Quelmo sur une autre machine " + detenteur_texte + ". \n\nSi ce programme s'est arrêté"},
        {"autre machine, oui", autre_machine, Reponse::Oui, 0, Icone::Question, "Voulez-vous reprendre ce dossier ?"},
        {"programme de cette machine en cours (ce test)", DetenteurCourant(), Reponse::Oui, 1, Icone::Erreur,
         "est déjà utilisé par Quelmo (machine \""},
        {"date hors des dates du programme, non", date_hors_limites, Reponse::Non, 1, Icone::Question, illisible},
        {"date hors des dates du programme, oui", date_hors_limites, Reponse::Oui, 0, Icone::Question, illisible},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QuelmoDemarre q{QuelmoDemarre::Options{.demarrer = false}};
        setenv("QUELMO_DOSSIER", q.base().c_str(), 1);
        const std::string verrou = q.Donnees() + NomFichierVerrou;
        test::EcritOctets(verrou, OctetsVerrou(c.detenteur));
        const auto avant = ContenuDossier(q.Donnees());
        q.ui.iu.reponses = {c.reponse};

        bool ouverte = false;
        EXPECT_EQ(ExecuteEtFerme(ouverte), c.code);
        unsetenv("QUELMO_DOSSIER");
        ASSERT_FALSE(q.ui.iu.messages.empty());
        EXPECT_EQ(q.ui.iu.messages[0].titre, "Quelmo");
        EXPECT_EQ(q.ui.iu.messages[0].icone, c.icone);
        if (c.icone == Icone::Question) {
            EXPECT_EQ(q.ui.iu.messages[0].boutons, Boutons::OuiNonDefautNon) << "Enter must not take the lock";
        }
        EXPECT_EQ(q.ui.iu.messages[0].texte.rfind("Le dossier de données \n  " + q.Donnees() + " \n", 0), 0u);
        EXPECT_NE(q.ui.iu.messages[0].texte.find(c.texte), std::string::npos) << q.ui.iu.messages[0].texte;
        EXPECT_EQ(ouverte, c.code == 0);
        if (c.code == 0) {
            EXPECT_FALSE(fs::exists(verrou)) << "let go at the end";
            EXPECT_TRUE(fs::exists(q.Donnees() + NomFichierJournal));
        } else {
            ASSERT_EQ(q.ui.iu.messages.size(), 1u);
            if (c.icone == Icone::Erreur) {
                EXPECT_NE(q.ui.iu.messages[0].texte.find("dossier. \nFin du programme."), std::string::npos);
            }
            EXPECT_EQ(ContenuDossier(q.Donnees()), avant) << "nothing written, not even the journal";
        }
    }
}

// A data folder that cannot be made, or whose interrupted change no journal explains: the
// program says so and ends, its window never open, nothing created nor changed.
TEST(VerrouDemarrage, UnDossierDeDonneesInutilisableArreteLeProgramme)
{
    const struct {
        const char* nom;
        std::string sous_dossier;  // the base folder, under the test's
        bool journal_abime;
        std::string texte;
    } cas[] = {
        {"dossier de base absent", "chemin/faux/", false,
         "Impossible de créer le dossier {base}Data/ \nindispensable au programme.\nFin du programme"},
        {"journal de modification illisible", "", true,
         "1 fichier d'avant cette modification dans le dossier \n  {base}Data/.quelmo-changement/anciens"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QuelmoDemarre q{QuelmoDemarre::Options{.demarrer = false}};
        const std::string base = q.base() + c.sous_dossier;
        if (c.journal_abime) {
            test::EcritOctets(q.Donnees() + "Etab.cfg", "nouvelle structure\r\n");
            fs::create_directories(q.Donnees() + ".quelmo-changement/anciens");
            test::EcritOctets(q.Donnees() + ".quelmo-changement/anciens/Etab.cfg", "ancienne structure\r\n");
            test::EcritOctets(q.Donnees() + ".quelmo-changement/journal", "Quelmo changement 2\nN Etab.cfg\n");
        }
        const auto avant = ContenuDossier(q.base());
        q.ui.iu.reponse_par_defaut = Reponse::Non;  // no restore
        setenv("QUELMO_DOSSIER", base.c_str(), 1);
        bool ouverte = false;
        EXPECT_EQ(ExecuteEtFerme(ouverte), 1);
        unsetenv("QUELMO_DOSSIER");
        EXPECT_FALSE(ouverte);
        ASSERT_EQ(q.ui.iu.messages.size(), 1u);
        EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
        std::string texte = c.texte;
        texte.replace(texte.find("{base}"), 6, base);
        EXPECT_NE(q.ui.iu.messages[0].texte.find(texte), std::string::npos) << q.ui.iu.messages[0].texte;
        EXPECT_EQ(ContenuDossier(q.base()), avant);
        if (c.journal_abime) {
            EXPECT_EQ(LitOctets(q.Donnees() + ".quelmo-changement/anciens/Etab.cfg"), "ancienne structure\r\n");
        }
    }
}

// A change of the data folder that can be neither finished nor undone: the start's box offers
// the restore its message advises; taken, the program opens on the backup's files, the
// working folder kept aside; declined, it ends, nothing changed.
TEST(VerrouDemarrage, UnDemarrageBloqueProposeLaRestaurationQuiLeRemetEnService)
{
    QuelmoDemarre q{QuelmoDemarre::Options{.demarrer = false}};
    InitialiseDonneesGlobales(q.base());
    const std::string sauvegarde = q.base() + "Sauvegarde/";
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const auto fichiers_sauvegarde = ContenuDossier(sauvegarde, NomFichierJournal);
    ASSERT_TRUE(test::BloqueChangement(q.Donnees()));
    const auto bloque = test::Arborescence(q.base());
    setenv("QUELMO_DOSSIER", q.base().c_str(), 1);
    std::vector<std::string> dossiers_proposes;
    RepondChoixFichier([&](const DemandeFichier& demande) {
        // A folder asked for, with the backup window's title, opening in the base folder.
        EXPECT_TRUE(demande.dossier_seul);
        EXPECT_FALSE(demande.enregistrer);
        EXPECT_EQ(demande.titre, "Répertoire de Sauvegarde - Restauration");
        dossiers_proposes.push_back(demande.dossier);
        return sauvegarde;
    });
    bool ouverte = false;

    q.ui.iu.messages.clear();
    q.ui.iu.reponses = {Reponse::Non};
    EXPECT_EQ(ExecuteEtFerme(ouverte), 1);
    EXPECT_FALSE(ouverte);
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].boutons, Boutons::OuiNon);
    EXPECT_NE(q.ui.iu.messages[0].texte.find("restaurez une sauvegarde"), std::string::npos);
    EXPECT_NE(q.ui.iu.messages[0].texte.find("Voulez-vous restaurer une sauvegarde maintenant ?"), std::string::npos);
    EXPECT_TRUE(dossiers_proposes.empty());
    EXPECT_EQ(test::Arborescence(q.base()), bloque);

    q.ui.iu.messages.clear();
    q.ui.iu.reponses.clear();  // yes to the offer, then to the restore's question
    EXPECT_EQ(ExecuteEtFerme(ouverte), 0);
    RepondChoixFichier(nullptr);
    unsetenv("QUELMO_DOSSIER");
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(dossiers_proposes, std::vector<std::string>{q.base()});
    ASSERT_GE(q.ui.iu.messages.size(), 3u);
    EXPECT_EQ(q.ui.iu.messages[1].icone, Icone::Question);
    EXPECT_EQ(q.ui.iu.messages[2].texte.rfind("La configuration a été restaurée.", 0), 0u);
    EXPECT_NE(q.ui.iu.messages[2].texte.find(q.Donnees() + NomChangementMisDeCote + " \nCe dossier est caché"),
              std::string::npos)
        << q.ui.iu.messages[2].texte;
    auto donnees = ContenuDossier(q.Donnees(), NomFichierJournal);
    EXPECT_EQ(donnees.erase(NomChangementMisDeCote), 1u);
    donnees.erase(NomFichierVerrou);
    // The window's place, written back at the end of the run.
    auto attendu = fichiers_sauvegarde;
    EXPECT_EQ(donnees.erase(NomFichierPreferences) + attendu.erase(NomFichierPreferences), 2u);
    EXPECT_EQ(donnees, attendu);
    EXPECT_FALSE(fs::exists(q.Donnees() + NomDossierChangement));
}

TEST(VerrouModeExemple, LeDossierDExempleTenuParUnAutreProgrammeNEstPasPris)
{
    QuelmoDemarre q;
    const std::string verrou_donnees = q.Donnees() + NomFichierVerrou;
    const std::string exemple = q.base() + "Exemple/";
    const std::string verrou_exemple = exemple + NomFichierVerrou;
    ASSERT_EQ(PrendVerrouDonnees(VerrouDuProgramme(), q.Donnees(), RepriseAutreMachine::Refusee, ""),
              EtatVerrou::Pris);
    TFiche_FenetrePrincipale fenetre;
    QAction* commande = fenetre.findChild<QAction*>("MIExemple");

    VerrouDossier autre_programme;
    std::filesystem::create_directories(exemple);
    ASSERT_EQ(autre_programme.Prend(exemple).etat, EtatVerrou::Pris);
    const std::string octets_autre = LitOctets(verrou_exemple);
    commande->trigger();
    ASSERT_EQ(q.ui.iu.messages.size(), 1u);
    EXPECT_EQ(q.ui.iu.messages[0].icone, Icone::Erreur);
    EXPECT_NE(q.ui.iu.messages[0].texte.find("est déjà utilisé par Quelmo"), std::string::npos);
    EXPECT_NE(q.ui.iu.messages[0].texte.find("Quelmo reste dans le dossier de données actuel."), std::string::npos);
    EXPECT_FALSE(fenetre.ModeExemple());
    EXPECT_EQ(fenetre.windowTitle(), "Quelmo - [Aucune réunion]");
    EXPECT_EQ(G.PrefQlm.dossier_donnees, q.Donnees());
    EXPECT_FALSE(fs::exists(exemple + NomFichierEtab)) << "nothing copied into a folder held elsewhere";
    EXPECT_EQ(LitOctets(verrou_exemple), octets_autre);
    EXPECT_EQ(VerrouDuProgramme().Chemin(), verrou_donnees);
    EXPECT_TRUE(fs::exists(verrou_donnees));

    // Once free, the switch takes its lock and lets go of the one it leaves; and back.
    autre_programme.Libere();
    commande->trigger();
    EXPECT_TRUE(fenetre.ModeExemple());
    EXPECT_EQ(VerrouDuProgramme().Chemin(), verrou_exemple);
    EXPECT_TRUE(fs::exists(verrou_exemple));
    EXPECT_FALSE(fs::exists(verrou_donnees));
    commande->trigger();
    EXPECT_FALSE(fenetre.ModeExemple());
    EXPECT_EQ(VerrouDuProgramme().Chemin(), verrou_donnees);
    EXPECT_TRUE(fs::exists(verrou_donnees));
    EXPECT_FALSE(fs::exists(verrou_exemple));
    VerrouDuProgramme().Libere();
}

} // namespace
} // namespace qlm
