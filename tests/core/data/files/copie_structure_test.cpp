/*
 * Exercises saving an edited copy of the pedagogical structure. Each test starts from a structure
 * file and two pupil files, written with CRLF endings into a temporary data folder and loaded into
 * G.Structure. A copy of G.Structure is then edited, checked with VerifieStructure and saved with
 * EnregistreStructure. The tests compare the resulting bytes on disk, the global structure and the
 * user messages: an unchanged copy rewrites identical bytes, an edited one replaces G.Structure,
 * and a failed save leaves memory and Etab.cfg as they were with one message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/files/copie_structure.h"
#include "data/files/fichier_structure.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

using Lignes = std::vector<std::string>;
using test::LitOctets;
using test::OctetsCrLf;

// Structure file lines as stored on disk; the pupil lists of 5B and 4C are written below to
// CheminClasse(7) and CheminClasse(123).
const Lignes Etab = {"QUELMO 1.1a", "## Ne pas modifier ce fichier ! ##", "01 23 45 67 89", "", "", "",
                     "41", "12", "3333", "3333", "3333", "3333", "3333", "3333", "3333", "3333", "3333",
                     "3333",
                     // subjects
                     "2", "Français", "FRA", "", "", "", "3", "Sans discipline", "SD", "", "", "", "9",
                     // levels, classes, groups
                     "1", "5ème", "2", "5B", "5ème", "5B", "", "", "", "7", "4C", "", "4C", "", "", "", "123",
                     "0",
                     // teachers
                     "2", "DUPONT Hélène", "DUP", "1", "-", "", "-", "-", "12", "1", "2", "7", "3",
                     "MARTIN Loïc", "MAR", "2", "-", "", "-", "-", "4", "1", "2", "123", "9",
                     // rooms
                     "1", "Préau", "1"};
// Accented and ligature names check that a load and save round trip keeps every byte, which the
// first test asserts on the second pupil.
const Lignes Classe5B = {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "2", "ŒUVRE Zoé", "41",
                         "BÉRANGER Ægir", "3"};
const Lignes Classe4C = {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "1", "DURAND Jean", "17"};

class CopieStructure : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;

    // InitDossiers runs first because the writes below use the paths it leaves in G.PrefQlm.
    void SetUp() override
    {
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        test::EcritOctets(G.PrefQlm.fichier_etab, OctetsCrLf(Etab));
        test::EcritOctets(CheminClasse(7), OctetsCrLf(Classe5B));
        test::EcritOctets(CheminClasse(123), OctetsCrLf(Classe4C));
        Recharge();
    }

    // G.Structure is reset before loading so nothing from an earlier load survives; the ASSERT in
    // this void helper only returns from the helper, not from the calling test.
    static void Recharge()
    {
        G.Structure = StructurePedagogique();
        ASSERT_TRUE(ChargeStructurePedagogique());
        ChargeElevesClasses(G.Structure);
    }

    // The three files as they stand on disk.
    static Lignes Fichiers()
    {
        // Raw bytes per file, so the comparison catches any change, line endings included.
        return {LitOctets(G.PrefQlm.fichier_etab), LitOctets(CheminClasse(7)), LitOctets(CheminClasse(123))};
    }
};

TEST_F(CopieStructure, UneCopieInchangeeReecritLesMemesOctets)
{
    const Lignes avant = Fichiers();
    StructurePedagogique copie = G.Structure;
    for (RClasse& classe : copie.ClassesEtab) classe.etat_eleves = EtatEleves::AEnregistrer;  // every pupil file rewritten
    // Deleting two of the files before saving proves the save writes them again instead of leaving
    // the old ones, so equality with `avant` means identical regenerated bytes.
    std::filesystem::remove(CheminClasse(7));
    std::filesystem::remove(G.PrefQlm.fichier_etab);

    ASSERT_TRUE(EnregistreStructure(copie));
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_TRUE(interface.iu.messages.empty());
    EXPECT_EQ(G.Structure.ClassesEtab.at(0).etat_eleves, EtatEleves::Enregistres);
    EXPECT_EQ(G.Structure.ClassesEtab.at(0).eleves.at(1).nom, "BÉRANGER Ægir");
}

TEST_F(CopieStructure, UneCopieModifieeEstEnregistreeEtDevientLaStructure)
{
    StructurePedagogique copie = G.Structure;
    copie.EtabCoordonnees.telephone = "04 00 00 00 00";
    copie.Salles.push_back(RSalle("Salle 12"));
    copie.Salles.back().index = 2;
    copie.SallesModifiees = true;
    RClasse& classe_4c = copie.ClassesEtab.at(1);
    classe_4c.eleves.push_back(REleve("", "ZOLA Émile", 42, 0, 1));
    classe_4c.etat_eleves = EtatEleves::AEnregistrer;
    // Raised to the new pupil's id 42; the reload below checks that the value persists.
    copie.IdEleveMax = 42;
    copie.ElevesModifies = true;
    copie.Professeurs.push_back(RProf("ALBERT Marc", "ALB", "-", "-", "-", 13, 0, 1));
    copie.Professeurs.back().services = {{7, 3}};
    copie.IdProfMax = 13;
    copie.ProfesseursModifies = true;
    const std::string classe_5b = LitOctets(CheminClasse(7));

    // Run before `attendu` is taken, so the expected lines already reflect the teacher sort
    // applied here.
    EXPECT_FALSE(VerifieStructure(copie));
    ASSERT_EQ(copie.Professeurs.size(), 3u);
    EXPECT_EQ(copie.Professeurs[0].nom, "ALBERT Marc");  // teachers sorted by name when they changed
    // Captured before saving because EnregistreStructure moves the copy's contents into
    // G.Structure, as the next check shows.
    const Lignes attendu = LignesStructure(copie).lignes;

    ASSERT_TRUE(EnregistreStructure(copie));
    EXPECT_TRUE(copie.Professeurs.empty());  // moved into the global structure
    EXPECT_FALSE(G.Structure.ElevesModifies || G.Structure.SallesModifiees || G.Structure.ProfesseursModifies);
    EXPECT_EQ(G.Structure.ClassesEtab.at(1).etat_eleves, EtatEleves::Enregistres);
    // 5B was never marked AEnregistrer, so its file must keep its exact bytes.
    EXPECT_EQ(LitOctets(CheminClasse(7)), classe_5b);  // an unchanged class is not rewritten

    // Reloading from disk shows what was written, not just what memory holds.
    Recharge();
    EXPECT_EQ(LignesStructure(G.Structure).lignes, attendu);
    EXPECT_EQ(G.Structure.EtabCoordonnees.telephone, "04 00 00 00 00");
    EXPECT_EQ(G.Structure.Professeurs.at(0).services, (std::vector<std::vector<int32_t>>{{7, 3}}));
    const std::vector<REleve>& eleves = G.Structure.ClassesEtab.at(1).eleves;
    ASSERT_EQ(eleves.size(), 2u);
    EXPECT_EQ(eleves[1].nom, "ZOLA Émile");
    EXPECT_EQ(eleves[1].id, 42);
    EXPECT_EQ(G.Structure.IdEleveMax, 42);
}

// Removing a subject must drop it from teachers' services and mark the teachers as modified.
TEST_F(CopieStructure, VerificationNettoieLesServices)
{
    StructurePedagogique copie = G.Structure;
    copie.Disciplines.erase(copie.Disciplines.begin());  // Français (3) goes
    copie.DisciplinesModifiees = true;
    // Unchanged teachers keep their order.
    EXPECT_TRUE(VerifieStructure(copie));
    EXPECT_EQ(copie.Professeurs.at(0).nom, "DUPONT Hélène");
    EXPECT_EQ(copie.Professeurs.at(0).services, (std::vector<std::vector<int32_t>>{{7, 9}}));
    EXPECT_TRUE(copie.ProfesseursModifies);
}

// A directory in place of 4C's pupil file makes the rename onto that path fail.
void DossierALaPlaceDuFichierDeClasse()
{
    std::filesystem::remove(CheminClasse(123));
    std::filesystem::create_directory(CheminClasse(123));
}

// Puts the data folder under the existing Etab.cfg file, so no file can be created there; the
// message then names the first pupil file under that path.
void FichierALaPlaceDuDossierDeDonnees()
{
    const std::string fichier = G.PrefQlm.fichier_etab;
    G.PrefQlm.dossier_donnees = fichier + "/";
    G.PrefQlm.fichier_etab = fichier + "/Etab.cfg";
}

TEST_F(CopieStructure, UnEchecNeChangeNiLaMemoireNiEtab)
{
    const std::string etab = G.PrefQlm.fichier_etab;
    const std::string etab_avant = LitOctets(etab);
    const Lignes structure_avant = LignesStructure(G.Structure).lignes;

    const struct {
        const char* nom;
        void (*bloque)();
        std::string fichier_signale;
    } cas[] = {
        // The second pupil file's rename fails, before Etab.cfg is replaced.
        {"renommage", DossierALaPlaceDuFichierDeClasse, CheminClasse(123)},
        // No temporary file can be written: nothing is replaced.
        {"écriture", FichierALaPlaceDuDossierDeDonnees, etab + "/Qlm00007.cla"},
    };
    // Both cases share one fixture, so the second runs with the first's directory still in place
    // of 4C's file.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        interface.iu.messages.clear();
        c.bloque();
        // Emptying the rooms and marking every class makes the save write both the structure file
        // and each pupil file.
        StructurePedagogique copie = G.Structure;
        copie.Salles.clear();
        copie.SallesModifiees = true;
        for (RClasse& classe : copie.ClassesEtab) classe.etat_eleves = EtatEleves::AEnregistrer;

        EXPECT_FALSE(EnregistreStructure(copie));
        ASSERT_EQ(interface.iu.messages.size(), 1u);
        EXPECT_EQ(interface.iu.messages[0].texte,
                  "Impossible d'enregistrer le fichier " + c.fichier_signale + ".\nLe fichier précédent est conservé.");
        EXPECT_EQ(LignesStructure(G.Structure).lignes, structure_avant);
        EXPECT_EQ(LitOctets(etab), etab_avant);
        // Temporary files start with a dot; none may be left behind in the data folder after a
        // failure.
        for (const auto& entree : std::filesystem::directory_iterator(dossier.chemin() + SousDossierDonnees))
            EXPECT_NE(entree.path().filename().string().front(), '.') << "temporaire laissé : " << entree.path();
        // The copy is kept for another try.
        EXPECT_TRUE(copie.SallesModifiees);
        EXPECT_TRUE(copie.Salles.empty());
        EXPECT_EQ(copie.ClassesEtab.at(0).etat_eleves, EtatEleves::AEnregistrer);
    }
}

} // namespace
} // namespace qlm
