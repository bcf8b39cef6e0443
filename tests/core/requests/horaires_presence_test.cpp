// Presence hours typed in the request windows: clamped into the session and against the
// other end, slot ranges following.
#include "requests/horaires_presence.h"

#include <gtest/gtest.h>

#include "data/meeting/creneaux.h"
#include "support/reunion_placement.h"
#include "temps/date_heure.h"

namespace qlm {
namespace {

TEST(HorairesPresence, BorneDansLaSeanceEtParLAutreExtremite)
{
    // One session 17:00 - 19:00 (twelve 10-minute slots).
    test::ReunionPlacement ecole{{12}, 2, 1};
    RReunion& r = ecole.reunion();
    const TDateTime jour = EncodeDateHeure(2024, 3, 11);
    // h adds a time of day encoded on 1899-12-30 to the date, so h(17, 40) is 11 March at 17:40.
    auto h = [&](int heure, int minute) { return jour + EncodeDateHeure(1899, 12, 30, heure, minute); };
    // Each case types one end of the window, where depart picks the departure. It then expects the
    // end as stored after clamping, whether clamping happened, and the slot count. For example, an
    // arrival typed at 16:00 clamps to 17:00, leaving 17:00 to 18:30, which is 9 slots.
    struct Cas {
        const char* nom;
        bool depart;
        TDateTime saisie;
        TDateTime attendue;
        bool depasse;
        int creneaux;
    };
    // The window starts as 17:30 - 18:30.
    const Cas cas[] = {
        {"arrivée dans la fenêtre", false, h(17, 40), h(17, 40), false, 5},
        {"arrivée avant la séance", false, h(16, 0), h(17, 0), true, 9},
        {"arrivée après le départ", false, h(18, 45), h(18, 30), true, 0},
        {"départ après la séance", true, h(20, 0), h(19, 0), true, 9},
        {"départ avant l'arrivée", true, h(17, 10), h(17, 30), true, 0},
        {"départ le lendemain", true, h(18, 0) + 1, h(19, 0), true, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        REleve& eleve = ecole.E(0);
        // Slots 3 to 8 reset the window to 17:30 to 18:30 before every case, so no case inherits
        // the previous one's change. An arrival at 17:40 then leaves 50 minutes, which is 5 slots.
        ecole.Presence(eleve, 0, 3, 8);
        const bool depasse = FixeHorairePresence(eleve, r, 0, c.depart, c.saisie);
        EXPECT_EQ(depasse, c.depasse);
        // Only the end that was typed is checked. The +1 in the last case adds a whole day, so it
        // lands past the session and clamps to 19:00.
        EXPECT_DOUBLE_EQ(c.depart ? eleve.presences[0].fin : eleve.presences[0].debut, c.attendue);
        EXPECT_EQ(NombreCreneauxPresence(eleve), c.creneaux);
    }
}

} // namespace
} // namespace qlm
