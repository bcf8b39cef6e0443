/*
 * Tests the helpers that the imports share. They cover GEP civility codes, the NomsPris check of
 * names already taken, the IndexParCle and Cherche lookup by key, the listing of class files, the
 * allocation of new subject, teacher and pupil indexes, and the loading of the GEP field names.
 * ChargeChampsGEP prefers the application folder's file to the installed one and returns nothing
 * for an incomplete or absent file.
 */
#include "imports/noms_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "imports/champs_gep.h"
#include "imports/etapes_import.h"
#include "structure_edit/nouveaux_index.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

TEST(NomsImport, CiviliteGEP)
{
    struct Cas {
        const char* texte;
        int civilite;
    };
    // The match is exact and sensitive to case: "MME" gives 1 but "Mme" gives 0, and "MR" gives 2
    // but "Mr" gives 0. The empty string gives 2.
    for (const Cas& cas : {Cas{"", 2}, Cas{"M.", 2}, Cas{"MR", 2}, Cas{"MME", 1}, Cas{"Mme", 0}, Cas{"MLLE", 0},
                           Cas{"M", 0}, Cas{"Mr", 0}})
        EXPECT_EQ(CiviliteGEP(cas.texte), cas.civilite) << cas.texte;
}

// Both modes trim blanks before comparing. Exacte then compares case and all, while SansCasse
// ignores case, including on accented letters ("MATHÉMATIQUES").
TEST(NomsImport, NomsPrisExactsOuSansCasseApresElagage)
{
    StructurePedagogique s;
    s.ClassesEtab.resize(1);
    s.ClassesEtab[0].nom = "6A";
    s.ClassesEtab[0].eleves.resize(1);
    s.ClassesEtab[0].eleves[0].nom = "DUPONT Léa";
    s.Groupes.resize(1);
    s.Groupes[0].nom = "G1";
    s.Professeurs.resize(1);
    s.Professeurs[0].nom = "MARTIN Anne";
    s.Disciplines.emplace_back("Mathématiques", "MA", 1);

    // " 6A\t" is taken once trimmed, while "6a" is free because the comparison is exact.
    const NomsPris classes(s.ClassesEtab, NomsPris::Exacte);
    EXPECT_FALSE(classes.Libre(" 6A\t"));
    EXPECT_TRUE(classes.Libre("6a"));
    const NomsPris groupes(s.Groupes, NomsPris::Exacte);
    EXPECT_FALSE(groupes.Libre("G1"));
    EXPECT_TRUE(groupes.Libre("g1"));
    const NomsPris eleves(s.ClassesEtab[0].eleves, NomsPris::Exacte);
    EXPECT_FALSE(eleves.Libre("DUPONT Léa "));
    EXPECT_TRUE(eleves.Libre("dupont léa"));
    NomsPris profs(s.Professeurs, NomsPris::SansCasse);
    EXPECT_FALSE(profs.Libre("martin anne"));
    EXPECT_TRUE(profs.Libre("MARTIN Annie"));
    // Ajoute trims as well, so a later lookup in capitals finds " martin annie".
    profs.Ajoute(" martin annie");
    EXPECT_FALSE(profs.Libre("MARTIN ANNIE"));
    const NomsPris disciplines(s.Disciplines, NomsPris::SansCasse);
    EXPECT_FALSE(disciplines.Libre("MATHÉMATIQUES"));
    EXPECT_TRUE(disciplines.Libre("Maths"));
}

// The lookups made once for a run find what a scan finds: the first record of the key.
TEST(NomsImport, IndexParCleDonneLePremierDeLaCle)
{
    std::vector<RProf> profs(4);
    const char* const identifiants[] = {"P2", "P1", "P2", ""};
    for (size_t i = 0; i < profs.size(); ++i) {
        profs[i].id_gep = identifiants[i];
        profs[i].id = int32_t(10 + i);
    }
    // Each key maps to the first record holding it: "P2" finds index 0, not 2. The empty key is
    // indexed like any other. Keys are compared with case, so "p1" finds nothing and Cherche gives
    // nullptr.
    const auto index = IndexParCle(profs, [](const RProf& p) { return p.id_gep; });
    EXPECT_EQ(Cherche(index, std::string("P2")), &profs[0]);
    EXPECT_EQ(Cherche(index, std::string("P1")), &profs[1]);
    EXPECT_EQ(Cherche(index, std::string("")), &profs[3]);
    EXPECT_EQ(Cherche(index, std::string("p1")), nullptr);
}

