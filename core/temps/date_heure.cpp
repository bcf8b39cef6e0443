#include "temps/date_heure.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace qlm {
namespace {

constexpr long long kMsParJour = 86400000LL;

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

bool Bissextile(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

int JoursDansMois(int a, int m)
{
    static const int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && Bissextile(a)) ? 29 : jours[m - 1];
}

// Days from 0001-01-01 (day 0) to the date, proleptic Gregorian.
long long JoursDepuisAn1(int a, int m, int j)
{
    long long y = a - 1;
    long long n = y * 365 + y / 4 - y / 100 + y / 400;
    for (int k = 1; k < m; ++k) n += JoursDansMois(a, k);
    return n + j - 1;
}

const long long kDecalage1899 = JoursDepuisAn1(1899, 12, 30);

std::string DeuxChiffres(int v)
{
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

TDateTime EncodeDateHeure(int annee, int mois, int jour, int heure, int minute, int seconde,
                          int milliseconde)
{
    if (!DateValide(annee, mois, jour) || heure < 0 || heure > 23 || minute < 0 || minute > 59 ||
        seconde < 0 || seconde > 59 || milliseconde < 0 || milliseconde > 999)
        throw std::invalid_argument("Date ou heure incorrecte");
    const double jours = double(JoursDepuisAn1(annee, mois, jour) - kDecalage1899);
    const double fraction =
        double(((heure * 60LL + minute) * 60 + seconde) * 1000 + milliseconde) / double(kMsParJour);
    return jours >= 0 ? jours + fraction : jours - fraction;
}

void JourEtMillisecondes(TDateTime dt, long long& jour, long long& millisecondes)
{
    const double partie_entiere = std::trunc(dt);
    jour = (long long)partie_entiere;
    millisecondes = std::llround(std::fabs(dt - partie_entiere) * double(kMsParJour));
    if (millisecondes >= kMsParJour) {
        millisecondes -= kMsParJour;
        jour += dt >= 0 ? 1 : -1;
    }
}

DateHeureDecomposee DecodeDateHeure(TDateTime dt)
{
    long long jour = 0, ms = 0;
    JourEtMillisecondes(dt, jour, ms);
    DateHeureDecomposee r;
    long long n = jour + kDecalage1899;  // days from 0001-01-01
    r.jour_semaine = int(((n + 1) % 7 + 7) % 7);  // 0001-01-01 was a Monday
    // Year from the day count.
    int a = int(n / 366) + 1;
    while (JoursDepuisAn1(a + 1, 1, 1) <= n) ++a;
    long long reste = n - JoursDepuisAn1(a, 1, 1);
    int m = 1;
    while (reste >= JoursDansMois(a, m)) { reste -= JoursDansMois(a, m); ++m; }
    r.annee = a;
    r.mois = m;
    r.jour = int(reste) + 1;
    r.heure = int(ms / 3600000);
    r.minute = int(ms / 60000 % 60);
    r.seconde = int(ms / 1000 % 60);
    r.milliseconde = int(ms % 1000);
    return r;
}

TDateTime CoupeALaMinute(TDateTime dt)
{
    const DateHeureDecomposee d = DecodeDateHeure(dt);
    return EncodeDateHeure(d.annee, d.mois, d.jour, d.heure, d.minute);
}

int DureeMinutes(TDateTime a, TDateTime b)
{
    long long ja = 0, ma = 0, jb = 0, mb = 0;
    JourEtMillisecondes(a, ja, ma);
    JourEtMillisecondes(b, jb, mb);
    return int((ma - mb) / 60000 + (ja - jb) * 1440);
}

TDateTime AjouteMinutes(TDateTime dt, long long minutes)
{
    const DateHeureDecomposee d = DecodeDateHeure(dt);
    long long total = (long long)DureeMinutes(EncodeDateHeure(d.annee, d.mois, d.jour), 0.0);
    total += d.heure * 60LL + d.minute + minutes;
    long long jours = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    long long mins = total - jours * 1440;
    return double(jours) + double((mins * 60 + d.seconde) * 1000 + d.milliseconde) / double(kMsParJour);
}

bool MemeJour(TDateTime a, TDateTime b)
{
    long long ja = 0, ma = 0, jb = 0, mb = 0;
    JourEtMillisecondes(a, ja, ma);
    JourEtMillisecondes(b, jb, mb);
    return ja == jb;
}

TDateTime JourDe(TDateTime dt)
{
    long long j = 0, ms = 0;
    JourEtMillisecondes(dt, j, ms);
    return double(j);
}

TDateTime Maintenant() { return DateHeureLocale(std::chrono::system_clock::now()); }

TDateTime DateHeureLocale(std::chrono::system_clock::time_point instant)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        instant.time_since_epoch()).count() % 1000;
    return EncodeDateHeure(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec, int(ms));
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
            sortie += n <= 2 ? DeuxChiffres(d.annee % 100) : std::to_string(d.annee);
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
            std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", d.milliseconde);
            sortie += b;
            i += n;
            break;
        }
        case 't':
            n = compte('t');
            sortie += FormateDateHeure(n == 1 ? "hh:nn" : "hh:nn:ss", dt);
            i += n;
            break;
        case 'c':
            sortie += FormateDateHeure("dd/mm/yyyy", dt);
            if (d.heure || d.minute || d.seconde || d.milliseconde)
                sortie += " " + FormateDateHeure("hh:nn:ss", dt);
            ++i;
            break;
        default:
            sortie += brut;
            ++i;
        }
    }
    return sortie;
}

} // namespace qlm
