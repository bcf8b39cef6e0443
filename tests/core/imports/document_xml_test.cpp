/*
 * Checks the DocumentXML reader on files written into a temporary folder. Text and attributes must
 * come back in UTF-8 whatever encoding the file declares, and only element children are listed. An
 * absent value must be told apart from an empty one, malformed files must throw ErreurAnalyseXML,
 * and external entities must not be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imports/document_xml.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

class DocumentXMLTest : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;

    // Writes the bytes under nom in the fixture's folder and returns the full path, so one test
    // can write several files.
    std::string Ecrit(const std::string& octets, const std::string& nom = "f.xml") const
    {
        test::EcritOctets(dossier.chemin() + nom, octets);
        return dossier.chemin() + nom;
    }
};

TEST_F(DocumentXMLTest, TextesEnUTF8QuelQueSoitLEncodageDeclare)
{
    struct Cas {
        const char* encodage;
        std::string octets;
        std::string attendu;
    };
    // Each byte string is the same words in its declared encoding, and both the attribute and the
    // element text must decode to the expected UTF-8.
    for (const Cas& cas : {Cas{"UTF-8", "C\xC5\x93ur \xC3\xA9t\xC3\xA9", "Cœur été"},
                           Cas{"ISO-8859-1", "Ma\xEEtre \xE9t\xE9", "Maître été"},
                           Cas{"ISO-8859-15", "C\xBDur \xA4 \xE9t\xE9", "Cœur € été"}}) {
        const DocumentXML document(Ecrit(std::string("<?xml version=\"1.0\" encoding=\"") + cas.encodage +
                                         "\"?><R A=\"" + cas.octets + "\"><N>" + cas.octets + "</N></R>"));
        EXPECT_EQ(document.Racine().TexteEnfant("N"), cas.attendu) << cas.encodage;
        EXPECT_EQ(document.Racine().Attribut("A"), cas.attendu) << cas.encodage;
    }
}

TEST_F(DocumentXMLTest, EnfantsElementsSeulementEtAbsenceDistincteDuVide)
{
    // The root has a namespace prefix, an empty attribute, entity and character references, a
    // comment and a processing instruction. Its C child mixes a reference, CDATA and a hexadecimal
    // character reference.
    const DocumentXML document(Ecrit("<p:RACINE xmlns:p=\"urn:essai\" VIDE=\"\" ET=\"a &amp; b&#233;\">\n"
                                     "  <!-- remarque -->\n  <?instruction x?>\n  <A>un</A>\n  <B/>\n"
                                     "  <A>deux</A>\n  <C>x &lt;<![CDATA[&y]]>&#x153;</C>\n</p:RACINE>"));
    const ElementXML racine = document.Racine();
    EXPECT_EQ(racine.NomLocal(), "RACINE");

    std::vector<std::string> noms;
    for (const ElementXML& enfant : racine.Enfants()) noms.push_back(enfant.NomLocal());
    // Only elements are listed, in document order with duplicates kept, and the prefix is dropped
    // from the root's local name.
    EXPECT_EQ(noms, (std::vector<std::string>{"A", "B", "A", "C"}));
    EXPECT_EQ(racine.TexteEnfant("A"), "un");
    // TexteEnfant joins the decoded text, the CDATA content and the character reference into one
    // string.
    EXPECT_EQ(racine.TexteEnfant("C"), "x <&yœ");
    EXPECT_EQ(racine.Attribut("ET"), "a & bé");

    // An empty attribute gives an empty string, while a missing one gives nullopt; child values
    // follow the same rule.
    EXPECT_EQ(racine.Attribut("VIDE"), std::string());
    EXPECT_EQ(racine.Attribut("ABSENT"), std::nullopt);
    EXPECT_EQ(racine.ValeurEnfant("B"), std::string());
    EXPECT_EQ(racine.ValeurEnfant("D"), std::nullopt);
    // A missing child is a false element whose list of children is empty, so calls on it need no
    // check beforehand.
    EXPECT_FALSE(racine.Enfant("D"));
    EXPECT_TRUE(racine.Enfant("D").Enfants().empty());

    EXPECT_EQ(racine.ValeurEnfantRequise("B"), "");
    EXPECT_THROW(racine.ValeurEnfantRequise("D"), ErreurDonneeAbsente);
    EXPECT_THROW(racine.AttributRequis("ABSENT"), ErreurDonneeAbsente);
}

TEST_F(DocumentXMLTest, FichierMalFormeRefuse)
{
    // An unclosed child, a truncated document, an empty file and plain text must all throw.
    for (const std::string& octets : {std::string("<R><A>texte</R>"), std::string("<R><A>"), std::string(""),
                                      std::string("pas du XML")})
        EXPECT_THROW(DocumentXML(Ecrit(octets)), ErreurAnalyseXML) << octets;
}

TEST_F(DocumentXMLTest, EntiteExterneJamaisLue)
{
    Ecrit("SECRET", "secret.txt");
    Ecrit("<!ENTITY dtd \"SECRET-DTD\">", "externe.dtd");
    const std::string chemin = Ecrit("<?xml version=\"1.0\"?>\n<!DOCTYPE R SYSTEM \"externe.dtd\" [\n"
                                     "<!ENTITY ext SYSTEM \"secret.txt\">\n"
                                     "<!ENTITY ext2 SYSTEM \"file://" + dossier.chemin() + "secret.txt\">\n]>\n"
                                     "<R A=\"a\"><N>debut &ext; &ext2; fin</N></R>");
    const DocumentXML document(chemin);
    const std::string texte = document.Racine().TexteEnfant("N");
    // None of those files' content may appear, yet the text around the references must remain.
    EXPECT_EQ(texte.find("SECRET"), std::string::npos) << texte;
    EXPECT_NE(texte.find("debut"), std::string::npos) << texte;
}

} // namespace
} // namespace qlm
