/*
 * Checks how RemplitContenuAffichage fills a ContenuAffichage from a prepared meeting for each
 * display kind, and how LignesHoraires and DisposeGrilleAffichage behave. The fixture builds a
 * fresh test::ReunionAffichee for every test. Its Contenu helper runs the fill, and Colonnes and
 * Objets flatten the result so a whole table compares in one EXPECT_EQ. The fill is checked for
 * count text, rows, row objects, header fields, absent people, unknown ids and an appointment
 * without its request. Two free tests cover session lines and column widths from a measure block.
 */
#include <gtest/gtest.h>

#include "data/base/codes.h"
#include "data/base/globales.h"
#include "support/reunion_affichee.h"
#include "views/contenu_affichage.h"

namespace qlm {
namespace {

using test::Heure;

class ContenuAffichageTest : public testing::Test {
protected:
    // Global data is reset after each test so that nothing set by one test carries into the next.
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    // The class name is always "6A" and impossible appointments are shown unless asked otherwise.
    // A false return fails the test, but the content is still returned.
    ContenuAffichage Contenu(GenreAffichage genre, int32_t id, bool impossibles = true)
    {
        ContenuAffichage contenu;
        EXPECT_TRUE(RemplitContenuAffichage(genre, jeu.reunion, id, "6A", impossibles, contenu));
        return contenu;
    }

