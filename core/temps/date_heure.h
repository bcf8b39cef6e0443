#pragma once
// Date-times as the files hold them: a day count from 1899-12-30, the time of day as the
// fraction. Display formats use French names whatever the machine's locale.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace qlm {

using TDateTime = double;

// The dates the program handles, shows and writes: from 0001-01-01 (DateHeureMin) to the end
// of 9999-12-31 (DateHeureMax, excluded).
inline constexpr TDateTime DateHeureMin = -693593.0;
inline constexpr TDateTime DateHeureMax = 2958466.0;
// A finite value within those dates: what a reader accepts as a date-time read from a file.
bool DateHeureValide(TDateTime dt);
// The functions below give a defined result for any value: one outside the dates above
// counts as the nearest of them (NaN as 0).

struct DateHeureDecomposee {
    int annee = 1899, mois = 12, jour = 30;
    int heure = 0, minute = 0, seconde = 0, milliseconde = 0;
    int jour_semaine = 6;  // 0 dimanche .. 6 samedi
};

// Builds a date-time; throws ErreurQuelmo-free std::invalid_argument on an impossible date.
TDateTime EncodeDateHeure(int annee, int mois, int jour, int heure = 0, int minute = 0,
                          int seconde = 0, int milliseconde = 0);
bool DateValide(int annee, int mois, int jour);
DateHeureDecomposee DecodeDateHeure(TDateTime dt);

// Day number and milliseconds since midnight, as the minute arithmetic splits a value.
void JourEtMillisecondes(TDateTime dt, long long& jour, long long& millisecondes);

// The same instant with seconds and milliseconds set to 0.
TDateTime CoupeALaMinute(TDateTime dt);
// Whole minutes from b to a, truncated toward zero; negative when a is before b.
int DureeMinutes(TDateTime a, TDateTime b);
// The value plus a number of minutes.
TDateTime AjouteMinutes(TDateTime dt, long long minutes);
// Both values fall on the same calendar day.
bool MemeJour(TDateTime a, TDateTime b);
// The calendar day of the value (its time part removed).
TDateTime JourDe(TDateTime dt);
// The local date-time now.
TDateTime Maintenant();
// The local date-time of a point in time given as seconds and nanoseconds since 1970 (a
// file's st_mtim); none when it falls outside the dates the program handles.
std::optional<TDateTime> DateHeureLocale(const timespec& instant);

// Formats a date-time with the program's patterns: d dd ddd dddd ddddd dddddd, m mm mmm
// mmmm (minutes after h), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, text in quotes;
// French names and separators ("dd/mm/yyyy", "hh:mm").
std::string FormateDateHeure(std::string_view format, TDateTime dt);

} // namespace qlm
