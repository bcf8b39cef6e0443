/*
 * These tests cover editing pupils in the structure edit, from the grid shown for one class back
 * into the edit copy and then to disk. A class is shown with AfficheEleves, rows are typed or
 * deleted in the grid, RecupereEleves takes the grid back into the copy, and EnregistreEdition
 * writes the files. The tests check name normalisation and uniqueness messages, the per-class
 * state (EnSaisie, AEnregistrer, Enregistres), byte-ordered sorting, new identifiers taken from
 * IdEleveMax, and identifiers kept when an import matches an existing name.
 */
#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "structure_edit/edition_eleves.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

// The school of ecole_structure.h: 4C (3) with DURAND Jean, 5B (7) with two pupils.
class EditionElevesTest : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    // The edit session, holding a copy of G.Structure that the tests change.
    EditionStructure e;
    // The grid of the class currently shown.
    GrilleEleves g;

    void SetUp() override
    {
        test::EcritEcoleStructure();
        // Each test starts from the school files written just before.
        e = OuvreEditionStructure(G.Structure, false);
    }
    // The class is dereferenced without a check, so the number must exist in the copy.
    const RClasse& Classe(int32_t numero) { return *RechercheClasseEtab(e.copie, numero); }
    // The structure and pupils as the files hold them after OK.
    void EnregistreEtRelit()
    {
        ASSERT_TRUE(EnregistreEdition(e));
        G.Structure = StructurePedagogique();
        ASSERT_TRUE(ChargeStructurePedagogique());
        ChargeElevesClasses(G.Structure);
    }
    static std::vector<std::string> Noms(const RClasse& classe)
    {
        std::vector<std::string> noms;
        for (const REleve& eleve : classe.eleves) noms.push_back(eleve.nom);
        return noms;
    }
};

// The name " dupont jean-pierre " is trimmed, its surname is uppercased and its first name is
// capitalised. Counts after typing: class 3 holds DURAND plus two pupils, which is 3, and the
// school holds 3 plus 5B's two, which is 5. The new pupils take ids 73 and 74, and the sorted
// names put DUPONT first.
TEST_F(EditionElevesTest, DeuxElevesSaisisSontEcritsAvecDeNouveauxIdentifiants)
{
    AfficheEleves(e, g, 3);
    ASSERT_TRUE(SaisitEleve(e, g, 1, " dupont jean-pierre ", "", 1));
    ASSERT_TRUE(SaisitEleve(e, g, 2, "Zorro", "", 0));
    EXPECT_EQ(Classe(3).etat_eleves, EtatEleves::EnSaisie);
    const ComptesEleves comptes = CompteEleves(e, g);
    EXPECT_EQ(comptes.classe, 3u);
    EXPECT_EQ(comptes.niveau, 3u);
    EXPECT_EQ(comptes.etablissement, 5u);
    RecupereEleves(e, g);  // as OK does
    EnregistreEtRelit();
    const RClasse& classe = *RechercheClasseEtab(G.Structure, 3);
    EXPECT_EQ(Noms(classe), (std::vector<std::string>{"DUPONT Jean-Pierre", "DURAND Jean", "Zorro"}));
    EXPECT_EQ(classe.eleves[0].id, 73);
    EXPECT_EQ(G.Structure.IdEleveMax, 74);
}

// Row 2 is the trailing new row of 5B. Typing "œuvre zoé" there clashes with the existing ŒUVRE
// Zoé regardless of case, and empty text on that row is accepted without a message. Since nothing
// is accepted, the class stays Enregistres.
TEST_F(EditionElevesTest, LesSaisiesRefuseesDisentPourquoi)
{
    AfficheEleves(e, g, 7);
    const struct {
        size_t ligne;
        std::string texte;
        std::string message;
    } cas[] = {
        {0, "  ", "Le nom est vide"},
        {2, "œuvre zoé", "Ce nom est déjà utilisé.\nDans la classe, le nom de chaque élève doit être unique. "},
        {2, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        interface.iu.messages.clear();
        // The row's current name is passed as the previous value, or "" for the trailing row,
        // which g.lignes does not hold.
        EXPECT_EQ(SaisitEleve(e, g, c.ligne, c.texte, c.ligne < g.lignes.size() ? g.lignes[c.ligne].nom : "", 0),
                  c.message.empty());
        EXPECT_EQ(interface.iu.messages.empty() ? "" : interface.iu.messages[0].texte, c.message);
    }
    EXPECT_EQ(Classe(7).etat_eleves, EtatEleves::Enregistres);
}

// After a confirmed deletion, showing no class (-1) takes the displayed class back into the copy.
// This marks the class AEnregistrer and sets ElevesModifies, so the save writes only the remaining
// pupil.
TEST_F(EditionElevesTest, UnNiveauSansClasseRecueilleLaClasseAffichee)
{
    AfficheEleves(e, g, 7);
    const std::string restant = g.lignes[1].nom;
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeEleve(e, g, 0));
    AfficheEleves(e, g, -1);
    EXPECT_EQ(g.numero, -1);
    EXPECT_EQ(Classe(7).etat_eleves, EtatEleves::AEnregistrer);
    EXPECT_TRUE(e.copie.ElevesModifies);
    EnregistreEtRelit();
    EXPECT_EQ(Noms(*RechercheClasseEtab(G.Structure, 7)), std::vector<std::string>{restant});
}

