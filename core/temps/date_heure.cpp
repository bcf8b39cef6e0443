/*
 * Converts between TDateTime, a double counting days from 1899-12-30 with a signed time-of-day
 * fraction, and calendar fields, and does minute arithmetic and French formatting. Every
 * conversion runs through day numbers from 0001-01-01: JoursDepuisAn1 and DateDepuisAn1 go each
 * way and kDecalage1899 shifts them to the files' origin. JourEtMillisecondes clamps a value into
 * the handled range and splits it into a whole day and rounded milliseconds; decoding, comparing
 * and adding minutes all use that split, so a value out of range counts as its nearest bound and
 * NaN as 0.
 */
#include "temps/date_heure.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qlm {
namespace {

constexpr long long kMsParJour = 86400000LL;

// Indexed by jour_semaine, 0 being dimanche; the month tables below by mois - 1.
const std::array<const char*, 7> kJoursLongs = {"dimanche", "lundi", "mardi", "mercredi",
                                                "jeudi", "vendredi", "samedi"};
const std::array<const char*, 7> kJoursCourts = {"dim.", "lun.", "mar.", "mer.",
                                                 "jeu.", "ven.", "sam."};
const std::array<const char*, 12> kMoisLongs = {"janvier", "février", "mars", "avril", "mai",
                                                "juin", "juillet", "août", "septembre",
                                                "octobre", "novembre", "décembre"};
const std::array<const char*, 12> kMoisCourts = {"janv.", "févr.", "mars", "avr.", "mai",
                                                 "juin", "juil.", "août", "sept.", "oct.",
                                                 "nov.", "déc."};

// Gregorian rule: 1900 is not leap, 2000 is.
constexpr bool Bissextile(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

constexpr int JoursDansMois(int a, int m)
{
    constexpr int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && Bissextile(a)) ? 29 : jours[m - 1];
}

// Days from 0001-01-01 (day 0) to a valid date, proleptic Gregorian.
constexpr long long JoursDepuisAn1(int a, int m, int j)
{
    long long y = a - 1;
    // Leap days before year a are y/4 - y/100 + y/400. For 1899-12-30: 1898 * 365 + 474 - 18 + 4 =
    // 693230, plus 334 days for January to November and 29, gives 693593, so DateHeureMin is day
    // 0.
    long long n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int k = 1; k < m; ++k) n += JoursDansMois(a, k);
    return n + j - 1;
}

