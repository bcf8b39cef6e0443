#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imports/fichiers_sconet.h"
#include "support/dossier_temporaire.h"
#include "support/exports_sconet.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

class FichiersSconet : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    const std::string exports = dossier.chemin() + "exports/";
    test::ExportSconet fichiers;

    void SetUp() override
    {
        fs::create_directories(exports);
        fichiers = test::EcritExportSconet(exports);
    }
};

TEST_F(FichiersSconet, ParcoursDuDossier)
{
    // Upper-case extension, a second STSWeb file after the first in sorted order, a file that
    // is not XML, a folder named like a file, a text file.
    fs::rename(fichiers.eleves, exports + "ELEVES.XML");
    fs::copy_file(fichiers.sts, exports + "sts_ancien.xml");
    test::EcritOctets(exports + "bad.xml", "<STS_EDT><DONNEES>");
    fs::create_directory(exports + "dossier.xml");
    test::EcritOctets(exports + "notes.txt", "<BEE_NOMENCLATURES/>");
    const fs::path courant = fs::current_path();

    CheminsSconet chemins = {"ancien", "ancien", "ancien"};
    RechercheFichiersSconet(exports, chemins);

    EXPECT_EQ(chemins, (CheminsSconet{fichiers.nomenclatures, exports + "ELEVES.XML", fichiers.sts}));
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(interface.iu.messages[0].texte, "Le fichier  " + exports + "bad.xml\nne semble pas être un fichier XML");
    EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(fs::current_path(), courant);
    EXPECT_EQ(ConseilFichiersChoisis(chemins), "nomenclatures.xml\nELEVES.XML\nsts.xml");

    RechercheFichiersSconet(dossier.chemin() + "absent/", chemins);
    EXPECT_EQ(chemins, CheminsSconet());
}

TEST_F(FichiersSconet, VerificationDUnFichierChoisi)
{
    struct Cas {
        std::string chemin;
        int ligne;
        bool avec_messages;
        bool accepte;
        std::string message;  // "" when no box
    };
    const std::string absent = exports + "absent.xml";
    test::EcritOctets(exports + "bad.xml", "ceci n'est pas du XML");
    const Cas cas_list[] = {
        {fichiers.eleves, LigneEleves, true, true, ""},
        {fichiers.eleves, LigneNomenclatures, true, false,
         "Le fichier  " + fichiers.eleves + "\nne correspond pas au fichier attendu.\nLa racine BEE_NOMENCLATURES "
                                            "n'existe pas."},
        {fichiers.eleves, LigneNomenclatures, false, false, ""},
        {absent, LigneSTS, true, false, "Le fichier " + absent + " n'existe pas"},
        {absent, LigneSTS, false, false, ""},
        {exports + "bad.xml", LigneSTS, false, false,
         "Le fichier  " + exports + "bad.xml\nne semble pas être un fichier XML"},
    };
    for (const Cas& cas : cas_list) {
        interface.iu.messages.clear();
        EXPECT_EQ(VerifieFichierXML(cas.chemin, cas.ligne, cas.avec_messages), cas.accepte) << cas.chemin;
        if (cas.message.empty()) {
            EXPECT_TRUE(interface.iu.messages.empty()) << cas.chemin;
        } else {
            ASSERT_EQ(interface.iu.messages.size(), 1u) << cas.chemin;
            EXPECT_EQ(interface.iu.messages[0].texte, cas.message);
            EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);
        }
    }
}

TEST(ChoixImportSconet, CategoriesPermisesParLesFichiers)
{
    struct Cas {
        CheminsSconet chemins;
        ChoixImport coches;
        ChoixImport permis;
        ChoixImport coches_apres;
    };
    const ChoixImport tout{true, true, true, true};
    const ChoixImport rien;
    const ChoixImport sts_seul{false, false, true, true};
    const Cas cas_list[] = {
        {{"", "", ""}, tout, rien, rien},
        {{"", "", "/x/sts.xml"}, tout, sts_seul, sts_seul},
        {{"", "/x/eleves.xml", ""}, tout, rien, rien},
        {{"", "/x/eleves.xml", "/x/sts.xml"}, tout, {true, false, true, true}, {true, false, true, true}},
        {{"/x/n.xml", "", ""}, tout, {false, true, false, false}, {false, true, false, false}},
        {{"/x/n.xml", "/x/e.xml", "/x/s.xml"}, {false, true, false, true}, tout, {false, true, false, true}},
    };
    for (const Cas& cas : cas_list) {
        ChoixImport coches = cas.coches;
        const ChoixImport permis = MajChoixImportSconet(cas.chemins, coches);
        const std::string nom = cas.chemins[0] + "|" + cas.chemins[1] + "|" + cas.chemins[2];
        for (auto champ : {&ChoixImport::classes_eleves, &ChoixImport::disciplines, &ChoixImport::professeurs,
                           &ChoixImport::profs_principaux}) {
            EXPECT_EQ(permis.*champ, cas.permis.*champ) << nom;
            EXPECT_EQ(coches.*champ, cas.coches_apres.*champ) << nom;
        }
    }
}

} // namespace
} // namespace qlm
