#include <gtest/gtest.h>

#include "temps/date_heure.h"

namespace qlm {
namespace {

TEST(DateHeure, JoursDepuis1899)
{
    EXPECT_DOUBLE_EQ(EncodeDateHeure(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(2026, 12, 14), 46370.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(2026, 12, 14, 18, 0), 46370.75);
    const DateHeureDecomposee d = DecodeDateHeure(EncodeDateHeure(2024, 2, 29, 10, 7, 45, 300));
    EXPECT_EQ(d.annee, 2024);
    EXPECT_EQ(d.mois, 2);
    EXPECT_EQ(d.jour, 29);
    EXPECT_EQ(d.heure, 10);
    EXPECT_EQ(d.minute, 7);
    EXPECT_EQ(d.seconde, 45);
    EXPECT_EQ(d.milliseconde, 300);
    EXPECT_EQ(d.jour_semaine, 4);  // jeudi
}

TEST(DateHeure, DureeMinutes)
{
    struct Cas {
        TDateTime a, b;
        int minutes;
    };
    const Cas cas[] = {
        {EncodeDateHeure(2026, 3, 2, 11, 30), EncodeDateHeure(2026, 3, 2, 10, 0), 90},
        {EncodeDateHeure(2026, 3, 3, 0, 10), EncodeDateHeure(2026, 3, 2, 23, 50), 20},
        {EncodeDateHeure(2026, 3, 2, 10, 0, 59), EncodeDateHeure(2026, 3, 2, 10, 0), 0},
        {EncodeDateHeure(2026, 3, 2, 10, 0), EncodeDateHeure(2026, 3, 2, 11, 30), -90},
    };
    for (const Cas& c : cas) EXPECT_EQ(DureeMinutes(c.a, c.b), c.minutes);
}

TEST(DateHeure, CoupeALaMinuteEtMemeJour)
{
    EXPECT_DOUBLE_EQ(CoupeALaMinute(EncodeDateHeure(2026, 3, 2, 10, 7, 45, 300)),
                     EncodeDateHeure(2026, 3, 2, 10, 7));
    EXPECT_TRUE(MemeJour(EncodeDateHeure(2026, 3, 2, 0, 0), EncodeDateHeure(2026, 3, 2, 23, 59)));
    EXPECT_FALSE(MemeJour(EncodeDateHeure(2026, 3, 2, 23, 59), EncodeDateHeure(2026, 3, 3, 0, 0)));
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(2026, 3, 2, 23, 50), 20), EncodeDateHeure(2026, 3, 3, 0, 10));
}

TEST(DateHeure, FormatsFrancais)
{
    const TDateTime dt = EncodeDateHeure(2026, 12, 14, 17, 5, 9);
    struct Cas {
        const char* format;
        const char* attendu;
    };
    const Cas cas[] = {
        {"dddd ddddd - t", "lundi 14/12/2026 - 17:05"},
        {"ddd ddddd - t", "lun. 14/12/2026 - 17:05"},
        {"dddd ddddd", "lundi 14/12/2026"},
        {"t - dd/mm", "17:05 - 14/12"},
        {"t", "17:05"},
        {"hh:mm:ss", "17:05:09"},
        {"c", "14/12/2026 17:05:09"},
        {"dddddd", "lundi 14 décembre 2026"},
    };
    for (const Cas& c : cas) EXPECT_EQ(FormateDateHeure(c.format, dt), c.attendu) << c.format;
    EXPECT_EQ(FormateDateHeure("c", EncodeDateHeure(2026, 8, 1)), "01/08/2026");
}

} // namespace
} // namespace qlm
