/*
 * Tests of the qlm-batch program, each run on the temporary base folder `base` of the
 * EssaiQlmBatch fixture, whose data folder is `donnees`. Each test starts the program through
 * Lance or LanceQlmBatch and checks its exit code, its error text (`erreurs`), its output
 * (`sortie`) and the bytes it leaves in the folders. The cases cover a first start that writes
 * defaults which later starts keep, a hand-written configuration read back unchanged, reads that
 * fail, base folders without Data/, and command lines refused before anything is written. In these
 * tests, exit code 2 marks both usage errors and a missing data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/qlm_batch.h"

namespace qlm {
namespace {

using test::LitOctets;

using test::LignesCrLf;

// Adds nothing to EssaiQlmBatch; it gives these tests their own suite name.
class QlmBatch : public test::EssaiQlmBatch {};

TEST_F(QlmBatch, PremierLancementCreeUneConfigurationStable)
{
    // On an empty base folder, config must succeed, report both missing files and count only the
    // default subject.
    const Resultat premier = Lance("config");
    ASSERT_EQ(premier.code, 0) << premier.erreurs;
    EXPECT_NE(premier.erreurs.find("Fichier de configuration absent"), std::string::npos) << premier.erreurs;
    EXPECT_NE(premier.erreurs.find("Fichier de la structure pédagogique de l'établissement absent"),
              std::string::npos) << premier.erreurs;
    EXPECT_NE(premier.sortie.find("Disciplines 1\n"), std::string::npos) << premier.sortie;  // "Sans discipline"
    EXPECT_NE(premier.sortie.find("Classes 0\n"), std::string::npos) << premier.sortie;

    const std::string preferences = LitOctets(donnees + "Preferences.cfg");
    const std::vector<std::string> lignes = LignesCrLf(preferences);
    // Index 37 + 15 * 5 = 112 is the last line read below, so at least 113 lines are required.
    ASSERT_GE(lignes.size(), 113u);
    EXPECT_EQ(lignes[8], "20");
    EXPECT_EQ(lignes[36], "15");
    EXPECT_EQ(lignes[37 + 15 * 5], "Professeur principal");
    const std::string etab = LitOctets(donnees + "Etab.cfg");
    EXPECT_EQ(etab.substr(0, 13), "QUELMO 1.1a\r\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(donnees + "Journal.log"));

    // A second start finds both files, so no "absent" message may appear and Etab.cfg must come
    // back byte for byte.
    const Resultat second = Lance("config");
    ASSERT_EQ(second.code, 0) << second.erreurs;
    EXPECT_EQ(second.erreurs.find("absent"), std::string::npos) << second.erreurs;
    EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), etab);
    // Preferences.cfg: the reserved number is read back as twice line 36 (34) where the
    // defaults wrote 0; every other line is unchanged, and from then on the whole file.
    const std::string preferences_relues = LitOctets(donnees + "Preferences.cfg");
    // This starts from the first start's lines, so a change to any line other than indices 9 and
    // 10 fails the comparison.
    std::vector<std::string> attendu = lignes;
    attendu[9] = attendu[10] = "34";
    EXPECT_EQ(LignesCrLf(preferences_relues), attendu);

    // A third start must leave both files exactly as the second one wrote them.
    ASSERT_EQ(Lance("config").code, 0);
    EXPECT_EQ(LitOctets(donnees + "Preferences.cfg"), preferences_relues);
    EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), etab);
}

TEST_F(QlmBatch, ConfigurationLueCompteSesConteneurs)
{
    std::filesystem::create_directory(donnees);
    // The header is as the program writes it, then 5, 2 and ten lines of 3333 come before the
    // containers; the file is taken as written.
    std::string etab = "QUELMO 1.1a\r\n## Ne pas modifier ce fichier ! ##\r\n\r\n\r\n\r\n\r\n5\r\n2\r\n";
    for (int i = 0; i < 10; ++i) etab += "3333\r\n";
    etab += "2\r\nAnglais\r\nANG\r\n\r\n\r\n\r\n1\r\nSans discipline\r\nSD\r\n\r\n\r\n\r\n2\r\n"  // subjects
            "1\r\n6\xE8me\r\n"                                                                    // levels
            "1\r\n6A\r\n6\xE8me\r\n6A\r\n\r\n6A\r\n\r\n3\r\n"                                      // classes
            "0\r\n"                                                                               // groups
            "1\r\nDURAND Marc\r\nDUR\r\n2\r\n-\r\n\r\n-\r\n-\r\n2\r\n1\r\n2\r\n3\r\n1\r\n"         // teachers
            "1\r\nB12\r\n1\r\n";                                                                  // rooms
    test::EcritOctets(donnees + "Etab.cfg", etab);
    // This class file supplies the two pupils counted as "Eleves 2" below.
    test::EcritOctets(donnees + "Qlm00003.cla",
                      "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\n2\r\nAUBRY L\xE9" "a\r\n4\r\n"
                      "BRUN Paul\r\n5\r\n");

    const Resultat r = Lance("config");
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // The output is exact: one line per container in this order, with no meeting because none was
    // written.
    EXPECT_EQ(r.sortie, "Disciplines 2\nNiveaux 1\nClasses 1\nGroupes 0\nProfesseurs 1\nEleves 2\nSalles 1\n"
                        "Reunions 0\n");
    EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), etab);  // read as it stands: nothing to correct
}

TEST_F(QlmBatch, EchecsTerminentEnErreur)
{
    // Each case writes a broken data folder; the '%' in its message stands for the data folder
    // path.
    struct Cas {
        const char* nom;
        void (*prepare)(const std::string& donnees);
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"ligne non entiere",
         [](const std::string& d) {
             std::string etab = "QUELMO 1.1a\r\n## Ne pas modifier ce fichier ! ##\r\n\r\n\r\n\r\n\r\n0\r\n0\r\n";
             for (int i = 0; i < 10; ++i) etab += "3333\r\n";
             test::EcritOctets(d + "Etab.cfg", etab + "x\r\n");
         },
         "'x' n'est pas une valeur entière correcte (fichier %Etab.cfg, ligne 19)"},
        {"Etab.cfg un dossier",
         [](const std::string& d) { std::filesystem::create_directory(d + "Etab.cfg"); },
         "Le fichier \"%Etab.cfg\" n'a pas été lu : c'est un dossier, pas un fichier ordinaire."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from an emptied folder, so the previous case's Etab.cfg, whether a file
        // or a directory, does not carry over.
        std::filesystem::remove_all(donnees);
        std::filesystem::create_directory(donnees);
        c.prepare(donnees);
        std::string message = c.message;
        // Only the first '%' is replaced; each message holds just one.
        message.replace(message.find('%'), 1, donnees);

        const Resultat r = Lance("config");
        // Only a non-zero exit is required here, not a particular value.
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.erreurs.find(message), std::string::npos) << r.erreurs;
    }
}

// Every command but config needs the data folder: given a base folder without one (the data
// folder itself, say), it says so and creates nothing, neither there nor at its target.
TEST_F(QlmBatch, SansDossierDeDonneesRienNEstCree)
{
    const std::string cible = dossier.chemin() + "cible/";
    const std::vector<std::string> commandes = {
        "liste", "ouvre 1", "resauve 1", "place 1", "supprime 1",
        "import-gep '" + dossier.chemin() + "'", "import-sconet '" + dossier.chemin() + "'",
        "import-eleves 6A '" + dossier.chemin() + "eleves.txt'", "sauvegarde '" + cible + "'",
        "restaure '" + cible + "'"};
    for (const std::string& commande : commandes) {
        SCOPED_TRACE(commande);
        const Resultat r = Lance(commande);
        // Exit 2 with this exact text; the base folder stays empty and the sauvegarde/restaure
        // target is never created.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.erreurs, "Aucun dossier de données dans " + base + " : indiquez le dossier qui contient Data/.\n");
        EXPECT_TRUE(std::filesystem::is_empty(base));
        EXPECT_FALSE(std::filesystem::exists(cible));
    }

    // The data folder given for its base folder: config, which makes a missing Data/, refuses
    // it too, by either of the data files it holds.
    ASSERT_EQ(Lance("config").code, 0);
    // A folder holding Preferences.cfg alone, to show that this file by itself marks a data
    // folder.
    const std::string preferences_seules = dossier.chemin() + "preferences/";
    std::filesystem::create_directory(preferences_seules);
    std::filesystem::copy_file(donnees + "Preferences.cfg", preferences_seules + "Preferences.cfg");
    // Each entry gives the folder passed as base folder, the command, and the data file the
    // refusal must name.
    const std::vector<std::tuple<std::string, std::string, std::string>> donnees_pour_base = {
        {donnees, "config", "Etab.cfg"},
        {donnees, "liste", "Etab.cfg"},
        {donnees, "ouvre 1", "Etab.cfg"},
        {preferences_seules, "config", "Preferences.cfg"},
    };
    for (const auto& [dossier_donne, commande, fichier] : donnees_pour_base) {
        SCOPED_TRACE(dossier_donne + " " + commande);
        const auto contenu = test::ContenuDossier(dossier_donne);
        const Resultat r = test::LanceQlmBatch(dossier_donne, commande, dossier.chemin());
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.erreurs, "Le dossier " + dossier_donne + " contient " + fichier +
                                 " : c'est un dossier de données. Indiquez le dossier qui contient Data/.\n");
        // The folder given must be left exactly as it was found.
        EXPECT_TRUE(test::ContenuDossier(dossier_donne) == contenu);
    }
    // config, given the data folder as its base, must not have made a Data/ inside it.
    EXPECT_FALSE(std::filesystem::exists(donnees + "Data"));
    // The real base folder still works afterwards.
    EXPECT_EQ(Lance("liste").code, 0);
}

// A command line that the command cannot take: exit 2 with the usage alone, before anything
// is read or written (the journal neither).
TEST_F(QlmBatch, ErreursDUsageSortentEnDeuxSansRienEcrire)
{
    // config runs first so both folders exist and their contents can be snapshotted.
    ASSERT_EQ(Lance("config").code, 0);
    const std::string usage_numero = " <numéro de la réunion>\n";
    const std::string usage_place =
        "Usage : place <numéro de la réunion> [--partiel|--complet] [--normal|--etendu] [--graine N]\n";
    // Each command line is paired with the exact error text it must produce.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"ouvre", "Usage : ouvre" + usage_numero},
        {"ouvre abc", "Usage : ouvre" + usage_numero},
        {"ouvre 'Réunion parents-professeurs 6ème'", "Usage : ouvre" + usage_numero},
        {"ouvre 1 2", "Usage : ouvre" + usage_numero},
        {"resauve", "Usage : resauve" + usage_numero},
        {"resauve 1x", "Usage : resauve" + usage_numero},
        {"supprime un", "Usage : supprime" + usage_numero},
        {"place", usage_place},
        {"place 1 --partiel --complet", usage_place},
        {"place 1 --graine", usage_place},
        {"liste 1", "La commande liste ne prend pas d'argument.\n"},
        {"config 1", "La commande config ne prend pas d'argument.\n"},
        {"sauvegarde", "Usage : sauvegarde <dossier cible>\n"},
        {"restaure", "Usage : restaure <dossier de sauvegarde>\n"},
        {"import-eleves 6A", "Usage : import-eleves <classe> <fichier> [dos]\n"},
        {"import-gep", "Usage : import-gep <dossier GEP> [divisions] [matieres] [professeurs] [principaux]\n"},
        {"import-sconet divisions",
         "Usage : import-sconet <fichier xml ou dossier>... [divisions] [matieres] [professeurs] [principaux]\n"},
    };
    // The snapshots are taken once; every case is compared with them, so any write, even to the
    // journal, fails the test.
    const auto base_avant = test::ContenuDossier(base);
    const auto donnees_avant = test::ContenuDossier(donnees);
    for (const auto& [commande, usage] : cas) {
        SCOPED_TRACE(commande);
        const Resultat r = Lance(commande);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.erreurs, usage);
        EXPECT_EQ(r.sortie, "");
        EXPECT_TRUE(test::ContenuDossier(base) == base_avant);
        EXPECT_TRUE(test::ContenuDossier(donnees) == donnees_avant);
    }

    // No command, or an unknown one: the usage of every command.
    for (const std::string commande : {"", "ouvrir 1"}) {
        SCOPED_TRACE(commande);
        const Resultat r = Lance(commande);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.erreurs.find("Usage : qlm-batch <dossier de base> <commande>"), std::string::npos) << r.erreurs;
        EXPECT_NE(r.erreurs.find("  resauve <numéro de la réunion>\n"), std::string::npos) << r.erreurs;
        EXPECT_TRUE(test::ContenuDossier(donnees) == donnees_avant);
    }

    // An empty base folder names none (taken as it was, its Data/ went to "/"): the usage,
    // and nothing made.
    const bool data_a_la_racine = std::filesystem::exists("/Data");
    for (const std::string commande : {"config", "liste"}) {
        SCOPED_TRACE(commande);
        // The empty string passed as base folder must be refused with the usage, not taken as a
        // path.
        const Resultat r = test::LanceQlmBatch("", commande, dossier.chemin());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.erreurs.find("Usage : qlm-batch <dossier de base> <commande>"), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.sortie, "");
    }
    if (!data_a_la_racine) {
        EXPECT_FALSE(std::filesystem::exists("/Data"));
    }
}

} // namespace
} // namespace qlm
