/*
 * These tests cover the structure edit: each change is made on a copy (e.copie) opened from
 * G.Structure, and only EnregistreEdition writes it to the files and to G.Structure. Typed entries
 * go through the Saisit* functions of each section, which normalise and validate the name and show
 * the reason when they refuse it. Deletions and moves go through SupprimeLigne and DeplaceLigne,
 * and they update the services and the modified flags that QuestionAnnulation lists. The tests
 * also cover new indexes and numbers, class files written or removed at save, a failed save, and
 * ImporteDansEdition writing files while an edit is open.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "structure_edit/edition_structure.h"
#include "structure_edit/import_edition.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

using test::FichiersStructure;

class EditionStructureTest : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    EditionStructure e;

    void SetUp() override
    {
        test::EcritEcoleStructure();
        e = OuvreEditionStructure(G.Structure, false);
    }
    // Only the texts are kept, so a whole message list can be compared with one vector.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> textes;
        for (const auto& m : interface.iu.messages) textes.push_back(m.texte);
        return textes;
    }
};

// Row 99 stands for the trailing new row of the section. Cases: "Hi" is below 3 characters; "
// maths " matches Maths once trimmed and case-folded; row 2 is "Professeur principal", whose name
// is fixed; row 3 column 1 edits an abbreviation; "5ÈME" clashes with 5ème across accented case;
// an empty name on the trailing class row is accepted with no message.
TEST_F(EditionStructureTest, LesSaisiesRefuseesDisentPourquoi)
{
    const std::string utilise = "Ce nom est déjà utilisé.\nLe nom de chaque ";
    const struct {
        SectionStructure section;
        size_t ligne;  // 99: the trailing row
        int colonne;
        std::string texte;
        std::string message;  // "" when accepted
    } cas[] = {
        {SectionStructure::Disciplines, 99, 0, "Hi", "Le nom d'une discipline doit être d'au moins 3 caractères."},
        {SectionStructure::Disciplines, 99, 0, "His", ""},
        {SectionStructure::Disciplines, 99, 0, " maths ", utilise + "discipline doit-être unique."},
        {SectionStructure::Disciplines, 2, 0, "Prof principal", "La discipline \"Professeur principal\" est nécessaire au programme.\nSon nom ne peut être modifié."},
        {SectionStructure::Disciplines, 3, 1, "S-D", ""},
        {SectionStructure::Niveaux, 0, 0, "  ", "Le nom est vide"},
        {SectionStructure::Niveaux, 1, 0, "5ÈME", utilise + "niveau doit-être unique."},
        {SectionStructure::Classes, 0, 0, "", utilise + "classe doit-être unique."},
        {SectionStructure::Classes, 99, 0, "", ""},
        {SectionStructure::Professeurs, 99, 1, "dupont hélène", utilise + "enseignant doit-être unique."},
        {SectionStructure::Salles, 1, 0, "", "Le nom est vide"},
        {SectionStructure::Salles, 99, 0, "préau", utilise + "lieu doit-être unique."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // A fresh edit for each case, so a case accepted earlier, such as "His", cannot make a
        // later one a duplicate.
        e = OuvreEditionStructure(G.Structure, false);
        interface.iu.messages.clear();
        // Clamping 99 to the record count turns it into the index of the trailing new row.
        const size_t ligne = std::min(c.ligne, NombreEnregistrements(e, c.section));
        bool accepte = false;
        switch (c.section) {
        case SectionStructure::Disciplines: accepte = SaisitDiscipline(e, ligne, c.colonne, c.texte, "x"); break;
        case SectionStructure::Niveaux: accepte = SaisitNiveau(e, ligne, c.texte); break;
        case SectionStructure::Classes: accepte = SaisitClasse(e, ligne, c.colonne, c.texte, "x"); break;
        case SectionStructure::Professeurs: accepte = SaisitProf(e, ligne, c.colonne, c.texte, "x", 1); break;
        case SectionStructure::Salles: accepte = SaisitSalle(e, ligne, c.texte, "x"); break;
        }
        EXPECT_EQ(accepte, c.message.empty());
        EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

// "histoire" typed on the trailing row gets "HIS" as both abbreviation and code_gep, and index 5.
// Column 1 of row 0 then sets code_gep to "MATH". The new teacher's name is normalised and
// abbreviated "DUP", takes id 3, and gets "-" in its empty text fields. Both modified flags are
// set.
TEST_F(EditionStructureTest, UneNouvelleDisciplineEtUnNouvelEnseignant)
{
    ASSERT_TRUE(SaisitDiscipline(e, 4, 0, "histoire", ""));
    const RDiscipline& histoire = e.copie.Disciplines.back();
    EXPECT_EQ(histoire.abrege, "HIS");
    EXPECT_EQ(histoire.code_gep, "HIS");
    EXPECT_EQ(histoire.index, 5);
    ASSERT_TRUE(SaisitDiscipline(e, 0, 1, "MATH", "MAT"));
    EXPECT_EQ(e.copie.Disciplines[0].code_gep, "MATH");

    ASSERT_TRUE(SaisitProf(e, 2, 1, "dupont jean-pierre", "", 1));
    const RProf& prof = e.copie.Professeurs.back();
    EXPECT_EQ(prof.nom, "DUPONT Jean-Pierre");
    EXPECT_EQ(prof.abrege, "DUP");
    EXPECT_EQ(prof.civilite, 2);
    EXPECT_EQ(prof.id, 3);
    EXPECT_EQ(prof.id_gep, "-");
    EXPECT_EQ(prof.reserve_1, "-");
    EXPECT_TRUE(e.copie.ProfesseursModifies && e.copie.DisciplinesModifiees);
}

// "☃" is outside Windows-1252, so it becomes '?' before the uniqueness check. "salle ✓" then
// becomes "salle ?", which clashes with "Salle ?" regardless of case.
TEST_F(EditionStructureTest, UnCaractereHorsWindows1252DevientUnPointDInterrogationAvantLeTestDUnicite)
{
    ASSERT_TRUE(SaisitSalle(e, 2, "Salle ☃", ""));
    EXPECT_EQ(e.copie.Salles.back().nom, "Salle ?");
    EXPECT_FALSE(SaisitSalle(e, 3, "salle ✓", ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Ce nom est déjà utilisé.\nLe nom de chaque lieu doit-être unique."});
}

// Both rows 2 and 3 are refused, including row 3 after it is renamed in lowercase, and the subject
// count stays 4. Only the name is protected, so the abbreviation can still be edited.
TEST_F(EditionStructureTest, LesPseudoDisciplinesNeSontJamaisSupprimees)
{
    // Whatever their case: one spelt otherwise is the same subject.
    e.copie.Disciplines[3].nom = "sans discipline";
    for (size_t ligne : {2u, 3u}) {
        interface.iu.messages.clear();
        EXPECT_FALSE(SupprimeLigne(e, SectionStructure::Disciplines, ligne));
        ASSERT_EQ(interface.iu.messages.size(), 1u);
        EXPECT_NE(interface.iu.messages[0].texte.find("ne peut être supprimée"), std::string::npos);
    }
    EXPECT_EQ(e.copie.Disciplines.size(), 4u);
    // Their abbreviation may change.
    EXPECT_TRUE(SaisitDiscipline(e, 2, 1, "P.P.", "PP"));
}

TEST_F(EditionStructureTest, UneDisciplineSupprimeeQuitteLesServices)
{
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeLigne(e, SectionStructure::Disciplines, 0));
    EXPECT_EQ(interface.iu.messages.at(0).texte, "Etes-vous sûr de vouloir supprimer la discipline \"Maths\"");
    EXPECT_EQ(e.copie.Professeurs[0].services, (std::vector<std::vector<int32_t>>{{3, 3}, {7}}));
    EXPECT_TRUE(e.copie.ProfesseursModifies);
    EXPECT_EQ(G.Structure.Disciplines.size(), 4u);  // the school's structure waits for OK
}

// Renaming level 0 renames only the classes on that level: 5B becomes "Cinquième" while 4C keeps
// "4ème". The second edit retypes a level's current name, and the levels are still reported as
// modified.
TEST_F(EditionStructureTest, RenommerUnNiveauRenommeSesClasses)
{
    ASSERT_TRUE(SaisitNiveau(e, 0, "Cinquième"));
    EXPECT_EQ(e.copie.ClassesEtab[1].niveau, "Cinquième");
    EXPECT_EQ(e.copie.ClassesEtab[0].niveau, "4ème");
    EXPECT_TRUE(e.copie.ClassesModifiees && e.copie.NiveauxModifies);
    // An unchanged level still marks the levels.
    EditionStructure f = OuvreEditionStructure(G.Structure, false);
    ASSERT_TRUE(SaisitNiveau(f, 1, "4ème"));
    EXPECT_EQ(QuestionAnnulation(f.copie),
              "Vous avez modifié la configuration :\n  Niveaux\nEtes vous certain de vouloir annuler ces modifications ?");
}

// Indexes 1, 2 and 4 exist, and opening adds PP 5 and SD 6. Without meetings, a new index fills
// the lowest gap: subject 3, then room 3 and then 5, since 3 and 4 are now taken. With meetings, a
// new index goes above the highest: subject 7, rooms 5 and then 6. The last check shows that
// deleting room 4 with meetings still gives 5 to the next room, not 4.
TEST_F(EditionStructureTest, LesIndexNouveaux)
{
    // Subjects and rooms 1, 2 and 4.
    auto avec_index_1_2_4 = [](bool reunions) {
        StructurePedagogique s;
        for (int32_t index : {1, 2, 4}) {
            s.Disciplines.emplace_back("D" + std::to_string(index), "", index);
            s.Salles.emplace_back("S" + std::to_string(index));
            s.Salles.back().index = index;
        }
        return OuvreEditionStructure(s, reunions);
    };
    const struct {
        bool reunions;
        int32_t discipline, salle_suivante;
    } cas[] = {{false, 3, 5}, {true, 7, 6}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reunions);
        EditionStructure f = avec_index_1_2_4(c.reunions);  // + PP 5 and SD 6
        ASSERT_TRUE(SaisitDiscipline(f, f.copie.Disciplines.size(), 0, "Nouvelle", ""));
        EXPECT_EQ(f.copie.Disciplines.back().index, c.discipline);
        ASSERT_TRUE(SaisitSalle(f, 3, "Nouvelle", ""));
        EXPECT_EQ(f.copie.Salles.back().index, c.reunions ? 5 : 3);
        ASSERT_TRUE(SaisitSalle(f, 4, "Suivante", ""));
        EXPECT_EQ(f.copie.Salles.back().index, c.salle_suivante);
    }
    // With meetings, the highest index deleted is not given again.
    EditionStructure f = avec_index_1_2_4(true);
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeLigne(f, SectionStructure::Salles, 2));
    ASSERT_TRUE(SaisitSalle(f, 2, "Nouvelle", ""));
    EXPECT_EQ(f.copie.Salles.back().index, 5);
}

TEST_F(EditionStructureTest, UneClasseSupprimeeEtUneAjouteeDansLaMemeSession)
{
    // 5B, which is number 7, has a pupil file on disk before the edit.
    const std::string fichier_5b = CheminClasse(7);
    ASSERT_FALSE(test::LitOctets(fichier_5b).empty());
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeLigne(e, SectionStructure::Classes, 1));  // 5B, number 7
    // Teacher 1's only entries were for 5B, so the deletion leaves no services.
    EXPECT_EQ(e.copie.Professeurs[1].services, std::vector<std::vector<int32_t>>{});
    ASSERT_TRUE(SaisitClasse(e, 1, 0, "6A", ""));
    const int32_t numero = e.copie.ClassesEtab.back().numero;
    EXPECT_EQ(numero, 1);  // 3 in use, 7 kept until OK: the smallest free
    // Nothing on disk before OK.
    EXPECT_FALSE(test::LitOctets(fichier_5b).empty());
    EXPECT_FALSE(std::filesystem::exists(CheminClasse(numero)));

    // The save removes 5B's file and writes the new class's file with the two header lines and 0
    // pupils. The classes are stored sorted, so 4C with its one pupil comes first.
    ASSERT_TRUE(EnregistreEdition(e));
    EXPECT_FALSE(std::filesystem::exists(fichier_5b));
    const auto lignes = test::LignesCrLf(test::LitOctets(CheminClasse(numero)));
    EXPECT_EQ(lignes, (std::vector<std::string>{"QUELMO 1.0a", "## Ne pas modifier ce fichier ! ##", "0"}));
    ASSERT_EQ(G.Structure.ClassesEtab.size(), 2u);
    EXPECT_EQ(G.Structure.ClassesEtab[1].abrege, "6A");  // stored sorted, abbreviation from the name
    EXPECT_EQ(G.Structure.ClassesEtab[0].eleves.size(), 1u);
}

// The edit deletes 4C and adds a room, and the save is then made to fail. The files and
// G.Structure must stay as they were, with an error message shown. The same edit is then saved
// again once the path is restored, and it still carries both changes: class 3's file is removed
// and Gymnase is added.
TEST_F(EditionStructureTest, UnEnregistrementEchoueNeChangeRienEtSeRetente)
{
    const auto avant = FichiersStructure();
    interface.iu.reponses = {Reponse::Oui};
    ASSERT_TRUE(SupprimeLigne(e, SectionStructure::Classes, 0));
    ASSERT_TRUE(SaisitSalle(e, 2, "Gymnase", ""));
    // A folder where Etab.cfg's temporary file would go makes the save fail.
    const std::string etab = G.PrefQlm.fichier_etab;
    // The folder "bloque" under Etab.cfg's path does not exist, so the temporary file cannot be
    // created.
    G.PrefQlm.fichier_etab = etab + "/bloque/Etab.cfg";
    EXPECT_FALSE(EnregistreEdition(e));
    EXPECT_EQ(FichiersStructure(), avant);
    EXPECT_EQ(G.Structure.Salles.size(), 2u);
    ASSERT_FALSE(interface.iu.messages.empty());
    EXPECT_EQ(interface.iu.messages.back().icone, Icone::Erreur);

    G.PrefQlm.fichier_etab = etab;
    ASSERT_TRUE(EnregistreEdition(e));
    EXPECT_FALSE(std::filesystem::exists(CheminClasse(3)));
    EXPECT_EQ(G.Structure.Salles.back().nom, "Gymnase");
    EXPECT_EQ(G.Structure.ClassesEtab.size(), 1u);
}

// Class 7 is listed in a meeting's num_classes, so its deletion is refused with a message, and the
// copy is left unchanged and unflagged.
TEST_F(EditionStructureTest, UneClasseDUneReunionNeSeSupprimePas)
{
    G.Reunions.emplace_back();
    G.Reunions.back().num_classes = {7};
    EXPECT_FALSE(SupprimeLigne(e, SectionStructure::Classes, 1));
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    // rfind with a start position of 0 only matches at position 0, so this checks that the text
    // starts with the prefix.
    EXPECT_EQ(interface.iu.messages[0].texte.rfind("La classe \"5B\" participe à une réunion", 0), 0u);
    EXPECT_EQ(e.copie.ClassesEtab.size(), 2u);
    EXPECT_FALSE(e.copie.ClassesModifiees);
}

TEST_F(EditionStructureTest, LaQuestionDAnnulationNommeLesSectionsDansLOrdre)
{
    // An untouched copy gives an empty question.
    EXPECT_EQ(QuestionAnnulation(e.copie), "");
    // The rooms are edited first, yet the question lists Disciplines, Enseignants, Lieux in that
    // fixed order.
    ASSERT_TRUE(SaisitSalle(e, 0, "Grand préau", "Préau"));
    ASSERT_TRUE(SaisitDiscipline(e, 0, 0, "Mathématiques", "Maths"));
    ChoisitCivilite(e, 0, 1);
    EXPECT_EQ(QuestionAnnulation(e.copie),
              "Vous avez modifié la configuration :\n  Disciplines\n  Enseignants\n  Lieux\nEtes vous certain de "
              "vouloir annuler ces modifications ?");
}

// true moves a row up. With two rooms, row 0 cannot go up and row 1 cannot go down, and a refused
// move leaves SallesModifiees unset. Moving row 1 up swaps the rooms and puts CDI first.
TEST_F(EditionStructureTest, LesLignesSeDeplacentSansPasserLesBords)
{
    EXPECT_FALSE(DeplaceLigne(e, SectionStructure::Salles, 0, true));
    EXPECT_FALSE(DeplaceLigne(e, SectionStructure::Salles, 1, false));
    EXPECT_FALSE(e.copie.SallesModifiees);
    EXPECT_TRUE(DeplaceLigne(e, SectionStructure::Salles, 1, true));
    EXPECT_EQ(e.copie.Salles[0].nom, "CDI");
    EXPECT_TRUE(e.copie.SallesModifiees);
}

TEST_F(EditionStructureTest, UnNomTropLongEstCoupeA250Caracteres)
{
    // A 260-character name is cut to its first 250 characters.
    ASSERT_TRUE(SaisitSalle(e, 2, std::string(260, 'x'), ""));
    EXPECT_EQ(e.copie.Salles.back().nom, std::string(250, 'x'));
}

// What an import does: the classes replaced, their pupil files and Etab.cfg written.
// Class 4C (number 3) deleted by hand: its pupil file would go at OK.
void SupprimeClasse4C(EditionStructure& e)
{
    // These ASSERTs return from this helper only, but a failure is still recorded on the test that
    // called it.
    ASSERT_EQ(e.copie.ClassesEtab[0].nom, "4C");
    ASSERT_TRUE(SupprimeLigne(e, SectionStructure::Classes, 0));
}

// The import replaces all classes with 3A, reusing number 3, which is the number of the deleted
// 4C. && writes the structure only if the class file was written, and the result is true only if
// both writes succeed.
bool ImporteUneClasse(StructurePedagogique& s)
{
    RClasse classe;
    classe.nom = classe.abrege = classe.code_str = "3A";
    classe.numero = 3;
    classe.eleves.push_back(REleve("", "NOUVEL Eleve", 50, 0, 0));
    s.ClassesEtab = {classe};
    return SauvegardeFichierClasse(s.ClassesEtab[0]) && SauveStructurePedagogique(s);
}

// The import writes files while 4C's deletion is still pending in the edit. The test expects
// G.Structure to be reloaded from those files, and the pending deletion of number 3 to be dropped
// so that OK keeps 3A's file.
TEST_F(EditionStructureTest, CeQuUnImportAEcritResteApresAnnulerEtOK)
{
    SupprimeClasse4C(e);
    ASSERT_TRUE(ImporteDansEdition(e, ImporteUneClasse));

    // Annuler drops the copy: the school is what the files now hold.
    ASSERT_EQ(G.Structure.ClassesEtab.size(), 1u);
    EXPECT_EQ(G.Structure.ClassesEtab[0].nom, "3A");
    ASSERT_EQ(G.Structure.ClassesEtab[0].eleves.size(), 1u);
    EXPECT_EQ(G.Structure.ClassesEtab[0].eleves[0].nom, "NOUVEL Eleve");

    // OK no longer deletes the file of the class the import numbered 3.
    ASSERT_TRUE(EnregistreEdition(e));
    EXPECT_NE(test::LitOctets(CheminClasse(3)).find("NOUVEL Eleve"), std::string::npos);
}

// The name and address come from Etablissement.cfg, not from the files an import writes.
TEST_F(EditionStructureTest, UnImportGardeLeNomEtLAdresseDeLEtablissement)
{
    G.Structure.EtabCoordonnees.nom = "Collège Les Tilleuls";
    G.Structure.EtabCoordonnees.adresse = "12, rue des Écoles";
    // The edit is reopened so that it sees the school's name and address set just above.
    e = OuvreEditionStructure(G.Structure, false);
    ASSERT_TRUE(ImporteDansEdition(e, ImporteUneClasse));
    ASSERT_EQ(G.Structure.ClassesEtab.size(), 1u);  // read back from the files
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, "Collège Les Tilleuls");
    EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, "12, rue des Écoles");
}

// An importer that writes nothing leaves G.Structure unchanged, and the edit still holds the
// pending deletion of class 3.
TEST_F(EditionStructureTest, UnImportQuiNEcritRienLaisseTout)
{
    SupprimeClasse4C(e);
    const size_t classes = G.Structure.ClassesEtab.size();
    EXPECT_FALSE(ImporteDansEdition(e, [](StructurePedagogique&) { return false; }));
    EXPECT_EQ(G.Structure.ClassesEtab.size(), classes);
    EXPECT_EQ(e.classes_supprimees.count(3), 1u);
}

} // namespace
} // namespace qlm
