/*
 * Checks that MesureBlocImpression and MesureBlocAffichage fill a BlocMesures with the sizes of
 * the widest entries. A fake measurer makes width depend on both the byte count and the font, and
 * gives each font its own height. Each expected value therefore shows both the text and the font
 * that were measured. The fixture places two classes, two pupils, one teacher, two disciplines and
 * two rooms in the meeting and in the globals.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/base/globales.h"
#include "data/display/mesures.h"

namespace qlm {
namespace {

// Each print font gives its own character width and line height, so an entry measured in
// the wrong font shows.
class MesureurFactice : public MesureurTexte {
public:
    void ChoisitPolice(int index) override { police_ = index; }
    int32_t Largeur(const std::string& texte) override
    {
        // Width is bytes times font plus one. For example, font 6 gives 7 per byte, so the 17-byte
        // pupil name measures 119.
        return int32_t(texte.size()) * (police_ + 1);
    }
    // at throws for a font missing from the table, so measuring in an unlisted font fails the
    // test.
    int32_t Hauteur(const std::string&) override { return hauteurs_.at(police_); }

private:
    // Widths measured without a chosen font are plain byte counts with height 13, which is what
    // bloc[0] == 17 and bloc[11] == 13 rely on.
    int police_ = 0;  // a screen measurer never chooses
    std::map<int, int32_t> hauteurs_ = {{0, 13}, {6, 10}, {7, 14}, {8, 12}, {9, 20}, {10, 25}, {11, 18}};
};

class MesuresTest : public testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiseDonneesGlobales();
        reunion.classes.resize(2);
        reunion.classes[0].nom = "3A";
        reunion.classes[1].nom = "3 Europe";  // 8
        // This name is shorter than the other pupil's, so the pupil entries come from the 17-byte
        // name.
        reunion.classes[0].eleves.emplace_back("", "DURAND Léa", 1, 0, 1);      // 11 bytes
        reunion.classes[1].eleves.emplace_back("", "MARTIN Paul-Henri", 2, 0, 1);  // 17
        reunion.profs.emplace_back("LEFEBVRE", "LEF", "-", "-", "-", 1, 0, 1);  // 8
        // "MATHS" is the longer abbreviation, which gives bloc[7] = 5 × 12.
        G.Structure.Disciplines = {RDiscipline("Mathématiques", "MATHS", 1), RDiscipline("Anglais", "ANG", 2)};
        G.Structure.Salles = {RSalle("Salle 101"), RSalle("CDI")};
    }
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    RReunion reunion{RReunion::Vide{}};
};

TEST_F(MesuresTest, BlocImpressionChaqueEntreeDansSaPolice)
{
    MesureurFactice mesureur;
    BlocMesures bloc{};
    MesureBlocImpression(reunion, mesureur, bloc);
    EXPECT_EQ(bloc[0], 17 * 7);   // pupils, font 6
    EXPECT_EQ(bloc[1], 8 * 7);    // teachers, font 6
    EXPECT_EQ(bloc[2], 8 * 8);    // classes, font 7
    // Font 9 widens every byte to 10. Entries 4 and 5 both come from 8-byte names.
    EXPECT_EQ(bloc[3], 17 * 10);  // font 9
    EXPECT_EQ(bloc[4], 8 * 10);
    EXPECT_EQ(bloc[5], 8 * 10);
    EXPECT_EQ(bloc[6], 16 * 9);   // "9999 rendez-vous", font 8
    EXPECT_EQ(bloc[7], 5 * 12);   // "MATHS", font 11
    EXPECT_EQ(bloc[8], 3 * 12);   // "(0)", font 11
    EXPECT_EQ(bloc[9], 13 * 11);  // "00:00 - 00/00", font 10
    EXPECT_EQ(bloc[10], 9 * 12);  // "Salle 101", font 11
    EXPECT_EQ(bloc[11], 18);      // highest of fonts 6, 7, 8 and 11
    EXPECT_EQ(bloc[12], 25);      // highest of fonts 9, 11 and 10
    EXPECT_EQ(bloc[13], 1 * 7);   // "W", font 6
    EXPECT_EQ(bloc[14], 3 * 7);   // civilities, font 6
}

TEST_F(MesuresTest, BlocAffichageUnePoliceEtEntrees6Et12Gardees)
{
    MesureurFactice mesureur;
    BlocMesures bloc;
    // The value -7 marks entries the display measure must leave alone; entries 6 and 12 keep it.
    bloc.fill(-7);
    MesureBlocAffichage(reunion, mesureur, bloc);
    EXPECT_EQ(bloc[0], 17);
    EXPECT_EQ(bloc[3], 17);
    EXPECT_EQ(bloc[2], 8);
    EXPECT_EQ(bloc[6], -7);
    EXPECT_EQ(bloc[12], -7);
    EXPECT_EQ(bloc[8], 2 + 1);  // "()" plus "W"
    EXPECT_EQ(bloc[11], 13);
}

TEST_F(MesuresTest, ListesVidesDonnentZero)
{
    RReunion vide{RReunion::Vide{}};
    G.Structure.Disciplines.clear();
    G.Structure.Salles.clear();
    MesureurFactice mesureur;
    BlocMesures bloc;
    // -1 makes any zero a value that was actually written. The unchecked entries measure fixed
    // texts, such as "(0)", or font heights.
    bloc.fill(-1);
    MesureBlocImpression(vide, mesureur, bloc);
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 10u}) EXPECT_EQ(bloc[i], 0) << i;
}

} // namespace
} // namespace qlm
