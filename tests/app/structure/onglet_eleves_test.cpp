/*
 * Tests the pupils tab (index 3) of the structure editor: choosing a class, typing pupils,
 * importing and exporting text files, the name option, and how these changes are saved or
 * cancelled. The file dialog is replaced by a callback that records each request in `demandes` and
 * returns `fichier_choisi`, so a test sets the file before pressing a button; TearDown removes the
 * callback. Results are read from the window's working copy through Eleves(), which lists each
 * pupil with its id. Messages() gives every text the window showed, in order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "widgets/grille_saisie.h"
#include "base/choix_fichier.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

class OngletElevesFiche : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    std::unique_ptr<TFiche_StructurePedagogique> fiche;
    std::string fichier_choisi;
    std::vector<DemandeFichier> demandes;  // what the window asked the file dialog

    void SetUp() override
    {
        test::EcritEcoleStructure();
        // The callback is installed before the window is built, so every file request in the test
        // goes through it.
        RepondChoixFichier([this](const DemandeFichier& demande) {
            demandes.push_back(demande);
            return fichier_choisi;
        });
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        fiche->PCStrutureEtab()->setCurrentIndex(3);
        interface.iu.messages.clear();
    }
    // Removing the callback restores the real dialog for the tests that follow.
    void TearDown() override { RepondChoixFichier({}); }
    template <class T>
    T* Controle(const char* nom) { return test::Controle<T>(fiche.get(), nom); }
    // Types a name on the trailing row of the grid and presses Enter.
    static void SaisitSurLaDerniereLigne(TGrilleSaisie* grille, const QString& nom)
    {
        test::SaisitCellule(grille, grille->rowCount() - 1, 0, nom);
    }
    void ChoisitClasse(const QString& nom)
    {
        QComboBox* classes = Controle<QComboBox>("CBClasse");
        const int index = classes->findText(nom);
        ASSERT_GE(index, 0);
        classes->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is sent as a user's choice would
        // send it.
        emit classes->activated(index);
    }
    static void CompareDemandes(const DemandeFichier& demande, const DemandeFichier& attendue)
    {
        EXPECT_EQ(demande.enregistrer, attendue.enregistrer);
        EXPECT_EQ(demande.dossier_seul, attendue.dossier_seul);
        EXPECT_EQ(demande.titre, attendue.titre);
        EXPECT_EQ(demande.filtre, attendue.filtre);
        EXPECT_EQ(demande.dossier, attendue.dossier);
        EXPECT_EQ(demande.extension, attendue.extension);
    }
    // The pupils of the class of that number in the edited structure, with their ids.
    std::vector<std::pair<std::string, int32_t>> Eleves(int32_t numero) const
    {
        std::vector<std::pair<std::string, int32_t>> eleves;
        const StructurePedagogique& s = fiche->Edition().copie;
        // at() throws std::out_of_range when no class has that number, instead of reading outside
        // the list.
        for (const REleve& e : s.ClassesEtab.at(size_t(IndexClasseEtab(s, numero))).eleves)
            eleves.emplace_back(e.nom, e.id);
        return eleves;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> textes;
        for (const auto& m : interface.iu.messages) textes.push_back(m.texte);
        return textes;
    }
};

TEST_F(OngletElevesFiche, LExportDemandeAvantDeRemplacerEtDitSonEchec)
{
    fichier_choisi = dossier.chemin() + "eleves.txt";
    test::EcritOctets(fichier_choisi, "ancien\r\n");
    // Non refuses to replace the existing file, whose bytes must stay as they were.
    interface.iu.reponses = {Reponse::Non};
    Controle<QPushButton>("BtnExporter")->click();
    EXPECT_EQ(test::LitOctets(fichier_choisi), "ancien\r\n");

    interface.iu.messages.clear();
    // The folder does not exist, so the save fails and only the failure message is shown.
    fichier_choisi = dossier.chemin() + "absent/eleves.txt";
    Controle<QPushButton>("BtnExporter")->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Le fichier \"" + fichier_choisi + "\" n'a pas pu être enregistré.");

    interface.iu.messages.clear();
    fichier_choisi = dossier.chemin() + "nouveau.txt";
    Controle<QPushButton>("BtnExporter")->click();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le fichier a été enregistré."});
    // A new file is written without a question, one name per line with CRLF endings.
    EXPECT_EQ(test::LitOctets(fichier_choisi), "DURAND Jean\r\n");
}

TEST_F(OngletElevesFiche, LImportEtLExportDemandentUnFichierTexteEtLeLisentOuLEcrivent)
{
    ChoisitClasse("5B");
    const std::string dossier_appli = G.PrefQlm.dossier_application;
    ASSERT_FALSE(dossier_appli.empty());
    fichier_choisi = dossier_appli + "5B.txt";
    test::EcritOctets(fichier_choisi, "b\x90ranger \x92gir\r\nNOUVEAU Paul\r\n");  // code page 850
    // Ticking the box means the file is read in the DOS encoding.
    ASSERT_TRUE(test::PresseAuClavier(Controle<QCheckBox>("CBFichierDOS")));
    ASSERT_TRUE(Controle<QCheckBox>("CBFichierDOS")->isChecked());
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>("BtnImporter")));
    ASSERT_EQ(demandes.size(), 1u);
    // Fields that are not named keep their defaults, here a file to open, not a folder and not a
    // save.
    CompareDemandes(demandes[0], {.titre = "Quelmo - Importation des élèves d'une classe à partir d'un fichier Texte",
                                  .filtre = "Fichiers Texte (*.txt);;Tous les fichiers (*)",
                                  .dossier = dossier_appli,
                                  .extension = "txt"});
    // Read as a DOS file: its é and Æ arrive as such.
    ASSERT_EQ(Eleves(7).size(), 2u);
    EXPECT_EQ(Eleves(7)[0].first, "NOUVEAU Paul");
    // The imported names are stored sorted, and both accented letters are decoded.
    EXPECT_EQ(Eleves(7)[1].first, "bÉranger Ægir");

    fichier_choisi = dossier_appli + "export.txt";
    ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>("BtnExporter")));
    ASSERT_EQ(demandes.size(), 2u);
    CompareDemandes(demandes[1], {.enregistrer = true,
                                  .titre = "Quelmo - Enregistrement des élèves d'une classe dans un fichier Texte",
                                  .filtre = "Fichier texte (*.txt)",
                                  .dossier = dossier_appli,
                                  .extension = "txt"});
    EXPECT_EQ(Messages().back(), "Le fichier a été enregistré.");
    EXPECT_EQ(test::LitOctets(fichier_choisi), "NOUVEAU Paul\r\nb\xC9ranger \xC6gir\r\n");  // Windows-1252
}

TEST_F(OngletElevesFiche, LImportChoisitSonFichierDansLeVraiDialogue)
{
    // With the callback removed, pressing Importer opens the real QFileDialog.
    RepondChoixFichier({});
    ChoisitClasse("4C");
    const std::string dossier_appli = G.PrefQlm.dossier_application;
    test::EcritOctets(dossier_appli + "4C.txt", "MARTIN Léa\r\nPETIT Jules\r\n");
    bool demande_vue = false;
    // The callback runs when the dialog opens and checks how it was set up before it answers.
    const test::AttenteFenetre attente = test::QuandOuverte<QFileDialog>([&](QFileDialog* dialogue) {
        demande_vue = true;
        EXPECT_EQ(dialogue->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialogue->windowTitle(), "Quelmo - Importation des élèves d'une classe à partir d'un fichier Texte");
        EXPECT_EQ(dialogue->nameFilters(), (QStringList{"Fichiers Texte (*.txt)", "Tous les fichiers (*)"}));
        EXPECT_EQ(dialogue->directory().absolutePath() + "/", QString::fromStdString(dossier_appli));
        EXPECT_EQ(dialogue->defaultSuffix(), "txt");
        // The name typed where the focus is, then Enter.
        test::Active(dialogue);
        QWidget* saisie = QApplication::focusWidget();
        // If the focus is not inside the dialog, rejecting it keeps the test from blocking on a
        // modal window.
        if (!saisie || saisie->window() != dialogue) return dialogue->reject();
        test::TapeAuFocus("4C.txt");
        test::ToucheAuFocus(Qt::Key_Return);
        // If Return did not accept the file, the dialog is closed so the test can go on.
        if (dialogue->isVisible()) dialogue->reject();
    });
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>("BtnImporter")));
    EXPECT_TRUE(demande_vue);
    ASSERT_EQ(Eleves(3).size(), 2u);
    EXPECT_EQ(Eleves(3)[0].first, "MARTIN Léa");
    EXPECT_EQ(Eleves(3)[1].first, "PETIT Jules");
}

TEST_F(OngletElevesFiche, UneClasseAjouteeEtSesElevesSontEnregistresParOK)
{
    fiche->PCStrutureEtab()->setCurrentIndex(1);
    // Adds class 3D on the classes tab, so it can be chosen on the pupils tab.
    SaisitSurLaDerniereLigne(fiche->Grille(SectionStructure::Classes), "3D");
    fiche->PCStrutureEtab()->setCurrentIndex(3);
    ChoisitClasse("3D");
    TGrilleSaisie* grille = Controle<TGrilleSaisie>("GridEleves");
    SaisitSurLaDerniereLigne(grille, "ZOLA Emile");
    SaisitSurLaDerniereLigne(grille, "ALBERT Paul");
    // Two pupils plus the trailing empty row.
    EXPECT_EQ(grille->rowCount(), 3);
    EXPECT_EQ(Controle<QLabel>("LNbElevesClasse")->text(), "2");
    // 3 pupils written by SetUp plus the 2 new ones.
    EXPECT_EQ(Controle<QLabel>("LNbElevesEtablissement")->text(), "5");
    fiche->BoutonOK()->click();
    ASSERT_FALSE(fiche->isVisible()) << (Messages().empty() ? "" : Messages().back());

    // Ids are given in entry order, ZOLA 73 then ALBERT 74, and the file lists the names sorted,
    // each followed by its id.
    EXPECT_EQ(test::LitOctets(G.PrefQlm.dossier_donnees + "Qlm00001.cla"),
              "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\n2\r\nALBERT Paul\r\n74\r\nZOLA Emile\r\n73\r\n");
    G.Structure = StructurePedagogique();
    ASSERT_TRUE(ChargeStructurePedagogique());
    // The highest id is saved, so after a reload the next pupil gets 75.
    EXPECT_EQ(G.Structure.IdEleveMax, 74);
}

TEST_F(OngletElevesFiche, LOptionDeSaisieEstUnePreferenceAppliqueeAuxNoms)
{
    G.PreferencesModifiees = false;
    Controle<QRadioButton>("RBNomsEleveUnPrenom")->click();
    EXPECT_EQ(G.PrefQlm.saisie_noms_eleves, 1);
    EXPECT_TRUE(G.PreferencesModifiees);
    TGrilleSaisie* grille = Controle<TGrilleSaisie>("GridEleves");
    // With one first name, the trailing space is dropped and the hyphenated first name is
    // capitalised on each part.
    SaisitSurLaDerniereLigne(grille, "dupont jean-pierre ");
    EXPECT_EQ(grille->Texte(1, 0), "DUPONT Jean-Pierre");
}

TEST_F(OngletElevesFiche, AnnulerNommeLesElevesModifies)
{
    ChoisitClasse("4C");
    SaisitSurLaDerniereLigne(Controle<TGrilleSaisie>("GridEleves"), "NOUVEL Eleve");
    interface.iu.reponses = {Reponse::Non};
    fiche->BoutonAnnuler()->click();
    EXPECT_TRUE(fiche->isVisible());
    // Only the pupils were changed, so only they are named.
    EXPECT_EQ(Messages().back(), "Vous avez modifié la configuration :\n  Elèves\nEtes vous certain de vouloir annuler "
                                 "ces modifications ?");
}

TEST_F(OngletElevesFiche, LImportRemplaceLesElevesApresLaQuestion)
{
    ChoisitClasse("5B");
    const auto ids = [this] { return Eleves(7); };
    const auto avant = ids();
    // A missing file gives an error and leaves the pupils and their ids unchanged.
    fichier_choisi = dossier.chemin() + "absent.txt";
    Controle<QPushButton>("BtnImporter")->click();
    EXPECT_EQ(interface.iu.messages.back().icone, Icone::Erreur);
    EXPECT_EQ(ids(), avant);

    fichier_choisi = dossier.chemin() + "5B.txt";
    test::EcritOctets(fichier_choisi, "b\x90ranger \x92gir\r\nNOUVEAU Paul\r\n");  // code page 850
    // Non to the replace question also leaves the class as it was.
    interface.iu.reponses = {Reponse::Non};
    Controle<QPushButton>("BtnImporter")->click();
    EXPECT_EQ(ids(), avant);

    Controle<QCheckBox>("CBFichierDOS")->setChecked(true);
    interface.iu.reponses = {Reponse::Oui};
    Controle<QPushButton>("BtnImporter")->click();
    // Finds the id of the existing pupil whose name differs from an imported one only in case.
    int32_t id_beranger = -1;
    for (const auto& [nom, id] : avant)
        if (nom == "BÉRANGER Ægir") id_beranger = id;
    using Eleve = std::pair<std::string, int32_t>;
    // The pupil whose name matches keeps their id, and the new name gets the next id, 73.
    EXPECT_EQ(ids(), (std::vector<Eleve>{{"NOUVEAU Paul", 73}, {"bÉranger Ægir", id_beranger}}));
    EXPECT_EQ(Controle<QLabel>("LNbElevesClasse")->text(), "2");
}

// A file with no name, or that cannot be read, leaves the class's pupils; a file saved as
// "Unicode" by Windows Notepad is read.
TEST_F(OngletElevesFiche, UnFichierSansNomGardeLesElevesUnFichierUnicodeEstLu)
{
    ChoisitClasse("5B");
    const auto avant = Eleves(7);
    ASSERT_FALSE(avant.empty());
    test::EcritOctets(dossier.chemin() + "vide.txt", "");
    // The length 14 keeps the leading NUL byte, which a C string would cut off.
    test::EcritOctets(dossier.chemin() + "nul.txt", std::string("\0DUPONT Jean\r\n", 14));
    const std::string conserves = "\nLes élèves de la classe n'ont pas été modifiés.";
    const struct {
        std::string chemin;
        std::string message;
    } cas[] = {
        {dossier.chemin() + "vide.txt", "ne contient aucun nom d'élève."},
        {dossier.chemin() + "nul.txt", "ne contient aucun nom d'élève."},
        {dossier.chemin(), "n'a pas été lu : c'est un dossier, pas un fichier ordinaire."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        interface.iu.messages.clear();
        demandes.clear();
        fichier_choisi = c.chemin;
        interface.iu.reponses = {Reponse::Oui};
        // Each case is answered Oui, so the window goes as far as reading the file before it
        // refuses.
        ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>("BtnImporter")));
        ASSERT_EQ(demandes.size(), 1u);
        EXPECT_FALSE(demandes[0].enregistrer);
        ASSERT_EQ(interface.iu.messages.size(), 2u);  // the question, then why nothing changed
        EXPECT_EQ(interface.iu.messages[1].texte, "Le fichier \"" + c.chemin + "\" " + c.message + conserves);
        EXPECT_EQ(interface.iu.messages[1].icone, Icone::Erreur);
        EXPECT_EQ(Eleves(7), avant);
        EXPECT_EQ(Controle<QLabel>("LNbElevesClasse")->text(), QString::number(avant.size()));
    }

    // "ZOLA Émile\r\nŒUVRE Zoé 中\r\n" in UTF-16, little-endian after its mark.
    fichier_choisi = dossier.chemin() + "unicode.txt";
    // The byte-order mark is followed by the UTF-16 code units of the text.
    const QString texte = QString::fromUtf8("ZOLA Émile\r\nŒUVRE Zoé 中\r\n");
    test::EcritOctets(fichier_choisi, "\xFF\xFE" + std::string(reinterpret_cast<const char*>(texte.utf16()),
                                                                size_t(texte.size()) * 2));
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(test::PresseAuClavier(Controle<QPushButton>("BtnImporter")));
    ASSERT_EQ(Eleves(7).size(), 2u);
    EXPECT_EQ(Eleves(7)[0].first, "ZOLA Émile");
    // A character with no place in the saved encoding is stored as '?'.
    EXPECT_EQ(Eleves(7)[1].first, "ŒUVRE Zoé ?");
    fiche->BoutonOK()->click();
    ASSERT_FALSE(fiche->isVisible()) << (Messages().empty() ? "" : Messages().back());
    const std::string classe = test::LitOctets(G.PrefQlm.dossier_donnees + "Qlm00007.cla");
    EXPECT_NE(classe.find("\r\n2\r\nZOLA \xC9mile\r\n"), std::string::npos) << classe;
    // The class file is written in the single-byte encoding, with the same '?' in place of the
    // character it cannot hold.
    EXPECT_NE(classe.find("\x8CUVRE Zo\xE9 ?\r\n"), std::string::npos) << classe;
}

TEST_F(OngletElevesFiche, UnNiveauSansClasseDesactiveLaGrilleEtLesBoutons)
{
    // Adds a level with no class, before a new window is built that reads it.
    G.Structure.Niveaux.push_back("3ème");
    fiche = std::make_unique<TFiche_StructurePedagogique>();
    fiche->PCStrutureEtab()->setCurrentIndex(3);
    QComboBox* niveaux = Controle<QComboBox>("CBNiveau");
    const int sans_classe = niveaux->findText("3ème");
    ASSERT_GE(sans_classe, 0);
    niveaux->setCurrentIndex(sans_classe);
    emit niveaux->activated(sans_classe);
    // With no class to show, every pupil action is disabled, and so is printing.
    for (const char* nom : {"Btn_Ajouter_Eleve", "BtnSupprimerTousEleves", "BtnImporter", "BtnExporter"})
        EXPECT_FALSE(Controle<QPushButton>(nom)->isEnabled()) << nom;
    EXPECT_FALSE(fiche->BtnImprimer()->isEnabled());
}

} // namespace
} // namespace qlm
