/*
 * Tests the text format of meeting files. Writers append CRLF-ended lines to a std::string.
 * LecteurReunion reads them back from a whole string or from a std::istream read in blocks. It
 * counts lines and throws ErreurFichier with the path and line number when a value is malformed,
 * out of range or missing. The header is read in a fixed order: version line, LitEnteteReunion,
 * LitSeancesReunion, LitClassesReunion, then one planning block per person read by
 * LitPlanningIndividu. Block reads are checked against nb_creneaux and the number of sessions of
 * the RReunion passed in.
 */
#include <gtest/gtest.h>

#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_reunion.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

// Expected text of two slot values inside planning blocks; Absent is how CRENEAU_ABSENT is
// written, as the first block test shows.
constexpr const char* Libre = "2147483500";
constexpr const char* Absent = "2147483502";
const TDateTime Jour = 39722;  // 2008-10-01
// Jour plus 18/24 and 20/24 of a day. Twenty-four ninths of a day cannot be exact in binary, which
// is why Vingt is written with so many digits.
const TDateTime Dixhuit = Jour + 18.0 / 24;
const TDateTime Vingt = Jour + 20.0 / 24;

// Ends every line with CRLF, including the last, as the writers do.
std::string Joint(const std::vector<std::string>& lignes)
{
    std::string octets;
    for (const std::string& ligne : lignes) octets += ligne + "\r\n";
    return octets;
}

// Whole dates are written with no decimal point and other dates with enough digits to read back
// exactly. Rates get six significant digits, for example 83.33333333 becomes 83.3333, and switch
// to exponent form for small values.
TEST(FichierReunionNombres, FormatsDuFichier)
{
    struct Cas {
        double valeur;
        bool date;
        const char* attendu;
    };
    const Cas cas[] = {
        {39722.75, true, "39722.75"},
        {Vingt, true, "39722.8333333333357586525380611"},
        {39722, true, "39722"},
        {0, true, "0"},
        {39722.5, true, "39722.5"},
        {100, false, "100"},
        {83.33333333, false, "83.3333"},
        {0.000012345678, false, "1.23457e-05"},
    };
    for (const Cas& c : cas) {
        const std::string texte = c.date ? FormateDateHeureFichier(c.valeur) : FormateTauxFichier(c.valeur);
        EXPECT_EQ(texte, c.attendu);
    }
    // The lowest 32-bit value is written without overflow.
    EXPECT_EQ(FormateEntierFichier(-2147483648LL), "-2147483648");
}

TEST(FichierReunionNombres, UneDateEcriteSeRelitALIdentique)
{
    // The values include one with minutes and a large negative date. Each must parse back to the
    // identical double.
    for (double valeur : {Vingt, Jour + 17.0 / 24 + 10.0 / 1440, 45001.7638888888905057683587074, -693593.0}) {
        LecteurReunion lecteur(FormateDateHeureFichier(valeur), "x.reu");
        EXPECT_EQ(lecteur.LitDateHeure(), valeur) << FormateDateHeureFichier(valeur);
    }
}

// A session is its name line, then the start and end on one line.
TEST(FichierReunionSeance, EcritureEtRelecture)
{
    RSeance seance("Soirée", 3);
    FixeDebutSeance(seance, Dixhuit);
    FixeFinSeance(seance, Vingt);
    std::string octets;
    EcritSeance(octets, seance);
    // EcritSeance leaves the last line without its CRLF.
    EXPECT_EQ(octets, "Soir\xE9" "e\r\n39722.75 39722.8333333333357586525380611");

    // Adds the line end that EcritSeance leaves off, so LitSeance can finish its line.
    LecteurReunion lecteur(octets + "\r\n", "x.reu");
    RSeance relue(std::string(), 0);
    LitSeance(lecteur, relue);
    EXPECT_EQ(relue.nom, "Soirée");
    EXPECT_EQ(relue.debut, Dixhuit);
    EXPECT_EQ(relue.fin, Vingt);
}

