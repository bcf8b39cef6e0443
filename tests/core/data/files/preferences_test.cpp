/*
 * Tests loading and saving the preferences file, a CP1252 text of CR LF lines whose header,
 * numbers, enciphered password, print fonts and reserved texts fill G.PrefQlm and
 * G.PolicesImpression. The fixture sends user messages to a scripted interface, and Demarre
 * replays a program start (reset globals, set up folders, load), so a test can start repeatedly on
 * bytes it wrote. Cases cover the first-run default file, a byte-exact round trip, font styles, an
 * unreadable password, errors that name their line and change nothing, a failed save, folder
 * setup, and the cipher and Base64 codec against fixed values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_lignes.h"
#include "data/files/preferences.h"
#include "data/passwords/chiffrement.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "text/encodage.h"

namespace qlm {
namespace {

using test::LitOctets;

// Splits on CR LF and converts each line from CP1252 to UTF-8; the check after the loop fails when
// bytes remain after the last CR LF.
std::vector<std::string> Lignes(const std::string& octets)
{
    std::vector<std::string> lignes;
    size_t debut = 0;
    for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(Cp1252VersUtf8(octets.substr(debut, fin - debut)));
    EXPECT_EQ(debut, octets.size()) << "last line without CR LF";
    return lignes;
}

// Inverse of Lignes: each line goes to CP1252 and gets CR LF, so Octets(Lignes(b)) == b for
// well-formed files.
std::string Octets(const std::vector<std::string>& lignes)
{
    std::string octets;
    for (const std::string& l : lignes) octets += Utf8VersCp1252(l) + "\r\n";
    return octets;
}

// A file as the program writes it: password "Secrèt", two fonts, accented texts.
std::vector<std::string> FichierExemple()
{
    // 18 header lines (index 5 holds "Secrèt" enciphered), then 18 numbers 0..17 at indexes
    // 18..35, a font count of 2 at 36, two fonts of five lines each (name, size, colour, style,
    // character set), and three reserved texts.
    std::vector<std::string> l = {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "1", "1", "0",
                                  "rrzYq792Db4=", "", "0", "35", "34", "34", "1", "2", "0", "0", "1", "0",
                                  "1"};
    for (int i = 0; i < 18; ++i) l.push_back(std::to_string(i));
    for (const char* s : {"2", "Arial Étroit", "10", "255", "1000", "0",   //
                          "Times New Roman", "12", "-16777208", "0101", "1",  //
                          "Professeur référent", "", "réservé"})
        l.push_back(s);
    return l;
}

// The scripted interface records messages and tips settings; it is installed before each test and
// removed after, so no test leaves it pointing at a destroyed object.
class Preferences : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScriptee iu;

    void SetUp() override { InstalleInterfaceUtilisateur(&iu); }
    void TearDown() override { InstalleInterfaceUtilisateur(nullptr); }

    std::string Donnees() const { return dossier.chemin() + "Data/"; }
    std::string Fichier() const { return Donnees() + "Preferences.cfg"; }

    // What the start of a run does with the preferences.
    void Demarre()
    {
        // Globals are reset first so that each start sees only what the file holds, not values
        // left by an earlier start.
        ReinitialiseDonneesGlobales();
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        ChargePreferences(G.PrefQlm);
    }

    void DemarreSur(const std::vector<std::string>& lignes)
    {
        std::filesystem::create_directories(Donnees());
        test::EcritOctets(Fichier(), Octets(lignes));
        Demarre();
    }
};

TEST_F(Preferences, PremierLancementCreeLeFichierParDefaut)
{
    Demarre();

    // Only the warning about the missing file is shown; creating the default must not count as an
    // unsaved change.
    ASSERT_EQ(iu.messages.size(), 1u);
    EXPECT_EQ(iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(iu.messages[0].icone, Icone::Avertissement);
    EXPECT_EQ(iu.messages[0].texte,
              "Fichier de configuration absent (première utilisation ou fichier effacé). \n"
              "Création du fichier par défaut (" + Fichier() + "). ");
    EXPECT_FALSE(G.PreferencesModifiees);

    const std::string premier = LitOctets(Fichier());
    const std::vector<std::string> l = Lignes(premier);
    // 36 fixed lines, one font count, 15 default fonts of five lines each, then three reserved
    // texts: 115 lines.
    ASSERT_EQ(l.size(), 36u + 1 + 15 * 5 + 3);
    EXPECT_EQ(l[0], "QUELMO 1.0a");
    EXPECT_EQ(l[1], "## Ne pas modifier ce fichier ! ##");
    EXPECT_EQ(l[5], "TKP2vsRW+vU=");  // the empty password, enciphered
    EXPECT_EQ(l[8], "20");
    EXPECT_EQ((std::vector<std::string>(l.begin() + 14, l.begin() + 18)),
              (std::vector<std::string>{"1", "1", "1", "0"}));
    EXPECT_EQ(l[36], "15");
    EXPECT_EQ((std::vector<std::string>(l.begin() + 37, l.begin() + 42)),
              (std::vector<std::string>{"MS Sans Serif", "8", "-16777208", "0000", "1"}));
    // Index 112 is the first line after the fonts (37 + 15 × 5), i.e. the first reserved text.
    EXPECT_EQ(l[37 + 75], "Professeur principal");

    // The next start reads line 36 (17) into the reserved number, written twice as 34;
    // from then on every start rewrites the same bytes.
    Demarre();
    const std::string second = LitOctets(Fichier());
    std::vector<std::string> attendu = l;
    attendu[9] = attendu[10] = "34";
    EXPECT_EQ(Lignes(second), attendu);
    Demarre();
    EXPECT_EQ(LitOctets(Fichier()), second);
    // Later starts add no message, since the file now exists.
    EXPECT_EQ(iu.messages.size(), 1u);
    EXPECT_EQ(G.PolicesImpression.size(), 15u);
}

TEST_F(Preferences, RelitEtReecritLeFichierALIdentique)
{
    DemarreSur(FichierExemple());

    const QlmPreferences& p = G.PrefQlm;
    EXPECT_EQ(p.mdp_config, "Secrèt");
    EXPECT_TRUE(p.mdp_config_actif);
    EXPECT_TRUE(p.mdp_reunions);
    EXPECT_EQ(p.largeur_colonne, 35);
    EXPECT_EQ(p.entier_reserve, 34);
    EXPECT_EQ(p.saisie_noms_profs, 1);
    EXPECT_EQ(p.saisie_noms_eleves, 2);
    EXPECT_FALSE(p.impr_rdv_impossibles);
    EXPECT_TRUE(p.aff_rdv_impossibles);
    EXPECT_FALSE(p.afficher_conseils);
    EXPECT_TRUE(p.liste_heures);
    // The tips setting read from the file is passed once to the interface, matching
    // afficher_conseils being false.
    EXPECT_EQ(iu.conseils, std::vector<bool>{false});
    EXPECT_EQ(p.textes_reserves[0], "Professeur référent");
    EXPECT_EQ(p.textes_reserves[2], "réservé");
    ASSERT_EQ(G.PolicesImpression.size(), 2u);
    const RPolice& a = G.PolicesImpression[0];
    EXPECT_EQ(a.nom, "Arial Étroit");
    EXPECT_EQ(a.taille, 10);
    EXPECT_EQ(a.couleur, 255);
    EXPECT_EQ(a.jeu_caracteres, 0);
    EXPECT_TRUE(a.gras);
    const RPolice& t = G.PolicesImpression[1];
    EXPECT_EQ(t.couleur, -16777208);
    EXPECT_TRUE(!t.gras && t.italique && !t.souligne && t.barre);

    EXPECT_TRUE(iu.messages.empty());
    // Loading rewrites the file, and the rewrite must reproduce the input byte for byte, accents
    // and font lines included.
    EXPECT_EQ(LitOctets(Fichier()), Octets(FichierExemple()));
}

TEST_F(Preferences, StyleDesPolicesParSesQuatrePremiersCaracteres)
{
    struct Cas {
        const char* ligne;
        bool gras, italique, souligne, barre;
    };
    // Only the first four characters count, in the order bold, italic, underline, strikeout; only
    // '1' sets a flag, any other character or a missing one leaves it false, so "1x1" gives bold
    // and underline and a fifth character is ignored.
    const Cas cas[] = {{"0101", false, true, false, true}, {"1000", true, false, false, false},
                       {"01011", false, true, false, true}, {"1x1", true, false, true, false},
                       {"", false, false, false, false}};
    for (const Cas& c : cas) {
        ListeLignes lignes;
        lignes.lignes = {"1", "Arial", "9", "0", c.ligne, "0"};
        size_t position = 0;
        ChargePolices(lignes, position);
        // The count line plus one font of five lines: the position ends six lines further on.
        EXPECT_EQ(position, 6u);
        ASSERT_EQ(G.PolicesImpression.size(), 1u);
        const RPolice& p = G.PolicesImpression[0];
        EXPECT_EQ((std::vector<bool>{p.gras, p.italique, p.souligne, p.barre}),
                  (std::vector<bool>{c.gras, c.italique, c.souligne, c.barre}))
            << c.ligne;
    }
}

TEST_F(Preferences, MotDePasseIllisibleEffaceSansRejeterLeFichier)
{
    // Not Base64; Base64 that does not decipher under the key; the empty text enciphered.
    for (const char* ligne : {"pas du base64 !", "AAAAAAAAAAA=", "TKP2vsRW+vU="}) {
        std::vector<std::string> l = FichierExemple();
        // The password is unreadable in the first two cases; in the third it deciphers to the
        // empty text.
        l[3] = "2";  // any non-zero number is true
        l[5] = ligne;
        DemarreSur(l);
        EXPECT_EQ(G.PrefQlm.mdp_config, "") << ligne;
        EXPECT_FALSE(G.PrefQlm.mdp_config_actif) << ligne;
        EXPECT_TRUE(G.PrefQlm.mdp_reunions);
        EXPECT_EQ(G.PrefQlm.largeur_colonne, 35);
        EXPECT_EQ(G.PolicesImpression.size(), 2u);
        const bool illisible = std::string(ligne) != "TKP2vsRW+vU=";
        // An unreadable password adds two journal entries (the warning and the path of the saved
        // copy); an empty one adds none. In every case it is dropped and the switch turned off
        // without rejecting the rest of the file.
        ASSERT_EQ(G.Journal.size(), illisible ? 2u : 0u) << ligne;
        if (illisible) {
            EXPECT_NE(G.Journal[0].find("Mot de passe de configuration illisible"), std::string::npos);
            // The dropped password stays in the copy of the file as it was.
            EXPECT_NE(G.Journal[1].find(Fichier() + ".avant-correction"), std::string::npos);
            EXPECT_EQ(LitOctets(Fichier() + ".avant-correction"), Octets(l));
        }
        // The rewritten file always holds the enciphered empty password, the value the cipher test
        // gives for "".
        EXPECT_EQ(Lignes(LitOctets(Fichier()))[5], "TKP2vsRW+vU=");
    }
    EXPECT_TRUE(iu.messages.empty());
}

TEST_F(Preferences, FichierIncorrectArreteLaLectureEnNommantLaLigne)
{
    struct Cas {
        std::vector<std::string> lignes;
        int ligne;
        std::string message;
    };
    std::vector<std::string> tronque = FichierExemple();
    tronque.resize(40);  // inside the first font
    std::vector<std::string> mot = FichierExemple();
    mot[8] = "vingt";
    std::vector<std::string> sans_textes = FichierExemple();
    sans_textes.resize(sans_textes.size() - 2);
    const Cas cas[] = {{tronque, 41, "Fin de fichier inattendue"},
                       {mot, 9, "'vingt' n'est pas une valeur entière correcte"},
                       {sans_textes, int(FichierExemple().size()) - 1, "Fin de fichier inattendue"},
                       {{"QUELMO 1.0a"}, 3, "Fin de fichier inattendue"}};
    for (const Cas& c : cas) {
        std::filesystem::create_directories(Donnees());
        test::EcritOctets(Fichier(), Octets(c.lignes));
        ReinitialiseDonneesGlobales();
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        // A sentinel value: if loading stopped halfway but had already assigned fields, this would
        // change.
        G.PrefQlm.largeur_colonne = 42;
        try {
            ChargePreferences(G.PrefQlm);
            ADD_FAILURE() << "no error for line " << c.ligne;
        } catch (const ErreurFichier& e) {
            EXPECT_EQ(e.ligne(), c.ligne);
            EXPECT_EQ(std::string(e.what()),
                      c.message + " (fichier " + Fichier() + ", ligne " + std::to_string(c.ligne) + ")");
        }
        EXPECT_EQ(G.PrefQlm.largeur_colonne, 42);  // left as it was
        EXPECT_EQ(LitOctets(Fichier()), Octets(c.lignes));  // nothing rewritten
    }
}

TEST_F(Preferences, EchecDEcritureSignaleEtFichierConserve)
{
    DemarreSur(FichierExemple());
    const std::string avant = LitOctets(Fichier());
    // The data folder goes away while the program runs and a plain file takes its name.
    const std::string ailleurs = dossier.chemin() + "Deplace/";
    std::filesystem::rename(Donnees(), ailleurs);
    // A plain file named Data now stands where the folder was, so the save cannot write there.
    test::EcritOctets(dossier.chemin() + "Data", "");

    G.PrefQlm.largeur_colonne = 50;
    G.PreferencesModifiees = true;
    EXPECT_FALSE(SauvegardePreferences(G.PrefQlm));
    // A failed save keeps the modified flag set so the change is not taken as saved.
    EXPECT_TRUE(G.PreferencesModifiees);
    ASSERT_EQ(iu.messages.size(), 1u);
    EXPECT_EQ(iu.messages[0].titre, "Quelmo - Erreur");
    EXPECT_EQ(iu.messages[0].icone, Icone::Erreur);
    EXPECT_NE(iu.messages[0].texte.find(Fichier()), std::string::npos);
    EXPECT_EQ(LitOctets(ailleurs + "Preferences.cfg"), avant);
    // The moved folder holds only the original file, unchanged: the failed save left no partial or
    // extra file there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ailleurs), {}), 1);
}

TEST_F(Preferences, DossiersEtDossierDeDonneesImpossibleACreer)
{
    InitDossiers(G.PrefQlm, SousDossierExemple);
    EXPECT_TRUE(std::filesystem::is_directory(dossier.chemin() + "Exemple"));
    EXPECT_EQ(G.PrefQlm.dossier_donnees, dossier.chemin() + "Exemple/");
    // The backup folder is the parent of the data folder, and the help path is built from that
    // parent, not from the data subfolder.
    EXPECT_EQ(G.PrefQlm.dossier_sauvegarde, dossier.chemin());
    EXPECT_EQ(G.PrefQlm.fichier_etab, dossier.chemin() + "Exemple/Etab.cfg");
    EXPECT_EQ(G.PrefQlm.fichier_preferences, dossier.chemin() + "Exemple/Preferences.cfg");
    EXPECT_EQ(G.FichierAide, dossier.chemin() + "aide/index.html");

    // A plain file with the data folder's name makes the folder impossible to create, which must
    // stop the program with this error.
    test::EcritOctets(dossier.chemin() + "Data", "");
    try {
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        ADD_FAILURE() << "no error";
    } catch (const ErreurQuelmo& e) {
        EXPECT_EQ(std::string(e.what()), "Impossible de créer le dossier " + dossier.chemin() +
                                             "Data/ \nindispensable au programme.\nFin du programme");
    }
}

// Values computed independently (MD5 of the phrase as key, Blowfish ECB, PKCS#7, Base64).
TEST(ChiffrementMotDePasse, ValeursConnues)
{
    struct Cas {
        const char* phrase;
        const char* clair;
        const char* ligne;
    };
    const Cas cas[] = {{"K++ Modaret", "", "TKP2vsRW+vU="},
                       {"K++ Modaret", "Secrèt", "rrzYq792Db4="},
                       {"K++ Modaret", "12345678", "VevMbktk6sBMo/a+xFb69Q=="},
                       {"K++ Modaret", "Ça marche, été 2024", "JmmuksJwGnUIRXIStXoDpvWrmHVddtI7"},
                       {"autre phrase", "abc", "fe/ukmIZiC0="}};
    for (const Cas& c : cas) {
        EXPECT_EQ(ChiffreMotDePasseConfig(c.clair, c.phrase), c.ligne);
        std::string clair = "inchangé";
        EXPECT_TRUE(DechiffreMotDePasseConfig(c.ligne, c.phrase, clair));
        EXPECT_EQ(clair, c.clair);
    }
    std::string clair = "inchangé";
    // Under the wrong phrase, deciphering reports failure and leaves the output as it was.
    EXPECT_FALSE(DechiffreMotDePasseConfig("rrzYq792Db4=", "autre phrase", clair));
    EXPECT_EQ(clair, "inchangé");

    // Blocks are enciphered one by one: a first block alone deciphers to its own 8 bytes,
    // whose last bytes must be a whole padding.
    const auto premier_bloc = [](const std::string& octets) {
        return ChiffreBlowfish(octets, "K++ Modaret").substr(0, 8);
    };
    // Two 0x02 bytes form valid padding, so the six bytes before them remain.
    EXPECT_TRUE(DechiffreBlowfish(premier_bloc("abcdef\x02\x02"), "K++ Modaret", clair));
    EXPECT_EQ(clair, "abcdef");
    // The last byte asks for two padding bytes but the byte before it is 'g', so the block is
    // rejected.
    EXPECT_FALSE(DechiffreBlowfish(premier_bloc("abcdefg\x02"), "K++ Modaret", clair));
    // A last byte of zero is not a valid padding length, so the block is rejected.
    EXPECT_FALSE(DechiffreBlowfish(premier_bloc(std::string("abcdefg\0", 8)), "K++ Modaret", clair));
}

TEST(ChiffrementMotDePasse, Base64)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> valides[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\x00"s, "//4A"}};
    for (const auto& [octets, texte] : valides) {
        EXPECT_EQ(EncodeBase64(octets), texte);
        std::string lu;
        EXPECT_TRUE(DecodeBase64(texte, lu)) << texte;
        EXPECT_EQ(lu, octets);
    }
    // Rejected cases: lengths not a multiple of four, too much padding, padding in the middle, a
    // character outside the alphabet, and a leading space. Each failure must leave the output as
    // it was.
    for (const char* texte : {"Zg=", "Zg", "Z===", "====", "Zm9v!A==", "Zg==Zm8=", "Zm=v", " Zm9v"}) {
        std::string lu = "x";
        EXPECT_FALSE(DecodeBase64(texte, lu)) << texte;
        EXPECT_EQ(lu, "x");
    }
}

} // namespace
} // namespace qlm
