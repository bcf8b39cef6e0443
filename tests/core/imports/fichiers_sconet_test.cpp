/*
 * Tests the Sconet import helpers: scanning a folder for the nomenclatures, pupils and STSWeb
 * exports, choosing the newest of several exports of one kind, checking one chosen file against
 * its expected kind, and working out which import categories the found files allow. Before each
 * test, the fixture writes a complete export into exports/ and installs a scripted interface, and
 * the tests read its recorded message boxes. CheminsSconet holds the three paths in the order
 * nomenclatures, pupils, STSWeb, which is the order the expected values use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "imports/fichiers_sconet.h"
#include "support/dates_fichiers.h"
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
    // The copy is dated a day earlier, so the original sts file must win.
    fs::last_write_time(exports + "sts_ancien.xml", fs::last_write_time(fichiers.sts) - std::chrono::hours(24));
    test::EcritOctets(exports + "bad.xml", "<STS_EDT><DONNEES>");
    fs::create_directory(exports + "dossier.xml");
    test::EcritOctets(exports + "notes.txt", "<BEE_NOMENCLATURES/>");
    const fs::path courant = fs::current_path();

    // Stale paths are passed in to show that the scan replaces each one.
    CheminsSconet chemins = {"ancien", "ancien", "ancien"};
    RechercheFichiersSconet(exports, chemins);

    EXPECT_EQ(chemins, (CheminsSconet{fichiers.nomenclatures, exports + "ELEVES.XML", fichiers.sts}));
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo");
    // Only bad.xml raises a box. The folder named dossier.xml and notes.txt, despite its XML
    // content, are passed over silently.
    EXPECT_EQ(interface.iu.messages[0].texte, "Le fichier  " + exports + "bad.xml\nne semble pas être un fichier XML");
    EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);
    // The scan must leave the working directory as it found it.
    EXPECT_EQ(fs::current_path(), courant);
    EXPECT_EQ(ConseilFichiersChoisis(chemins), "nomenclatures.xml\nELEVES.XML\nsts.xml");

    // Scanning a folder that does not exist clears every path.
    RechercheFichiersSconet(dossier.chemin() + "absent/", chemins);
    EXPECT_EQ(chemins, CheminsSconet());
}

// A "*.xml" of the folder that is no regular file (a pipe, a link to a share not mounted) is
// named in a box and passed over, and the scan says that a file was refused.
TEST_F(FichiersSconet, UnFichierNonOrdinaireEstNommeParLeParcours)
{
    fs::remove(fichiers.eleves);
    // The pupils file is replaced by a named pipe, and a link to a missing share is added as
    // sts_partage.xml.
    ASSERT_EQ(mkfifo(fichiers.eleves.c_str(), 0600), 0);
    const std::string partage = dossier.chemin() + "partage/sts.xml";
    fs::create_symlink(partage, exports + "sts_partage.xml");

    CheminsSconet chemins;
    // A false return marks that at least one file was refused. The pupils path stays empty, while
    // the STSWeb file is still found.
    EXPECT_FALSE(RechercheFichiersSconet(exports, chemins));
    EXPECT_EQ(chemins, (CheminsSconet{fichiers.nomenclatures, "", fichiers.sts}));
    const std::string refus = "\" n'a pas été lu : c'est ";
    ASSERT_EQ(interface.iu.messages.size(), 2u);
    EXPECT_EQ(interface.iu.messages[0].texte,
              "Le fichier \"" + fichiers.eleves + refus + "un tube nommé, pas un fichier ordinaire.");
    EXPECT_EQ(interface.iu.messages[1].texte, "Le fichier \"" + exports + "sts_partage.xml" + refus +
                                                  "un lien symbolique dont la cible \"" + partage +
                                                  "\" est introuvable, pas un fichier ordinaire.");
    for (const test::MessageRecu& message : interface.iu.messages) EXPECT_EQ(message.icone, Icone::Erreur);

    // Without them, every file of the folder reads.
    fs::remove(fichiers.eleves);
    fs::remove(exports + "sts_partage.xml");
    // With both removed the scan returns true, and the pupils path stays empty because that file
    // is gone.
    EXPECT_TRUE(RechercheFichiersSconet(exports, chemins));
    EXPECT_EQ(chemins, (CheminsSconet{fichiers.nomenclatures, "", fichiers.sts}));
}

// Several exports of one kind in a folder (a downloads folder): the newest is chosen.
TEST_F(FichiersSconet, LeParcoursChoisitLExportLePlusRecent)
{
    const std::string sts = test::ContenuExportSconet().sts;
    const std::string eleves = test::ContenuExportSconet().eleves;
    // An export stating its school year, as STSWeb (attribute) or Sconet (text) write it.
    const auto sts_de = [&](const char* annee) {
        return test::Remplace(sts, "<PARAMETRES/>", std::string("<PARAMETRES><ANNEE_SCOLAIRE ANNEE=\"") + annee +
                                                        "\"/></PARAMETRES>");
    };
    const auto eleves_de = [&](const char* annee) {
        return test::Remplace(eleves, "<DONNEES>", std::string("<PARAMETRES><ANNEE_SCOLAIRE>") + annee +
                                                       "</ANNEE_SCOLAIRE></PARAMETRES><DONNEES>");
    };
    struct Fichier {
        std::string nom;
        std::string contenu;
        int age_jours;  // modified that many days ago
    };
    struct Cas {
        const char* nom;
        std::vector<Fichier> fichiers;
        std::string choisi_sts;
        std::string choisi_eleves;
    };
    // First case: the later year in the name wins over the more recent date, and with no pupils
    // file the expected name is empty. Second case: a year stated in the content outranks the one
    // in the name, so sts_2027.xml stating 2025 loses to export.xml stating 2026. Third case, with
    // equal years: b.xml (two days old) beats a.xml and also c.xml, which is newer but states no
    // year, and e1.xml (five days old) beats e2.xml (nine days old).
    const Cas cas_list[] = {
        {"année du nom",
         {{"sts_emp_0123456X_2025.xml", sts, 1}, {"sts_emp_0123456X_2026.xml", sts, 300}},
         "sts_emp_0123456X_2026.xml", ""},
        {"année déclarée avant celle du nom",
         {{"sts_2027.xml", sts_de("2025"), 1}, {"export.xml", sts_de("2026"), 300},
          {"ElevesSansAdresses.xml", eleves_de("2024"), 1}, {"eleves_ancien.xml", eleves_de("2025"), 300}},
         "export.xml", "eleves_ancien.xml"},
        {"même année, modifié le plus récemment",
         {{"a.xml", sts_de("2026"), 30}, {"b.xml", sts_de("2026"), 2}, {"c.xml", sts, 1},
          {"e1.xml", eleves, 5}, {"e2.xml", eleves, 9}},
         "b.xml", "e1.xml"},
    };
    for (const Cas& cas : cas_list) {
        SCOPED_TRACE(cas.nom);
        const std::string sous_dossier = dossier.chemin() + cas.nom + "/";
        fs::create_directories(sous_dossier);
        for (const Fichier& fichier : cas.fichiers) {
            test::EcritOctets(sous_dossier + fichier.nom, fichier.contenu);
            // Each file's modification time is set to its age in days before now.
            fs::last_write_time(sous_dossier + fichier.nom,
                                fs::file_time_type::clock::now() - std::chrono::hours(24 * fichier.age_jours));
        }
        CheminsSconet chemins;
        RechercheFichiersSconet(sous_dossier, chemins);
        EXPECT_EQ(NomFichierAffiche(chemins[LigneSTS]), cas.choisi_sts);
        EXPECT_EQ(NomFichierAffiche(chemins[LigneEleves]), cas.choisi_eleves);
    }
}

// An export dated before the system's file clock (about 1882) beside one made now: the one
// made now is the newer. One dated beyond the years the program handles has no date: the
// oldest. Both in memory, whose file system keeps any time; the old one first by name.
TEST_F(FichiersSconet, UnExportDateHorsDeLHorlogeDesFichiersEstLePlusAncien)
{
    test::DossierEnMemoire memoire;
    if (memoire.chemin().empty()) GTEST_SKIP() << "no /dev/shm";
    const std::string sts = test::ContenuExportSconet().sts;
    for (const int annee : {1800, 20000}) {
        SCOPED_TRACE(annee);
        const std::string sous_dossier = memoire.chemin() + std::to_string(annee) + "/";
        fs::create_directories(sous_dossier);
        test::EcritOctets(sous_dossier + "a.xml", sts);
        test::EcritOctets(sous_dossier + "b.xml", sts);
        // The check only means something if the file system keeps the far date, so the test is
        // skipped otherwise.
        if (!test::FixeDateModification(sous_dossier + "a.xml", test::SecondesLocales(annee, 1, 1)))
            GTEST_SKIP() << memoire.chemin() << " does not keep that time";
        CheminsSconet chemins;
        RechercheFichiersSconet(sous_dossier, chemins);
        // For both years, b.xml, dated now, must be chosen over a.xml.
        EXPECT_EQ(NomFichierAffiche(chemins[LigneSTS]), "b.xml");
    }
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
    // The last case shows that a file which is not XML is reported in a box even with messages
    // off, while a wrong root or an absent file stays silent in that mode.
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
        // Messages are cleared for each case, so each expectation counts only that case's boxes.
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
    // STSWeb alone allows teachers and head teachers, and the pupils file adds classes and pupils
    // only alongside STSWeb. Nomenclatures alone allow disciplines. After the call, a box is
    // ticked only if it was ticked and is allowed, so the last row keeps its own unticked boxes
    // even with everything allowed.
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
        // Pointers to members let one loop compare the four fields of both ChoixImport values.
        for (auto champ : {&ChoixImport::classes_eleves, &ChoixImport::disciplines, &ChoixImport::professeurs,
                           &ChoixImport::profs_principaux}) {
            EXPECT_EQ(permis.*champ, cas.permis.*champ) << nom;
            EXPECT_EQ(coches.*champ, cas.coches_apres.*champ) << nom;
        }
    }
}

} // namespace
} // namespace qlm
