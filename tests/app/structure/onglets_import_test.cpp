/*
 * Drives the GEP and Sconet import tabs of the structure editor through their widgets, with every
 * file or folder dialog answered from a queue. SetUp hooks the dialogs to that queue and writes a
 * starting school. Each test then usually writes an export folder, opens the form with Ouvre,
 * picks the folder with Parcourt, ticks categories and clicks an import button. It then checks the
 * report memo, the last message box, the grid counts, the global structure G and the files on
 * disk. TearDown destroys the form before unhooking the dialogs, because the hook captures the
 * fixture.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cstring>
#include <deque>
#include <filesystem>

#include "data/base/globales.h"
#include "imports/champs_gep.h"
#include "base/choix_fichier.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/exports_sconet.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/interface_scriptee.h"
#include "support/tables_dbf.h"
#include "widgets/grille_saisie.h"

namespace qlm {
namespace {

using S = SectionStructure;
using test::Controle;

// The file and folder dialogs answered from a queue: a path, or "" for Annuler.
struct DialoguesScriptes {
    // Answers are taken from the front, one per dialog opened; an answer left over from an earlier
    // step would be used by the next dialog.
    std::deque<std::string> reponses;
    // Counts every dialog opened, including those answered from an empty queue, so a test can
    // prove that a click opened exactly one dialog.
    int ouverts = 0;

    // Counts the call before anything else, then returns the front answer, or an empty string once
    // the queue is exhausted, which the form takes as Annuler.
    std::string Reponse()
    {
        ++ouverts;
        if (reponses.empty()) return {};
        std::string reponse = reponses.front();
        reponses.pop_front();
        return reponse;
    }
};

class OngletsImport : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    DialoguesScriptes dialogues;
    // Owned by the fixture so that TearDown can destroy it before the dialog hook is removed.
    std::unique_ptr<TFiche_StructurePedagogique> fiche;

    void SetUp() override
    {
        // The request's details are ignored, so answers must be queued in the order the form opens
        // its dialogs.
        RepondChoixFichier([this](const DemandeFichier&) { return dialogues.Reponse(); });
        // Written before each test; the structure files it leaves are the baseline that refused
        // imports must keep, and its class grid starts with "4C".
        test::EcritEcoleStructure();
    }
    void TearDown() override
    {
        // The form goes first: destroying it while the hook is cleared could still reach a dialog
        // that calls back into this fixture.
        fiche.reset();
        RepondChoixFichier({});
    }
    void Ouvre()
    {
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        // Drops the messages raised while opening, so DernierMessage and the message counts see
        // only the test's own actions.
        interface.iu.messages.clear();
    }
    // Parcourir... answered with that folder.
    void Parcourt(const char* bouton, const std::string& dossier_choisi)
    {
        // Replaces the whole queue with this one answer, so any second dialog in the same click
        // gets Annuler.
        dialogues.reponses = {dossier_choisi};
        Controle<QPushButton>(fiche.get(), bouton)->click();
    }
    void Coche(const char* prefixe)
    {
        // Each name is the prefix plus a category, e.g. "CBImport" + "Disciplines" gives
        // "CBImportDisciplines"; a box that is still disabled fails the test before it is ticked.
        for (const char* categorie : {"Disciplines", "ClassesEleves", "Professeurs", "ProfPrincipal"}) {
            QCheckBox* boite = Controle<QCheckBox>(fiche.get(), (std::string(prefixe) + categorie).c_str());
            EXPECT_TRUE(boite->isEnabled()) << categorie;
            boite->setChecked(true);
        }
    }
    std::string Memo(const char* nom) const
    {
        return Controle<QPlainTextEdit>(fiche.get(), nom)->toPlainText().toStdString();
    }
    std::string DernierMessage() const
    {
        // Returns an empty string when no box was shown, which lets a test expect "no message" by
        // comparing with "".
        return interface.iu.messages.empty() ? std::string() : interface.iu.messages.back().texte;
    }
    std::vector<std::string> NomsClasses() const
    {
        std::vector<std::string> noms;
        // Reads the stored global structure, not the grid, so it shows what an import actually
        // wrote.
        for (const RClasse& classe : G.Structure.ClassesEtab) noms.push_back(classe.nom);
        return noms;
    }
};

TEST_F(OngletsImport, ImportGEPDepuisLOnglet)
{
    const std::string gep = dossier.chemin() + "gep/";
    test::EcritExportGEP(gep);
    // Set before the form opens; the last check proves that the import leaves the school's name as
    // it was.
    G.Structure.EtabCoordonnees.nom = "Collège des Tilleuls";  // as read from Etablissement.cfg
    Ouvre();
    QPushButton* importer = Controle<QPushButton>(fiche.get(), "BtnImporterGEP");
    // No folder has been chosen yet, so the import button starts disabled.
    EXPECT_FALSE(importer->isEnabled());

    Parcourt("BtnParcourir", gep);
    EXPECT_EQ(Controle<QLineEdit>(fiche.get(), "LRepertoire")->text().toStdString(), gep);
    QListWidget* liste = Controle<QListWidget>(fiche.get(), "LListeFichiers");
    // Eight expected files, each reported as present or absent; entry 5 shows that a missing file
    // is still listed.
    ASSERT_EQ(liste->count(), 8);
    EXPECT_EQ(liste->item(0)->text(), "F_DIV.DBF : présent");
    EXPECT_EQ(liste->item(5)->text(), "F_GPD.DBF : absent");
    EXPECT_FALSE(Controle<QCheckBox>(fiche.get(), "CBImportSalles")->isVisible());
    Coche("CBImport");
    ASSERT_TRUE(importer->isEnabled());

    // The memo is searched for two blocks rather than compared whole, so other lines may appear
    // between them.
    importer->click();
    const std::string memo = Memo("MTexteInfo");
    for (const char* ligne : {"Procédure d'importation depuis GEP : \nClasses importées : 2 \nElèves importés : 3 \n",
                              "Disciplines importées : 5 \nEnseignants importés : 3 \nServices importés : 2 \n"
                              "Professeurs principaux ajoutés : 2 "})
        EXPECT_NE(memo.find(ligne), std::string::npos) << memo;
    EXPECT_EQ(DernierMessage(), "Importation depuis GEP réalisée.  ");

    // The grids show the imported school, which Annuler keeps: it is already written.
    EXPECT_EQ(fiche->Compte(S::Classes)->text(), "2");
    EXPECT_EQ(fiche->Grille(S::Classes)->Texte(0, 0), "5B");
    EXPECT_EQ(fiche->Compte(S::Disciplines)->text(), "5");
    EXPECT_EQ(fiche->Compte(S::Professeurs)->text(), "3");
    // Annuler on the form keeps the import: the classes stay in G and the first class file stays
    // in the data folder.
    fiche->reject();
    EXPECT_EQ(NomsClasses(), (std::vector<std::string>{"5B", "6A"}));
    EXPECT_TRUE(std::filesystem::exists(G.PrefQlm.dossier_donnees + "Qlm00001.cla"));
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, "Collège des Tilleuls");  // not in the files imported
}

TEST_F(OngletsImport, ImportSconetDepuisLOnglet)
{
    const std::string sconet = dossier.chemin() + "sconet/";
    std::filesystem::create_directories(sconet);
    test::EcritExportSconet(sconet);
    Ouvre();
    Parcourt("BtnScoParcourir", sconet);
    QTableWidget* table = Controle<QTableWidget>(fiche.get(), "VLEFichiersSconet");
    // Each row pairs the root expected in a file with the name of the file found for it in the
    // folder.
    const char* attendus[][2] = {
        {"BEE_NOMENCLATURES", "nomenclatures.xml"}, {"BEE_ELEVES", "eleves.xml"}, {"STS_EDT", "sts.xml"}};
    for (int ligne = 0; ligne < 3; ++ligne)
        for (int colonne = 0; colonne < 2; ++colonne)
            EXPECT_EQ(table->item(ligne, colonne)->text().toStdString(), attendus[ligne][colonne]);
    Coche("CBScoImport");

    // Unlike the GEP test, the whole memo is compared here, so the order of the report lines is
    // checked too.
    Controle<QPushButton>(fiche.get(), "BtnScoImporter")->click();
    // The school's services go with its classes.
    EXPECT_EQ(Memo("MScoTexteInfo"), "Procédure d'importation depuis Sconet - STSWeb : \n"
                                     "Divisions importées : 2 - Terminé -\n"
                                     "Elèves importés : 4 - Terminé -\n"
                                     "Services des enseignants effacés (classes ou disciplines renumérotées) : 3 \n"
                                     "Groupes importés : 1 - Terminé -\n"
                                     "   Ligne ignorée, nom déjà pris : FRANÇAIS \n"
                                     "Matières importées : 6 - Terminé -\n"
                                     "Enseignants importés : 3 - Terminé -\n"
                                     "Services importés : 4 - Terminé -\n"
                                     "Professeurs principaux ajoutés : 1 - Terminé -");
    EXPECT_EQ(DernierMessage(), "Importation depuis SCONET - STSWeb réalisée.  ");
    EXPECT_EQ(fiche->Compte(S::Classes)->text(), "2");
    EXPECT_EQ(fiche->Compte(S::Disciplines)->text(), "6");
    EXPECT_EQ(fiche->Compte(S::Professeurs)->text(), "3");
    // The class names now come from the Sconet export, which names one class "Sixième A".
    EXPECT_EQ(NomsClasses(), (std::vector<std::string>{"5B", "Sixième A"}));
}

TEST_F(OngletsImport, RefuseeTantQuUneReunionExiste)
{
    const std::string gep = dossier.chemin() + "gep/";
    test::EcritExportGEP(gep);
    // A single default meeting is enough to block any import.
    G.Reunions.emplace_back();
    // A snapshot of the structure files, compared after the refused import to prove that nothing
    // was written.
    const auto avant = test::FichiersStructure();
    Ouvre();
    Parcourt("BtnParcourir", gep);
    Controle<QCheckBox>(fiche.get(), "CBImportClassesEleves")->setChecked(true);
    Controle<QPushButton>(fiche.get(), "BtnImporterGEP")->click();

    EXPECT_EQ(Memo("MTexteInfo"), "Importation impossible tant qu'existent des réunions pour l'établissement.");
    // Exactly one box, an error, and no confirmation beforehand.
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(test::FichiersStructure(), avant);
    // The grid still shows the starting school.
    EXPECT_EQ(fiche->Compte(S::Classes)->text(), "2");
    EXPECT_EQ(fiche->Grille(S::Classes)->Texte(0, 0), "4C");
}

// An export whose F_DIV.DBF holds no live row: the school stays, the report says why.
TEST_F(OngletsImport, UneSourceSansDivisionLaisseLEcole)
{
    const std::string gep = dossier.chemin() + "gep/";
    test::EcritExportGEP(gep);
    // Overwrites the class table just written with a one-column table whose single row the import
    // must not count as a division.
    test::EcritTableDBF(gep + "f_div.dbf", {{test::ColonneGEP(GEP_CODE_CLASSE)}, {{"6A"}}, {0}});
    const auto avant = test::FichiersStructure();
    Ouvre();
    Parcourt("BtnParcourir", gep);
    Controle<QCheckBox>(fiche.get(), "CBImportClassesEleves")->setChecked(true);
    // Presses the button from the keyboard; the ASSERT stops the test if the key could not be
    // delivered.
    ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>(fiche.get(), "BtnImporterGEP")));

    EXPECT_EQ(Memo("MTexteInfo"), "Procédure d'importation depuis GEP : \nClasses importées : 0 \n"
                                  "Aucune division lue dans F_DIV.DBF : structure conservée. ");
    ASSERT_EQ(interface.iu.messages.size(), 2u);  // the confirmation, then the error box
    EXPECT_EQ(interface.iu.messages[1].titre, "Importation depuis GEP");
    EXPECT_EQ(interface.iu.messages[1].icone, Icone::Erreur);
    // The failed read leaves the structure files and the grid as they were.
    EXPECT_EQ(test::FichiersStructure(), avant);
    EXPECT_EQ(fiche->Compte(S::Classes)->text(), "2");
    EXPECT_EQ(fiche->Grille(S::Classes)->Texte(0, 0), "4C");
}

// A click on either column of a row asks for that row's file; only a file with the row's
// root replaces it.
TEST_F(OngletsImport, UnClicSurUneLigneChoisitSonFichier)
{
    const std::string sconet = dossier.chemin() + "sconet/";
    std::filesystem::create_directories(sconet);
    // Holds the full paths of the three files written, which the cases below feed to the dialog.
    const test::ExportSconet fichiers = test::EcritExportSconet(sconet);
    Ouvre();
    QTableWidget* table = Controle<QTableWidget>(fiche.get(), "VLEFichiersSconet");
    // Each case gives a cell to click, the dialog's answer, the file name expected in column 1 of
    // that row afterwards, and the last message expected. With the rows as listed, row 1 takes
    // eleves.xml. Row 0 refuses eleves.xml and stays empty, with a message naming root
    // BEE_NOMENCLATURES. Annuler on row 1 keeps eleves.xml, and sts.xml on row 1 is refused.
    const struct {
        int ligne;
        int colonne;
        std::string reponse;  // "": Annuler
        std::string affiche;
        std::string message;
    } cas[] = {
        {1, 0, fichiers.eleves, "eleves.xml", ""},
        {2, 1, fichiers.sts, "sts.xml", ""},
        {0, 1, fichiers.eleves, "",
         "Le fichier  " + fichiers.eleves + "\nne correspond pas au fichier attendu.\nLa racine BEE_NOMENCLATURES n'existe pas."},
        {1, 1, "", "eleves.xml", ""},
        {1, 1, fichiers.sts, "eleves.xml",
         "Le fichier  " + fichiers.sts + "\nne correspond pas au fichier attendu.\nLa racine BEE_ELEVES n'existe pas."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.ligne) + " " + std::to_string(c.colonne) + " " + c.reponse);
        // Cleared for each case so DernierMessage reflects only this click.
        interface.iu.messages.clear();
        dialogues.reponses = {c.reponse};
        const int ouverts = dialogues.ouverts;
        test::CliqueCellule(table, c.ligne, c.colonne);
        // Exactly one dialog per click, whichever column was hit.
        EXPECT_EQ(dialogues.ouverts, ouverts + 1);
        EXPECT_EQ(table->item(c.ligne, 1)->text().toStdString(), c.affiche);
        EXPECT_EQ(DernierMessage(), c.message);
    }
    // From the keyboard: Enter on the current row.
    table->setCurrentCell(0, 0);
    dialogues.reponses = {fichiers.nomenclatures};
    test::Touche(table, Qt::Key_Return);
    EXPECT_EQ(table->item(0, 1)->text(), "nomenclatures.xml");
    // The Enter key is handled by the table and leaves the form open.
    EXPECT_TRUE(fiche->isVisible());
    // The three files chosen: every category.
    EXPECT_TRUE(Controle<QCheckBox>(fiche.get(), "CBScoImportClassesEleves")->isEnabled());
    EXPECT_TRUE(Controle<QCheckBox>(fiche.get(), "CBScoImportDisciplines")->isEnabled());
}

TEST_F(OngletsImport, SansQlmGepCompletLImportGEPResteImpossible)
{
    // Overwrites the field list in the application folder with two lines only, which the form must
    // judge incomplete.
    test::EcritOctets(DossierApplication() + "QlmGep.chp", "DIVCOD\r\nDIVLIB\r\n");
    test::EcritExportGEP(dossier.chemin() + "gep/");
    Ouvre();
    // Reported in the memo as soon as the form opens, before any folder is chosen.
    EXPECT_EQ(Memo("MTexteInfo"), "Importation GEP indisponible : fichier QlmGep.chp absent ou incomplet.");
    Parcourt("BtnParcourir", dossier.chemin() + "gep/");
    Controle<QCheckBox>(fiche.get(), "CBImportClassesEleves")->setChecked(true);
    // With a folder and a box ticked, the button still stays disabled.
    EXPECT_FALSE(Controle<QPushButton>(fiche.get(), "BtnImporterGEP")->isEnabled());
    // The rest of the editor is there.
    EXPECT_EQ(fiche->Compte(S::Disciplines)->text(), "4");
    EXPECT_TRUE(Controle<QPushButton>(fiche.get(), "BtnScoParcourir")->isEnabled());
}

TEST_F(OngletsImport, LesDeuxChoixDeSaisieDesNomsVontEnsemble)
{
    Ouvre();
    // Each pair holds the button clicked and its twin on the other tab, which must become checked
    // as well.
    const char* groupes[][2] = {{"RGSaisieDesNomsGEP2", "RGSaisieDesNomsSCONET2"},
                                {"RGSaisieDesNomsSCONET1", "RGSaisieDesNomsGEP1"}};
    for (const auto& [clique, autre] : groupes) {
        // Reset so that the last check proves the click itself marked the preferences as changed.
        G.PreferencesModifiees = false;
        Controle<QRadioButton>(fiche.get(), clique)->click();
        EXPECT_TRUE(Controle<QRadioButton>(fiche.get(), autre)->isChecked()) << clique;
        // The stored value is the last digit of the name clicked: "RGSaisieDesNomsGEP2" gives 2,
        // and "RGSaisieDesNomsSCONET1" gives 1.
        EXPECT_EQ(G.PrefQlm.saisie_noms_import, clique[std::strlen(clique) - 1] - '0');
        EXPECT_TRUE(G.PreferencesModifiees);
    }
}

} // namespace
} // namespace qlm
