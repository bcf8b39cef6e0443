// A journal of the former versions, written again (an undo's marks hold the journal): it stays
// a journal without prints, which reads as the one it copies.
#include <gtest/gtest.h>

#include "data/files/journal_changement.h"
#include "support/journal_precedent.h"

namespace qlm {
namespace {

TEST(JournalChangement, UnJournalSansEmpreintesRecopieLeResteEtSeRelit)
{
    for (const bool sans_somme : {false, true}) {
        SCOPED_TRACE(sans_somme ? "sans somme" : "sans empreintes");
        const auto lu = LitTexteJournal(
            test::JournalVersionPrecedente({"N Etab.cfg", "N Qlm00003.cla", "S Qlm00002.cla", "A Etab.cfg",
                                            "A Qlm00002.cla"},
                                           sans_somme));
        ASSERT_TRUE(lu);
        EXPECT_FALSE(lu->avec_empreintes);
        const std::string recopie = TexteJournal(*lu);
        EXPECT_EQ(recopie.rfind("Quelmo changement 2\n", 0), 0u) << recopie;
        const auto relu = LitTexteJournal(recopie);
        ASSERT_TRUE(relu);
        EXPECT_FALSE(relu->avec_empreintes);
        EXPECT_EQ(relu->nouveaux, lu->nouveaux);
        EXPECT_EQ(relu->supprimes, lu->supprimes);
        EXPECT_EQ(relu->anciens, lu->anciens);
    }
}

} // namespace
} // namespace qlm