TEST(FichierReunionSeance, DesSecondesSontCoupeesALaMinute)
{
    // 18:00:00 and 20:00:10.5 (an outside editor).
    LecteurReunion lecteur("S\r\n39722.75 39722.8334548611\r\n", "x.reu");
    RSeance seance(std::string(), 0);
    LitSeance(lecteur, seance);
    // The end is cut to the minute, so 20:00:10.5 reads back as exactly Vingt.
    EXPECT_EQ(seance.fin, Vingt);
}

// Block layout, line by line, as the damaged-block messages name it: a header line, the number of
// presence windows, the window dates, the demand count with the demands, the reserved list, and
// the slot table with its length first.
TEST(FichierReunionBloc, EleveAbsentSansDemande)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.duree_rdv = 60;
    reunion.duree_max_dem = 4;
    RSeance seance("S", 0);
    FixeDebutSeance(seance, Dixhuit);
    FixeFinSeance(seance, Vingt);
    reunion.seances.push_back(seance);
    reunion.nb_creneaux = 2;

    REleve eleve(std::string(), "ABSENT Jean", 7, 0, 0);
    eleve.presences = {seance};
    eleve.presences_partiel = {seance};
    eleve.rdv_eff = {CRENEAU_ABSENT, CRENEAU_ABSENT};
    std::string octets;
    EcritPlanningIndividu(octets, eleve);
    const std::string dates = "39722.75 39722.8333333333357586525380611";
    // The dates line holds the presence window followed by the partial-presence window.
    EXPECT_EQ(octets, Joint({"7 0 0 333 0 333", "1", dates + " " + dates, "0 ", "0 ",
                             std::string("2 ") + Absent + " " + Absent + " "}));

    // relu starts with a stale demand, so the read must replace rdv_dem rather than append to it.
    REleve relu(std::string(), "ABSENT Jean", 7, 0, 1);
    relu.rdv_dem.push_back(RRdv_dem{});
    LecteurReunion lecteur(octets, "x.reu");
    // reunion supplies the expected number of windows (one per session) and of slots
    // (nb_creneaux).
    LitPlanningIndividu(relu, lecteur, reunion);
    EXPECT_EQ(relu.present, 0);
    EXPECT_TRUE(relu.rdv_dem.empty());
    ASSERT_EQ(relu.presences.size(), 1u);
    EXPECT_EQ(relu.presences[0].debut, Dixhuit);
    EXPECT_EQ(relu.presences_partiel[0].fin, Vingt);
    EXPECT_EQ(relu.rdv_eff, eleve.rdv_eff);
    // The whole block must be consumed, with nothing left over.
    EXPECT_FALSE(lecteur.ResteDesDonnees());
}

// Each partial window starts an hour after its presence window, so swapping the two lists would
// fail.
TEST(FichierReunionBloc, DemandesEtFenetresDifferentesSeRelisent)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.duree_max_dem = 4;
    // Two sessions, so the block must carry two windows of each kind.
    reunion.seances.assign(2, RSeance("S", 0));
    reunion.nb_creneaux = 4;

    RProf prof("DURAND Léon", "DUR", "-", "-", "-", 12, 0, 1);
    prof.salle = 3;
    prof.modifs = 3;
    for (int i = 0; i < 2; ++i) {
        RSeance fenetre(std::string(), 0);
        FixeDebutSeance(fenetre, Dixhuit + i);
        FixeFinSeance(fenetre, Vingt + i);
        prof.presences.push_back(fenetre);
        FixeDebutSeance(fenetre, Dixhuit + i + 1.0 / 24);
        prof.presences_partiel.push_back(fenetre);
    }
    prof.rdv_dem = {{101, 2, 5, RDV_LIBRE, 4, RDV_PLACE, 2}, {RDV_PAUSE, 1, 9, 1, -2, RDV_PLACE, 1},
                    {102, 1, 0, 3, -2, RDV_IMPOSSIBLE, RDV_NON_PLACE}};
    prof.rdv_eff = {RDV_LIBRE, RDV_PAUSE, 101, 101};

    std::string octets;
    EcritPlanningIndividu(octets, prof);
    // A default RProf, so every checked field has to come from the block.
    RProf relu;
    LecteurReunion lecteur(octets, "x.reu");
    LitPlanningIndividu(relu, lecteur, reunion);
    EXPECT_EQ(relu.id, 12);
    EXPECT_EQ(relu.salle, 3);
    EXPECT_EQ(relu.modifs, 3);
    ASSERT_EQ(relu.rdv_dem.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const RRdv_dem& a = relu.rdv_dem[i];
        const RRdv_dem& b = prof.rdv_dem[i];
        // Compares field by field so that a failure names the demand's index.
        EXPECT_TRUE(a.partenaire == b.partenaire && a.duree == b.duree && a.priorite == b.priorite &&
                    a.creneau_fixe == b.creneau_fixe && a.discipline == b.discipline && a.statut == b.statut &&
                    a.creneau == b.creneau)
            << "demande " << i;
    }
    ASSERT_EQ(relu.presences_partiel.size(), 2u);
    EXPECT_EQ(relu.presences[1].debut, Dixhuit + 1);
    EXPECT_EQ(relu.presences_partiel[1].debut, Dixhuit + 1 + 1.0 / 24);
    EXPECT_EQ(relu.rdv_eff, prof.rdv_eff);
}

