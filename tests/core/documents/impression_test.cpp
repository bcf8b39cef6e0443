/*
 * Tests for printing meeting sheets and listings onto a recording surface that stores each drawing
 * call as a text line such as "EcritTexte x y text". The fixture builds one meeting in memory and
 * installs it as the current meeting. It then computes the meeting's mesures_impression and clears
 * the recorded calls, and tests read those measures through M to predict positions. A scripted
 * interface records messages and runs a callback during event processing, which tests use to raise
 * the fixture's stop token. Imp bundles meeting, structure, options and token, so options must be
 * set before it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/base/erreurs.h"
#include "documents/fiches_rdv.h"
#include "documents/impression_choisie.h"
#include "documents/listings_rdv.h"
#include "documents/mesures_impression.h"
#include "documents/mise_en_page.h"
#include "support/interface_scriptee.h"
#include "support/reunion_memoire.h"
#include "support/surface_enregistreuse.h"
#include "text/casse.h"

namespace qlm {
namespace {

// A written position, where -1 on both axes means the text was never written.
struct Ecrit {
    int32_t x = -1, y = -1;
};

// Where the surface wrote this text (the first time); {-1, -1} when it did not.
Ecrit Position(const test::SurfaceEnregistreuse& surface, const std::string& texte)
{
    // Only calls starting with "EcritTexte " are scanned, and substr(11) strips that 11-byte
    // prefix to leave "x y text".
    for (const std::string& appel : surface.Appels("EcritTexte ")) {
        std::istringstream flux(appel.substr(11));
        Ecrit e;
        flux >> e.x >> e.y;
        std::string reste;
        // The rest keeps the space after y, hence the comparison with " " + texte. The whole rest
        // must match, and the first match wins.
        std::getline(flux, reste);
        if (reste == " " + texte) return e;
    }
    return {};
}

bool Contient(const std::vector<std::string>& textes, const std::string& texte)
{
    // An exact whole-string match, not a substring search.
    return std::find(textes.begin(), textes.end(), texte) != textes.end();
}

// A meeting of one session (8:00 to 10:00, slots of 20 minutes), class 6A with DURAND Léa
// and PETIT Jean, the teachers MARTIN (room B12) and BERNARD; Léa sees MARTIN at 8:40.
class Impression : public testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiseDonneesGlobales();
        // The checks below show the quotes dropped from the printed name and the comma-separated
        // address printed as two lines.
        G.Structure.EtabCoordonnees.nom = "\"Collège Jean Moulin\"";
        G.Structure.EtabCoordonnees.adresse = "\"1 rue de la Paix\",\"75001 Paris\"";
        G.Structure.EtabCoordonnees.telephone = "01 02 03 04 05";
        G.Structure.Disciplines = {RDiscipline("Mathématiques", "MATH", 1), RDiscipline("Anglais", "ANG", 2)};
        G.Structure.Salles = {RSalle("B12")};
        G.Structure.Salles[0].index = 4;
        test::ReunionMemoire m;
        m.reunion.nom = "Réunion des 6e";
        m.SeanceEtDeuxEleves();
        m.Prof("MARTIN", 1, 1, {1}).salle = 4;
        m.Prof("BERNARD", 2, 1, {2}).civilite = 1;
        m.Prepare();
        m.Rdv(10, 1, 2);
        G.ReunionCourante = std::make_unique<RReunion>(std::move(m.reunion));
        // Measures are computed once here for every test, and clearing appels hides the calls made
        // while measuring.
        MesureImpressionReunion(*G.ReunionCourante, surface);
        surface.appels.clear();
    }
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    RReunion& R() { return *G.ReunionCourante; }
    // The print of the meeting with the fixture's options and stop token.
    ImpressionReunion Imp() { return {R(), G.Structure, options, arret}; }
    REleve& Lea() { return R().classes[0].eleves[0]; }
    RProf& Martin() { return R().profs[0]; }
    // M reads one entry of the measures computed in SetUp.
    int32_t M(int i) { return R().mesures_impression[size_t(i)]; }

    test::SurfaceEnregistreuse surface;
    test::InterfaceScripteeInstallee interface;
    OptionsImpression options;
    JetonArret arret;
};

TEST_F(Impression, EnteteEtablissementPuisReunionCentree)
{
    const ImpressionReunion impression = Imp();
    MiseEnPage page(surface, impression);
    const int32_t y = page.Commence("Essai");

    EXPECT_EQ(surface.Appels("Commence").at(0), "Commence Essai");
    // Name, address lines, phone and fax, each below the other at the left edge.
    const Ecrit nom = Position(surface, "Collège Jean Moulin");
    const Ecrit rue = Position(surface, "1 rue de la Paix");
    const Ecrit ville = Position(surface, "75001 Paris");
    const Ecrit fax = Position(surface, " Fax : ");
    EXPECT_EQ(nom.x, 0);
    EXPECT_EQ(nom.y, 0);
    // Header lines step down by 16: 0, 16, 32, 48, 64.
    EXPECT_EQ(rue.y, 16);  // font 0 has the default height
    EXPECT_EQ(ville.y, 32);
    EXPECT_EQ(Position(surface, " Tel : 01 02 03 04 05").y, 48);
    EXPECT_EQ(fax.y, 64);
    // The meeting's name centred three participant lines below the last header line.
    const Ecrit titre = Position(surface, "Réunion des 6e");
    EXPECT_EQ(titre.y, fax.y + 3 * M(11));
    // The 14 characters of "Réunion des 6e", at 5 units each, are centred on the 4800-wide page:
    // (4800 - 70) / 2 = 2365.
    EXPECT_EQ(titre.x, (4800 - 14 * 5) / 2);
    const std::string seance = "jeudi 14/03/2024 de 08:00 à 10:00";
    const Ecrit ligne = Position(surface, seance);
    EXPECT_EQ(ligne.y, titre.y + 16 + M(11) / 3);
    EXPECT_EQ(ligne.x, (4800 - int32_t(seance.size() - 1) * 6) / 2);  // "à" is two bytes
    // Commence returns the y just below the session line, where the body starts.
    EXPECT_EQ(y, ligne.y + 16);
}

TEST_F(Impression, SeancesNommeesAlignéesSousLaPremiere)
{
    RSeance seconde("Soir", 1);
    FixeDebutSeance(seconde, test::Heure(17, 0));
    FixeFinSeance(seconde, test::Heure(9, 30, 1));
    R().seances[0].nom = "Matin";
    R().seances.push_back(seconde);
    const ImpressionReunion impression = Imp();
    MiseEnPage page(surface, impression);
    int32_t x = 0, y = 0;
    // EnteteReunion writes the header and hands back through x and y where the session block
    // starts.
    page.EnteteReunion(x, y);

    const Ecrit premiere = Position(surface, "Matin : jeudi 14/03/2024 de 08:00 à 10:00");
    const Ecrit deuxieme = Position(surface, "Soir : jeudi 14/03/2024 - 17:00 à vendredi 15/03/2024 - 09:30");
    ASSERT_GE(premiere.x, 0);
    // A second session is aligned on the first one's x and written one 16-unit line lower.
    EXPECT_EQ(deuxieme.x, premiere.x);
    EXPECT_EQ(x, premiere.x);
    EXPECT_EQ(deuxieme.y, premiere.y + 16);
}

TEST_F(Impression, ColonnesCentreesOuCollees)
{
    const struct {
        int32_t largeur_page;
        bool eleves;
    } cas[] = {{4800, false}, {4800, true}, {50, false}};
    for (const auto& c : cas) {
        surface.largeur_page = c.largeur_page;
        const ImpressionReunion impression = Imp();
    MiseEnPage page(surface, impression);
        const ColonnesFiche col = page.CalculColonnes(c.eleves);
        // The first column's width depends on whether the sheet is for a pupil, which picks a
        // different pair of measures.
        const int32_t x1 = (c.eleves ? M(3) + M(5) : M(14) + M(4)) + 2 * M(13);
        const int32_t x2 = x1 + M(7) + 3 * M(13);
        const int32_t x3 = x2 + std::max(M(8), M(10)) + 3 * M(13);
        // The block is centred by halving the spare width, clamped at 0. At width 50 the columns
        // start at the left edge and keep their relative offsets.
        const int32_t x0 = std::max(0, (c.largeur_page - x3 - M(9)) / 2);
        EXPECT_EQ(col.x0, x0);
        EXPECT_EQ(col.x1, x1 + x0);
        EXPECT_EQ(col.x2, x2 + x0);
        EXPECT_EQ(col.x3, x3 + x0);
    }
}

TEST_F(Impression, SautDePageSeulementQuandOnEcritDessous)
{
    const ImpressionReunion impression = Imp();
    MiseEnPage page(surface, impression);
    int32_t y = page.Commence("Essai");
    // Advancing past the bottom does not break the page by itself, because the break waits until
    // something is written below.
    page.AvanceLigne(7000, 6000, 100, y);
    // Nothing drawn below: ending the job makes no page holding only its footer.
    page.Termine();
    EXPECT_TRUE(surface.Appels("NouvellePage").empty());

    surface.appels.clear();
    y = page.Commence("Essai");
    page.AvanceLigne(7000, 6000, 100, y);
    page.Police(PolicePartenaire);
    page.Ecrit(0, y, "Suite");
    page.Termine();
    ASSERT_EQ(surface.Appels("NouvellePage").size(), 1u);
    const int32_t h7 = 16;  // font 3 at size 7 on the recording surface
    // On the new page "Suite" lands three 16-unit lines plus the 100 passed to AvanceLigne lower:
    // 48 + 100 = 148.
    EXPECT_EQ(Position(surface, "Suite").y, 3 * h7 + 100);
    const Ecrit marque = Position(surface, MarqueSuite);
    // The continuation mark sits at the bottom right: y = 6800 - 16 = 6784 and x = 4800 - 12 - 5 =
    // 4783.
    EXPECT_EQ(marque.y, 6800 - h7);
    EXPECT_EQ(marque.x, 4800 - 3 * 4 - 5);
    // The mark closes the first page, the footer of the second shows the same time.
    const auto appels = surface.appels;
    const auto ou = [&](const std::string& debut) {
        // This gives the index of the first recorded call starting with the prefix, so it can
        // compare the order of two calls.
        return std::find_if(appels.begin(), appels.end(), [&](const std::string& a) { return a.rfind(debut, 0) == 0; }) -
               appels.begin();
    };
    EXPECT_LT(ou("EcritTexte " + std::to_string(marque.x)), ou("NouvellePage"));
    const std::string date = FormateDateHeure("ddddd - t", page.DateImpression());
    const std::vector<std::string> textes = surface.Textes();
    // The banner and the date are written in the footer of each page, twice over two pages.
    EXPECT_EQ(std::count(textes.begin(), textes.end(), BandeauImpression), 2);
    EXPECT_EQ(std::count(textes.begin(), textes.end(), date), 2);
    // The font in use before the break is back on the surface after it.
    EXPECT_EQ(surface.Appels("ChoisitPolice").back(), "ChoisitPolice 9");
}

TEST_F(Impression, FicheRdvFamille)
{
    // A family's appointment sheet is one job whose last call is Termine.
    ASSERT_TRUE(ImprimerRdvEleve(surface, Imp(), &Lea()));
    EXPECT_EQ(surface.Appels("Commence").at(0), "Commence Quelmo - Parents [DURAND Léa] (rendez-vous effectifs)");
    EXPECT_EQ(surface.appels.back(), "Termine");
    const Ecrit nom = Position(surface, "DURAND Léa");
    const Ecrit classe = Position(surface, "6A");
    EXPECT_EQ(nom.x, 2 * M(13));
    EXPECT_EQ(classe.y, nom.y);
    // The class follows the name column: 2 * M(13), plus 10 characters of "DURAND Léa" at 7 units,
    // plus another 2 * M(13).
    EXPECT_EQ(classe.x, 2 * M(13) + 10 * 7 + 2 * M(13));
    const Ecrit compte = Position(surface, "1 rendez-vous");
    EXPECT_EQ(compte.y, nom.y);
    const ImpressionReunion impression = Imp();
    MiseEnPage page(surface, impression);
    const ColonnesFiche col = page.CalculColonnes(false);
    const Ecrit prof = Position(surface, "Mr MARTIN");
    EXPECT_EQ(prof.x, col.x0);
    // Teacher rows start three M(11) below the name line, with subject, room and time placed in
    // the columns from CalculColonnes(false).
    EXPECT_EQ(prof.y, nom.y + 3 * M(11));
    for (const auto& [texte, x] : {std::pair{"MATH", col.x1}, {"B12", col.x2}, {"08:40 - 14/03", col.x3}}) {
        EXPECT_EQ(Position(surface, texte).x, x) << texte;
        EXPECT_EQ(Position(surface, texte).y, prof.y) << texte;
    }
}

TEST_F(Impression, FichesDemandesSeparateurEtPause)
{
    Lea().rdv_dem.push_back(test::Demande(2, 2, 1, 3, 4));
    Martin().rdv_dem.push_back(test::Demande(RDV_PAUSE, -2, 1, 9, 1));
    Martin().rdv_dem.push_back(test::Demande(10, 1, 1, 2));

    ASSERT_TRUE(ImprimerDemandesEleve(surface, Imp(), &Lea()));
    // Léa's own requests (MARTIN placed, BERNARD), an empty row, then MARTIN's for her.
    const Ecrit martin = Position(surface, "Mr MARTIN");
    const Ecrit bernard = Position(surface, "Mme BERNARD");
    // Rows are M(12) apart. MARTIN's block for her starts at 3 * M(12): her two rows, then one
    // empty row.
    EXPECT_EQ(bernard.y, martin.y + M(12));
    EXPECT_EQ(Position(surface, "(3)").y, bernard.y);
    EXPECT_EQ(Position(surface, "09:20 - 14/03").y, bernard.y);
    EXPECT_TRUE(Contient(surface.Appels("EcritTexte"),
                         "EcritTexte " + std::to_string(martin.x) + " " + std::to_string(martin.y + 3 * M(12)) +
                             " Mr MARTIN"));
    EXPECT_TRUE(Contient(surface.Textes(), "3 rendez-vous demandé(s)."));

    surface.appels.clear();
    ASSERT_TRUE(ImprimerDemandesProf(surface, Imp(), &Martin()));
    const Ecrit pause = Position(surface, " Pause");
    EXPECT_EQ(Position(surface, "08:20 - 14/03").y, pause.y);
    // No empty row between the teacher's own entries and the pupil's request.
    const Ecrit lea = Position(surface, "DURAND Léa  (6A)");
    // On the teacher's sheet Léa's request follows the pause row directly, and the next row
    // repeats her with no gap.
    EXPECT_EQ(lea.y, pause.y + M(12));
    EXPECT_TRUE(Contient(surface.Appels("EcritTexte"),
                         "EcritTexte " + std::to_string(lea.x) + " " + std::to_string(lea.y + M(12)) +
                             " DURAND Léa  (6A)"));
}

TEST_F(Impression, StatutsSansRendezVous)
{
    REleve& jean = R().classes[0].eleves[1];
    RProf& bernard = R().profs[1];
    const struct {
        GenreAffichage genre;
        const RIndividu* personne;
        int present;
        const char* texte;
    } cas[] = {
        {GenreAffichage::RdvParents, &jean, 0, "Parents absents à cette réunion"},
        {GenreAffichage::RdvParents, &jean, 1, "Aucun rendez-vous"},
        {GenreAffichage::RdvProfesseurs, &bernard, 0, "Absent(e) à cette réunion"},
        {GenreAffichage::DemandesParents, &jean, 1, "Aucun rendez-vous demandé."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        jean.rdv_eff.clear();
        bernard.rdv_eff.clear();
        // The table holds const pointers, so a const_cast is needed to set present. Appointments
        // are cleared so every case has none.
        const_cast<RIndividu*>(c.personne)->present = c.present;
        surface.appels.clear();
        ASSERT_TRUE(ImprimerFiche(surface, Imp(), c.genre, c.personne));
        // Status lines are right-aligned: x = 4800 - characters * 9 - 2 * M(13).
        // LongueurCaracteres counts characters, so the accents in the texts do not shift the
        // result.
        EXPECT_EQ(Position(surface, c.texte).x, 4800 - int32_t(LongueurCaracteres(c.texte)) * 9 - 2 * M(13));
    }
}

TEST_F(Impression, PersonneDisparueSautee)
{
    // The appointment names a teacher no longer in the meeting; the id was never a pupil.
    Lea().rdv_eff[4] = 99;
    ASSERT_TRUE(ImprimerRdvEleve(surface, Imp(), &Lea()));
    EXPECT_EQ(surface.appels.back(), "Termine");
    EXPECT_TRUE(Contient(surface.Textes(), "09:20 - 14/03"));
    // With id 99 no sheet is printed and the call returns false, while teacher 1 prints.
    EXPECT_FALSE(ImprimerFicheIndividu(surface, Imp(), GenreAffichage::RdvParents, 99));
    EXPECT_TRUE(ImprimerFicheIndividu(surface, Imp(), GenreAffichage::RdvProfesseurs, 1));
}

TEST_F(Impression, ImpossiblesEtInformationsSelonLesOptions)
{
    Lea().rdv_dem.push_back(test::Demande(2, 2));
    R().informations = "\"Venez tôt\"";
    R().classes[0].informations = "\"Carnet obligatoire\"";
    for (const bool option : {false, true}) {
        options.rdv_impossibles = option;
        R().impression_infos = option;
        surface.appels.clear();
        ImprimerRdvEleve(surface, Imp(), &Lea());
        EXPECT_EQ(Contient(surface.Textes(), "Rendez-vous impossible(s) : 1"), option);
        EXPECT_EQ(Contient(surface.Textes(), "Mme BERNARD"), option);
        // When the options are off neither text is written, both positions are -1 and the
        // comparison is false. When they are on, the class information comes below the meeting
        // information.
        EXPECT_EQ(Position(surface, "Carnet obligatoire").y > Position(surface, "Venez tôt").y, option);
    }
    surface.appels.clear();
    // The loop leaves impression_infos true, yet the teacher sheet prints no meeting information.
    // The room column follows "MARTIN" at 6 * 7 units.
    ImprimerRdvEnseignant(surface, Imp(), &Martin());
    EXPECT_FALSE(Contient(surface.Textes(), "Venez tôt"));
    EXPECT_EQ(Position(surface, "B12").x, 2 * M(13) + 6 * 7 + 2 * M(13));
}

TEST_F(Impression, SeulementLesModifies)
{
    options.modifies_seulement = true;
    Lea().modifs = 2;  // appointments changed, requests not
    // In modified-only mode the requests sheet is refused with a message, while the appointment
    // sheet prints.
    EXPECT_FALSE(ImprimerDemandesEleve(surface, Imp(), &Lea()));
    EXPECT_TRUE(ImprimerRdvEleve(surface, Imp(), &Lea()));
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].texte,
              "Les demandes de rendez-vous pour cet élève n'ont pas été \nmodifiées depuis le dernier placement complet.");

    // Each case gives the expected return, which also equals the number of jobs started, and the
    // message shown or none.
    const struct {
        const char* nom;
        std::function<int()> imprime;
        int imprimees;
        const char* message;
    } cas[] = {
        {"fiches classe", [&] { return ImprimerDemandesClasse(surface, Imp(), &R().classes[0]); }, 0,
         "Il n'y a aucun élève dans cette classe dont les demandes de \nrendez-vous ont été modifiées depuis le dernier "
         "placement complet."},
        {"fiches classe rdv", [&] { return ImprimerRdvClasse(surface, Imp(), &R().classes[0]); }, 1, nullptr},
        {"listing classe", [&] { return ImprimerListingDemandesClasse(surface, Imp(), &R().classes[0], true); }, 0,
         "Il n'y a aucun élève dans cette classe dont les demandes de \nrendez-vous ont été modifiées depuis le dernier "
         "placement complet."},
        {"listing tous", [&] { ImprimerListingRdvEnseignants(surface, Imp()); return 0; }, 0,
         "Il n'y a aucun enseignant de la réunion dont les rendez-vous effectifs \n ont été modifiés depuis le dernier "
         "placement complet."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        interface.iu.messages.clear();
        surface.appels.clear();
        EXPECT_EQ(c.imprime(), c.imprimees);
        EXPECT_EQ(surface.Appels("Commence").size(), size_t(c.imprimees));
        if (c.message) {
            ASSERT_EQ(interface.iu.messages.size(), 1u);
            EXPECT_EQ(interface.iu.messages[0].texte, c.message);
        } else {
            EXPECT_TRUE(interface.iu.messages.empty());
        }
    }
}

TEST_F(Impression, ArretEntreDeuxFiches)
{
    // The stop is raised once two sheets have ended, so the teacher batch starts exactly two. The
    // token stays raised, so the pupil batch starts none, and stopping shows no message.
    interface.iu.pendant_evenements = [&] {
        if (surface.Appels("Termine").size() == 2) arret.DemandeArret();
    };
    ImprimerRdvEnseignants(surface, Imp());
    EXPECT_EQ(surface.Appels("Commence").size(), 2u);
    ImprimerRdvEleves(surface, Imp());
    EXPECT_EQ(surface.Appels("Commence").size(), 2u);
    EXPECT_TRUE(interface.iu.messages.empty());
}

TEST_F(Impression, ArretPendantUnListingAbandonneLeTravail)
{
    // Stopping inside a listing abandons the job instead of ending it and returns 0. The next
    // listing starts nothing, so the count stays at 1.
    interface.iu.pendant_evenements = [&] {
        if (!surface.Appels("Commence").empty()) arret.DemandeArret();
    };
    EXPECT_EQ(ImprimerListingRdvClasse(surface, Imp(), &R().classes[0], true), 0);
    EXPECT_EQ(surface.appels.back(), "Abandonne");
    EXPECT_TRUE(surface.Appels("Termine").empty());
    ImprimerListingRdvEleves(surface, Imp());
    EXPECT_EQ(surface.Appels("Commence").size(), 1u);
}

TEST_F(Impression, ListingLongSurPlusieursPages)
{
    surface.hauteur_page = 1000;
    // With 62 pupils and a page 1000 high, one listing job must span several pages.
    for (int i = 0; i < 60; ++i) R().classes[0].eleves.emplace_back("", "ELEVE " + std::to_string(i), 100 + i, 1, 1);
    ImprimerListingDemandesEleves(surface, Imp());
    ASSERT_EQ(surface.Appels("Commence").size(), 1u);
    EXPECT_EQ(surface.Appels("Commence").at(0), "Commence Quelmo - Listing parents 6A (demandes de rendez-vous)");
    const size_t pages = surface.Appels("NouvellePage").size() + 1;
    EXPECT_GE(pages, 3u);
    const std::vector<std::string> textes = surface.Textes();
    EXPECT_EQ(size_t(std::count(textes.begin(), textes.end(), BandeauImpression)), pages);
    // The banner is written once per page and the mark on every page but the last. 61 of the 62
    // pupils show the no-request line.
    EXPECT_EQ(size_t(std::count(textes.begin(), textes.end(), MarqueSuite)), pages - 1);
    EXPECT_EQ(std::count(textes.begin(), textes.end(), "Aucun rendez-vous demandé."), 61);
    // No block is written below the bottom limit.
    const int32_t bas = 1000 - 3 * M(11);
    for (const std::string& appel : surface.Appels("EcritTexte ")) {
        if (appel.find("ELEVE") == std::string::npos) continue;
        std::istringstream flux(appel.substr(11));
        int32_t x, y;
        flux >> x >> y;
        EXPECT_LE(y, bas) << appel;
    }
}

TEST_F(Impression, DatesDImpressionSeulementApresUneImpressionComplete)
{
    const struct {
        const char* nom;
        ChoixImpression choix;
        bool arret;
        bool refus;
        bool parents, profs;
    } cas[] = {
        {"familles, listing", {true, PourImpression::TousEleves, false}, false, false, true, false},
        {"enseignants, feuilles", {true, PourImpression::TousProfs, true}, false, false, false, true},
        {"demandes", {false, PourImpression::TousEleves, true}, false, false, false, false},
        {"une classe", {true, PourImpression::UneClasse, true, 1}, false, false, false, false},
        {"arrêtée", {true, PourImpression::TousEleves, true}, true, false, false, false},
        {"échouée", {true, PourImpression::TousProfs, true}, false, true, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Dates, the modified flag, the refusal and the token are reset for each case.
        R().date_impr_parents = R().date_impr_profs = 0;
        R().modifiee = false;
        surface.appels.clear();
        surface.refuse_travail = c.refus;
        arret = JetonArret();
        interface.iu.pendant_evenements = [&] {
            if (c.arret) arret.DemandeArret();
        };
        if (c.refus) {
            // A surface refusing the job makes LanceImpression throw ErreurQuelmo before any
            // Termine.
            EXPECT_THROW(LanceImpression(surface, R(), G.Structure, c.choix, arret), ErreurQuelmo);
            EXPECT_TRUE(surface.Appels("Termine").empty());
        } else {
            LanceImpression(surface, R(), G.Structure, c.choix, arret);
            EXPECT_EQ(surface.Appels("Commence").empty(), c.arret);
        }
        // Only the completed runs for all families and for all teachers set a date, each its own,
        // and mark the meeting modified. Requests, a single class, a stopped run and a failed run
        // set nothing.
        EXPECT_EQ(R().date_impr_parents != 0, c.parents);
        EXPECT_EQ(R().date_impr_profs != 0, c.profs);
        EXPECT_EQ(R().modifiee, c.parents || c.profs);
    }
}

} // namespace
} // namespace qlm