TEST(NomsImport, SeulsLesFichiersDeClassesSontListes)
{
    test::DossierTemporaire dossier;
    // Only the two names with a five-digit number and the .cla extension, in any case, must be
    // listed. Excluded are another name, a four-digit number, another extension, and a folder
    // named like a class file.
    for (const char* nom : {"Qlm00001.cla", "QLM00002.CLA", "notes.cla", "Qlm0001.cla", "Qlm00001.reu"})
        test::EcritOctets(dossier.chemin() + nom, "x");
    std::filesystem::create_directory(dossier.chemin() + "Qlm00003.cla");

    // Expected in the byte order of the names: "QLM" sorts before "Qlm" because 'L' comes before
    // 'l'.
    EXPECT_EQ(FichiersClasses(dossier.chemin()),
              (std::vector<std::string>{dossier.chemin() + "QLM00002.CLA", dossier.chemin() + "Qlm00001.cla"}));
}

TEST(NouveauxIndex, DisciplinePremierIndexLibreSansReunion)
{
    StructurePedagogique s;
    // With false, the smallest index from 1 not used is chosen: {1, 3} gives 2, and no subject
    // gives 1. With true the result is one past the highest, 4.
    EXPECT_EQ(DiscNouvelIndex(s, false), 1);
    s.Disciplines = {RDiscipline("A", "A", 1), RDiscipline("B", "B", 3)};
    EXPECT_EQ(DiscNouvelIndex(s, false), 2);
    EXPECT_EQ(DiscNouvelIndex(s, true), 4);
    s.Disciplines.emplace_back("C", "C", 3);
    // Two subjects sharing index 3 make the allocation throw.
    EXPECT_THROW(DiscNouvelIndex(s, false), std::exception);

    s.IdProfMax = 7;
    s.IdEleveMax = 41;
    // Each gives the stored maximum plus one. For pupils the new maximum is also written back, as
    // the check on IdEleveMax shows.
    EXPECT_EQ(NouvelIndexProf(s), 8);
    EXPECT_EQ(NouvelIndexEleve(s), 42);
    EXPECT_EQ(s.IdEleveMax, 42);
}

TEST(ChampsGEP, FichierDuDossierApplicationSinonCeluiInstalle)
{
    test::DossierTemporaire application;
    test::DossierTemporaire ressources;
    const std::string installe = test::LitOctets(std::string(QUELMO_SOURCE_DIR) + "/resources/QlmGep.chp");
    test::EcritOctets(ressources.chemin() + "QlmGep.chp", installe);

    // The application folder holds no field file yet, so the copy of the installed file is the one
    // loaded.
    std::vector<champGEP> champs = ChargeChampsGEP(application.chemin(), ressources.chemin());
    ASSERT_EQ(champs.size(), NombreChampsGEP);
    // The names GEP's exports give these columns.
    const std::pair<EntreeGEP, const char*> colonnes[] = {
        {GEP_CODE_CLASSE, "DIVCOD"},    {GEP_LIBELLE_CLASSE, "DIVLIB"}, {GEP_CODE_DISCIPLINE, "MATIMN"},
        {GEP_NOM_DISCIPLINE_SECOND, "MATILC"}, {GEP_NOM_DISCIPLINE, "MATILL"}, {GEP_IDENTIFIANT_PROF, "NUMIND"},
        {GEP_NOM_PROF, "AINOMU"},       {GEP_PRENOM_PROF, "AIPREN"},    {GEP_CIVILITE_PROF, "AICIVI"},
        {GEP_CLASSE_SERVICE, "ELSTCO"}, {GEP_NOM_ELEVE, "ELENOM"},      {GEP_PRENOM_ELEVE, "ELEPRE"}};
    for (const auto& [entree, nom] : colonnes) EXPECT_EQ(champs[entree].nom, nom) << entree;

    // A file in the application folder replaces the installed one. Its lines here are "C0" to
    // "C21", each ended by CR.
    std::string propre;  // a school's own file, lines ended by CR alone
    for (size_t i = 0; i < NombreChampsGEP; ++i) propre += "C" + std::to_string(i) + "\r";
    test::EcritOctets(application.chemin() + "qlmgep.chp", propre);
    champs = ChargeChampsGEP(application.chemin(), ressources.chemin());
    ASSERT_EQ(champs.size(), NombreChampsGEP);
    EXPECT_EQ(champs[21].nom, "C21");

    // Dropping "C21\r", four bytes, leaves 21 names, one short of NombreChampsGEP, and the loader
    // then returns nothing.
    test::EcritOctets(application.chemin() + "qlmgep.chp", propre.substr(0, propre.size() - 4));  // 21 lines
    EXPECT_TRUE(ChargeChampsGEP(application.chemin(), ressources.chemin()).empty());
    // With neither file present, the result is empty as well.
    EXPECT_TRUE(ChargeChampsGEP(ressources.chemin() + "absent/", "").empty());
}

} // namespace
} // namespace qlm