// A block that fits a meeting of one session and three slots; each case damages it once.
TEST(FichierReunionBloc, UnBlocEndommageEstRefuseAvecSaLigne)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.duree_max_dem = 2;
    reunion.seances.assign(1, RSeance("S", 0));
    reunion.nb_creneaux = 3;
    const std::string dates = "39722.75 39722.8333333333357586525380611";
    // A sound block: header, one window, one demand, an empty reserved list and a three-slot
    // table.
    const std::vector<std::string> bloc = {
        "5 1 0 333 0 333", "1", dates + " " + dates,
        std::string("1 9 2 0 ") + Libre + " 1 " + Absent + " 1 ", "0 ", std::string("3 ") + Libre + " 9 9 "};
    {
        RIndividu individu;
        LecteurReunion lecteur(Joint(bloc), "Qlm00001.reu");
        LitPlanningIndividu(individu, lecteur, reunion);  // the sound block reads
        EXPECT_EQ(individu.rdv_dem.size(), 1u);
    }

    struct Cas {
        size_t ligne;
        std::string remplace, par;
        int ligne_attendue;
        std::string detail;
    };
    // Each case replaces one substring on one line. It gives the line the error must name
    // (1-based) and a phrase its message must contain.
    const std::vector<Cas> cas = {
        {0, "333 0", "333 x", 1, "'x' n'est pas une valeur entière correcte"},
        {0, "5 1", "99999999999 1", 1, "hors des limites d'un entier"},
        {1, "1", "2", 2, "nombre de fenêtres de présence : 2 au lieu de 1"},
        {2, "39722.75 39722.8", "nan 39722.8", 3, "'nan' n'est pas un nombre correct"},
        {2, "39722.75 39722.8", "3e9 39722.8", 3, "hors des limites"},
        {3, "1 9 2 0 ", "-1 9 2 0 ", 4, "nombre de demandes de rendez-vous : valeur -1"},
        {3, Absent + std::string(" 1 "), Absent + std::string(" 3 "), 4, "rendez-vous placé au créneau 3"},
        {3, Absent + std::string(" 1 "), Absent + std::string(" 2 "), 4, "rendez-vous placé au créneau 2"},
        {3, std::string("0 ") + Libre, "0 3", 4, "créneau fixe 3 hors de la réunion"},
        {4, "0 ", "-5 ", 5, "longueur de la liste réservée : valeur -5"},
        {5, "3 ", "2000000000 ", 6, "longueur de la table des créneaux : 2000000000 au lieu de 3"},
        {5, " 9 9 ", " 9 ", 7, "fin de fichier inattendue"},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> lignes = bloc;
        const size_t position = lignes[c.ligne].find(c.remplace);
        // Stops the case if its pattern no longer matches the block.
        ASSERT_NE(position, std::string::npos) << c.remplace;
        lignes[c.ligne].replace(position, c.remplace.size(), c.par);
        RIndividu individu;
        LecteurReunion lecteur(Joint(lignes), "Qlm00001.reu");
        try {
            LitPlanningIndividu(individu, lecteur, reunion);
            ADD_FAILURE() << "accepté : " << c.detail;
        } catch (const ErreurFichier& erreur) {
            EXPECT_EQ(erreur.ligne(), c.ligne_attendue) << c.detail;
            EXPECT_EQ(erreur.chemin(), "Qlm00001.reu");
            const std::string message = erreur.what();
            // rfind with position 0 tests for a prefix: the message must begin with the path and
            // line in this fixed form.
            EXPECT_EQ(message.rfind("Le fichier \"Qlm00001.reu\" est endommagé (ligne " +
                                        std::to_string(c.ligne_attendue) + ") : ",
                                    0),
                      0u)
                << message;
            EXPECT_NE(message.find(c.detail), std::string::npos) << message;
        }
    }
}

