// Saving and abandoning the requests of a request window, on a meeting written to its file.
#include "requests/sauvegarde_demandes.h"

#include <gtest/gtest.h>

#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/reunion_courante.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {

// The fixture writes the meeting to its file and keeps the file's bytes, so each test can prove
// whether a save touched the disk. It also empties the journal, so only lines written by the test
// remain.
class SauvegardeDemandesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every later byte comparison depends on this first save having succeeded.
        ASSERT_TRUE(ecole.Sauve());
        fichier = CheminReunion(1);
        avant = test::LitOctets(fichier);
        G.Journal.clear();
    }
    test::InterfaceScripteeInstallee iu;
    test::ReunionPlacement ecole{{6}, 2, 2};
    std::string fichier;
    std::string avant;
};

// A save with nothing modified must leave the file byte-identical and add no journal line.
TEST_F(SauvegardeDemandesTest, RienDeModifieNEcritRien)
{
    EXPECT_TRUE(SauvegardeDemandes(ecole.reunion(), CoteDemandes::Parents));
    EXPECT_EQ(test::LitOctets(fichier), avant);
    EXPECT_TRUE(G.Journal.empty());
}

TEST_F(SauvegardeDemandesTest, DemandeValideeEnregistreeAvecSaLigneDeJournal)
{
    // Both sides run on the same fixture meeting. The journal is cleared on each pass so that
    // G.Journal[0] is the line written by this pass's window.
    for (const CoteDemandes cote : {CoteDemandes::Parents, CoteDemandes::Professeurs}) {
        SCOPED_TRACE(int(cote));
        G.Journal.clear();
        EditionDemandes e(ecole.reunion(), cote);
        if (cote == CoteDemandes::Parents) e.LignesParents(1);
        else e.LignesProfesseur(1, 1);
        e.ChoisitParticipant(cote == CoteDemandes::Parents ? ecole.E(0).id : ecole.P(1).id);
        e.Affiche();
        e.Bascule(0);
        e.Valide();
        ASSERT_TRUE(SauvegardeDemandes(ecole.reunion(), cote));
        EXPECT_FALSE(ecole.reunion().modifiee);
        // The window's line, then the save's own.
        ASSERT_FALSE(G.Journal.empty());
        EXPECT_NE(G.Journal[0].find(cote == CoteDemandes::Parents ? JournalDemandesParents : JournalDemandesProfs),
                  std::string::npos);
        // The fixture meeting is not reset between passes, so the request validated on the
        // parents' pass is still counted. The count is 1 after the first pass and 2 after the
        // second.
        EXPECT_EQ(ecole.reunion().nb_rdv_demandes, cote == CoteDemandes::Parents ? 1 : 2);
        EXPECT_NE(test::LitOctets(fichier), avant);
    }
}

// Abandoning reloads the meeting from its file. The validated request disappears, the modified
// flag drops, and the file is left exactly as SetUp wrote it.
TEST_F(SauvegardeDemandesTest, AbandonRechargeLeFichierEtLeLaisseIntact)
{
    EditionDemandes e(ecole.reunion(), CoteDemandes::Parents);
    e.LignesParents(1);
    e.ChoisitParticipant(ecole.E(0).id);
    e.Affiche();
    e.Bascule(0);
    e.Valide();
    ASSERT_TRUE(RechargeOuFermeReunion(*G.ReunionCourante));
    EXPECT_TRUE(ecole.E(0).rdv_dem.empty());
    EXPECT_FALSE(G.ReunionCourante->modifiee);
    EXPECT_EQ(test::LitOctets(fichier), avant);
}

// The meeting is modified in memory and its file is overwritten with text that is not a meeting,
// so the reload must fail. The test expects the current meeting to be closed to nullptr with a
// message shown, rather than the unsaved changes being kept.
TEST_F(SauvegardeDemandesTest, RechargementEchoueFermeLaReunionPlutotQueGarderLesModifications)
{
    ecole.Demande(ecole.E(0), ecole.P(0), 5);
    ModifieReunion(ecole.reunion(), true);
    test::EcritOctets(fichier, "pas une réunion\r\n");
    EXPECT_FALSE(RechargeOuFermeReunion(*G.ReunionCourante));
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_FALSE(iu.iu.messages.empty());
}

} // namespace
} // namespace qlm
