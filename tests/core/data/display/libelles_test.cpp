/*
 * Checks which format LibelleHeure picks for each slot start of the global current meeting. The
 * fixture rebuilds that meeting from a list of starts and a date display mode. Formats then labels
 * every start in order and collects the strings. The expected strings depend on the mode and on
 * whether the slots fall on one day or on two. Globals are reset before and after each test, so
 * one meeting never leaks into the next test.
 */
#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "data/display/libelles.h"

namespace qlm {
namespace {

class LibelleHeureTest : public testing::Test {
protected:
    void SetUp() override { ReinitialiseDonneesGlobales(); }
    void TearDown() override { ReinitialiseDonneesGlobales(); }

    // The current meeting with these slot starts and date display mode.
    void Reunion(std::vector<TDateTime> debuts, int mode)
    {
        // A fresh empty meeting replaces the previous one, so each case of the table test starts
        // clean.
        G.ReunionCourante = std::make_unique<RReunion>(RReunion::Vide{});
        G.ReunionCourante->debut_creneaux = debuts;
        // The slot count is kept equal to the number of starts given.
        G.ReunionCourante->nb_creneaux = int32_t(debuts.size());
        G.ReunionCourante->affichage_dates = mode;
    }

    std::vector<std::string> Formats()
    {
        std::vector<std::string> formats;
        TDateTime derniere = 0;
        // One derniere, starting at 0, is handed to every call. Mode 2 shows the date only when
        // the day changes, which relies on that shared value.
        for (TDateTime debut : G.ReunionCourante->debut_creneaux) formats.push_back(LibelleHeure(debut, derniere));
        return formats;
    }

    // Made with the test, not before main(): the date functions' own constants may not be
    // set up yet then.
    const std::vector<TDateTime> DeuxJours = {
        EncodeDateHeure(2026, 12, 14, 17, 0), EncodeDateHeure(2026, 12, 14, 17, 10),
        EncodeDateHeure(2026, 12, 14, 17, 20), EncodeDateHeure(2026, 12, 15, 9, 0),
        EncodeDateHeure(2026, 12, 15, 9, 10)};
    const std::vector<TDateTime> UnJour = {EncodeDateHeure(2026, 12, 14, 17, 0),
                                           EncodeDateHeure(2026, 12, 14, 17, 10)};
};

TEST_F(LibelleHeureTest, Mode2DateAuPremierCreneauDeChaqueJour)
{
    Reunion(DeuxJours, 2);
    // 17:00 on the 14th takes the date, 17:10 and 17:20 do not, and 9:00 on the 15th takes it
    // again.
    EXPECT_EQ(Formats(), (std::vector<std::string>{"t - dd/mm", "t", "t", "t - dd/mm", "t"}));
}

TEST_F(LibelleHeureTest, SelonLeModeEtLaDuree)
{
    struct Cas {
        int mode;
        const std::vector<TDateTime>* debuts;
        std::string format;
    };
    // Mode 0 always shows the date, mode 1 only when the slots span two days, and mode 2 never on
    // one day.
    const std::vector<Cas> cas = {
        {0, &UnJour, "t - dd/mm"},    {0, &DeuxJours, "t - dd/mm"}, {1, &UnJour, "t"},
        {1, &DeuxJours, "t - dd/mm"}, {2, &UnJour, "t"},
    };
    for (const Cas& c : cas) {
        Reunion(*c.debuts, c.mode);
        for (const std::string& format : Formats())
            EXPECT_EQ(format, c.format) << "mode " << c.mode << ", " << c.debuts->size() << " créneaux";
    }
}

} // namespace
} // namespace qlm