// Covers a line longer than any small buffer, both CRLF and bare LF endings, and Ctrl-Z (0x1A)
// ending the data in the middle of a line.
TEST(FichierReunionLecteur, LignesDeToutesLongueursFinsDeLigneEtCtrlZ)
{
    const std::string longue(3000, 'a');
    LecteurReunion lecteur(longue + "\r\nsuite\nfin\r\n1 2\x1A" "3\r\n", "x.reu");
    EXPECT_EQ(lecteur.LitLigne(), longue);
    EXPECT_EQ(lecteur.LitLigne(), "suite");
    // After two lines Ligne() is 3, the number of the line being read next. Error lines follow the
    // same count.
    EXPECT_EQ(lecteur.Ligne(), 3);
    EXPECT_EQ(lecteur.LitLigne(), "fin");
    EXPECT_EQ(lecteur.LitEntier(), 1);
    EXPECT_EQ(lecteur.LitEntier(), 2);  // "2" then Ctrl-Z: the rest is not read
    EXPECT_FALSE(lecteur.ResteDesDonnees());
    // Once Ctrl-Z has ended the data, both kinds of read throw.
    EXPECT_THROW(lecteur.LitEntier(), ErreurFichier);
    EXPECT_THROW(lecteur.LitLigne(), ErreurFichier);
}

// FinDeLigne allows trailing blanks but refuses a leftover value. This keeps an extra number from
// being mistaken for the start of the next text line.
TEST(FichierReunionLecteur, UneValeurEnTropAvantUneLigneDeTexteEstRefusee)
{
    LecteurReunion bon("2  \r\nNom\r\n", "x.reu");
    bon.LitEntier();
    bon.FinDeLigne();  // trailing blanks are tolerated
    EXPECT_EQ(bon.LitLigne(), "Nom");

    LecteurReunion mauvais("2 3\r\nNom\r\n", "x.reu");
    mauvais.LitEntier();
    EXPECT_THROW(mauvais.FinDeLigne(), ErreurFichier);
}

// What a reader gives of a file's header, sessions and classes.
struct EnteteLue {
    std::string version;
    RReunion reunion{RReunion::Vide{}};
    std::vector<ClasseReunionLue> classes;
    // Where the reader stands after the classes, so block and whole reads can be compared.
    int ligne = 0;
};

// Each call needs the one before it to have consumed exactly its own lines.
EnteteLue LitEntete(LecteurReunion& lecteur)
{
    EnteteLue lue;
    lue.version = lecteur.LitLigne();
    LitEnteteReunion(lue.reunion, lecteur);
    LitSeancesReunion(lue.reunion, lecteur);
    lue.classes = LitClassesReunion(lecteur);
    lue.ligne = lecteur.Ligne();
    return lue;
}

// Declared here because its definition comes after the test that uses it.
RReunion ReunionEntete();

