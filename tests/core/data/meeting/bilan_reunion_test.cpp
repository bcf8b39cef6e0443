/*
 * Checks the two text forms of a meeting's summary: the list of lines from LignesBilanReunion and
 * the one-line state from TexteEtatReunion. Each case starts from the same example meeting and
 * sets only the placement state and the four dates, so the expected texts differ only in what
 * those fields add. A date left at zero adds nothing to either text. TexteEtatReunion also gets a
 * null meeting, which must give an empty text.
 */
#include <gtest/gtest.h>

#include "data/meeting/bilan_reunion.h"
#include "data/records/reunion.h"

namespace qlm {
namespace {

// Builds a session with only the fields the summary shows set: its name and its start and end.
RSeance Seance(const std::string& nom, TDateTime debut, TDateTime fin)
{
    RSeance seance(nom, 1);
    seance.debut = debut;
    seance.fin = fin;
    return seance;
}

// A meeting of two classes: one evening session, one session over two days.
RReunion ReunionExemple()
{
    // Starts from an empty meeting, so every field the summary reads is set below and nothing
    // comes from defaults.
    RReunion reunion{RReunion::Vide{}};
    reunion.nom = "Réunion des 3e";
    reunion.seances.push_back(Seance("Séance 1", EncodeDateHeure(2026, 12, 14, 17, 0),
                                     EncodeDateHeure(2026, 12, 14, 20, 0)));
    reunion.seances.push_back(Seance("Séance 2", EncodeDateHeure(2026, 12, 15, 17, 30),
                                     EncodeDateHeure(2026, 12, 16, 9, 0)));
    // Two classes are listed while nb_classes says 7. The header line of Entete expects "Classes :
    // 2", which shows which of the two the summary uses.
    reunion.classes.resize(2);
    reunion.classes[0].nom = "3A";
    reunion.classes[1].nom = "3B";
    reunion.nb_classes = 7;  // the count shown is that of the classes listed
    reunion.nb_profs = 11;
    reunion.nb_eleves = 52;
    reunion.nb_rdv_demandes = 140;
    reunion.nb_rdv_places = 131;
    reunion.nb_rdv_impossibles = 9;
    return reunion;
}

// The lines every case begins with, in this order: name, one line per session, counts, each class
// indented by two spaces, a line holding one space, then the requested count. A session within one
// day reads "de 17:00 à 20:00". Séance 2 runs from the 15th to the 16th, so it names both dates,
// each with its time.
const std::vector<std::string> Entete = {
    "Réunion des 3e",
    "Séance 1 : lundi 14/12/2026 de 17:00 à 20:00",
    "Séance 2 : mardi 15/12/2026 - 17:30 à mercredi 16/12/2026 - 09:00",
    "Classes : 2. Enseignants : 11. Elèves : 52",
    "  3A",
    "  3B",
    " ",
    "Rendez-vous demandés : 140",
};

// lignes is taken by value, so the shared Entete is copied and stays unchanged for the next case.
std::vector<std::string> Avec(std::vector<std::string> lignes, const std::vector<std::string>& suite)
{
    lignes.insert(lignes.end(), suite.begin(), suite.end());
    return lignes;
}

TEST(BilanReunion, LignesSelonLePlacementEtLesImpressions)
{
    struct Cas {
        const char* nom;
        int etat;
        TDateTime complet, partiel, profs, parents;
        std::vector<std::string> attendu;
    };
    const TDateTime lundi = EncodeDateHeure(2026, 12, 14, 8, 5);
    const TDateTime mardi = EncodeDateHeure(2026, 12, 15, 12, 40);
    const TDateTime jeudi = EncodeDateHeure(2026, 12, 17, 16, 0);
    // State 0 adds nothing after the requested count. State 2 with only a partial date adds the
    // placed and impossible counts and the partial line. Each dated line has two spaces after its
    // colon. The teachers' print line comes before the parents' line.
    const std::vector<Cas> cas = {
        {"jamais placée", 0, 0, 0, 0, 0, Entete},
        {"placement partiel seul", 2, 0, mardi, 0, 0,
         Avec(Entete, {"Rendez-vous placés : 131", "Rendez-vous impossibles : 9",
                       "Dernier placement partiel des rendez-vous :  mardi 15/12/2026 - 12:40"})},
        {"tout", 1, lundi, mardi, jeudi, mardi,
         Avec(Entete, {"Rendez-vous placés : 131", "Rendez-vous impossibles : 9",
                       "Dernier placement complet des rendez-vous :  lundi 14/12/2026 - 08:05",
                       "Dernier placement partiel des rendez-vous :  mardi 15/12/2026 - 12:40",
                       "Date d'impression des fiches enseignants :  jeudi 17/12/2026 - 16:00",
                       "Date d'impression des fiches parents :  mardi 15/12/2026 - 12:40"})},
        {"fiches enseignants seules", 1, lundi, 0, jeudi, 0,
         Avec(Entete, {"Rendez-vous placés : 131", "Rendez-vous impossibles : 9",
                       "Dernier placement complet des rendez-vous :  lundi 14/12/2026 - 08:05",
                       "Date d'impression des fiches enseignants :  jeudi 17/12/2026 - 16:00"})},
    };
    // A fresh meeting for each case, so no date set by an earlier case carries over.
    for (const Cas& c : cas) {
        RReunion reunion = ReunionExemple();
        reunion.etat_placement = c.etat;
        reunion.date_placement_complet = c.complet;
        reunion.date_placement_partiel = c.partiel;
        reunion.date_impr_profs = c.profs;
        reunion.date_impr_parents = c.parents;
        EXPECT_EQ(LignesBilanReunion(reunion), c.attendu) << c.nom;
    }
}

TEST(BilanReunion, TexteEtat)
{
    struct Cas {
        const char* nom;
        TDateTime complet, partiel, profs, parents;
        std::string attendu;
    };
    const TDateTime lundi = EncodeDateHeure(2026, 12, 14, 8, 5);
    const TDateTime mardi = EncodeDateHeure(2026, 12, 15, 12, 40);
    // The second case shows that a partial date and a teachers' print date alone still read
    // "Placement non effectué": the text follows the complete-placement date. Times come before
    // day and month. Parts are joined by three spaces, with parents before teachers.
    const std::vector<Cas> cas = {
        {"jamais placée", 0, 0, 0, 0, "Placement non effectué"},
        {"placement partiel seul", 0, mardi, mardi, 0, "Placement non effectué"},
        {"placement complet", lundi, 0, 0, 0, "Placement complet 08:05 - 14/12"},
        {"fiches parents et enseignants", lundi, 0, mardi, mardi,
         "Placement complet 08:05 - 14/12   Impr. parents 12:40 - 15/12   Impr. enseignants 12:40 - 15/12"},
        {"fiches enseignants seules", lundi, 0, mardi, 0,
         "Placement complet 08:05 - 14/12   Impr. enseignants 12:40 - 15/12"},
    };
    for (const Cas& c : cas) {
        RReunion reunion = ReunionExemple();
        reunion.etat_placement = 1;
        reunion.date_placement_complet = c.complet;
        reunion.date_placement_partiel = c.partiel;
        reunion.date_impr_profs = c.profs;
        reunion.date_impr_parents = c.parents;
        EXPECT_EQ(TexteEtatReunion(&reunion), c.attendu) << c.nom;
    }
    // A null meeting gives an empty text rather than a state.
    EXPECT_EQ(TexteEtatReunion(nullptr), "");
}

} // namespace
} // namespace qlm
