/*
 * Checks the Sconet/STSWeb import end to end. Each test writes the sample export's three files
 * (nomenclatures, pupils, STS) into a temporary folder, often edited first with Remplace. It then
 * runs ImporteSconet on the global G.Structure through the fixture's Importe. Finally it compares
 * the memo lines gathered by the callback, the boxes recorded by the scripted interface, and the
 * divisions, pupils, teachers and services that result. A refused or cancelled run must leave both
 * the global structure and the data folder untouched. CiviliteSconet is also checked directly on
 * single values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/files/preferences.h"
#include "imports/import_sconet.h"
#include "support/dossier_temporaire.h"
#include "support/exports_sconet.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::Remplace;
using Lignes = std::vector<std::string>;

// All four import choices on. Importe uses this by default, and a full run with it produces every
// line of MemoComplet.
const ChoixImport Tout{true, true, true, true};

// The memo of a complete run over the sample export.
const Lignes MemoComplet = {"Procédure d'importation depuis Sconet - STSWeb : ",
                            "Divisions importées : 2 - Terminé -",
                            "Elèves importés : 4 - Terminé -",
                            "Groupes importés : 1 - Terminé -",
                            "   Ligne ignorée, nom déjà pris : FRANÇAIS ",
                            "Matières importées : 6 - Terminé -",
                            "Enseignants importés : 3 - Terminé -",
                            "Services importés : 4 - Terminé -",
                            "Professeurs principaux ajoutés : 1 - Terminé -"};

// Each test gets a fresh temporary folder and an installed scripted interface. The interface
// answers boxes from a scripted list and records every box shown.
class ImportSconetTest : public ::testing::Test {
protected:
    // Declared before exports on purpose, because members are built in declaration order and
    // exports is computed from dossier.chemin().
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    // Ends with a slash so that EcritExportSconet can append file names directly.
    const std::string exports = dossier.chemin() + "exports/";
    Lignes memo;

    // Sets up the data folders from the global preferences before each test.
    // RefuseeOuAnnuleeSansRienChanger later checks that G.PrefQlm.dossier_donnees is still empty.
    // Also creates the exports folder that Importe writes into.
    void SetUp() override
    {
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        fs::create_directories(exports);
    }

    // Writes the three files and passes their paths to the import in the order nomenclatures,
    // pupils, STS. It returns what ImporteSconet returns, which is false for a refused or
    // cancelled run. reunions tells the import that meetings already exist.
    bool Importe(const test::ExportSconet& contenu, const ChoixImport& choix = Tout, bool reunions = false)
    {
        const test::ExportSconet chemins = test::EcritExportSconet(exports, contenu);
        ContexteImportSconet contexte;
        contexte.chemins = {chemins.nomenclatures, chemins.eleves, chemins.sts};
        contexte.reunions_existent = reunions;
        // Appends every memo line to the fixture's memo. Lines build up across calls until a test
        // clears them.
        contexte.memo = [this](const std::string& ligne) { memo.push_back(ligne); };
        return ImporteSconet(G.Structure, contexte, choix);
    }

    // Searches the divisions linearly by code_str. It throws rather than returning nothing, so a
    // missing division fails the test with its code in the message.
    static const RClasse& Classe(const std::string& code)
    {
        for (const RClasse& classe : G.Structure.ClassesEtab)
            if (classe.code_str == code) return classe;
        throw std::runtime_error("classe absente : " + code);
    }
    // Keeps the stored order and any duplicate names. ImportCompletEtCivilites relies on this to
    // see both "DUPONT Jean".
    static std::vector<std::string> NomsEleves(const std::string& code)
    {
        std::vector<std::string> noms;
        for (const REleve& eleve : Classe(code).eleves) noms.push_back(eleve.nom);
        return noms;
    }
    // Adds up, for each service entry of each teacher, every value after the first. For the full
    // sample this gives 5.
    static size_t NombreServices()
    {
        size_t nombre = 0;
        for (const RProf& prof : G.Structure.Professeurs)
            for (const std::vector<int32_t>& service : prof.services) nombre += service.size() - 1;
        return nombre;
    }
};

// Two cases. In the first, meetings exist and the import refuses with a single box. In the second,
// the user answers no to the confirmation question. Each case expects a false result, exactly one
// memo line, one box with the import title, no division and an empty data folder.
TEST_F(ImportSconetTest, RefuseeOuAnnuleeSansRienChanger)
{
    struct Cas {
        bool reunions;
        Reponse reponse;
        std::string memo;
        std::string texte_boite;  // found in the last box
    };
    for (const Cas& cas :
         {Cas{true, Reponse::Oui, "Importation impossible tant qu'existent des réunions pour l'établissement.",
              "Avant d'importer la structure pédagogique depuis Sconet ou STSWeb, supprimez toutes les réunions."},
          Cas{false, Reponse::Non, "Importation annulée par l'utilisateur.",
              "Etes-vous sûr de vouloir réaliser une importation depuis Sconet ou STSWeb ?"}}) {
        // Both cases share one fixture, so the memo and the recorded boxes must be emptied.
        // Otherwise the second case would also see the first case's line and box.
        memo.clear();
        interface.iu.messages.clear();
        // One scripted answer per case. In the meetings case the refusal is the only box, so the
        // confirmation question is never reached.
        interface.iu.reponses = {cas.reponse};
        EXPECT_FALSE(Importe(test::ContenuExportSconet(), Tout, cas.reunions));
        EXPECT_EQ(memo, Lignes{cas.memo});
        ASSERT_EQ(interface.iu.messages.size(), 1u);
        EXPECT_EQ(interface.iu.messages[0].titre, "Importation depuis Sconet - STSWeb");
        // Only a sentence of the box is known, so find is used. On failure the whole box text is
        // printed.
        EXPECT_NE(interface.iu.messages[0].texte.find(cas.texte_boite), std::string::npos)
            << interface.iu.messages[0].texte;
        EXPECT_TRUE(G.Structure.ClassesEtab.empty());
        EXPECT_TRUE(fs::is_empty(G.PrefQlm.dossier_donnees));
    }
}

TEST_F(ImportSconetTest, ImportCompletEtCivilites)
{
    // The memo shows that a duplicate group name ("FRANÇAIS") is skipped with an indented line,
    // while the count lines still end with "- Terminé -".
    ASSERT_TRUE(Importe(test::ContenuExportSconet()));
    EXPECT_EQ(memo, MemoComplet);
    EXPECT_EQ(interface.iu.messages.back().texte, "Importation depuis SCONET - STSWeb réalisée.  ");

    struct Attendu {
        std::string nom;
        int civilite;
        std::string abrege;
    };
    ASSERT_EQ(G.Structure.Professeurs.size(), 3u);
    // Teachers are expected in this order. Civility values follow CiviliteSconet. The short name
    // keeps the case of the name's first three letters: "Martin anne 102" gives "Mar".
    const Attendu attendus[] = {{"DURAND", 0, "DUR"}, {"MARTIN Anne", 1, "MAR"}, {"Martin anne 102", 2, "Mar"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(G.Structure.Professeurs[i].nom, attendus[i].nom);
        EXPECT_EQ(G.Structure.Professeurs[i].civilite, attendus[i].civilite) << attendus[i].nom;
        EXPECT_EQ(G.Structure.Professeurs[i].abrege, attendus[i].abrege);
    }
    // Two pupils with the same name are both kept in 6A. Unlike group names, pupil names are not
    // made unique.
    EXPECT_EQ(NomsEleves("6A"), (Lignes{"DUPONT Jean", "DUPONT Jean"}));
    EXPECT_EQ(NomsEleves("5B"), (Lignes{"DURAND Léa", "MARTIN Cœur"}));
    EXPECT_EQ(Classe("5B").nom, "5B");  // no long label: the code
    EXPECT_EQ(NombreServices(), 5u);    // four services and the main teacher
}

// Only the first character counts, as "MR" giving the same value as "M" shows. "1", "." and the
// empty string give 2; "2" and "M" give 1; "3", "L" and any other letter give 0.
TEST(CiviliteSconet, PremierCaractere)
{
    struct Cas {
        const char* texte;
        int civilite;
    };
    for (const Cas& cas : {Cas{"1", 2}, Cas{".", 2}, Cas{"", 2}, Cas{"2", 1}, Cas{"M", 1}, Cas{"MR", 1},
                           Cas{"3", 0}, Cas{"L", 0}, Cas{"x", 0}})
        EXPECT_EQ(CiviliteSconet(cas.texte), cas.civilite) << cas.texte;
}

// Codes padded with spaces or a tab in all three files must be trimmed before matching. The result
// must then be identical to the clean run: same memo, same pupils in 6A, same five services.
// Without trimming, " 6A " in STS would not match "\t6A " in the pupils file.
TEST_F(ImportSconetTest, CodesEntoureDeBlancsTrouvesElagues)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // The division's CODE attribute and the CODE_STRUCTURE element are padded differently, so both
    // sides of the match must be trimmed.
    contenu.sts = Remplace(Remplace(contenu.sts, "CODE=\"6A\"", "CODE=\" 6A \""), "<CODE_STRUCTURE>6A<",
                           "<CODE_STRUCTURE> 6A<");
    contenu.eleves = Remplace(contenu.eleves, "<CODE_STRUCTURE>6A<", "<CODE_STRUCTURE>\t6A <");
    contenu.nomenclatures = Remplace(contenu.nomenclatures, "CODE_MATIERE=\"061300\"", "CODE_MATIERE=\"061300 \"");
    ASSERT_TRUE(Importe(contenu));
    EXPECT_EQ(memo, MemoComplet);
    EXPECT_EQ(NomsEleves("6A"), (Lignes{"DUPONT Jean", "DUPONT Jean"}));
    EXPECT_EQ(NombreServices(), 5u);
}

TEST_F(ImportSconetTest, SansGroupesLesServicesDesDivisionsSeulement)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // Cuts out the whole <GROUPES> block. 10 is the length of "</GROUPES>", so the second part
    // starts just after the closing tag.
    contenu.sts = contenu.sts.substr(0, contenu.sts.find("<GROUPES>")) +
                  contenu.sts.substr(contenu.sts.find("</GROUPES>") + 10);
    ASSERT_TRUE(Importe(contenu));
    // With no groups, only the 2 services attached to divisions remain. In the full run there are
    // 4, so the other 2 came from groups.
    EXPECT_NE(std::find(memo.begin(), memo.end(), "Groupes importés : 0 - Terminé -"), memo.end());
    EXPECT_NE(std::find(memo.begin(), memo.end(), "Services importés : 2 - Terminé -"), memo.end());
    EXPECT_TRUE(G.Structure.Groupes.empty());
}

// Pupil 3 is listed in 5B then 6A and stays in 5B, with a memo line naming the refused division.
// Pupil 2 is listed twice in 6A and is added only once, with no memo line. The count stays at 4.
TEST_F(ImportSconetTest, EleveDansDeuxDivisionsNeRejointQueLaPremiere)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // Must match the sample export's fragment byte for byte; otherwise Remplace finds nothing to
    // extend. The 5B fragment is derived from it.
    const std::string division_6a = "<STRUCTURE><CODE_STRUCTURE>6A</CODE_STRUCTURE><TYPE_STRUCTURE>D</TYPE_STRUCTURE>"
                                    "</STRUCTURE>";
    const std::string division_5b = Remplace(division_6a, "6A", "5B");
    contenu.eleves = Remplace(contenu.eleves, "<STRUCTURES_ELEVE ELEVE_ID=\"3\">" + division_5b,
                              "<STRUCTURES_ELEVE ELEVE_ID=\"3\">" + division_5b + division_6a);
    contenu.eleves = Remplace(contenu.eleves, "<STRUCTURES_ELEVE ELEVE_ID=\"2\">" + division_6a,
                              "<STRUCTURES_ELEVE ELEVE_ID=\"2\">" + division_6a + division_6a);
    // Only the first choice is on, so the memo stops after the groups line and no subject or
    // teacher is imported.
    ASSERT_TRUE(Importe(contenu, ChoixImport{true, false, false, false}));
    EXPECT_EQ(memo, (Lignes{"Procédure d'importation depuis Sconet - STSWeb : ",
                            "Divisions importées : 2 - Terminé -",
                            "   Elève MARTIN Cœur : déjà en 5B, non ajouté en 6A. ",
                            "Elèves importés : 4 - Terminé -",
                            "Groupes importés : 1 - Terminé -"}));
    EXPECT_EQ(NomsEleves("6A"), (Lignes{"DUPONT Jean", "DUPONT Jean"}));
    EXPECT_EQ(NomsEleves("5B"), (Lignes{"DURAND Léa", "MARTIN Cœur"}));
    // The groups imported here hold no pupils.
    for (const RClasse& groupe : G.Structure.Groupes) EXPECT_TRUE(groupe.eleves.empty());
}

// Pupils of divisions that the STSWeb file does not hold (exports of two dates) are counted
// and their divisions named; the final box says so.
TEST_F(ImportSconetTest, ElevesDeDivisionsInconnuesComptesEtNommes)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // Pupil 2 is sent to 6Z and pupil 3 to 4Y, neither of which is in the STS file. Pupil 6 is
    // added with no division at all.
    contenu.eleves = Remplace(contenu.eleves, "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE><CODE_STRUCTURE>6A<",
                              "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE><CODE_STRUCTURE>6Z<");
    contenu.eleves = Remplace(contenu.eleves, "<STRUCTURES_ELEVE ELEVE_ID=\"3\"><STRUCTURE><CODE_STRUCTURE>5B<",
                              "<STRUCTURES_ELEVE ELEVE_ID=\"3\"><STRUCTURE><CODE_STRUCTURE>4Y<");
    contenu.eleves = Remplace(contenu.eleves, "</ELEVES>",
                              "<ELEVE ELEVE_ID=\"6\"><NOM>SANS</NOM><PRENOM>Classe</PRENOM></ELEVE></ELEVES>");
    ASSERT_TRUE(Importe(contenu, ChoixImport{true, false, false, false}));
    // Three pupils are unplaced (2, 3 and 6), but only two divisions are named, because pupil 6
    // has none. Only the 2 placed pupils count as imported.
    EXPECT_EQ(memo, (Lignes{"Procédure d'importation depuis Sconet - STSWeb : ",
                            "Divisions importées : 2 - Terminé -",
                            "   Elèves non placés dans une classe : 3. Divisions inconnues : 4Y, 6Z. ",
                            "Elèves importés : 2 - Terminé -",
                            "Groupes importés : 1 - Terminé -"}));
    EXPECT_EQ(NomsEleves("6A"), (Lignes{"DUPONT Jean"}));
    EXPECT_EQ(NomsEleves("5B"), (Lignes{"DURAND Léa"}));
    const test::MessageRecu& fin = interface.iu.messages.back();
    EXPECT_EQ(fin.texte, "Importation depuis SCONET - STSWeb réalisée.  \n\n"
                         "Des élèves n'ont été placés dans aucune classe : voir le compte rendu.");
    // The unplaced pupils turn the final box into a warning and add a pointer to the memo.
    EXPECT_EQ(fin.icone, Icone::Avertissement);
}

TEST_F(ImportSconetTest, ProfesseurPrincipalTrouveSansCasse)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // Adds a subject coded PRINC whose label is in capitals. The import must reuse it for the main
    // teacher, matching without regard to case, instead of creating "Professeur principal".
    contenu.nomenclatures = Remplace(contenu.nomenclatures, "</MATIERES>",
                                     "<MATIERE CODE_MATIERE=\"999\"><CODE_GESTION>PRINC</CODE_GESTION>"
                                     "<LIBELLE_EDITION>PROFESSEUR PRINCIPAL</LIBELLE_EDITION></MATIERE></MATIERES>");
    ASSERT_TRUE(Importe(contenu));
    EXPECT_EQ(memo.back(), "Professeurs principaux ajoutés : 1 - Terminé -");
    // Starts at -1, so if the subject is missing the service comparison fails instead of matching
    // a real index.
    int32_t index = -1;
    for (const RDiscipline& discipline : G.Structure.Disciplines) {
        EXPECT_NE(discipline.nom, "Professeur principal");
        if (discipline.nom == "PROFESSEUR PRINCIPAL") index = discipline.index;
    }
    const RProf& martin = G.Structure.Professeurs[1];
    ASSERT_EQ(martin.nom, "MARTIN Anne");
    // The main-teacher service is stored as {division number, 1, subject index}.
    EXPECT_EQ(martin.services, (std::vector<std::vector<int32_t>>{{Classe("6A").numero, 1, index}}));
}

TEST_F(ImportSconetTest, CodesEtLibellesDesDivisions)
{
    test::ExportSconet contenu = test::ContenuExportSconet();
    // Appended after the sample's 6A: a second 6A, a blank code, 6B and 6C whose labels clash with
    // names already taken, and a second 6B. The label bytes are Latin-1 and come out as UTF-8.
    contenu.sts = Remplace(contenu.sts, "</DIVISIONS>",
                           "<DIVISION CODE=\"6A\"><LIBELLE_LONG>Doublon</LIBELLE_LONG></DIVISION>"
                           "<DIVISION CODE=\"  \"/>"
                           "<DIVISION CODE=\"6B\"><LIBELLE_LONG>Sixi\xE8me A</LIBELLE_LONG></DIVISION>"
                           "<DIVISION CODE=\"6C\"><LIBELLE_LONG>Sixi\xE8me A 6B</LIBELLE_LONG></DIVISION>"
                           "<DIVISION CODE=\"6B\"><LIBELLE_LONG>Autre</LIBELLE_LONG></DIVISION></DIVISIONS>");
    ASSERT_TRUE(Importe(contenu, ChoixImport{true, false, false, false}));
    Lignes noms;
    for (const RClasse& classe : G.Structure.ClassesEtab)
        noms.push_back(classe.abrege + "=" + classe.nom + "#" + std::to_string(classe.numero));
    // Trace: the second 6A and the second 6B are dropped, and the blank code is skipped. 6B's
    // label "Sixième A" is taken by 6A, so its code is appended. 6C's label is then taken by that
    // new name, so "6C" is appended too. Numbers follow creation order (6A 1, 5B 2, 6B 3, 6C 4).
    // The list itself is ordered by code, and 5B, having no long label, is named by its code.
    EXPECT_EQ(noms, (Lignes{"5B=5B#2", "6A=Sixième A#1", "6B=Sixième A 6B#3", "6C=Sixième A 6B 6C#4"}));
}

} // namespace
} // namespace qlm