// A pupil is typed, then the class is renamed and the classes are re-sorted before RecupereEleves.
// The reload, which finds the class by its new name, must still hold the typed pupil among the
// three sorted names.
TEST_F(EditionElevesTest, UneClasseRenommeeGardeSesElevesSaisis)
{
    AfficheEleves(e, g, 7);
    ASSERT_TRUE(SaisitEleve(e, g, 2, "ALBERT Paul", "", 0));
    ASSERT_TRUE(SaisitClasse(e, 1, 0, "5B bis", "5B"));
    RangeClasses(e.copie);
    RecupereEleves(e, g);
    EnregistreEtRelit();
    const RClasse* classe = RechercheClasseNom(G.Structure, "5B bis");
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(Noms(*classe), (std::vector<std::string>{"ALBERT Paul", "BÉRANGER Ægir", "ŒUVRE Zoé"}));
}

// The names sort by raw bytes, so uppercase comes before lowercase. "DUPONT" precedes "Dupont"
// because 'U' (0x55) is below 'u' (0x75), and "Z" (0x5A) precedes "a" (0x61).
TEST_F(EditionElevesTest, LeTriEstStableEtParOctets)
{
    AfficheEleves(e, g, 3);
    g.lignes.clear();
    for (const char* nom : {"b", "Z", "DUPONT", "Dupont", "a"}) g.lignes.emplace_back("", nom, 0, 0, 1);
    // The rows are replaced straight in the grid, so the class is marked as being typed to make
    // RecupereEleves take them.
    RechercheClasseEtab(e.copie, 3)->etat_eleves = EtatEleves::EnSaisie;
    RecupereEleves(e, g);
    EXPECT_EQ(Noms(Classe(3)), (std::vector<std::string>{"DUPONT", "Dupont", "Z", "a", "b"}));
}

// "Dupont Jean" matches "DUPONT Jean" regardless of case, so it keeps id 12 and the reserve text
// while taking the imported spelling. NOUVEAU Paul gets IdEleveMax + 1 = 41 and advances the
// counter. MARTIN Léa is not imported and does not appear in the result.
TEST(EditionEleves, UnNomImporteDejaDansLaClasseGardeSonIdentifiant)
{
    StructurePedagogique s;
    s.IdEleveMax = 40;
    std::vector<REleve> avant;
    avant.emplace_back("reserve", "DUPONT Jean", 12, 0, 1);
    avant.emplace_back("", "MARTIN Léa", 13, 0, 1);
    const std::vector<REleve> apres = ElevesImportes(s, avant, {"Dupont Jean", "NOUVEAU Paul"});
    ASSERT_EQ(apres.size(), 2u);
    EXPECT_EQ(apres[0].id, 12);
    EXPECT_EQ(apres[0].nom, "Dupont Jean");
    EXPECT_EQ(apres[0].texte_reserve, "reserve");
    EXPECT_EQ(apres[1].id, 41);
    EXPECT_EQ(s.IdEleveMax, 41);
}

// The first call confirms and empties class 3. The second call finds an empty class, returns false
// and asks nothing, so only one message is recorded in total.
TEST_F(EditionElevesTest, SupprimerTousNeDemandeRienSurUneClasseVide)
{
    AfficheEleves(e, g, 3);
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeTousEleves(e, g));
    EXPECT_TRUE(Classe(3).eleves.empty());
    EXPECT_FALSE(SupprimeTousEleves(e, g));
    EXPECT_EQ(interface.iu.messages.size(), 1u);
}

} // namespace
} // namespace qlm
