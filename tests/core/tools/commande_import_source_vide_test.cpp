/*
 * Checks that an import whose divisions or pupils source reads as no rows is refused with exit
 * code 1, before any data file changes. SetUp builds a new school from the GEP sample, runs config
 * once, then writes the Sconet exports beside it. The test then walks a list of cases. Each case
 * rewrites both exports and damages one file. It runs one import and expects three things: the
 * reason in the standard output, the message box text in the error output, and a data folder byte
 * for byte as before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "imports/champs_gep.h"
#include "support/exports_sconet.h"
#include "data/base/textes_constants.h"
#include "support/qlm_batch.h"
#include "support/tables_dbf.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::Remplace;

const std::string Source = QUELMO_SOURCE_DIR;

// The XML text with the first element of that name emptied.
std::string ElementVide(const std::string& xml, const std::string& nom)
{
    // The element must be present. The end position skips the closing tag, whose length is the
    // name plus 3 for "</" and ">". For "ELEVES" that is 6 + 3 = 9 characters.
    const size_t debut = xml.find("<" + nom + ">");
    const size_t fin = xml.find("</" + nom + ">") + nom.size() + 3;
    return xml.substr(0, debut) + "<" + nom + "/>" + xml.substr(fin);
}

// A school imported from the GEP sample, then a divisions source that reads as nothing.
class SourceDivisionsVide : public test::EssaiQlmBatch {
protected:
    // Both paths hang off the test's temporary folder, so every case writes into the same two
    // folders.
    const std::string gep = dossier.chemin() + "gep/";
    const std::string exports = dossier.chemin() + "exports/";
    test::ExportSconet fichiers;

    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::create_directory(donnees);  // a new school: its data folder, empty
        fs::copy_file(Source + "/resources/QlmGep.chp", base + "QlmGep.chp");
        test::EcritExportGEP(gep);
        const Resultat ecole = Lance("import-gep " + gep);
        ASSERT_EQ(ecole.code, 0) << ecole.sortie << ecole.erreurs;
        ASSERT_EQ(Lance("config").code, 0);  // Preferences.cfg as every later start writes it
        fs::create_directories(exports);
        fichiers = test::EcritExportSconet(exports);
    }
    // The bytes of f_div.dbf with one byte of its header changed.
    void ChangeEnteteDivisions(size_t position, char octet) const
    {
        // In the dBASE layout the header is 32 bytes, then one 32-byte descriptor per field, with
        // the field length at offset 16. The header length is stored at bytes 8 and 9, little
        // endian. So writing 0 at 32 + 16 empties the first field, and 0x7F at 9 makes the header
        // at least 0x7F00 bytes, longer than the file.
        std::string table = LitOctets(gep + "f_div.dbf");
        table[position] = octet;
        test::EcritOctets(gep + "f_div.dbf", table);
    }
    test::TableEcrite TableDivisions(std::vector<int> supprimees) const
    {
        // One code-class column with rows 6A and 5B; the indices given mark those rows deleted, so
        // {0, 1} leaves no live row.
        return {{test::ColonneGEP(GEP_CODE_CLASSE)}, {{"6A"}, {"5B"}}, std::move(supprimees)};
    }
};

TEST_F(SourceDivisionsVide, RefuseeAvantQueRienNeChange)
{
    // Taken once after SetUp and compared after every case, so no case may write any file shown in
    // this snapshot.
    const std::map<std::string, std::string> avant = test::ContenuDossier(donnees, NomFichierJournal);
    // The two class files from the GEP import must exist, or an unchanged folder would prove
    // nothing.
    ASSERT_TRUE(avant.count("Qlm00001.cla") && avant.count("Qlm00002.cla"));
    const test::ExportSconet sain = test::ContenuExportSconet();
    const std::string import_gep = "import-gep " + gep + " divisions";
    const std::string import_sconet = "import-sconet " + fichiers.sts + " " + fichiers.eleves + " divisions";
    const std::string erreur_divisions = "Erreur dans l'importation des classes. Vérifiez le fichier F_DIV.DBF. \n";

    struct Cas {
        const char* nom;
        std::function<void()> prepare;
        std::string commande;
        std::string memo;         // the line that says why
        std::string boite;        // found in the boxes
    };
    const std::vector<Cas> cas_list = {
        {"champ de longueur nulle", [&] { ChangeEnteteDivisions(32 + 16, 0); }, import_gep, erreur_divisions,
         "longueur nulle"},
        {"en-tête plus long que le fichier", [&] { ChangeEnteteDivisions(9, '\x7F'); }, import_gep,
         erreur_divisions, "plus court que son en-tête"},
        {"aucune ligne", [&] { test::EcritTableDBF(gep + "f_div.dbf", {{test::ColonneGEP(GEP_CODE_CLASSE)}, {}}); },
         import_gep, "Classes importées : 0 \nAucune division lue dans F_DIV.DBF : structure conservée. \n", ""},
        {"toutes les lignes supprimées", [&] { test::EcritTableDBF(gep + "f_div.dbf", TableDivisions({0, 1})); },
         import_gep, "Aucune division lue dans F_DIV.DBF : structure conservée. \n", ""},
        {"aucun élève de ces classes",
         [&] {
             // Every pupil is in class 9Z, which no division holds, so the pupil table is read but
             // yields no pupil.
             test::EcritTableDBF(gep + "f_ele.dbf", {{test::ColonneGEP(GEP_CODE_CLASSE), test::ColonneGEP(GEP_NOM_ELEVE)},
                                                     {{"9Z", "AILLEURS"}}});
         },
         import_gep, "Elèves importés : 0 \nAucun élève lu dans F_ELE.DBF : structure conservée. \n", ""},
        {"<DIVISIONS/> vide", [&] { test::EcritOctets(fichiers.sts, ElementVide(sain.sts, "DIVISIONS")); },
         import_sconet,
         "Divisions importées : 0 - Terminé -\nAucune division lue dans " + fichiers.sts +
             " : structure conservée. \n",
         ""},
        {"<ELEVES/> vide", [&] { test::EcritOctets(fichiers.eleves, ElementVide(sain.eleves, "ELEVES")); },
         import_sconet,
         "Elèves importés : 0 - Terminé -\nAucun élève lu dans " + fichiers.eleves + " : structure conservée. \n",
         ""},
    };
    // Each case rewrites both the GEP and the Sconet exports before damaging one, so a damage from
    // an earlier case never carries over.
    for (const Cas& cas : cas_list) {
        SCOPED_TRACE(cas.nom);
        test::EcritExportGEP(gep);
        test::EcritExportSconet(exports);
        cas.prepare();
        const Resultat resultat = Lance(cas.commande);
        EXPECT_EQ(resultat.code, 1);
        EXPECT_NE(resultat.sortie.find(cas.memo), std::string::npos) << resultat.sortie;
        // An empty box text is found at position 0, so the cases with "" only require the general
        // failure message checked next.
        EXPECT_NE(resultat.erreurs.find(cas.boite), std::string::npos) << resultat.erreurs;
        EXPECT_NE(resultat.erreurs.find("Une erreur s'est produite durant l'importation"), std::string::npos)
            << resultat.erreurs;
        // No success message may appear alongside the refusal.
        EXPECT_EQ(resultat.erreurs.find("réalisée"), std::string::npos) << resultat.erreurs;
        EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), avant);
    }
}

} // namespace
} // namespace qlm
