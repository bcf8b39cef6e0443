#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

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
    test::ExportSconet fichiers;

    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::create_directories(exports);
        fichiers = test::EcritExportSconet(exports);
    }
    Resultat Importe(const std::string& mots = "") const
    {
        return Lance("import-sconet " + fichiers.sts + " " + fichiers.eleves + " " + fichiers.nomenclatures + mots);
    }
};

TEST_F(CommandeImportSconet, ImporteToutDansUnDossierVide)
{
    const Resultat resultat = Importe();
    ASSERT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;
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
    EXPECT_EQ(classe_5b.find("PARTI"), std::string::npos);

    const std::string etab = LitOctets(donnees + "Etab.cfg");
    for (const char* attendu : {"Sixi\xE8me A\r\n", "math\xE9matiques MATH2\r\n", "ANGLAIS LV1\r\nAGL1\r\n",
                                "Professeur principal\r\n", "Latin\r\n",
                                "Martin anne 102\r\n"})
        EXPECT_NE(etab.find(attendu), std::string::npos) << attendu;
}
}  // namespace
}  // namespace qlm
