/*
 * Tests the dBase reader. Tables written by EcritTableDBF into a temporary folder are found by a
 * file lookup that ignores case, then read. Column lookup ignores case, deleted rows are skipped,
 * and values are trimmed and converted to UTF-8 according to the language byte. Files that are not
 * a table, are truncated, or are a named pipe are rejected with an ErreurQuelmo carrying a fixed
 * message.
 */
#include "imports/lecteur_dbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "data/base/erreurs.h"
#include "support/dossier_temporaire.h"
#include "support/tables_dbf.h"

namespace qlm {
namespace {

using test::EcritTableDBF;
using test::TableEcrite;

class LecteurDBF : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
};

TEST_F(LecteurDBF, TrouveLeFichierSansCasseEtLitLesLignesNonSupprimees)
{
    // Column names, rows, then the indexes of rows marked deleted: row 1 ("5B") must not come
    // back. "  6A " must come back trimmed.
    TableEcrite table{{"DivCod", "DIVLIB"}, {{"  6A ", "Sixi\xE8me A"}, {"5B", "supprim\xE9"}, {"4C", ""}}, {1}};
    EcritTableDBF(dossier.chemin() + "f_div.dbf", table);
    // Mixed case in both the name and the extension, so the lookup must ignore case on both.
    std::filesystem::rename(dossier.chemin() + "f_div.dbf", dossier.chemin() + "F_div.Dbf");

    const std::string chemin = TrouveFichierSansCasse(dossier.chemin(), "F_DIV.DBF");
    ASSERT_EQ(chemin, dossier.chemin() + "F_div.Dbf");
    const TableDBF lue = LitTableDBF(chemin);
    // Column lookup ignores case and gives -1 for an absent column.
    EXPECT_EQ(lue.Colonne("divcod"), 0);
    EXPECT_EQ(lue.Colonne("DIVLIB"), 1);
    EXPECT_EQ(lue.Colonne("NUMIND"), -1);
    const std::vector<std::vector<std::string>> attendues = {{"6A", "Sixième A"}, {"4C", ""}};
    EXPECT_EQ(lue.lignes, attendues);
    // A missing file gives an empty path rather than an exception.
    EXPECT_EQ(TrouveFichierSansCasse(dossier.chemin(), "F_ELE.DBF"), "");
}

TEST_F(LecteurDBF, ConvertitParLOctetDeLangue)
{
    TableEcrite table{{"ELENOM"}, {{"L\x82" "a"}}, {}, "LDID/2"};  // 0x82 is "é" in code page 850
    EcritTableDBF(dossier.chemin() + "f_ele.dbf", table);
    EXPECT_EQ(LitTableDBF(dossier.chemin() + "f_ele.dbf").lignes.at(0).at(0), "Léa");

    struct Cas {
        int langue;
        std::string octets;
        std::string attendu;
    };
    // Each case pairs a language byte with raw bytes and the expected UTF-8. The byte 0x82 gives
    // "é" under two different language bytes. The last case shows a control byte and surrounding
    // blanks removed.
    for (const Cas& cas : std::vector<Cas>{{0x03, "\xE9", "é"},
                                           {0x57, "\x80", "€"},
                                           {0x02, "\x82", "é"},
                                           {0x01, "\x9B", "¢"},
                                           {0x64, "\x82", "é"},
                                           {0x57, "\x01 ab\t", "ab"}})
        EXPECT_EQ(ValeurDBFVersUtf8(cas.octets, cas.langue), cas.attendu) << cas.langue;
}

TEST_F(LecteurDBF, RefuseUnFichierQuiNEstPasUneTableTronqueOuUnTube)
{
    EcritTableDBF(dossier.chemin() + "t.dbf", TableEcrite{{"DIVCOD"}, {{"6A"}, {"5B"}}});
    const std::string entiere = test::LitOctets(dossier.chemin() + "t.dbf");
    // Drops the last 8 bytes, so the sizes announced in the header exceed the file.
    test::EcritOctets(dossier.chemin() + "tronque.dbf", entiere.substr(0, entiere.size() - 8));
    test::EcritOctets(dossier.chemin() + "texte.dbf", "DIVCOD;DIVLIB\r\n6A;Sixième A\r\n");

    struct Cas {
        const char* fichier;
        const char* message;
    };
    // A named pipe must be refused by its type. Opening one for reading would wait for a writer.
    ASSERT_EQ(mkfifo((dossier.chemin() + "tube.dbf").c_str(), 0600), 0);
    const std::string tube = "Le fichier \"" + dossier.chemin() +
                             "tube.dbf\" n'a pas été lu : c'est un tube nommé, pas un fichier ordinaire.";
    for (const Cas& cas : {Cas{"tronque.dbf", "Le fichier est plus court que son en-tête ne l'annonce."},
                           Cas{"texte.dbf", "Le fichier n'est pas une table dBase."},
                           Cas{"tube.dbf", tube.c_str()}}) {
        // A read that does not throw is a failure. Any exception other than ErreurQuelmo escapes
        // and fails the test too.
        try {
            LitTableDBF(dossier.chemin() + cas.fichier);
            ADD_FAILURE() << cas.fichier << " lu";
        } catch (const ErreurQuelmo& erreur) {
            EXPECT_STREQ(erreur.what(), cas.message);
        }
    }
}

} // namespace
} // namespace qlm