// Read a block at a time, the header reads as from the whole bytes wherever a block ends in
// it (in a number, a date, a text line, a line end), and what follows it is not read.
TEST(FichierReunionLecteur, EnteteLueParBlocsCommeEnEntier)
{
    RReunion r = ReunionEntete();
    RSeance seance("Soirée", 0);
    FixeDebutSeance(seance, Dixhuit);
    FixeFinSeance(seance, Vingt);
    r.seances = {seance, seance};
    // 2000 classes make the classes section span several blocks.
    r.classes.resize(2000);
    for (int32_t i = 0; i < 2000; ++i) {
        r.classes[size_t(i)].numero = i + 1;
        r.classes[size_t(i)].valeur_reunion = i % 5;
        r.classes[size_t(i)].informations = "Infos " + std::to_string(i * 7);
    }
    const std::string suite(65536, '7');  // the person blocks, never read here
    // 300 offsets move every block boundary through all byte positions near the header's end.
    for (size_t decalage = 0; decalage < 300; ++decalage) {
        SCOPED_TRACE(decalage);
        // The first block ends in the numbers and sessions after this line, then the next
        // blocks in the classes, each time one byte further on.
        r.informations = std::string(16300 - decalage, 'i');
        std::string octets;
        EcritEnteteReunion(octets, r);
        EcritSeancesReunion(octets, r);
        EcritClassesReunion(octets, r);

        // A stringbuf lets the test ask afterwards how many bytes the reader pulled.
        std::stringbuf source(octets + suite);
        // The istream wraps source without owning it. source is declared first, so it outlives the
        // reader.
        LecteurReunion par_blocs(std::make_unique<std::istream>(&source), "x.reu");
        LecteurReunion entier(octets + suite, "x.reu");
        const EnteteLue a = LitEntete(par_blocs);
        const EnteteLue b = LitEntete(entier);
        EXPECT_EQ(a.version, VersionFichiers);
        EXPECT_EQ(a.reunion.informations, r.informations);
        EXPECT_EQ(a.reunion.date_placement_complet, b.reunion.date_placement_complet);
        EXPECT_EQ(a.reunion.affichage_dates, b.reunion.affichage_dates);
        ASSERT_EQ(a.reunion.seances.size(), 2u);
        EXPECT_EQ(a.reunion.seances[1].fin, Vingt);
        ASSERT_EQ(a.classes.size(), b.classes.size());
        for (size_t i = 0; i < a.classes.size(); ++i)
            ASSERT_TRUE(a.classes[i].numero == b.classes[i].numero && a.classes[i].valeur == b.classes[i].valeur &&
                        a.classes[i].informations == b.classes[i].informations)
                << i;
        // The last class has i = 1999, and 1999 × 7 gives 13993.
        EXPECT_EQ(a.classes.back().informations, "Infos 13993");
        EXPECT_EQ(a.ligne, b.ligne);
        // The get position counts the bytes pulled. It must stay below the header plus half of the
        // 65536-byte tail, which bounds the read-ahead.
        const auto lus = size_t(source.pubseekoff(0, std::ios::cur, std::ios::in));
        EXPECT_LT(lus, octets.size() + suite.size() / 2);
    }

    // A Ctrl-Z in a later block ends the file there, as in the whole bytes.
    std::string octets;
    EcritEnteteReunion(octets, r);
    EcritSeancesReunion(octets, r);
    EcritClassesReunion(octets, r);
    // Puts a Ctrl-Z 1000 bytes before the end, inside the classes section, so reading the header
    // runs out there.
    octets.insert(octets.size() - 1000, "\x1A");
    // Returns 0 when no error is raised, which then fails the EXPECT_GT below.
    const auto ligne_de_l_erreur = [](LecteurReunion& lecteur) {
        try {
            LitEntete(lecteur);
        } catch (const ErreurFichier& erreur) {
            return erreur.ligne();
        }
        return 0;
    };
    std::stringbuf source(octets);
    LecteurReunion par_blocs(std::make_unique<std::istream>(&source), "x.reu");
    LecteurReunion entier(octets, "x.reu");
    const int ligne = ligne_de_l_erreur(par_blocs);
    EXPECT_GT(ligne, 1000);
    EXPECT_EQ(ligne, ligne_de_l_erreur(entier));
}