    // gtest builds a new fixture for each test, so edits such as jeu.P(1).modifs stay within one
    // test.
    test::ReunionAffichee jeu;
};

using Lignes = std::vector<std::vector<std::string>>;

// Copies each row's columns into plain strings so that expected tables can be written as nested
// braces.
Lignes Colonnes(const ContenuAffichage& contenu)
{
    Lignes lignes;
    for (const LigneAffichage& ligne : contenu.lignes)
        lignes.push_back({ligne.colonnes.begin(), ligne.colonnes.end()});
    return lignes;
}

// The object attached to each row, in row order; blank and heading rows carry 0 in every case
// below.
std::vector<int32_t> Objets(const ContenuAffichage& contenu)
{
    std::vector<int32_t> objets;
    for (const LigneAffichage& ligne : contenu.lignes) objets.push_back(ligne.objet);
    return objets;
}

TEST_F(ContenuAffichageTest, LignesEtCompteDeChaqueGenre)
{
    struct Cas {
        GenreAffichage genre;
        int32_t id;
        std::string nb_rdv;
        Lignes lignes;
        std::vector<int32_t> objets;
    };
    // Rows and objects run in parallel. For RdvParents 10 the five rows give {0, 0,
    // RDV_IMPOSSIBLE, 0, 0}: only the "Rendez-vous impossible(s)" heading carries RDV_IMPOSSIBLE.
    // Pending requests carry RDV_PROPRE.
    const std::vector<Cas> cas = {
        {GenreAffichage::DemandesParents, 10, "2 rendez-vous demandé(s)",
         {{"Mme DUPONT", "MATH", "(2)", ""}, {"Mr LEROY", "MATH", "(0)", ""}, {"", "", "", ""}},
         {RDV_PROPRE, RDV_PROPRE, 0}},
        {GenreAffichage::DemandesParents, 11, "1 rendez-vous demandé(s)",
         {{"", "", "", ""}, {"Mme DUPONT", "FRAN", "(0)", "09:00 - 14/03"}},
         {0, 0}},
        {GenreAffichage::DemandesProfesseurs, 1, "3 rendez-vous demandé(s) ou pause(s)",
         {{"PETIT Jean  (6A)", "FRAN", "(0)", "09:00 - 14/03"},
          {"Pause", "", "", "09:20 - 14/03"},
          {"", "", "", ""},
          {"DURAND Léa  (6A)", "MATH", "(2)", ""}},
         {RDV_PROPRE, RDV_PROPRE, 0, 0}},
        {GenreAffichage::RdvParents, 10, "1 rendez-vous prévu(s)\n1 rendez-vous impossible(s)",
         {{"Mme DUPONT", "MATH", "B12", "08:20 - 14/03"},
          {"", "", "", ""},
          {"Rendez-vous impossible(s)", "", "", ""},
          {"", "", "", ""},
          {"Mr LEROY", "MATH", "", ""}},
         {0, 0, RDV_IMPOSSIBLE, 0, 0}},
        {GenreAffichage::RdvProfesseurs, 1, "3 rendez-vous prévu(s) ou pause(s)",
         {{"DURAND Léa  (6A)", "MATH", "", "08:20 - 14/03"},
          {"PETIT Jean  (6A)", "FRAN", "", "09:00 - 14/03"},
          {"Pause", "", "", "09:20 - 14/03"}},
         {0, 0, 0}},
    };
    for (const Cas& c : cas) {
        const ContenuAffichage contenu = Contenu(c.genre, c.id);
        SCOPED_TRACE(std::string(TitreAffichage(c.genre)) + ", id " + std::to_string(c.id));
        EXPECT_EQ(contenu.nb_rdv, c.nb_rdv);
        EXPECT_EQ(Colonnes(contenu), c.lignes);
        EXPECT_EQ(Objets(contenu), c.objets);
        EXPECT_TRUE(contenu.grille_visible);
    }
}

TEST_F(ContenuAffichageTest, EnTeteClasseOuSalleEtMarquesDeModification)
{
    // Two modifications on teacher 1 should raise the appointment mark only, not the request mark.
    jeu.P(1).modifs = 2;
    const ContenuAffichage prof = Contenu(GenreAffichage::RdvProfesseurs, 1);
    EXPECT_EQ(prof.nom, "DUPONT");
    EXPECT_EQ(prof.classe_salle, "B12");
    EXPECT_FALSE(prof.modif_demandes);
    EXPECT_TRUE(prof.modif_rdv);
    // The request view of a teacher hides the class-or-room field.
    EXPECT_FALSE(Contenu(GenreAffichage::DemandesProfesseurs, 1).classe_salle_visible);
    const ContenuAffichage eleve = Contenu(GenreAffichage::DemandesParents, 10);
    EXPECT_EQ(eleve.classe_salle, "6A");
    EXPECT_EQ(eleve.horaires, std::vector<std::string>{"jeudi 14/03/2024 de 08:00 à 10:00"});
}

TEST_F(ContenuAffichageTest, SansImpossiblesLaSectionNApparaitPas)
{
    // Without impossibles, nb_rdv loses its second line and only the one planned row stays,
    // instead of the five rows seen above.
    const ContenuAffichage contenu = Contenu(GenreAffichage::RdvParents, 10, false);
    EXPECT_EQ(contenu.nb_rdv, "1 rendez-vous prévu(s)");
    EXPECT_EQ(contenu.lignes.size(), 1u);
}

TEST_F(ContenuAffichageTest, PersonnesAbsentesOuSansRendezVous)
{
    struct Cas {
        GenreAffichage genre;
        int32_t id;
        bool impossibles;
        std::string nb_rdv;
        bool grille_visible;
    };
    const std::vector<Cas> cas = {
        {GenreAffichage::RdvParents, 12, true, "Parents absents à cette réunion", false},
        {GenreAffichage::RdvProfesseurs, 2, false, "Absent(e) à cette réunion", false},
        // The absent teacher still has a family's request that could not be placed.
        {GenreAffichage::RdvProfesseurs, 2, true, "Absent(e) à cette réunion\n1 rendez-vous impossible(s)", true},
        {GenreAffichage::DemandesParents, 12, true, "Aucun rendez-vous demandé", false},
    };
    // Every absent case, whatever its count text, shows the single schedule line "Absent(e)".
    for (const Cas& c : cas) {
        const ContenuAffichage contenu = Contenu(c.genre, c.id, c.impossibles);
        EXPECT_EQ(contenu.nb_rdv, c.nb_rdv);
        EXPECT_EQ(contenu.grille_visible, c.grille_visible) << c.nb_rdv;
        EXPECT_EQ(contenu.horaires, std::vector<std::string>{"Absent(e)"});
    }
    // Freeing every effective slot of pupil 11 turns the count into the empty-plan wording.
    jeu.E(11).rdv_eff.assign(jeu.E(11).rdv_eff.size(), RDV_LIBRE);
    EXPECT_EQ(Contenu(GenreAffichage::RdvParents, 11).nb_rdv, "Aucun rendez-vous prévu");
}

TEST_F(ContenuAffichageTest, PersonneInconnueLaisseLeContenu)
{
    ContenuAffichage contenu;
    contenu.nom = "avant";
    // An id with no person returns false, and the content passed in keeps its earlier values.
    EXPECT_FALSE(RemplitContenuAffichage(GenreAffichage::RdvParents, jeu.reunion, 99, "", true, contenu));
    EXPECT_EQ(contenu.nom, "avant");
}

TEST_F(ContenuAffichageTest, RendezVousSansDemandePlaceeEstUneErreur)
{
    // Pupil 10 keeps placed appointments but loses all requests, which the fill reports by
    // throwing.
    jeu.E(10).rdv_dem.clear();
    ContenuAffichage contenu;
    EXPECT_THROW(RemplitContenuAffichage(GenreAffichage::RdvParents, jeu.reunion, 10, "", true, contenu),
                 std::exception);
}

TEST(LignesHoraires, PlusieursSeancesPrefixeesParLeurNom)
{
    test::ReunionMemoire jeu;
    jeu.Seance(Heure(8, 0), Heure(9, 0));
    // The second session ends on the next day, as the expected line shows, so both of its ends are
    // written with their dates. With two sessions, each line is prefixed by its session number.
    jeu.Seance(Heure(17, 0), Heure(9, 0, 1));
    jeu.Classe("6A", 1);
    jeu.Eleve(1, "DURAND Léa", 10);
    jeu.Prepare();
    EXPECT_EQ(LignesHoraires(jeu.reunion, jeu.E(10)),
              (std::vector<std::string>{"Séance 1 : jeudi 14/03/2024 de 08:00 à 09:00",
                                        "Séance 2 : jeudi 14/03/2024 - 17:00 à vendredi 15/03/2024 - 09:00"}));
}

TEST(DisposeGrilleAffichage, LargeursDesColonnesSelonLeGenre)
{
    BlocMesures m{};
    // Each index gets a distinct value (m[0] = 10, m[4] = 50), so each sum below shows which
    // measures a width adds. The parents' grid, 1470, is its four widths (1330) plus 140. The
    // teachers' grid, 1350, is just its four widths.
    for (size_t i = 0; i < m.size(); ++i) m[i] = int32_t(10 * (i + 1));  // m[k] = 10 (k + 1)
    const DispositionAffichage parents = DisposeGrilleAffichage(GenreAffichage::RdvParents, m);
    EXPECT_EQ(parents.largeurs, (std::array<int32_t, 4>{50 + 150 + 420, 140 + 80, 140 + 110, 140 + 100}));
    EXPECT_EQ(parents.largeur_grille, 620 + 220 + 250 + 240 + 140);
    const DispositionAffichage profs = DisposeGrilleAffichage(GenreAffichage::RdvProfesseurs, m);
    EXPECT_EQ(profs.largeurs, (std::array<int32_t, 4>{40 + 60 + 420, 220, 140 + 90, 280 + 100}));
    EXPECT_EQ(profs.largeur_grille, 520 + 220 + 230 + 380);
    EXPECT_EQ(profs.hauteur_ligne, 122);
}

} // namespace
} // namespace qlm