// The date of a day count from 0001-01-01 (not negative), by arithmetic: years counted from
// 0000-03-01, so that a leap day ends its year, in cycles of 400 years.
void DateDepuisAn1(long long n, int& a, int& m, int& j)
{
    // Example n = 0: 306 days from March, cycle 0, year 0, month from March (1530 + 2) / 153 = 10,
    // day 306 - 306 + 1 = 1, month 10 - 9 = 1, year 0 + 1, which is 0001-01-01.
    const long long depuis_mars = n + 306;  // 0000-03-01 to 0001-01-01
    const long long cycle = depuis_mars / 146097;
    const long long jour_cycle = depuis_mars - cycle * 146097;  // [0, 146096]
    const long long annee_cycle =
        (jour_cycle - jour_cycle / 1460 + jour_cycle / 36524 - jour_cycle / 146096) / 365;  // [0, 399]
    const long long jour_annee = jour_cycle - (365 * annee_cycle + annee_cycle / 4 - annee_cycle / 100);  // [0, 365]
    // Months from March run 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, then February, so (5d + 2)
    // / 153 picks the month and (153m + 2) / 5 its first day.
    const long long mois_depuis_mars = (5 * jour_annee + 2) / 153;  // [0, 11]
    j = int(jour_annee - (153 * mois_depuis_mars + 2) / 5 + 1);
    m = int(mois_depuis_mars < 10 ? mois_depuis_mars + 3 : mois_depuis_mars - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    a = int(cycle * 400 + annee_cycle + (m <= 2 ? 1 : 0));
}

// Known at compile time: code run before main() may encode dates.
constexpr long long kDecalage1899 = JoursDepuisAn1(1899, 12, 30);
// The first and the last day of the dates handled, as day numbers from 1899-12-30.
constexpr long long kJourMin = (long long)DateHeureMin;
// The day number of 9999-12-31; DateHeureMax itself is excluded.
constexpr long long kJourMax = (long long)DateHeureMax - 1;

// The value within the dates handled: the nearest of them, 0 for NaN.
TDateTime DansLesLimites(TDateTime dt)
{
    if (std::isnan(dt)) return 0;
    // The top bound is one millisecond before DateHeureMax, so the last instant keeps its day
    // 9999-12-31.
    return std::clamp(dt, DateHeureMin, DateHeureMax - 1.0 / double(kMsParJour));
}

// The value of a day number and a time of day, as Encode writes it (a day before 1899-12-30
// takes its time of day away), kept within the dates handled.
TDateTime DateHeureDe(long long jour, long long millisecondes)
{
    if (jour < kJourMin) return DateHeureMin;
    if (jour > kJourMax) {
        jour = kJourMax;
        millisecondes = kMsParJour - 1;
    }
    const double fraction = double(millisecondes) / double(kMsParJour);
    // A day before 1899-12-30 subtracts its time: day -1 at 06:00 is -1.25.
    return jour >= 0 ? double(jour) + fraction : double(jour) - fraction;
}

std::string DeuxChiffres(int v)
{
    // Pads to two digits.
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

} // namespace

bool DateValide(int annee, int mois, int jour)
{
    return annee >= 1 && annee <= 9999 && mois >= 1 && mois <= 12 && jour >= 1 &&
           jour <= JoursDansMois(annee, mois);
}

bool DateHeureValide(TDateTime dt) { return std::isfinite(dt) && dt >= DateHeureMin && dt < DateHeureMax; }

TDateTime EncodeDateHeure(int annee, int mois, int jour, int heure, int minute, int seconde,
                          int milliseconde)
{
    if (!DateValide(annee, mois, jour) || heure < 0 || heure > 23 || minute < 0 || minute > 59 ||
        seconde < 0 || seconde > 59 || milliseconde < 0 || milliseconde > 999)
        throw std::invalid_argument("Date ou heure incorrecte");
    // Day numbers are counted from 1899-12-30, negative before it.
    const double jours = double(JoursDepuisAn1(annee, mois, jour) - kDecalage1899);
    const double fraction =
        double(((heure * 60LL + minute) * 60 + seconde) * 1000 + milliseconde) / double(kMsParJour);
    return jours >= 0 ? jours + fraction : jours - fraction;
}

void JourEtMillisecondes(TDateTime dt, long long& jour, long long& millisecondes)
{
    dt = DansLesLimites(dt);
    // trunc goes toward zero, so -1.25 gives day -1 and 0.25 of a day, 21600000 ms, matching how
    // Encode writes negative days.
    const double partie_entiere = std::trunc(dt);
    jour = (long long)partie_entiere;
    millisecondes = std::llround(std::fabs(dt - partie_entiere) * double(kMsParJour));
    // Rounding can reach a full day; the carry moves the day away from zero, so -1.9999999999
    // becomes day -2 at 0 ms, which is -2.0.
    if (millisecondes >= kMsParJour) {
        millisecondes -= kMsParJour;
        jour += dt >= 0 ? 1 : -1;
    }
    // The last millisecond handled is not rounded up into the year 10000.
    if (jour > kJourMax) {
        jour = kJourMax;
        millisecondes = kMsParJour - 1;
    }
}

DateHeureDecomposee DecodeDateHeure(TDateTime dt)
{
    long long jour = 0, ms = 0;
    JourEtMillisecondes(dt, jour, ms);
    DateHeureDecomposee r;
    const long long n = jour + kDecalage1899;  // days from 0001-01-01
    // n is never negative after the clamp; 1899-12-30 gives (693594) % 7 = 6, samedi.
    r.jour_semaine = int((n + 1) % 7);  // 0001-01-01 was a Monday
    DateDepuisAn1(n, r.annee, r.mois, r.jour);
    r.heure = int(ms / 3600000);
    r.minute = int(ms / 60000 % 60);
    r.seconde = int(ms / 1000 % 60);
    r.milliseconde = int(ms % 1000);
    return r;
}

TDateTime CoupeALaMinute(TDateTime dt)
{
    const DateHeureDecomposee d = DecodeDateHeure(dt);
    // The decoded fields are always valid, so this Encode does not throw.
    return EncodeDateHeure(d.annee, d.mois, d.jour, d.heure, d.minute);
}

int DureeMinutes(TDateTime a, TDateTime b)
{
    long long ja = 0, ma = 0, jb = 0, mb = 0;
    JourEtMillisecondes(a, ja, ma);
    JourEtMillisecondes(b, jb, mb);
    const long long minutes = (ma - mb) / 60000 + (ja - jb) * 1440;
    // The clamp keeps far-apart values within an int.
    return int(std::clamp<long long>(minutes, INT_MIN, INT_MAX));
}

TDateTime AjouteMinutes(TDateTime dt, long long minutes)
{
    long long jour = 0, ms = 0;
    JourEtMillisecondes(dt, jour, ms);
    // More minutes than the dates handled hold take the sum to their end all the same.
    constexpr long long kMinutesDesDates = (kJourMax - kJourMin + 1) * 1440;
    minutes = std::clamp(minutes, -kMinutesDesDates, kMinutesDesDates);
    // Days and minutes here follow the split above, the time counting forward from the day's start
    // for negative days too.
    const long long total = jour * 1440 + ms / 60000 + minutes;  // whole minutes from 1899-12-30
    // Floor division: a total of -1 gives day -1 and 1439 minutes, 23:59, one minute before
    // 1899-12-30 00:00.
    const long long jours = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    // The seconds and milliseconds of the original value are kept.
    return DateHeureDe(jours, (total - jours * 1440) * 60000 + ms % 60000);
}

bool MemeJour(TDateTime a, TDateTime b)
{
    long long ja = 0, ma = 0, jb = 0, mb = 0;
    JourEtMillisecondes(a, ja, ma);
    JourEtMillisecondes(b, jb, mb);
    // Only the day numbers are compared, after clamping both values.
    return ja == jb;
}

TDateTime JourDe(TDateTime dt)
{
    long long j = 0, ms = 0;
    JourEtMillisecondes(dt, j, ms);
    return double(j);
}

TDateTime Maintenant()
{
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    // An instant outside the handled dates gives 0, which is 1899-12-30 00:00.
    return DateHeureLocale(maintenant).value_or(0);
}

std::optional<TDateTime> DateHeureLocale(const timespec& instant)
{
    const std::time_t secondes = instant.tv_sec;
    std::tm local{};
    if (!localtime_r(&secondes, &local)) return std::nullopt;  // a year beyond an int
    const long long annee = local.tm_year + 1900LL;
    if (annee < 1 || annee > 9999) return std::nullopt;
    // A nanosecond count outside one second gives 0 ms.
    const int milliseconde = instant.tv_nsec >= 0 && instant.tv_nsec < 1000000000 ? int(instant.tv_nsec / 1000000) : 0;
    // A leap second counts as the last second of its minute.
    return EncodeDateHeure(int(annee), local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           std::min(local.tm_sec, 59), milliseconde);
}

std::string FormateDateHeure(std::string_view format, TDateTime dt)
{
    const DateHeureDecomposee d = DecodeDateHeure(dt);
    std::string sortie;
    bool apres_heure = false;  // an "m" after an "h" means minutes
    size_t i = 0;
    auto compte = [&](char c) {
        size_t n = 0;
        while (i + n < format.size() && std::tolower((unsigned char)format[i + n]) == c) ++n;
        return n;
    };
    while (i < format.size()) {
        const char brut = format[i];
        const char c = char(std::tolower((unsigned char)brut));
        // Quoted text is copied without its quotes; a quote never closed runs to the end of the
        // format.
        if (brut == '"' || brut == '\'') {
            const size_t fin = format.find(brut, i + 1);
            const size_t stop = fin == std::string_view::npos ? format.size() : fin;
            sortie.append(format.substr(i + 1, stop - i - 1));
            i = stop == format.size() ? stop : stop + 1;
            continue;
        }
        size_t n = 0;
        switch (c) {
        case 'd':
            n = compte('d');
            if (n == 1) sortie += std::to_string(d.jour);
            else if (n == 2) sortie += DeuxChiffres(d.jour);
            else if (n == 3) sortie += kJoursCourts[d.jour_semaine];
            else if (n == 4) sortie += kJoursLongs[d.jour_semaine];
            else if (n == 5) sortie += FormateDateHeure("dd/mm/yyyy", dt);
            else sortie += FormateDateHeure("dddd d mmmm yyyy", dt);
            i += n;
            break;
        case 'm':
            n = compte('m');
            // Only m or mm after an h means minutes, once; mmm after h is still a month name.
            if (apres_heure && n <= 2) {
                sortie += n == 1 ? std::to_string(d.minute) : DeuxChiffres(d.minute);
                apres_heure = false;
            } else if (n == 1) sortie += std::to_string(d.mois);
            else if (n == 2) sortie += DeuxChiffres(d.mois);
            else if (n == 3) sortie += kMoisCourts[d.mois - 1];
            else sortie += kMoisLongs[d.mois - 1];
            i += n;
            break;
        case 'y':
            n = compte('y');
            if (n <= 2) {
                // One or two y give the last two digits: 1899 gives "99".
                sortie += DeuxChiffres(d.annee % 100);
            } else {
                char annee[8];
                // Four digits at least: year 1 is "0001".
                std::snprintf(annee, sizeof annee, "%04d", d.annee);
                sortie += annee;
            }
            i += n;
            break;
        case 'h':
            n = compte('h');
            sortie += n == 1 ? std::to_string(d.heure) : DeuxChiffres(d.heure);
            apres_heure = true;
            i += n;
            break;
        case 'n':
            n = compte('n');
            sortie += n == 1 ? std::to_string(d.minute) : DeuxChiffres(d.minute);
            apres_heure = false;
            i += n;
            break;
        case 's':
            n = compte('s');
            sortie += n == 1 ? std::to_string(d.seconde) : DeuxChiffres(d.seconde);
            i += n;
            break;
        case 'z': {
            n = compte('z');
            char b[8];
            // z writes the milliseconds unpadded, three or more z pad to three digits.
            std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", d.milliseconde);
            sortie += b;
            i += n;
            break;
        }
        case 't':
            n = compte('t');
            // t gives hours and minutes, tt adds seconds.
            sortie += FormateDateHeure(n == 1 ? "hh:nn" : "hh:nn:ss", dt);
            i += n;
            break;
        case 'c':
            sortie += FormateDateHeure("dd/mm/yyyy", dt);
            // The time is left out at exactly midnight.
            if (d.heure || d.minute || d.seconde || d.milliseconde)
                sortie += " " + FormateDateHeure("hh:nn:ss", dt);
            ++i;
            break;
        default:
            // Any other character, such as '/' or ':', is copied as it stands.
            sortie += brut;
            ++i;
        }
    }
    return sortie;
}

} // namespace qlm