// A meeting header with every field away from its default.
RReunion ReunionEntete()
{
    RReunion r{RReunion::Vide{}};
    r.nom = "Réunion 3e";
    r.mot_de_passe = "";
    r.informations = "\"Bonjour, à tous\",Merci";
    r.textes_reserves = {"a", "", "c"};
    r.numero = 12;
    r.etat_placement = 2;
    r.duree_rdv = 15;
    r.duree_max_dem = 3;
    r.intervalle = 1;
    r.modifiee_depuis_placement = true;
    r.nb_classes = 4;
    r.nb_profs = 5;
    r.nb_eleves = 6;
    r.nb_rdv_places = 7;
    r.nb_rdv_impossibles = 8;
    r.nb_rdv_demandes = 9;
    r.compteurs_reserves = {-1, 2};
    r.valeurs_reservees = {3, 4, 5, 6};
    r.placement_complet = false;
    r.mode_etendu = true;
    r.options_presence = 3;
    r.verrou = Verrouillage::Partiel;
    r.impression_feuilles = false;
    r.impression_infos = 1;
    // 100·2/3 is written with six significant digits, so it reads back as 66.6667 rather than the
    // exact value.
    r.taux_reussite = 100.0 * 2 / 3;
    r.date_placement_complet = Vingt;
    r.date_placement_partiel = 39723.5;
    r.date_impr_profs = 0;
    r.date_impr_parents = 39724;
    r.prof_absent_prio0 = false;
    r.priorite_auto = true;
    r.affichage_dates = 2;
    return r;
}

TEST(FichierReunionEntete, LignesEtRelecture)
{
    const RReunion r = ReunionEntete();
    std::string octets;
    EcritEnteteReunion(octets, r);
    EXPECT_EQ(octets, Joint({"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "R\xE9union 3e", "",
                             "\"Bonjour, \xE0 tous\",Merci", "a", "", "c", "---", "---", "12 2 15 3 1 1",
                             "4 5 6 7 8 9 -1 2", "3 4 5 6", "0 1 3 2 0 1 66.6667",
                             "39722.8333333333357586525380611 39723.5 0 39724", "0 1 2 0"}));

    RReunion lue{RReunion::Vide{}};
    LecteurReunion lecteur(octets, "x.reu");
    EXPECT_EQ(lecteur.LitLigne(), VersionFichiers);
    LitEnteteReunion(lue, lecteur);
    EXPECT_FALSE(lecteur.ResteDesDonnees());
    EXPECT_EQ(lue.nom, r.nom);
    EXPECT_EQ(lue.informations, r.informations);
    EXPECT_EQ(lue.textes_reserves, r.textes_reserves);
    EXPECT_EQ(lue.numero, 12);
    EXPECT_EQ(lue.duree_rdv, 15);
    EXPECT_EQ(lue.intervalle, 1);
    EXPECT_TRUE(lue.modifiee_depuis_placement);
    EXPECT_EQ(lue.nb_rdv_demandes, 9);
    EXPECT_EQ(lue.compteurs_reserves, r.compteurs_reserves);
    EXPECT_EQ(lue.valeurs_reservees, r.valeurs_reservees);
    EXPECT_FALSE(lue.placement_complet);
    EXPECT_EQ(lue.options_presence, 3);
    EXPECT_EQ(lue.verrou, Verrouillage::Partiel);
    EXPECT_EQ(lue.impression_infos, 1);
    EXPECT_EQ(lue.taux_reussite, 66.6667);
    EXPECT_EQ(lue.date_placement_complet, Vingt);
    EXPECT_EQ(lue.date_impr_parents, 39724);
    EXPECT_FALSE(lue.prof_absent_prio0);
    EXPECT_EQ(lue.affichage_dates, 2);
}

TEST(FichierReunionEntete, ValeursHorsDesLimitesDesEnregistrements)
{
    // Line 11: numero, etat_placement, duree_rdv, duree_max_dem, intervalle, modifiee.
    for (const char* ligne : {"0 0 15 3 1 1", "1 3 15 3 1 1", "1 0 0 3 1 1", "1 0 15 5 1 1", "1 0 15 3 2 1",
                              "1 0 15 3 1 2"}) {
        std::string octets;
        EcritEnteteReunion(octets, ReunionEntete());
        // 13 is the length of "12 2 15 3 1 1", the line written for ReunionEntete.
        octets.replace(octets.find("12 2 15 3 1 1"), 13, ligne);
        LecteurReunion lecteur(octets, "x.reu");
        // Skips the version line; LitEnteteReunion starts after it.
        lecteur.LitLigne();
        RReunion lue{RReunion::Vide{}};
        try {
            LitEnteteReunion(lue, lecteur);
            ADD_FAILURE() << "accepté : " << ligne;
        } catch (const ErreurFichier& erreur) {
            EXPECT_EQ(erreur.ligne(), 11) << ligne;
        }
    }
}

