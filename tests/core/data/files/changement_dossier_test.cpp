#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/utilitaires.h"
#include "data/files/changement_dossier.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::Arborescence;
using test::ContenuDossier;
using test::EcritOctets;
using test::LitOctets;

ListeLignes Lignes(std::initializer_list<const char*> textes)
{
    ListeLignes lignes;
    for (const char* texte : textes) lignes.Ajoute(texte);
    return lignes;
}

class ChangementDossierTest : public testing::Test {
protected:
    void TearDown() override
    {
        FixeRenommeurFichier(nullptr);
        FixeSondeOperations(nullptr);
    }

    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee ui;
    std::string donnees = dossier.chemin() + "Data/";

    void Remplit()
    {
        fs::create_directories(donnees);
        EcritOctets(donnees + "Etab.cfg", "ancienne structure\r\n");
        EcritOctets(donnees + "Qlm00001.cla", "classe 1\r\n");
        EcritOctets(donnees + "Qlm00002.cla", "classe 2\r\n");
    }
    // Two class files rewritten, a third added, one deleted.
    bool Change()
    {
        return EnregistreFichiers({{donnees + "Qlm00001.cla", Lignes({"nouvelle 1"})},
                                   {donnees + "Qlm00003.cla", Lignes({"nouvelle 3"})},
                                   {donnees + "Etab.cfg", Lignes({"nouvelle structure"})}},
                                  {donnees + "Qlm00002.cla"});
    }
};

