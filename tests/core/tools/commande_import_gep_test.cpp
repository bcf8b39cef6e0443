/*
 * Runs the import-gep command on a GEP export that a support helper writes into a gep folder,
 * starting from an empty data folder. The field file QlmGep.chp is copied from the sources into
 * base before each test, and the import depends on it. Tests cover a full import, a re-import of
 * the divisions, broken inputs, refusal while a meeting exists, and bad usage or an incomplete
 * field file. Expected messages are matched as substrings of stdout or stderr. Structure files are
 * compared through FichiersStructure snapshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

#include "imports/champs_gep.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"
#include "support/tables_dbf.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::TableEcrite;

// QUELMO_SOURCE_DIR is given by the build, and serves to find the field file under resources.
const std::string Source = QUELMO_SOURCE_DIR;

class CommandeImportGEP : public test::EssaiQlmBatch {
protected:
    // The export folder lives inside the test's temporary folder, so each test gets a fresh one.
    const std::string gep = dossier.chemin() + "gep/";

    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::create_directory(donnees);  // a new school: its data folder, empty
        // Without this file in base the import refuses, as the last test shows by cutting it
        // short.
        fs::copy_file(Source + "/resources/QlmGep.chp", base + "QlmGep.chp");
        test::EcritExportGEP(gep);
    }
    // The words are appended as they are, so callers begin them with a space.
    Resultat Importe(const std::string& mots = "") const { return Lance("import-gep " + gep + mots); }
};

TEST_F(CommandeImportGEP, ImporteToutDansUnDossierVide)
{
    const Resultat resultat = Importe();
    ASSERT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;
    // MA2 is skipped because its name is already taken, which leaves 5 disciplines imported.
    EXPECT_EQ(resultat.sortie, "Procédure d'importation depuis GEP : \n"
                               "Classes importées : 2 \n"
                               "Elèves importés : 3 \n"
                               "   Ligne ignorée, nom déjà pris : Mathématiques MA2 \n"
                               "Disciplines importées : 5 \n"
                               "Enseignants importés : 3 \n"
                               "Services importés : 2 \n"
                               "Professeurs principaux ajoutés : 2 \n");
    EXPECT_NE(resultat.erreurs.find("Importation depuis GEP réalisée."), std::string::npos);

    const Resultat config = Lance("config");
    ASSERT_EQ(config.code, 0) << config.erreurs;
    EXPECT_NE(config.sortie.find("Disciplines 5\nNiveaux 0\nClasses 2\nGroupes 0\nProfesseurs 3\nEleves 3\n"),
              std::string::npos)
        << config.sortie;

    // Classes numbered in the order taken (6A is 1, 5B is 2) and sorted by abbreviation, so
    // 5B's pupil gets the first id; pupils sorted by name, in Windows-1252.
    const std::string classe_1 = LitOctets(donnees + "Qlm00001.cla");
    EXPECT_NE(classe_1.find("\r\n2\r\nDUPONT Jean\r\n2\r\ndupont jean\r\n3\r\n"), std::string::npos) << classe_1;
    EXPECT_NE(LitOctets(donnees + "Qlm00002.cla").find("\r\n1\r\nMARTIN L\xE9" "a\r\n1\r\n"), std::string::npos);
    // The export has only two divisions, so no third class file is written.
    EXPECT_FALSE(fs::exists(donnees + "Qlm00003.cla"));

    const std::string etab = LitOctets(donnees + "Etab.cfg");
    for (const char* attendu : {"martin anne P2\r\n", "Professeur principal\r\n", "Sans discipline\r\n",
                                "Sixi\xE8me A\r\n"})
        EXPECT_NE(etab.find(attendu), std::string::npos) << attendu;
}

TEST_F(CommandeImportGEP, ReimportDesDivisionsRemplaceLesFichiersEtEffaceLesServices)
{
    ASSERT_EQ(Importe().code, 0);
    // notes.cla does not follow the Qlm naming and must survive the re-import, while Qlm00009.cla
    // must be removed.
    test::EcritOctets(donnees + "notes.cla", "notes");
    test::EcritOctets(donnees + "Qlm00009.cla", "ancienne");
    // The pupils table is replaced with a single pupil in 5B, so the re-import can show that 6A's
    // pupils are gone.
    test::EcritTableDBF(gep + "f_ele.dbf",
                        {{test::ColonneGEP(GEP_CODE_CLASSE), test::ColonneGEP(GEP_NOM_ELEVE)}, {{"5B", "NOUVEAU"}}});

    const Resultat resultat = Importe(" divisions");
    ASSERT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;
    // Renumbering the classes clears the three services written by the first import.
    EXPECT_NE(resultat.sortie.find("Elèves importés : 1 \n"
                                   "Services des enseignants effacés (classes ou disciplines renumérotées) : 3 \n"),
              std::string::npos)
        << resultat.sortie;
    EXPECT_EQ(LitOctets(donnees + "notes.cla"), "notes");
    EXPECT_FALSE(fs::exists(donnees + "Qlm00009.cla"));
    EXPECT_EQ(LitOctets(donnees + "Qlm00001.cla").find("DUPONT"), std::string::npos);
    EXPECT_NE(LitOctets(donnees + "Qlm00002.cla").find("NOUVEAU\r\n"), std::string::npos);
}

TEST_F(CommandeImportGEP, EntreeInvalideNeChangeAucunFichier)
{
    ASSERT_EQ(Importe().code, 0);
    // Snapshot of the structure files after a good import; each failing case must leave them
    // identical.
    const std::map<std::string, std::string> avant = test::FichiersStructure(donnees);
    // A valid one-column table is written and read back so the truncated case can cut a real table
    // short.
    test::EcritTableDBF(dossier.chemin() + "t.dbf", TableEcrite{{test::ColonneGEP(GEP_CODE_CLASSE)}, {{"6A"}, {"5B"}}});
    const std::string table = LitOctets(dossier.chemin() + "t.dbf");

    struct Cas {
        const char* nom;
        std::function<void()> prepare;
        std::string sortie_attendue;
        std::string sortie_absente;
        std::string erreur_attendue;
    };
    // Each case breaks one file of a freshly written export. It then lists text expected in
    // stdout, text that must not be there, and text expected in stderr.
    const std::vector<Cas> cas_list = {
        {"sans nom d'élève",
         [&] {
             test::EcritTableDBF(gep + "f_ele.dbf", {{test::ColonneGEP(GEP_CODE_CLASSE), test::ColonneGEP(GEP_PRENOM_ELEVE)},
                                                     {{"6A", "Jean"}}});
         },
         "Echec de l'importation des élèves : \n   champ " + test::ColonneGEP(GEP_NOM_ELEVE) + " absent du fichier. \n"
         "Divisions et élèves non importés : structure conservée. \n",
         "Elèves importés", ""},
        {"pas une table", [&] { test::EcritOctets(gep + "f_div.dbf", "DIVCOD;DIVLIB\r\n6A;Sixième A\r\n"); },
         "Erreur dans l'importation des classes. Vérifiez le fichier F_DIV.DBF. \n", "Elèves importés",
         "Impossible d'ouvrir le fichier GEP "},
        {"tronquée", [&] { test::EcritOctets(gep + "f_div.dbf", table.substr(0, table.size() - 8)); },
         "Erreur dans l'importation des classes. Vérifiez le fichier F_DIV.DBF. \n", "Elèves importés",
         "Impossible d'ouvrir le fichier GEP "},
        {"tube",
         [&] {
             fs::remove(gep + "f_div.dbf");
             // A named pipe takes the place of the divisions table; the import must refuse it by
             // its file type.
             ASSERT_EQ(mkfifo((gep + "f_div.dbf").c_str(), 0600), 0);
         },
         "Erreur dans l'importation des classes. Vérifiez le fichier F_DIV.DBF. \n", "Elèves importés",
         "Le fichier \"" + gep + "f_div.dbf\" n'a pas été lu : c'est un tube nommé, pas un fichier ordinaire."},
    };
    // Refused before any change: the final box says so.
    const std::string rien_modifie = "\nUne erreur s'est produite durant l'importation GEP. \nRien n'a été modifié : "
                                     "structure conservée. \n";
    for (const Cas& cas : cas_list) {
        // The file is removed first so that a pipe left by the previous case is gone before the
        // export is rewritten.
        fs::remove(gep + "f_div.dbf");
        test::EcritExportGEP(gep);
        cas.prepare();
        const Resultat resultat = Importe(" divisions");
        EXPECT_EQ(resultat.code, 1) << cas.nom;
        EXPECT_NE(resultat.sortie.find(cas.sortie_attendue), std::string::npos) << cas.nom << resultat.sortie;
        EXPECT_EQ(resultat.sortie.find(cas.sortie_absente), std::string::npos) << cas.nom << resultat.sortie;
        EXPECT_NE(resultat.erreurs.find(cas.erreur_attendue), std::string::npos) << cas.nom << resultat.erreurs;
        EXPECT_NE(resultat.erreurs.find(rien_modifie), std::string::npos) << cas.nom << resultat.erreurs;
        EXPECT_EQ(test::FichiersStructure(donnees), avant) << cas.nom;
    }

    // The classes written, then the subjects refused: the configuration may be half imported.
    fs::remove(gep + "f_div.dbf");
    test::EcritExportGEP(gep);
    test::EcritOctets(gep + "f_tmt.dbf", "pas une table");
    // The classes are written before the subjects table fails, so stderr must warn of a possibly
    // incomplete configuration instead of saying nothing changed.
    const Resultat resultat = Importe(" divisions matieres");
    EXPECT_EQ(resultat.code, 1);
    EXPECT_NE(resultat.erreurs.find("\nUne erreur s'est produite durant l'importation GEP. \nLa configuration risque "
                                    "d'être incomplète"),
              std::string::npos)
        << resultat.erreurs;
    EXPECT_EQ(resultat.erreurs.find("Rien n'a été modifié"), std::string::npos) << resultat.erreurs;
}

TEST_F(CommandeImportGEP, RefuseeTantQuUneReunionExiste)
{
    // A fixture holding a meeting makes the import refuse at once and leave every structure file
    // as it was.
    fs::copy(test::FixtureReunion(), donnees);
    const std::map<std::string, std::string> avant = test::FichiersStructure(donnees);

    const Resultat resultat = Importe();
    EXPECT_EQ(resultat.code, 1);
    EXPECT_EQ(resultat.sortie, "Importation impossible tant qu'existent des réunions pour l'établissement.\n");
    EXPECT_NE(resultat.erreurs.find("Avant d'importer la structure pédagogique depuis GEP"), std::string::npos)
        << resultat.erreurs;
    EXPECT_EQ(test::FichiersStructure(donnees), avant);
}

TEST_F(CommandeImportGEP, UsageOuFichierDesChampsIncomplet)
{
    struct Cas {
        std::string mots;
        int code;
    };
    fs::remove(gep + "f_tmt.dbf");
    // Each set of words is refused as bad usage with code 2, and nothing is written in the data
    // folder.
    for (const Cas& cas : {Cas{" salles", 2}, Cas{" matieres", 2}, Cas{" divisions principaux bidon", 2}}) {
        const Resultat resultat = Importe(cas.mots);
        EXPECT_EQ(resultat.code, cas.code) << cas.mots;
        EXPECT_NE(resultat.erreurs.find("Usage : import-gep"), std::string::npos) << cas.mots;
        EXPECT_TRUE(fs::is_empty(donnees)) << cas.mots;  // nothing written
    }

    std::string court = LitOctets(base + "QlmGep.chp");
    // The field file is cut just before the pupil-name field, so the import must refuse before
    // writing any class file.
    court = court.substr(0, court.rfind(test::ColonneGEP(GEP_NOM_ELEVE)));  // 20 lines
    test::EcritOctets(base + "QlmGep.chp", court);
    const Resultat resultat = Importe(" divisions");
    EXPECT_EQ(resultat.code, 1);
    EXPECT_EQ(resultat.sortie, "Importation GEP indisponible : fichier QlmGep.chp absent ou incomplet.\n");
    EXPECT_FALSE(fs::exists(donnees + "Qlm00001.cla"));
}

} // namespace
} // namespace qlm
