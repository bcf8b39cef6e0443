/*
 * Runs the import-sconet command on three XML exports written by a support helper: the STS file,
 * the pupils file and the nomenclatures file. Each test starts from an empty data folder. Tests
 * cover a full import, a re-import of the divisions with a new pupils file, broken files, and a
 * folder given in place of files. They also cover a pipe found while scanning a folder and a
 * second STS file. Files are written in Windows-1252 with CRLF, and the checks compare raw bytes.
 * Structure files are compared through FichiersStructure snapshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

#include "support/exports_sconet.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::Remplace;

const std::string Source = QUELMO_SOURCE_DIR;

class CommandeImportSconet : public test::EssaiQlmBatch {
protected:
    const std::string exports = dossier.chemin() + "exports/";
    // Paths of the three written exports, set in SetUp and used by Importe and by the tests.
    test::ExportSconet fichiers;

    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::create_directory(donnees);  // a new school: its data folder, empty
        fs::create_directories(exports);
        fichiers = test::EcritExportSconet(exports);
    }
    Resultat Importe(const std::string& mots = "") const
    {
        // The three files go in STS, pupils, nomenclatures order, followed by optional words that
        // start with a space.
        return Lance("import-sconet " + fichiers.sts + " " + fichiers.eleves + " " + fichiers.nomenclatures + mots);
    }
};

TEST_F(CommandeImportSconet, ImporteToutDansUnDossierVide)
{
    const Resultat resultat = Importe();
    ASSERT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;
    // FRANÇAIS is skipped because its name is already taken, which leaves 6 subjects imported.
    EXPECT_EQ(resultat.sortie, "Procédure d'importation depuis Sconet - STSWeb : \n"
                               "Divisions importées : 2 - Terminé -\n"
                               "Elèves importés : 4 - Terminé -\n"
                               "Groupes importés : 1 - Terminé -\n"
                               "   Ligne ignorée, nom déjà pris : FRANÇAIS \n"
                               "Matières importées : 6 - Terminé -\n"
                               "Enseignants importés : 3 - Terminé -\n"
                               "Services importés : 4 - Terminé -\n"
                               "Professeurs principaux ajoutés : 1 - Terminé -\n");
    EXPECT_NE(resultat.erreurs.find("Importation depuis SCONET - STSWeb réalisée."), std::string::npos);

    const Resultat config = Lance("config");
    ASSERT_EQ(config.code, 0) << config.erreurs;
    EXPECT_NE(config.sortie.find("Disciplines 6\nNiveaux 0\nClasses 2\nGroupes 1\nProfesseurs 3\nEleves 4\n"),
              std::string::npos)
        << config.sortie;

    // Divisions numbered in file order (6A is 1, 5B is 2); pupil ids in the pupils' order;
    // the homonyms both in 6A, the pupil who left nowhere, "Cœur" in Windows-1252.
    EXPECT_NE(LitOctets(donnees + "Qlm00001.cla").find("\r\n2\r\nDUPONT Jean\r\n1\r\nDUPONT Jean\r\n2\r\n"),
              std::string::npos);
    const std::string classe_5b = LitOctets(donnees + "Qlm00002.cla");
    EXPECT_NE(classe_5b.find("\r\n2\r\nDURAND L\xE9" "a\r\n4\r\nMARTIN C\x9C" "ur\r\n3\r\n"), std::string::npos)
        << classe_5b;
    // The pupil who left is written in no class file.
    EXPECT_EQ(classe_5b.find("PARTI"), std::string::npos);

    const std::string etab = LitOctets(donnees + "Etab.cfg");
    for (const char* attendu : {"Sixi\xE8me A\r\n", "math\xE9matiques MATH2\r\n", "ANGLAIS LV1\r\nAGL1\r\n",
                                "Professeur principal\r\n", "Latin\r\n",
                                "Martin anne 102\r\n"})
        EXPECT_NE(etab.find(attendu), std::string::npos) << attendu;
}
TEST_F(CommandeImportSconet, ReimportDesDivisionsRemplaceLesFichiersEtEffaceLesServices)
{
    ASSERT_EQ(Importe().code, 0);
    test::EcritOctets(donnees + "notes.cla", "notes");
    test::EcritOctets(donnees + "Qlm00009.cla", "ancienne");
    // The pupils export is replaced with one pupil, of id 9, placed in division 5B.
    test::EcritOctets(fichiers.eleves, "<BEE_ELEVES><DONNEES><ELEVES><ELEVE ELEVE_ID=\"9\"><NOM>NOUVEAU</NOM>"
                                       "<PRENOM>Ali</PRENOM></ELEVE></ELEVES><STRUCTURES><S ELEVE_ID=\"9\"><T>"
                                       "<TYPE_STRUCTURE>D</TYPE_STRUCTURE><CODE_STRUCTURE>5B</CODE_STRUCTURE></T>"
                                       "</S></STRUCTURES></DONNEES></BEE_ELEVES>");

    // Without the nomenclatures file, the output lists divisions, pupils, the four cleared
    // services and groups, and no subjects.
    const Resultat resultat = Lance("import-sconet " + fichiers.sts + " " + fichiers.eleves + " divisions");
    ASSERT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;
    EXPECT_EQ(resultat.sortie, "Procédure d'importation depuis Sconet - STSWeb : \n"
                               "Divisions importées : 2 - Terminé -\n"
                               "Elèves importés : 1 - Terminé -\n"
                               "Services des enseignants effacés (classes ou disciplines renumérotées) : 4 \n"
                               "Groupes importés : 1 - Terminé -\n");
    EXPECT_EQ(LitOctets(donnees + "notes.cla"), "notes");
    EXPECT_FALSE(fs::exists(donnees + "Qlm00009.cla"));
    EXPECT_EQ(LitOctets(donnees + "Qlm00001.cla").find("DUPONT"), std::string::npos);
    EXPECT_NE(LitOctets(donnees + "Qlm00002.cla").find("\r\n1\r\nNOUVEAU Ali\r\n"), std::string::npos);
}

TEST_F(CommandeImportSconet, EntreeInvalideNeChangeAucunFichier)
{
    ASSERT_EQ(Importe().code, 0);
    const std::map<std::string, std::string> avant = test::FichiersStructure(donnees);
    // The good contents of each export, from which each case builds its broken copy.
    const test::ExportSconet sain = test::ContenuExportSconet();

    struct Cas {
        const char* nom;
        std::function<void()> prepare;
        std::string mots;
        std::string erreur_attendue;
        std::string sortie_attendue;
    };
    const std::vector<Cas> cas_list = {
        {"XML tronqué", [&] { test::EcritOctets(fichiers.sts, sain.sts.substr(0, sain.sts.size() / 2)); }, "",
         "Quelmo : Le fichier  " + fichiers.sts + "\nne semble pas être un fichier XML", ""},
        {"fichier absent", [&] { fs::remove(fichiers.nomenclatures); }, "",
         "Quelmo : Le fichier " + fichiers.nomenclatures + " n'existe pas", ""},
        {"racine inconnue",
         [&] { test::EcritOctets(fichiers.eleves, Remplace(sain.eleves, "BEE_ELEVES", "BEE_AUTRE")); }, "",
         "Quelmo : Le fichier  " + fichiers.eleves + "\nne correspond pas au fichier attendu.", ""},
        {"matière sans code",
         [&] {
             test::EcritOctets(fichiers.nomenclatures,
                               Remplace(sain.nomenclatures, "CODE_MATIERE=\"020100\"", "AUTRE=\"020100\""));
         },
         " matieres",
         "Erreur dans l'importation des matières. \nVérifiez le fichier " + fichiers.nomenclatures +
             ".\nDes données obligatoires sont absentes du fichier.",
         "Erreur dans l'importation des matières. Vérifiez le fichier " + fichiers.nomenclatures +
             ".\nMatières importées : 0 - Terminé -\n"},
        {"sans STRUCTURE",
         [&] {
             test::EcritOctets(fichiers.sts,
                               Remplace(Remplace(sain.sts, "<STRUCTURE>", "<AUTRE>"), "</STRUCTURE>", "</AUTRE>"));
         }, " divisions",
         "Erreur dans l'importation des divisions. \nLe fichier " + fichiers.sts +
             " est incorrect, <STRUCTURE><DIVISIONS> n'existe pas.",
         "Erreur dans l'importation des divisions. Vérifiez le fichier " + fichiers.sts +
             ".\nDivisions importées : 0 - Terminé -\n"},
        {"élève sans nom",
         [&] {
             test::EcritOctets(fichiers.eleves, Remplace(sain.eleves, "<NOM_DE_FAMILLE>MARTIN</NOM_DE_FAMILLE>", ""));
         },
         " divisions",
         "Erreur dans l'importation des élèves. \nVérifiez le fichier " + fichiers.eleves +
             ".\nDes données obligatoires sont absentes du fichier.",
         "Divisions importées : 2 - Terminé -\nErreur dans l'importation des élèves. Vérifiez le fichier " +
             fichiers.eleves + ". \nElèves importés : 0 - Terminé -\n"
             "Divisions et élèves non importés : structure conservée. \n"},
    };
    for (const Cas& cas : cas_list) {
        // Rewriting the export restores whatever the previous case broke or removed.
        test::EcritExportSconet(exports);
        cas.prepare();
        const Resultat resultat = Importe(cas.mots);
        EXPECT_EQ(resultat.code, 1) << cas.nom;
        EXPECT_NE(resultat.erreurs.find(cas.erreur_attendue), std::string::npos) << cas.nom << resultat.erreurs;
        // An empty expected output means the failure comes before any import step prints, so
        // stdout must stay empty.
        if (cas.sortie_attendue.empty()) EXPECT_EQ(resultat.sortie, "") << cas.nom;
        else EXPECT_NE(resultat.sortie.find(cas.sortie_attendue), std::string::npos) << cas.nom << resultat.sortie;
        EXPECT_EQ(test::FichiersStructure(donnees), avant) << cas.nom;
    }
}

TEST_F(CommandeImportSconet, DossierParcouruEtCategoriesPermisesParLesFichiers)
{
    // Without the nomenclatures file, the folder alone still imports what the other files allow,
    // so only 2 disciplines appear against 6 in a full import.
    fs::remove(fichiers.nomenclatures);
    struct Cas {
        std::string arguments;
        int code;
        std::string sortie_debut;
    };
    for (const Cas& cas : {Cas{exports + " matieres", 2, ""}, Cas{"divisions", 2, ""},
                           Cas{fichiers.sts + " principaux", 1, "Procédure d'importation"},
                           Cas{exports, 0, "Procédure d'importation depuis Sconet - STSWeb : \nDivisions"}}) {
        const Resultat resultat = Lance("import-sconet " + cas.arguments);
        EXPECT_EQ(resultat.code, cas.code) << cas.arguments << resultat.sortie << resultat.erreurs;
        // Only the start of stdout is compared; an empty start always matches, so stdout goes
        // unchecked for the usage errors.
        EXPECT_EQ(resultat.sortie.substr(0, cas.sortie_debut.size()), cas.sortie_debut) << cas.arguments;
    }
    const Resultat config = Lance("config");
    EXPECT_NE(config.sortie.find("Disciplines 2\nNiveaux 0\nClasses 2\nGroupes 1\nProfesseurs 3\nEleves 4\n"),
              std::string::npos)
        << config.sortie;
}

// A folder whose pupils export is a pipe: the scan names it, and nothing is imported.
TEST_F(CommandeImportSconet, UnDossierAuFichierNonOrdinaireNImporteRien)
{
    fs::remove(fichiers.eleves);
    // A named pipe takes the place of the pupils export, found by scanning the folder.
    ASSERT_EQ(mkfifo(fichiers.eleves.c_str(), 0600), 0);
    const Resultat resultat = Lance("import-sconet " + exports);
    EXPECT_EQ(resultat.code, 1);
    EXPECT_NE(resultat.erreurs.find("Quelmo : Le fichier \"" + fichiers.eleves +
                                    "\" n'a pas été lu : c'est un tube nommé, pas un fichier ordinaire."),
              std::string::npos)
        << resultat.erreurs;
    EXPECT_EQ(resultat.sortie, "");
    EXPECT_EQ(resultat.erreurs.find("réalisée"), std::string::npos) << resultat.erreurs;
    // No structure file may be written at all.
    EXPECT_TRUE(test::FichiersStructure(donnees).empty());
}

TEST_F(CommandeImportSconet, UnSecondFichierDeLaMemeSorteEstNomme)
{
    const std::string autre = exports + "sts_2026.xml";
    // The copy, given where the nomenclatures file is expected, must be reported as a second
    // STS_EDT file, not as a file with the wrong root.
    fs::copy_file(fichiers.sts, autre);
    const Resultat resultat = Lance("import-sconet " + fichiers.sts + " " + fichiers.eleves + " " + autre);
    EXPECT_EQ(resultat.code, 1);
    EXPECT_NE(resultat.erreurs.find("Le fichier  " + autre + "\nest un second fichier STS_EDT : le fichier " +
                                    fichiers.sts + " a déjà été donné."),
              std::string::npos)
        << resultat.erreurs;
    EXPECT_EQ(resultat.erreurs.find("ne correspond pas"), std::string::npos) << resultat.erreurs;
    // Etab.cfg must not exist, so nothing was imported.
    EXPECT_FALSE(fs::exists(donnees + "Etab.cfg"));
}

}  // namespace
}  // namespace qlm
