/*
 * Checks the date-time helpers, whose values count days from 1899-12-30 and hold the time of day
 * as the fraction. The tests cover encoding and decoding, minute arithmetic and truncation, the
 * clamping of values outside the years 1 to 9999, conversion from a timespec, and French
 * formatting. Almost every expected value is built with EncodeDateHeure, so a fault in encoding
 * shows up across all the tests. The round-trip test walks every whole day of the supported range,
 * which makes it the slowest here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "support/dates_fichiers.h"
#include "temps/date_heure.h"

namespace qlm {
namespace {

TEST(DateHeure, JoursDepuis1899)
{
    // Day zero is 1899-12-30, so 1900-01-01 is day 2. 18:00 adds three quarters of a day, so it
    // gives 46370 + 0.75.
    EXPECT_DOUBLE_EQ(EncodeDateHeure(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(2026, 12, 14), 46370.0);
    EXPECT_DOUBLE_EQ(EncodeDateHeure(2026, 12, 14, 18, 0), 46370.75);
    // A leap day with milliseconds checks that decoding recovers each field with none lost to
    // floating-point rounding.
    const DateHeureDecomposee d = DecodeDateHeure(EncodeDateHeure(2024, 2, 29, 10, 7, 45, 300));
    EXPECT_EQ(d.annee, 2024);
    EXPECT_EQ(d.mois, 2);
    EXPECT_EQ(d.jour, 29);
    EXPECT_EQ(d.heure, 10);
    EXPECT_EQ(d.minute, 7);
    EXPECT_EQ(d.seconde, 45);
    EXPECT_EQ(d.milliseconde, 300);
    // Weekdays are numbered from Sunday as 0, the numbering the round-trip test below also
    // follows, so Thursday is 4.
    EXPECT_EQ(d.jour_semaine, 4);  // jeudi
}

TEST(DateHeure, DureeMinutes)
{
    struct Cas {
        TDateTime a, b;
        int minutes;
    };
    // Each case is a minus b in whole minutes: one across midnight, one where a 59-second gap
    // counts as no minute, and a negative result when a comes before b.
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
    // CoupeALaMinute drops seconds and milliseconds, so 10:07:45.300 becomes 10:07.
    EXPECT_DOUBLE_EQ(CoupeALaMinute(EncodeDateHeure(2026, 3, 2, 10, 7, 45, 300)),
                     EncodeDateHeure(2026, 3, 2, 10, 7));
    EXPECT_TRUE(MemeJour(EncodeDateHeure(2026, 3, 2, 0, 0), EncodeDateHeure(2026, 3, 2, 23, 59)));
    EXPECT_FALSE(MemeJour(EncodeDateHeure(2026, 3, 2, 23, 59), EncodeDateHeure(2026, 3, 3, 0, 0)));
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(2026, 3, 2, 23, 50), 20), EncodeDateHeure(2026, 3, 3, 0, 10));
    // Before 1899-12-30 a value takes its time of day away from its day.
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(1899, 12, 29, 23, 30), 60), EncodeDateHeure(1899, 12, 30, 0, 30));
    // The reverse step crosses day zero the other way, from 00:30 on the 30th back to 23:30 on the
    // 29th.
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(1899, 12, 30, 0, 30), -60), EncodeDateHeure(1899, 12, 29, 23, 30));
    // Seconds survive minute arithmetic on a pre-1899 value: 06:00:30 plus 90 minutes is 07:30:30.
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(1800, 1, 1, 6, 0, 30), 90), EncodeDateHeure(1800, 1, 1, 7, 30, 30));
    // Beyond 5982, where a count of minutes from 1899 no longer fits an int.
    EXPECT_DOUBLE_EQ(AjouteMinutes(EncodeDateHeure(9000, 5, 1, 23, 50), 20), EncodeDateHeure(9000, 5, 2, 0, 10));
}

// Decoding agrees with encoding on every day of the dates handled, the day of the week too.
TEST(DateHeure, ChaqueJourSeDecodeCommeIlSEncode)
{
    int jour_semaine = 1;  // 0001-01-01 was a Monday
    // The loop covers DateHeureMin up to, but not including, DateHeureMax. ASSERT stops at the
    // first day that disagrees instead of reporting every later day.
    for (long long jour = (long long)DateHeureMin; jour < (long long)DateHeureMax; ++jour) {
        const DateHeureDecomposee d = DecodeDateHeure(double(jour));
        ASSERT_EQ(EncodeDateHeure(d.annee, d.mois, d.jour), double(jour)) << jour;
        ASSERT_EQ(d.jour_semaine, jour_semaine) << jour;
        // The expected weekday moves on by one per day and wraps from 6 back to 0.
        jour_semaine = (jour_semaine + 1) % 7;
    }
}

// Any value, even one that no file of the program may hold, counts as the nearest date
// handled: decoded at once, without overflow, shown as a real date; the arithmetic stays
// within the dates handled.
TEST(DateHeure, ValeursHorsDesDatesDuProgramme)
{
    // Each case gives a value, whether DateHeureValide accepts it and how it displays. NaN shows
    // as day zero, large values clamp to the last minute of 9999 and large negative ones to the
    // first minute of year 1.
    const double infini = std::numeric_limits<double>::infinity();
    const char* const debut = "lundi 01/01/0001 - 00:00";
    const char* const fin = "vendredi 31/12/9999 - 23:59";
    const struct {
        const char* nom;
        TDateTime valeur;
        bool valide;
        const char* affiche;
    } cas[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), false, "samedi 30/12/1899 - 00:00"},
        {"9e11", 9e11, false, fin},
        {"1e18", 1e18, false, fin},
        {"1e300", 1e300, false, fin},
        {"infini", infini, false, fin},
        {"fin de 9999", DateHeureMax, false, fin},
        {"dernière valeur de 9999, arrondie à la milliseconde", std::nextafter(DateHeureMax, 0.0), true, fin},
        {"-1e18", -1e18, false, debut},
        {"-1e300", -1e300, false, debut},
        {"-infini", -infini, false, debut},
        {"avant l'an 1", std::nextafter(DateHeureMin, -infini), false, debut},
        {"an 1", DateHeureMin, true, debut},
        {"veille de 1899-12-30 à 6 h", -1.25, true, "vendredi 29/12/1899 - 06:00"},
    };
    // For every value, the helpers must neither throw nor leave the supported range. Adding
    // LLONG_MAX or LLONG_MIN minutes must land on the last or first displayable minute instead of
    // overflowing.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DateHeureValide(c.valeur), c.valide);
        EXPECT_EQ(FormateDateHeure("dddd ddddd - t", c.valeur), c.affiche);
        EXPECT_NO_THROW(CoupeALaMinute(c.valeur));
        EXPECT_TRUE(DateHeureValide(JourDe(c.valeur)));
        EXPECT_TRUE(MemeJour(c.valeur, c.valeur));
        EXPECT_EQ(DureeMinutes(c.valeur, c.valeur), 0);
        EXPECT_EQ(FormateDateHeure("dddd ddddd - t", AjouteMinutes(c.valeur, LLONG_MAX)), fin);
        EXPECT_EQ(FormateDateHeure("dddd ddddd - t", AjouteMinutes(c.valeur, LLONG_MIN)), debut);
    }
    // A count of minutes beyond an int stops at its ends.
    EXPECT_EQ(DureeMinutes(infini, -infini), INT_MAX);
    EXPECT_EQ(DureeMinutes(-infini, infini), INT_MIN);
    // The largest accepted value formats with "c" as 23:59:59, its fraction of a second not
    // rounded up into a year 10000.
    EXPECT_EQ(FormateDateHeure("c", std::nextafter(DateHeureMax, 0.0)), "31/12/9999 23:59:59");
}

// A point in time as stat gives it (any 64-bit count of seconds): its local date-time within
// the years 1 to 9999, none beyond.
TEST(DateHeure, DateHeureLocaleDUnInstant)
{
    // The boundary instants come from the same helper as the dated cases, so "an 10000" and "an 0"
    // are exactly one second outside the range.
    const int64_t fin_9999 = test::SecondesLocales(9999, 12, 31, 23, 59, 59);
    const int64_t an_1 = test::SecondesLocales(1, 1, 1, 0, 0, 0);
    const struct {
        const char* nom;
        int64_t secondes;
        long nanosecondes;
        std::optional<TDateTime> attendu;
    } cas[] = {
        {"1800", test::SecondesLocales(1800, 1, 1, 0, 0, 0), 0, EncodeDateHeure(1800, 1, 1)},
        {"2500, à la milliseconde", test::SecondesLocales(2500, 6, 30, 12, 0, 0), 999999999, EncodeDateHeure(2500, 6, 30, 12, 0, 0, 999)},
        {"dernière seconde de 9999", fin_9999, 0, EncodeDateHeure(9999, 12, 31, 23, 59, 59)},
        {"an 10000", fin_9999 + 1, 0, std::nullopt},
        {"an 1", an_1, 0, EncodeDateHeure(1, 1, 1)},
        {"an 0", an_1 - 1, 0, std::nullopt},
        {"1e18 secondes", 1000000000000000000, 0, std::nullopt},
        {"-1e18 secondes", -1000000000000000000, 0, std::nullopt},
        {"plus grand", INT64_MAX, 999999999, std::nullopt},
        {"plus petit", INT64_MIN, 0, std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Instants outside the years 1 to 9999 give nullopt. 999999999 nanoseconds become 999
        // milliseconds, cut rather than rounded up to the next second.
        EXPECT_EQ(DateHeureLocale(timespec{c.secondes, c.nanosecondes}), c.attendu);
    }
}

TEST(DateHeure, FormatsFrancais)
{
    // Monday 14 December 2026 at 17:05:09, used for every format below.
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
    // "c" leaves out the time when it is midnight, and a year below 1000 is padded to four digits.
    EXPECT_EQ(FormateDateHeure("c", EncodeDateHeure(2026, 8, 1)), "01/08/2026");
    EXPECT_EQ(FormateDateHeure("c", EncodeDateHeure(987, 6, 5)), "05/06/0987");
}

} // namespace
} // namespace qlm
