/*
 * Tests the loading, checking and saving of meeting files against a copy of a fixture data folder.
 * Each fixture test copies the folder and may alter one file. Demarre then reads the configuration
 * and the meeting headers into the globals G, and Ouvre loads the first meeting in full with its
 * journal and messages cleared. A scripted interface collects messages, wait windows and hourglass
 * counts, so tests compare those, the journal with its times masked, and file bytes. Damaged files
 * must be refused with nothing written; differences that can be corrected are fixed and saved, and
 * the original is kept beside the file as ".avant-correction".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <istream>
#include <memory>
#include <regex>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/journal.h"
#include "data/files/changement_dossier.h"
#include "data/files/chargement_configuration.h"
#include "data/files/fichier_lignes.h"
#include "data/files/fichier_structure.h"
#include "data/meeting/chargement_reunion.h"
#include "data/passwords/mot_de_passe.h"
#include "support/dossier_temporaire.h"
#include "support/execution_surveillee.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

using Lignes = std::vector<std::string>;
using test::LitOctets;

// The fixture's data folder. Tests copy it and compare files against its bytes, so it is only
// read.
const std::string Fixture = test::FixtureReunion();
const std::string NomReunion = "Réunion parents-professeurs 6ème";
// The text each free slot takes in a written slot table, used to build the expected table of a new
// pupil.
const std::string Libre = "2147483500";

// Line indexes (from 0) in the fixture's meeting file.
constexpr size_t LigneCompteurs = 11;
constexpr size_t LigneDates = 14;
constexpr size_t LigneNbSeances = 16;
constexpr size_t LigneSeanceLundi = 18;
constexpr size_t LigneNbProfs = 26;
constexpr size_t LignePresenceDupont = 29;
constexpr size_t LigneTableDupont = 33;
constexpr size_t LigneDemandeHugo = 60;
constexpr size_t LigneNbEleves = 48;

// The journal lines of a load that finds nothing to correct, after its first line.
const Lignes VerificationsOK = {
    "    Vérification des demandes de rendez-vous des enseignants : OK",
    "    Vérification des demandes de rendez-vous des parents : OK",
    "    Cohérence des rendez-vous et des créneaux de présence élèves : OK",
    "    Cohérence des rendez-vous et des créneaux de présence professeurs : OK",
    "    Vérification des rendez-vous effectifs des parents et enseignants : OK",
    "    Vérification du temps de déplacement des parents : OK",
    "    Vérification des rendez-vous fixes éléves : OK",
    "    Vérification des rendez-vous fixes profs : OK",
};

// Joins blocks of expected journal lines in the order given.
Lignes Concatene(std::initializer_list<Lignes> parties)
{
    Lignes tout;
    for (const Lignes& partie : parties) tout.insert(tout.end(), partie.begin(), partie.end());
    return tout;
}

// A copy of the fixture's data folder, started as the program starts.
class ChargementReunion : public ::testing::Test {
protected:
    // dossier is declared first, so the temporary folder exists before SetUp builds donnees from
    // its path.
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    std::string donnees;
    std::string chemin_reunion;

    void SetUp() override
    {
        donnees = dossier.chemin() + "Data/";
        // Copies the fixture's files into Data/ of the temporary folder, so each test may change
        // them without touching the fixture.
        std::filesystem::copy(Fixture, donnees);
        chemin_reunion = donnees + "Qlm00001.reu";
    }

    // Returned by reference, so tests can clear or filter the messages in place.
    std::vector<test::MessageRecu>& Messages() { return interface.iu.messages; }

    void Demarre()
    {
        Messages().clear();
        // Messages are cleared first, so only those of this start remain. The parent folder is
        // passed, and the program finds Data/ inside it.
        InitialiseDonneesGlobales(dossier.chemin());
        // The warning of the first Preferences.cfg.
        std::erase_if(Messages(), [](const test::MessageRecu& m) {
            return m.texte.starts_with("Fichier de configuration absent");
        });
    }

    // The first meeting of the list, opened as the current one with an empty journal.
    bool Ouvre(bool attente = false)
    {
        // The current meeting is a copy of the first header record. A load that fails changes only
        // that copy, and a test can compare it with G.Reunions[0].
        G.ReunionCourante = std::make_unique<RReunion>(G.Reunions.at(0));
        G.Journal.clear();
        Messages().clear();
        // The result is true only when the meeting loaded. The test that passes attente as true
        // expects one wait window, titled "Chargement de la réunion", that is closed again.
        return OuvreEtChargeReunion(*G.ReunionCourante, attente);
    }

    // Reads through the program's own ListeLignes, so the indexes match the line constants above.
    static Lignes LitLignes(const std::string& chemin)
    {
        ListeLignes liste;
        liste.Charge(chemin);
        return liste.lignes;
    }

    static void EcritLignes(const std::string& chemin, const Lignes& lignes)
    {
        ListeLignes liste;
        liste.lignes = lignes;
        // An ASSERT inside a void helper ends only this helper; the calling test keeps running
        // after a failed save.
        ASSERT_TRUE(liste.Sauve(chemin));
    }

    // The journal with each time stamp written "hh:mm:ss".
    static Lignes Journal()
    {
        // Only a time at the very start, followed by two spaces, is replaced, so times inside the
        // message text are kept.
        static const std::regex heure("^[0-9]{2}:[0-9]{2}:[0-9]{2}  ");
        Lignes lignes;
        for (const std::string& ligne : G.Journal) lignes.push_back(std::regex_replace(ligne, heure, "hh:mm:ss  "));
        return lignes;
    }
};

TEST_F(ChargementReunion, LaReunionDuJeuDEssaiSeChargeSansRienCorriger)
{
    Demarre();
    ASSERT_EQ(G.Reunions.size(), 1u);
    const RReunion& entete = G.Reunions[0];
    EXPECT_EQ(entete.nom, NomReunion);
    EXPECT_EQ(entete.numero, 1);
    EXPECT_EQ(entete.nb_profs, 3);  // the file's values; no person block read
    EXPECT_EQ(entete.nb_eleves, 4);
    EXPECT_TRUE(entete.profs.empty());
    ASSERT_EQ(entete.classes.size(), 2u);
    EXPECT_EQ(entete.classes[0].eleves.size(), 3u);
    EXPECT_EQ(entete.classes[0].informations, "Réunion des 6A, \"salle 12\"");
    EXPECT_EQ(entete.classes[1].valeur_reunion, 7);

    // Until here only headers were read, so teachers are empty. Ouvre reads the full file.
    ASSERT_TRUE(Ouvre(true));
    const RReunion& r = *G.ReunionCourante;
    EXPECT_EQ(Journal(), Concatene({{"hh:mm:ss  Chargement de la réunion : " + NomReunion,
                                     "    Chargement des données professeurs : OK",
                                     "    Chargement des données élèves : OK"},
                                    VerificationsOK}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(interface.iu.attentes, Lignes{"Chargement de la réunion"});
    EXPECT_EQ(interface.iu.attentes_ouvertes, 0);
    EXPECT_EQ(interface.iu.sablier, 0);
    EXPECT_FALSE(r.modifiee);
    // Same bytes as the fixture: a load that corrects nothing writes nothing.
    EXPECT_EQ(LitOctets(chemin_reunion), LitOctets(Fixture + "Qlm00001.reu"));

    EXPECT_EQ(r.nb_creneaux, 9);
    EXPECT_EQ(r.id_profs, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(r.id_eleves, (std::vector<int32_t>{101, 102, 103, 104}));
    EXPECT_EQ(r.nb_rdv_demandes, 5);  // the mirror pair counts once
    const RProf& dupont = r.profs[0];
    EXPECT_EQ(dupont.salle, 1);
    // Slot 3 of the first teacher's table is the pause, which counts among the places at 714.
    EXPECT_EQ(dupont.rdv_eff[3], RDV_PAUSE);
    EXPECT_EQ(dupont.nb_rdv_places, 2);  // one appointment and the pause
    EXPECT_EQ(dupont.presences[1].nb_creneaux, 2);
    const REleve& chloe = r.classes[0].eleves[2];
    EXPECT_EQ(chloe.presences[0].premier_creneau, 3);
    EXPECT_FALSE(chloe.presences[1].non_vide);
    EXPECT_EQ(r.classes[1].eleves[0].modifs, 1);
    // The fixture's stored password form must match the clear text "Clé".
    EXPECT_TRUE(MotDePasseCorrespond("Clé", r.mot_de_passe));
}

TEST_F(ChargementReunion, UnEleveQuiAQuitteSaClasseEstRetireEtLeFichierReecrit)
{
    Lignes classe = LitLignes(donnees + "Qlm00001.cla");
    // Index 2 holds the pupil count, lowered from 3 to 2. Keeping 7 lines keeps the 3 header lines
    // and two name and id pairs: 3 + 2 × 2 = 7, which drops the third pupil.
    classe[2] = "2";
    classe.resize(7);  // ROUX Chloé (103) left
    EcritLignes(donnees + "Qlm00001.cla", classe);
    Demarre();
    const std::string avant = LitOctets(chemin_reunion);

    ASSERT_TRUE(Ouvre());
    // The pre-correction copy sits beside the meeting file under this suffix.
    const std::string copie = chemin_reunion + ".avant-correction";
    EXPECT_EQ(Journal(), Concatene({{"hh:mm:ss  Chargement de la réunion : " + NomReunion,
                                     "    Chargement des données professeurs : OK",
                                     "    Chargement des données élèves : élèves modifiés"},
                                    VerificationsOK,
                                    {"hh:mm:ss  Fichier corrigé : " + chemin_reunion +
                                         " ; l'original est conservé dans " + copie,
                                     "hh:mm:ss  Sauvegarde de la réunion : " + NomReunion}}));
    // The dropped pupil's block and requests stay in the copy.
    EXPECT_EQ(LitOctets(copie), avant);
    EXPECT_FALSE(G.ReunionCourante->modifiee);
    const Lignes fichier = LitLignes(chemin_reunion);
    // The counters line and the pupil count (LigneNbEleves) are rewritten for the 3 pupils left.
    EXPECT_EQ(fichier[LigneCompteurs], "2 3 3 3 1 4 0 0");
    EXPECT_EQ(fichier[LigneNbEleves], "3");
    // rfind from position 0 is a starts-with test: no line may begin with the dropped pupil's id.
    for (const std::string& ligne : fichier) EXPECT_NE(ligne.rfind("103 ", 0), 0u) << ligne;

    // Written back consistent: the next load corrects nothing.
    ASSERT_TRUE(Ouvre());
    EXPECT_EQ(Journal()[2], "    Chargement des données élèves : OK");
    // Three header lines plus the checks, with no correction or save line after them.
    EXPECT_EQ(Journal().size(), 3 + VerificationsOK.size());
}

TEST_F(ChargementReunion, UnNouvelEleveArrivePresentSurToutesLesSeances)
{
    // A second class file with one more pupil, id 105, who is in no meeting yet.
    EcritLignes(donnees + "Qlm00002.cla",
                {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "2", "MOREAU Théo", "104", "ZOLA Emma", "105"});
    Demarre();

    ASSERT_TRUE(Ouvre());
    EXPECT_EQ(Journal()[2], "    Chargement des données élèves : élèves modifiés");
    EXPECT_EQ(Journal().back(), "hh:mm:ss  Sauvegarde de la réunion : " + NomReunion);
    const RReunion& r = *G.ReunionCourante;
    const REleve& emma = r.classes[1].eleves[1];
    EXPECT_EQ(emma.id, 105);
    EXPECT_EQ(emma.present, 1);
    EXPECT_TRUE(emma.rdv_dem.empty());
    // Every one of the 9 slots is free, and there are no requests.
    EXPECT_EQ(emma.rdv_eff, std::vector<int32_t>(9, RDV_LIBRE));

    const Lignes fichier = LitLignes(chemin_reunion);
    EXPECT_EQ(fichier[LigneNbEleves], "5");
    // The new pupil's block is the last 7 lines of the rewritten file.
    const Lignes bloc(fichier.end() - 7, fichier.end());
    const std::string lundi = "45000.75 45000.7916666666642413474619389";
    const std::string mardi = "45001.75 45001.7708333333357586525380611";
    std::string table = "9 ";
    // Each free slot is followed by a space, including the last one.
    for (int i = 0; i < 9; ++i) table += Libre + " ";
    // The expected block: id line, session count 2, one line per session holding its pair of dates
    // twice, two "0 " lines, then the table of 9 free slots led by its length.
    EXPECT_EQ(bloc, (Lignes{"105 1 0 333 0 333", "2", lundi + " " + lundi, mardi + " " + mardi, "0 ", "0 ", table}));
}

TEST_F(ChargementReunion, UneClasseSupprimeeEmporteSesElevesEtSesProfesseurs)
{
    Lignes etab = LitLignes(donnees + "Etab.cfg");
    // The line before "6A" holds the class count, checked to be 2.
    const auto classes = std::find(etab.begin(), etab.end(), "6A") - 1;
    ASSERT_EQ(*classes, "2");
    *classes = "1";
    const auto sixieme_b = std::find(etab.begin(), etab.end(), "6B");
    // Removes "6B" and the 6 lines after it, the whole block of the second class.
    etab.erase(sixieme_b, sixieme_b + 7);
    EcritLignes(donnees + "Etab.cfg", etab);
    // The header list already leaves out the missing class; only class 1 remains.
    Demarre();
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].num_classes, std::vector<int32_t>{1});

    ASSERT_TRUE(Ouvre());
    const RReunion& r = *G.ReunionCourante;
    EXPECT_EQ(r.id_profs, (std::vector<int32_t>{1, 2}));  // LEROY taught only in 6B
    EXPECT_EQ(r.id_eleves, (std::vector<int32_t>{101, 102, 103}));
    const Lignes journal = Journal();
    EXPECT_EQ(journal[1], "    Chargement des données professeurs : professeurs modifiés");
    EXPECT_EQ(journal[2], "    Chargement des données élèves : élèves modifiés");
    EXPECT_EQ(journal.back(), "hh:mm:ss  Sauvegarde de la réunion : " + NomReunion);
    const Lignes fichier = LitLignes(chemin_reunion);
    // Only the start of the counters line is checked.
    EXPECT_EQ(fichier[LigneCompteurs].substr(0, 6), "1 2 3 ");
    EXPECT_EQ(fichier[21], "1");  // one class left
}

TEST_F(ChargementReunion, SansAucuneClasseLaReunionNAPlusPersonne)
{
    // A structure without classes: the teachers' services all go.
    Lignes etab = LitLignes(donnees + "Etab.cfg");
    // Same class-count line as above.
    const auto classes = std::find(etab.begin(), etab.end(), "6A") - 1;
    *classes = "0";
    // Removes the 14 lines after the count: the two 7-line class blocks.
    etab.erase(classes + 1, classes + 15);
    EcritLignes(donnees + "Etab.cfg", etab);
    Demarre();

    ASSERT_TRUE(Ouvre());
    const RReunion& r = *G.ReunionCourante;
    EXPECT_TRUE(r.classes.empty());
    EXPECT_TRUE(r.profs.empty());
    EXPECT_EQ(r.nb_eleves, 0);
    EXPECT_EQ(Journal()[1], "    Chargement des données professeurs : professeurs modifiés");
}

// One altered line of the meeting file and the report expected for it. ligne counts from 0;
// ligne_signalee is the line the report names, which may lie further on when the fault is only
// seen later, as at 78 for a pupil count raised by one.
struct Dommage {
    const char* quoi;
    size_t ligne;
    std::string remplace, par;
    bool dans_l_entete;  // the header-only read of the list already refuses it
    int ligne_signalee;
    std::string detail;
};

TEST_F(ChargementReunion, UnFichierEndommageEstRefuseSansRienEcrire)
{
    // Whole fixture bytes, kept for the cut-short case after the loop.
    const std::string fixture = LitOctets(Fixture + "Qlm00001.reu");
    const std::vector<Dommage> dommages = {
        {"valeur illisible", LigneCompteurs, "5 0 0", "5 0 x", true, 12, "'x' n'est pas une valeur entière correcte"},
        {"nombre négatif", LigneNbSeances, "2", "-2", true, 17, "nombre de séances : valeur -2"},
        {"nombre énorme de professeurs", LigneNbProfs, "3", "2000000000", false, 50, "333 au lieu de 2"},
        {"élève annoncé absent", LigneNbEleves, "4", "5", false, 78, "fin de fichier inattendue"},
        {"élève en trop", LigneNbEleves, "4", "3", false, 71, "données en trop"},
        {"table trop courte", LigneTableDupont, "9 101", "8 101", false, 34,
         "longueur de la table des créneaux : 8 au lieu de 9"},
        {"créneau hors réunion", LigneDemandeHugo, "2147483502 2 ", "2147483502 9 ", false, 61,
         "rendez-vous placé au créneau 9"},
        {"date hors des dates du programme", LigneDates, "44999.84375", "1e18", true, 15,
         "date 1000000000000000000 hors des limites"},
        {"date non nombre", LigneSeanceLundi, "45000.75 ", "nan ", true, 19, "'nan' n'est pas un nombre correct"},
        {"présence avant l'an 1", LignePresenceDupont, "45000.75 ", "-1e18 ", false, 30,
         "date -1000000000000000000 hors des limites"},
    };
    for (const Dommage& d : dommages) {
        SCOPED_TRACE(d.quoi);
        Lignes lignes = LitLignes(Fixture + "Qlm00001.reu");
        // Only the first occurrence of remplace in the line is replaced. The ASSERT makes sure the
        // fixture still holds that text.
        const size_t position = lignes[d.ligne].find(d.remplace);
        ASSERT_NE(position, std::string::npos);
        lignes[d.ligne].replace(position, d.remplace.size(), d.par);
        EcritLignes(chemin_reunion, lignes);
        // The damaged bytes; the file must still hold them after the attempt.
        const std::string endommage = LitOctets(chemin_reunion);
        Demarre();

        // The list leaves out a file whose header does not read, after a warning naming it.
        std::string debut = "Le fichier \"" + chemin_reunion + "\" est endommagé (ligne " +
                            std::to_string(d.ligne_signalee) + ") : ";
        // Damage in the header part makes the list refuse the file with a warning. Damage further
        // on shows only when the meeting is opened, and is reported as an error.
        if (d.dans_l_entete) {
            // The header list refused the file, so there is no header record and the file is named
            // among the unreadable ones.
            EXPECT_TRUE(G.Reunions.empty());
            EXPECT_EQ(G.ReunionsIllisibles, Lignes{chemin_reunion});
            debut = "Le fichier \"" + chemin_reunion + "\" est laissé hors de la liste des réunions : \n" + debut;
        } else {
            ASSERT_EQ(G.Reunions.size(), 1u);
            EXPECT_FALSE(Ouvre(true));
            EXPECT_TRUE(G.ReunionCourante->profs.empty());  // the record keeps what it held
            EXPECT_EQ(G.ReunionCourante->nb_creneaux, G.Reunions[0].nb_creneaux);
            EXPECT_EQ(interface.iu.attentes_ouvertes, 0);
            EXPECT_EQ(interface.iu.sablier, 0);
            // No save happened after the refusal.
            for (const std::string& ligne : Journal()) EXPECT_EQ(ligne.find("Sauvegarde"), std::string::npos);
        }
        ASSERT_EQ(Messages().size(), 1u);
        const test::MessageRecu& message = Messages()[0];
        EXPECT_EQ(message.titre, "Quelmo");
        EXPECT_EQ(message.icone, d.dans_l_entete ? Icone::Avertissement : Icone::Erreur);
        // rfind with position 0 checks that the text starts with debut.
        EXPECT_EQ(message.texte.rfind(debut, 0), 0u) << message.texte;
        EXPECT_NE(message.texte.find(d.detail), std::string::npos) << message.texte;
        const std::string fin = ". \nLa réunion ne peut être chargée. ";
        // Every refusal ends with the same closing sentence.
        EXPECT_EQ(message.texte.substr(message.texte.size() - fin.size()), fin) << message.texte;
        EXPECT_EQ(LitOctets(chemin_reunion), endommage);
    }

    // A file cut short in the middle of a pupil's slot table.
    {
        // Drops the last 40 bytes, which cuts into a pupil's slot table, after the header.
        test::EcritOctets(chemin_reunion, fixture.substr(0, fixture.size() - 40));
        Demarre();
        EXPECT_FALSE(Ouvre());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].texte.find("fin de fichier inattendue"), std::string::npos);
        EXPECT_EQ(LitOctets(chemin_reunion), fixture.substr(0, fixture.size() - 40));
    }
}

// Builds a school of classes 3 and 5, each with one pupil whose id is 100 plus the class number,
// then attaches a meeting that asks for 5, 4 and 3.
TEST(RattachementClasses, ClasseDisparueAbandonneeLesAutresDansLOrdreDuFichier)
{
    ReinitialiseDonneesGlobales();
    for (int32_t numero : {3, 5}) {
        RClasse classe;
        classe.nom = "C" + std::to_string(numero);
        classe.numero = numero;
        classe.eleves.emplace_back(std::string(), "ELEVE " + classe.nom, 100 + numero, 0, 1);
        G.Structure.ClassesEtab.push_back(classe);
    }
    RReunion r{RReunion::Vide{}};
    r.nb_classes = 9;
    // Class 4 is not in the school and is dropped. The others keep the request's order, so 5 comes
    // before 3, and nb_classes goes from 9 to 2.
    RattacheClassesReunion(r, {{5, 7, "Infos 5"}, {4, 1, "Infos 4"}, {3, 0, ""}});
    ASSERT_EQ(r.classes.size(), 2u);
    EXPECT_EQ(r.nb_classes, 2);
    EXPECT_EQ(r.num_classes, (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(r.classes[0].valeur_reunion, 7);
    EXPECT_EQ(r.classes[0].informations, "Infos 5");
    ASSERT_EQ(r.classes[0].eleves.size(), 1u);
    EXPECT_EQ(r.classes[0].eleves[0].id, 105);
    EXPECT_EQ(G.Structure.ClassesEtab[1].valeur_reunion, 7);  // kept in the school's class too
    EXPECT_EQ(G.Structure.ClassesEtab[1].informations, "Infos 5");
    // Resets the globals so the classes built here do not reach other tests.
    ReinitialiseDonneesGlobales();
}

TEST_F(ChargementReunion, UnFichierDAutreVersionEstLaisseHorsDeLaListe)
{
    // A file of another version, an empty file and a folder with a meeting name: only the two
    // files are named unreadable, each with one warning.
    test::EcritOctets(donnees + "Qlm00009.reu", "QUELMO 2.0\r\n## Ne pas modifier ce fichier ! ##\r\n");
    test::EcritOctets(donnees + "Qlm00010.reu", "");
    std::filesystem::create_directory(donnees + "Qlm00011.reu");
    Demarre();

    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].numero, 1);
    const Lignes illisibles = {donnees + "Qlm00009.reu", donnees + "Qlm00010.reu"};
    EXPECT_EQ(G.ReunionsIllisibles, illisibles);
    ASSERT_EQ(Messages().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Messages()[i].texte, "Le fichier \"" + illisibles[i] +
                                           "\" est laissé hors de la liste des réunions : \n"
                                           "Erreur dans la version du fichier. \nLa réunion ne peut être chargée. ");
        EXPECT_EQ(Messages()[i].icone, Icone::Avertissement);
    }
    // The empty file is left as it was, not written.
    EXPECT_EQ(LitOctets(illisibles[1]), "");
}

// A pipe put under a meeting file's name after the folder was listed, just before the file is
// opened for its header: the list is not held up, and leaves the file out naming it.
TEST_F(ChargementReunion, UnTubeMisAvantLOuvertureNeBloquePasLaListe)
{
    const std::string tube = donnees + "Qlm00009.reu";
    std::filesystem::copy_file(chemin_reunion, tube);
    // The code runs under a guard that reports whether it finished. Opening a named pipe for
    // reading waits for a writer, so an open that does not check the file's kind would never
    // finish.
    const test::FinSurveillee resultat = test::ExecuteSousGarde([&] {
        // The probe acts only on the opening of that one file: it swaps the copied meeting for a
        // pipe of the same name just before the open.
        FixeSondeOperations([&](const char* operation, const std::string& chemin) {
            if (std::string(operation) != "open" || chemin != tube) return;
            std::filesystem::remove(tube);
            if (mkfifo(tube.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
        });
        Demarre();
        std::string texte;
        for (const RReunion& reunion : G.Reunions) texte += std::to_string(reunion.numero) + "\n";
        for (const test::MessageRecu& message : Messages()) texte += message.texte + "\n";
        return texte;
    });
    ASSERT_TRUE(resultat.finie) << "the list waited on the pipe";
    EXPECT_EQ(resultat.texte, "1\nLe fichier \"" + tube + "\" est laissé hors de la liste des réunions : \nLe fichier \"" +
                                  tube + "\" n'a pas été lu : c'est un tube nommé, pas un fichier ordinaire. \n"
                                  "La réunion ne peut être chargée. \n");
}

// A file that reads and then fails (a disk error): the read error is told, not a version.
class SourceIllisibleApres : public std::streambuf {
public:
    SourceIllisibleApres(std::string octets, size_t lisibles) : octets_(std::move(octets))
    {
        // Only the first lisibles bytes are exposed (min keeps the end inside the string). Reading
        // past them calls underflow, which throws like a failing disk read.
        setg(octets_.data(), octets_.data(), octets_.data() + std::min(lisibles, octets_.size()));
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("Erreur d'entrée-sortie"); }

private:
    std::string octets_;
};

TEST_F(ChargementReunion, UneErreurDeLectureEstDiteCommeTelle)
{
    // The version line, then a line far longer than any block read at once.
    const std::string octets = std::string(VersionFichiers) + "\r\n" + std::string(1 << 20, 'x') + "\r\n";
    // Run 0 fails before the version line is read. Run 20000 fails in the middle of the long line.
    // Both must report a read error, not a version error.
    for (const size_t lisibles : {size_t(0), size_t(20000)}) {
        SCOPED_TRACE(lisibles);
        SourceIllisibleApres source(octets, lisibles);
        LecteurReunion lecteur(std::make_unique<std::istream>(&source), "x.reu");
        RReunion r{RReunion::Vide{}};
        r.nom = "avant";
        Messages().clear();
        // A failed load leaves the record unchanged, so nom stays "avant".
        EXPECT_FALSE(ChargeReunion(r, lecteur, false, false));
        EXPECT_EQ(r.nom, "avant");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].texte, "Impossible de lire le fichier x.reu \nLa réunion ne peut être chargée. ");
        EXPECT_EQ(Messages()[0].icone, Icone::Erreur);
    }
}

TEST_F(ChargementReunion, UnFichierAbsentNEstPasCharge)
{
    Demarre();
    // Removed after the list was read, so the header is listed but the file is gone when the
    // meeting is opened.
    std::filesystem::remove(chemin_reunion);
    EXPECT_FALSE(Ouvre());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].texte, "Le fichier \"" + chemin_reunion +
                                       "\" n'a pu être ouvert. \nLa réunion ne peut être chargée. \n"
                                       "Vérifiez la présence de ce fichier. ");
    EXPECT_EQ(G.ReunionCourante->nom, NomReunion);
    EXPECT_TRUE(G.ReunionCourante->profs.empty());
}

TEST_F(ChargementReunion, UneSauvegardeImpossibleLaisseLaReunionModifiee)
{
    Demarre();
    ASSERT_TRUE(Ouvre());
    RReunion& r = *G.ReunionCourante;
    r.modifiee = true;  // as after an edit (the placement state left as it is)
    G.Journal.clear();
    // A data "folder" that is a regular file.
    G.PrefQlm.dossier_donnees = donnees + "Etab.cfg/";
    EXPECT_FALSE(SauvegardeReunion(r, true));
    EXPECT_TRUE(r.modifiee);
    // A failed save adds no journal line and keeps modifiee set, so the changes are still marked
    // unsaved.
    EXPECT_TRUE(G.Journal.empty());
    EXPECT_EQ(interface.iu.attentes_ouvertes, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].texte, "Le fichier \"" + donnees +
                                       "Etab.cfg/Qlm00001.reu\" n'a pu être écrit. \n"
                                       "La réunion n'a pas été sauvegardée. ");
    EXPECT_EQ(Messages()[0].icone, Icone::Erreur);

    G.PrefQlm.dossier_donnees = donnees;
    EXPECT_TRUE(SauvegardeReunion(r, true));
    EXPECT_FALSE(r.modifiee);
    // A save with true opens a wait window titled "Sauvegarde de la réunion".
    EXPECT_EQ(interface.iu.attentes.back(), "Sauvegarde de la réunion");
    EXPECT_EQ(Journal(), Lignes{"hh:mm:ss  Sauvegarde de la réunion : " + NomReunion});
    // Saving the unchanged fixture gives back its exact bytes.
    EXPECT_EQ(LitOctets(chemin_reunion), LitOctets(Fixture + "Qlm00001.reu"));
}

TEST_F(ChargementReunion, UnMotDePasseDefiniSeRetrouveApresRechargement)
{
    Demarre();
    ASSERT_TRUE(Ouvre());
    G.ReunionCourante->mot_de_passe = "Nouveau né";
    ASSERT_TRUE(SauvegardeReunion(*G.ReunionCourante, false));
    EXPECT_EQ(G.ReunionCourante->mot_de_passe, "Nouveau né");  // the record keeps what it held
    // Index 3 holds the password, written in salted form rather than as the clear text.
    const std::string ligne = LitLignes(chemin_reunion)[3];
    EXPECT_TRUE(EstFormeSalee(ligne)) << ligne;

    Demarre();
    ASSERT_TRUE(Ouvre());
    const std::string& stocke = G.ReunionCourante->mot_de_passe;
    EXPECT_EQ(stocke, ligne);
    EXPECT_TRUE(MotDePasseCorrespond("Nouveau né", stocke));
    EXPECT_FALSE(MotDePasseCorrespond("Nouveau ne", stocke));
    // The stored form given as a password does not match: only the clear text does.
    EXPECT_FALSE(MotDePasseCorrespond(ligne, stocke));
    ASSERT_TRUE(SauvegardeReunion(*G.ReunionCourante, false));
    EXPECT_EQ(LitLignes(chemin_reunion)[3], ligne);  // a stored form is written unchanged
}

TEST_F(ChargementReunion, UnLongTexteDInformationsSeRelit)
{
    Demarre();
    ASSERT_TRUE(Ouvre());
    // 1,000 characters of lines that need quotes: well past 1,023 in comma form.
    std::string texte;
    for (int i = 0; i < 100; ++i) texte += "\"é, \"\"x\"\"\",";
    texte = texte.substr(0, 1000);
    G.ReunionCourante->informations = texte;
    G.ReunionCourante->classes[0].informations = texte;
    ASSERT_TRUE(SauvegardeReunion(*G.ReunionCourante, false));

    Demarre();
    // The meeting's own informations are read with the header list; the class informations only in
    // the full load below.
    EXPECT_EQ(G.Reunions[0].informations, texte);
    ASSERT_TRUE(Ouvre());
    EXPECT_EQ(G.ReunionCourante->classes[0].informations, texte);
}

TEST_F(ChargementReunion, RechargementDeLaConfiguration)
{
    Demarre();
    ASSERT_TRUE(Ouvre());
    // A configuration reload drops the current meeting and reads the list again; the journal holds
    // only its own line.
    ChargeConfiguration(SousDossierDonnees);
    EXPECT_FALSE(G.ReunionCourante);
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Structure.Professeurs.size(), 3u);
    EXPECT_EQ(Journal(), Lignes{"hh:mm:ss  Chargement de la configuration"});

    // A reload refused by a damaged pupil file, after Etab.cfg asked for a correction (an
    // empty service entry): memory and files stay as they were.
    ASSERT_TRUE(Ouvre());
    const std::string etab = LitOctets(donnees + "Etab.cfg");
    Lignes lignes = LitLignes(donnees + "Etab.cfg");
    // 8 lines after this teacher's name lies the service count, checked to be 2.
    const auto services = std::find(lignes.begin(), lignes.end(), "DUPONT Marie") + 8;
    ASSERT_EQ(*services, "2");
    *services = "3";
    // The element 7 lines after the count (1 + 3 + 3) gets a "0" line in front of it. The \r\n
    // inside the element writes it out as a line of its own.
    services[1 + 3 + 3] = "0\r\n" + services[1 + 3 + 3];
    EcritLignes(donnees + "Etab.cfg", lignes);
    const std::string etab_a_corriger = LitOctets(donnees + "Etab.cfg");
    // A pupil count of -1 makes this class file unreadable, so the reload throws ErreurFichier.
    EcritLignes(donnees + "Qlm00002.cla", {"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "-1"});
    G.Journal = {"avant"};
    EXPECT_THROW(ChargeConfiguration(SousDossierDonnees), ErreurFichier);
    ASSERT_TRUE(G.ReunionCourante);
    EXPECT_FALSE(G.ReunionCourante->profs.empty());
    EXPECT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Structure.Professeurs.size(), 3u);
    EXPECT_EQ(G.Structure.ClassesEtab.at(1).eleves.size(), 1u);
    // The refused reload leaves the globals, the journal and the Etab.cfg to be corrected as they
    // were, with no correction copy made.
    EXPECT_EQ(G.Journal, Lignes{"avant"});
    EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), etab_a_corriger);
    EXPECT_FALSE(std::filesystem::exists(donnees + "Etab.cfg.avant-correction"));
    // Restores both files before the next step.
    test::EcritOctets(donnees + "Etab.cfg", etab);
    std::filesystem::copy_file(Fixture + "Qlm00002.cla", donnees + "Qlm00002.cla",
                               std::filesystem::copy_options::overwrite_existing);

    std::filesystem::remove(donnees + "Etab.cfg");
    Messages().clear();
    // With Etab.cfg missing, the reload succeeds with empty lists, writes a new Etab.cfg and gives
    // one warning.
    ChargeConfiguration(SousDossierDonnees);
    EXPECT_TRUE(G.Reunions.empty());
    EXPECT_TRUE(G.Structure.Professeurs.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(donnees + "Etab.cfg"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].icone, Icone::Avertissement);
}

} // namespace
} // namespace qlm