TEST_F(ChangementDossierTest, EchecEnCoursDeRemplacementRemetToutEnPlace)
{
    Remplit();
    const auto avant = ContenuDossier(donnees);
    const struct {
        int rang;  // the rename into the folder that fails
        const char* fichier;
    } cas[] = {{1, "Qlm00001.cla"}, {2, "Qlm00003.cla"}, {3, "Etab.cfg"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        int renommages = 0;
        FixeRenommeurFichier([&](const std::string&, const std::string& nouveau, const Renommage& renomme) {
            if (nouveau.rfind(donnees, 0) == 0 && nouveau.find(".quelmo") == std::string::npos &&
                ++renommages == c.rang)
                return std::make_error_code(std::errc::io_error);
            return renomme();
        });
        ui.iu.messages.clear();
        EXPECT_FALSE(Change());
        ASSERT_EQ(ui.iu.messages.size(), 1u);
        EXPECT_EQ(ui.iu.messages[0].texte.rfind("Impossible d'enregistrer le fichier " + donnees + c.fichier, 0), 0u)
            << ui.iu.messages[0].texte;
        EXPECT_EQ(ContenuDossier(donnees), avant);  // no working folder left either
    }
    FixeRenommeurFichier(nullptr);
    ASSERT_TRUE(Change());
    EXPECT_EQ(ContenuDossier(donnees), (std::map<std::string, std::string>{{"Etab.cfg", "nouvelle structure\r\n"},
                                                                             {"Qlm00001.cla", "nouvelle 1\r\n"},
                                                                             {"Qlm00003.cla", "nouvelle 3\r\n"}}));
}

// The change run in a child process that stops dead at the first call that `arret` picks.
void ChangeEtArrete(const std::function<bool()>& change, const std::function<bool(const char*, const std::string&)>& arret)
{
    const pid_t enfant = fork();
    if (enfant == 0) {
        FixeSondeOperations([&](const char* operation, const std::string& chemin) {
            if (arret(operation, chemin)) _exit(0);
        });
        change();
        _exit(1);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "l'arrêt n'a pas eu lieu";
}

TEST_F(ChangementDossierTest, LeRetablissementTermineOuAbandonneLeChangementInterrompuEtLeDit)
{
    const std::string fin = "Une modification des fichiers de données avait été interrompue (arrêt du programme ou de "
                            "l'ordinateur). \n";
    const struct {
        const char* cas;
        std::function<bool(const char*, const std::string&)> arret;
        bool termine;
        std::string message;
        std::string journal;
    } cas[] = {
        // Stopped before its journal was in place: nothing had changed.
        {"avant le journal", [](const char* operation, const std::string&) { return std::string(operation) == "link"; },
         false, fin + "Elle n'avait encore rien changé : les fichiers sont tels qu'avant cette modification. ",
         "Modification interrompue des fichiers de données : abandonnée avant tout changement"},
        // Stopped after its second file was in place.
        {"pendant les remplacements",
         [n = 0](const char* operation, const std::string& chemin) mutable {
             return std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos && ++n == 2;
         },
         true, fin + "Elle a été terminée : les fichiers sont tels qu'après cette modification. ",
         "Modification interrompue des fichiers de données : terminée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove_all(donnees);
        Remplit();
        EcritOctets(donnees + ".Qlm00001.reu.a1B2c3", "temporaire d'un arrêt");
        const auto avant = ContenuDossier(donnees, ".Qlm00001.reu.a1B2c3");
        ChangeEtArrete([this] { return Change(); }, c.arret);
        ASSERT_TRUE(fs::exists(donnees + NomDossierChangement));

        ui.iu.messages.clear();
        G.Journal.clear();
        SignaleRetablissement(RetablitDossierDonnees(donnees));
        EXPECT_FALSE(fs::exists(donnees + NomDossierChangement));
        EXPECT_FALSE(fs::exists(donnees + ".Qlm00001.reu.a1B2c3"));
        auto attendu = avant;
        if (c.termine) {
            attendu.erase("Qlm00002.cla");
            attendu["Qlm00001.cla"] = "nouvelle 1\r\n";
            attendu["Qlm00003.cla"] = "nouvelle 3\r\n";
            attendu["Etab.cfg"] = "nouvelle structure\r\n";
        }
        EXPECT_EQ(ContenuDossier(donnees), attendu);
        ASSERT_EQ(ui.iu.messages.size(), 1u);
        EXPECT_EQ(ui.iu.messages.back().texte, c.message);
        EXPECT_EQ(ui.iu.messages.back().icone, Icone::Information);
        std::string journal;
        for (const std::string& ligne : G.Journal) journal += ligne + "\n";
        EXPECT_NE(journal.find(c.journal), std::string::npos) << journal;
        EXPECT_NE(journal.find("Fichiers temporaires laissés par un arrêt du programme, supprimés : .Qlm00001.reu.a1B2c3"),
                  std::string::npos)
            << journal;
    }
}

// A change stopped after its second file was in place, then its journal damaged: the start
// reads the journal's copy and finishes the change, and when nothing reads, stops without
// touching anything and says where the former files are.
TEST_F(ChangementDossierTest, UnJournalEndommageNeFaitRienPerdre)
{
    const std::string etape = donnees + NomDossierChangement + "/";
    const auto coupe = [](const std::string& chemin) {
        const std::string octets = LitOctets(chemin);
        EcritOctets(chemin, octets.substr(0, octets.rfind('\n', octets.size() - 2) + 1));
    };
    const auto change_un_octet = [](const std::string& chemin) {
        std::string octets = LitOctets(chemin);
        octets[octets.find("Qlm00001") + 5] = '9';
        EcritOctets(chemin, octets);
    };
    enum Issue { Apres, Avant, Arret };
    const struct {
        const char* cas;
        std::function<void()> dommage;
        Issue issue;
    } cas[] = {
        {"dernière ligne du journal ôtée", [&] { coupe(etape + "journal"); }, Apres},
        {"un octet du journal changé", [&] { change_un_octet(etape + "journal"); }, Apres},
        {"journal vide", [&] { EcritOctets(etape + "journal", ""); }, Apres},
        // Left by the former version of the program, which wrote one journal without its sum.
        {"journal de la version précédente",
         [&] {
             // "Quelmo changement 1", then "N <name>" lines: no print of the files, no sum.
             std::istringstream lignes(LitOctets(etape + "journal"));
             std::string journal = "Quelmo changement 1\n", ligne;
             int operations = 0;
             for (std::getline(lignes, ligne); std::getline(lignes, ligne) && ligne.rfind("FIN ", 0) != 0; ++operations)
                 journal += ligne[0] == 'S' ? ligne + "\n" : ligne.substr(0, 2) + ligne.substr(ligne.rfind(' ') + 1) + "\n";
             EcritOctets(etape + "journal", journal + "FIN " + std::to_string(operations) + "\n");
             fs::remove(etape + "journal.copie");
         },
         Apres},
        // Its whole copy is the journal: the change is finished.
        {"journal supprimé", [&] { fs::remove(etape + "journal"); }, Apres},
        {"journal et copie coupés",
         [&] {
             coupe(etape + "journal");
             coupe(etape + "journal.copie");
         },
         Arret},
        {"journal vide, copie changée",
         [&] {
             EcritOctets(etape + "journal", "");
             change_un_octet(etape + "journal.copie");
         },
         Arret},
        {"journal et copie supprimés",
         [&] {
             fs::remove(etape + "journal");
             fs::remove(etape + "journal.copie");
         },
         Arret},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove_all(donnees);
        Remplit();
        const auto avant = ContenuDossier(donnees);
        ChangeEtArrete([this] { return Change(); },
                       [n = 0](const char* operation, const std::string& chemin) mutable {
                           return std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos &&
                                  ++n == 2;
                       });
        ASSERT_FALSE(fs::is_empty(etape + "anciens"));
        c.dommage();
        const auto interrompu = Arborescence(donnees);

        if (c.issue == Arret) {
            try {
                RetablitDossierDonnees(donnees);
                ADD_FAILURE() << "le démarrage aurait dû s'arrêter";
            } catch (const ErreurQuelmo& erreur) {
                const std::string message = erreur.what();
                EXPECT_NE(message.find("3 fichiers d'avant cette modification dans le dossier \n  " + etape + "anciens"),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find("restaurez une sauvegarde"), std::string::npos) << message;
            }
            EXPECT_EQ(Arborescence(donnees), interrompu);
            EXPECT_TRUE(ChangementInacheve(donnees));
            continue;
        }
        RetablitDossierDonnees(donnees);
        EXPECT_FALSE(fs::exists(etape));
        auto attendu = avant;
        if (c.issue == Apres)
            attendu = {{"Etab.cfg", "nouvelle structure\r\n"},
                       {"Qlm00001.cla", "nouvelle 1\r\n"},
                       {"Qlm00003.cla", "nouvelle 3\r\n"}};
        EXPECT_EQ(ContenuDossier(donnees), attendu);
    }
}

TEST(NomsDuProgramme, TemporairesEtFichiersHorsDonnees)
{
    const struct {
        const char* nom;
        bool temporaire;
        bool hors_donnees;
    } cas[] = {
        {".Qlm00001.reu.a1B2c3", true, true}, {".Etab.cfg.XXXXXX", true, true},
        {"Quelmo.verrou", false, true},        {".quelmo-changement", false, true},
        {".bashrc.backup", false, false},      {"Qlm00001.reu", false, false},
        {".Qlm00001.reu.a1B2c", false, false}, {".Qlm00001.reu.a1B2-3", false, false},
        {"Journal.log", false, false},         {"Quelmo.verrou.poste-2.local.4321", false, true},
        {"Quelmo.verrouX", false, false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EstTemporaireProgramme(c.nom), c.temporaire) << c.nom;
        EXPECT_EQ(NomHorsDonnees(c.nom), c.hors_donnees) << c.nom;
    }
}

// The working folder swapped for a link to another folder while the start runs (the start
// holds still at its first move for the test; a second program writing the shared folder in
// real life): the start goes on in the folder it opened, and nothing of the other one moves.
TEST_F(ChangementDossierTest, DossierDeTravailRemplaceParUnLienPendantLeDemarrage)
{
    Remplit();
    const std::string etape = donnees + NomDossierChangement;
    ChangeEtArrete([&] { return Change(); }, [n = 0](const char* operation, const std::string& chemin) mutable {
        return std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos && ++n == 2;
    });
    // Another folder laid out as a working folder, outside the data folder.
    const std::string autre = dossier.chemin() + "autre/";
    for (const std::string nom : {"anciens/Etab.cfg", "nouveaux/Qlm00009.cla", "journal.copie", "engage", "journal"}) {
        fs::create_directories(fs::path(autre + nom).parent_path());
        EcritOctets(autre + nom, "à l'autre programme\r\n");
    }
    const auto autre_avant = Arborescence(autre);
    bool remplace = false;
    FixeSondeOperations([&](const char* operation, const std::string&) {
        if (remplace || (std::string(operation) != "rename" && std::string(operation) != "unlink")) return;
        remplace = true;
        fs::rename(etape, donnees + "deplace");
        fs::create_directory_symlink(autre, etape);
    });
    const BilanRetablissement bilan = RetablitDossierDonnees(donnees);
    FixeSondeOperations(nullptr);
    ASSERT_TRUE(remplace);
    EXPECT_EQ(bilan.changement, BilanRetablissement::Issue::Terminee);
    EXPECT_EQ(Arborescence(autre), autre_avant);
    // The data files all after; the link left, since it is not the folder opened, and the
    // folder opened emptied.
    auto apres = ContenuDossier(donnees);
    EXPECT_EQ(apres.erase(NomDossierChangement) + apres.erase("deplace"), 2u);
    EXPECT_EQ(apres, (std::map<std::string, std::string>{{"Etab.cfg", "nouvelle structure\r\n"},
                                                          {"Qlm00001.cla", "nouvelle 1\r\n"},
                                                          {"Qlm00003.cla", "nouvelle 3\r\n"}}));
    EXPECT_TRUE(fs::is_symlink(etape));
    EXPECT_TRUE(fs::is_empty(donnees + "deplace"));
}

// The data folder swapped for a link to another folder while the start finishes a change
// (held still at its first move, as a second program on a shared drive could do it): the
// start's removal of the program's temporaries goes through the folder it opened, never into
// the other one.
TEST_F(ChangementDossierTest, DossierDeDonneesRemplaceParUnLienPendantLeDemarrageTemporairesRetiresDuBon)
{
    Remplit();
    ChangeEtArrete([&] { return Change(); }, [n = 0](const char* operation, const std::string& chemin) mutable {
        return std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos && ++n == 2;
    });
    const std::string temporaire = ".Qlm00001.cla.a1B2c3";
    EcritOctets(donnees + temporaire, "écriture interrompue\r\n");
    const std::string autre = dossier.chemin() + "autre/";
    fs::create_directories(autre);
    EcritOctets(autre + temporaire, "à l'autre programme\r\n");
    const std::string ouvert = dossier.chemin() + "Data-ouvert";
    bool remplace = false;
    FixeSondeOperations([&](const char* operation, const std::string&) {
        if (remplace || std::string(operation) != "rename") return;
        remplace = true;
        fs::rename(dossier.chemin() + "Data", ouvert);
        fs::create_directory_symlink(autre, dossier.chemin() + "Data");
    });
    const BilanRetablissement bilan = RetablitDossierDonnees(donnees);
    FixeSondeOperations(nullptr);
    ASSERT_TRUE(remplace);
    EXPECT_EQ(bilan.changement, BilanRetablissement::Issue::Terminee);
    EXPECT_EQ(bilan.temporaires, std::vector<std::string>{temporaire});
    EXPECT_EQ(LitOctets(autre + temporaire), "à l'autre programme\r\n");
    EXPECT_FALSE(fs::exists(ouvert + "/" + temporaire));
    EXPECT_EQ(ContenuDossier(ouvert + "/"), (std::map<std::string, std::string>{{"Etab.cfg", "nouvelle structure\r\n"},
                                                                                 {"Qlm00001.cla", "nouvelle 1\r\n"},
                                                                                 {"Qlm00003.cla", "nouvelle 3\r\n"}}));
}

// A folder made, after the change stopped, under the name of a file it deletes: neither way
// can be gone, now or at any later start, so the start stops, touching nothing, without
// asking to start again.
TEST_F(ChangementDossierTest, UnDossierALaPlaceDUnFichierDuChangementArreteSansRelance)
{
    Remplit();
    ChangeEtArrete([&] { return Change(); }, [n = 0](const char* operation, const std::string& chemin) mutable {
        return std::string(operation) == "rename" && chemin.find(".quelmo") == std::string::npos && ++n == 2;
    });
    fs::remove(donnees + "Qlm00002.cla");
    fs::create_directory(donnees + "Qlm00002.cla");
    const auto avant = Arborescence(donnees);
    for (int demarrage = 0; demarrage < 2; ++demarrage) {
        try {
            RetablitDossierDonnees(donnees);
            ADD_FAILURE() << "le démarrage aurait dû s'arrêter";
        } catch (const ErreurFichier& erreur) {
            const std::string texte = erreur.what();
            EXPECT_NE(texte.find(donnees + "Qlm00002.cla est un dossier"), std::string::npos) << texte;
            EXPECT_EQ(texte.find("Relancez"), std::string::npos) << texte;
        }
        EXPECT_EQ(Arborescence(donnees), avant);
    }
}

// A data file that is a link to a file (read as that file): a change stopped before its
// journal took its name moved nothing, and is dropped, the link left as it was.
TEST_F(ChangementDossierTest, UnLienParmiLesFichiersNArretePasLeDemarrage)
{
    const struct {
        const char* cas;
        const char* operation;
        const char* fin;  // of the path the change stops at
    } arrets[] = {{"journal en cours d'écriture", "open", "/journal.copie"},
                  {"journal pas encore à sa place", "rename", "/journal"}};
    for (const auto& arret : arrets) {
        SCOPED_TRACE(arret.cas);
        fs::remove_all(donnees);
        Remplit();
        EcritOctets(dossier.chemin() + "classe1.cla", "classe 1 ailleurs\r\n");
        fs::remove(donnees + "Qlm00001.cla");
        fs::create_symlink(dossier.chemin() + "classe1.cla", donnees + "Qlm00001.cla");
        const auto avant = ContenuDossier(donnees);
        ChangeEtArrete([&] { return Change(); }, [&](const char* operation, const std::string& chemin) {
            return operation == std::string(arret.operation) && chemin.ends_with(arret.fin);
        });
        const BilanRetablissement bilan = RetablitDossierDonnees(donnees);
        EXPECT_EQ(bilan.changement, BilanRetablissement::Issue::Abandonnee);
        EXPECT_TRUE(fs::is_symlink(donnees + "Qlm00001.cla"));
        EXPECT_EQ(ContenuDossier(donnees), avant);
    }
}

// A prepared file replaced, before the change is put in place, by anything but the file
// written: the change is refused, nothing moved.
TEST_F(ChangementDossierTest, UnFichierPrepareRemplaceEstRefuseAvantToutChangement)
{
    const std::map<std::string, std::function<void(const std::string&)>> remplacements = {
        {"tube nommé", [](const std::string& chemin) { ASSERT_EQ(mkfifo(chemin.c_str(), 0644), 0); }},
        {"autres octets", [](const std::string& chemin) { EcritOctets(chemin, "autre chose\r\n"); }},
        {"lien", [&](const std::string& chemin) { fs::create_symlink(donnees + "Etab.cfg", chemin); }},
    };
    for (const auto& [cas, remplace] : remplacements) {
        SCOPED_TRACE(cas);
        fs::remove_all(donnees);
        Remplit();
        const auto avant = ContenuDossier(donnees);
        {
            ChangementDossier changement(donnees);
            ASSERT_FALSE(changement.Ouvre());
            ASSERT_FALSE(changement.AjouteOctets("Qlm00001.cla", "nouvelle 1\r\n"));
            ASSERT_FALSE(changement.AjouteOctets("Qlm00003.cla", "nouvelle 3\r\n"));
            const std::string prepare = changement.DossierPrepare() + "Qlm00003.cla";
            fs::remove(prepare);
            remplace(prepare);
            const auto echec = changement.Installe();
            ASSERT_TRUE(echec);
            EXPECT_EQ(echec->fichier, "Qlm00003.cla");
        }
        EXPECT_EQ(ContenuDossier(donnees), avant);  // no working folder left either
    }
}

// Every rename into the folder fails once one has been made: the change can be neither made
// nor undone, and the message says so rather than that the former file is kept; the next
// start brings the folder to one side.
TEST_F(ChangementDossierTest, UnChangementNiFaitNiDefaitLeDit)
{
    Remplit();
    const auto avant = ContenuDossier(donnees);
    int renommages = 0;
    FixeRenommeurFichier([&](const std::string&, const std::string& nouveau, const Renommage& renomme) {
        if (nouveau.find(".quelmo") == std::string::npos && ++renommages > 1)
            return std::make_error_code(std::errc::io_error);
        return renomme();
    });
    ui.iu.messages.clear();
    EXPECT_FALSE(Change());
    FixeRenommeurFichier(nullptr);
    ASSERT_EQ(ui.iu.messages.size(), 1u);
    const std::string& texte = ui.iu.messages[0].texte;
    EXPECT_NE(texte.find(TexteChangementInacheve), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Le fichier précédent est conservé"), std::string::npos) << texte;
    RetablitDossierDonnees(donnees);
    const auto apres = ContenuDossier(donnees);
    EXPECT_TRUE(apres == avant || apres == (std::map<std::string, std::string>{{"Etab.cfg", "nouvelle structure\r\n"},
                                                                                 {"Qlm00001.cla", "nouvelle 1\r\n"},
                                                                                 {"Qlm00003.cla", "nouvelle 3\r\n"}}));
}

} // namespace
} // namespace qlm
