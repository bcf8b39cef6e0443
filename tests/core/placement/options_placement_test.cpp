/*
 * Checks that a meeting's placement options, read into an OptionsPlacement and written back,
 * restore its complete flag, extended mode, presence options and lock without marking it modified.
 * A second test checks that a complete run drops the presence choices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/records/reunion.h"
#include "placement/options_placement.h"

namespace qlm {
namespace {

RReunion ReunionAvec(bool complet, bool etendu, int32_t presence, Verrouillage verrou)
{
    RReunion reunion{RReunion::Vide{}};
    reunion.placement_complet = complet;
    reunion.mode_etendu = etendu;
    reunion.options_presence = presence;
    reunion.verrou = verrou;
    return reunion;
}

TEST(OptionsPlacement, LuesPuisEcritesSansPerte)
{
    struct Cas {
        bool complet, etendu;
        int32_t presence;
        Verrouillage verrou;
        OptionsPlacement attendues;
    };
    // The presence value acts as two bits. 1 sets the third expected field, 2 the fourth and 3
    // both, so {false, false, 2} expects {false, false, false, true}.
    const std::vector<Cas> cas = {
        {true, true, 0, Verrouillage::Aucun, {true, true, false, false, Verrouillage::Aucun}},
        {true, false, 0, Verrouillage::Total, {true, false, false, false, Verrouillage::Total}},
        {false, true, 1, Verrouillage::Partiel, {false, true, true, false, Verrouillage::Partiel}},
        {false, false, 2, Verrouillage::Aucun, {false, false, false, true, Verrouillage::Aucun}},
        {false, true, 3, Verrouillage::Total, {false, true, true, true, Verrouillage::Total}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.complet << c.etendu << c.presence << int(c.verrou));
        const RReunion reunion = ReunionAvec(c.complet, c.etendu, c.presence, c.verrou);
        const OptionsPlacement options = OptionsPlacementReunion(reunion);
        EXPECT_EQ(options, c.attendues);

        // The target starts with the opposite flags and presence 3 - presence, so any field that
        // FixeOptionsPlacement left unwritten would fail a check.
        RReunion ecrite = ReunionAvec(!c.complet, !c.etendu, 3 - c.presence, Verrouillage(2 - int(c.verrou)));
        FixeOptionsPlacement(ecrite, options);
        EXPECT_EQ(ecrite.placement_complet, c.complet);
        EXPECT_EQ(ecrite.mode_etendu, c.etendu);
        EXPECT_EQ(ecrite.options_presence, c.presence);
        EXPECT_EQ(ecrite.verrou, c.verrou);
        EXPECT_FALSE(ecrite.modifiee);
    }
}

TEST(OptionsPlacement, UnPlacementCompletNeGardeAucunChoixDePresence)
{
    // Presence 3 is set here, so a zero after writing shows it was cleared by switching to a
    // complete run.
    RReunion reunion = ReunionAvec(false, true, 3, Verrouillage::Aucun);
    OptionsPlacement options = OptionsPlacementReunion(reunion);
    options.complet = true;
    FixeOptionsPlacement(reunion, options);
    EXPECT_TRUE(reunion.placement_complet);
    EXPECT_EQ(reunion.options_presence, 0);
}

} // namespace
} // namespace qlm