TEST(FichierReunionEntete, TexteAvecSautDeLigneEcritSurUneLigne)
{
    RReunion r = ReunionEntete();
    // CR, LF and Ctrl-Z each become a space, so "\r\n" turns into two spaces. The text stays on
    // one line, and the fields after it still parse.
    r.informations = "un\r\ndeux\nfin\x1A";
    std::string octets;
    EcritEnteteReunion(octets, r);
    LecteurReunion lecteur(octets, "x.reu");
    lecteur.LitLigne();
    RReunion lue{RReunion::Vide{}};
    LitEnteteReunion(lue, lecteur);
    EXPECT_EQ(lue.informations, "un  deux fin ");
    EXPECT_EQ(lue.taux_reussite, 66.6667);
}

// With no sessions, only the count 0 is written, and the class count follows right after it.
TEST(FichierReunionSeances, SansSeanceLeNombreDeClassesSuit)
{
    RReunion r{RReunion::Vide{}};
    r.duree_rdv = 10;
    std::string octets;
    EcritSeancesReunion(octets, r);
    EcritClassesReunion(octets, r);
    EXPECT_EQ(octets, "0\r\n0\r\n");
}

TEST(FichierReunionSeances, UneReunionDeTropDeCreneauxEstRefusee)
{
    RReunion r{RReunion::Vide{}};
    r.duree_rdv = 1;
    // 100 days of one-minute slots.
    LecteurReunion lecteur("1\r\nS\r\n39722 39822\r\n0\r\n", "x.reu");
    // 100 days of one-minute slots give far more slots than a meeting may hold, so the read is
    // refused.
    EXPECT_THROW(LitSeancesReunion(r, lecteur), ErreurFichier);

    LecteurReunion correct("2\r\nA\r\n39722.75 39722.8333333333357586525380611\r\nB\r\n39723 39723.5\r\n", "x.reu");
    LitSeancesReunion(r, correct);
    ASSERT_EQ(r.seances.size(), 2u);
    EXPECT_EQ(r.seances[1].nom, "B");
    // A session read from the file gets id 0.
    EXPECT_EQ(r.seances[1].id, 0);
    EXPECT_EQ(r.seances[0].fin, Vingt);
}

// The reader gives the class lines as the file has them and leaves the school alone: the
// load attaches them.
TEST(FichierReunionClasses, LuesDansLOrdreDuFichierSansToucherALEcole)
{
    // Clears the globals so this class is the only one. The second reset keeps it from leaking
    // into later tests.
    ReinitialiseDonneesGlobales();
    RClasse classe;
    classe.nom = "C5";
    classe.numero = 5;
    classe.informations = "De l'école";
    G.Structure.ClassesEtab.push_back(classe);
    // Each class is a line with its number and value, then an information line; the last
    // information line is empty.
    LecteurReunion lecteur("3\r\n5 7\r\nInfos 5\r\n4 1\r\nInfos 4\r\n3 0\r\n\r\n", "x.reu");
    const std::vector<ClasseReunionLue> lues = LitClassesReunion(lecteur);
    ASSERT_EQ(lues.size(), 3u);
    EXPECT_EQ(lues[0].numero, 5);
    EXPECT_EQ(lues[0].valeur, 7);
    EXPECT_EQ(lues[0].informations, "Infos 5");
    EXPECT_EQ(lues[1].numero, 4);
    EXPECT_EQ(lues[2].numero, 3);
    EXPECT_EQ(lues[2].informations, "");
    // The school's class 5 keeps its own value and information, because the reader only returns
    // lines.
    EXPECT_EQ(G.Structure.ClassesEtab[0].valeur_reunion, 0);
    EXPECT_EQ(G.Structure.ClassesEtab[0].informations, "De l'école");
    ReinitialiseDonneesGlobales();

    // Class number 5 appears twice, so the read is refused.
    LecteurReunion double_classe("2\r\n5 7\r\n\r\n5 1\r\n\r\n", "x.reu");
    EXPECT_THROW(LitClassesReunion(double_classe), ErreurFichier);
}

} // namespace
} // namespace qlm
