// qlm-batch place and supprime on a copy of the example configuration: the run, what it
// prints, the meeting written back, the locks.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "data/meeting/chargement_reunion.h"
#include "invariants_placement.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {


// The example configuration. JeuReunion works on a copy of it, so the commands never write to
// these files.
const std::string Exemple = std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple/";

::testing::AssertionResult Contient(const std::string& texte, const std::string& morceau)
{
    // Returning an AssertionResult makes a failure print the missing piece and the whole text it
    // was searched in.
    if (texte.find(morceau) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "« " << morceau << " » absent de :\n" << texte;
}

class CommandesPlacement : public ::testing::Test {
protected:
    test::InterfaceScripteeInstallee iu;
    test::JeuReunion jeu{Exemple};

    using Resultat = test::ResultatQlmBatch;

    // Each call is a separate qlm-batch run on the copied folder. One command sees what an earlier
    // one did only through the saved meeting file.
    Resultat Lance(const std::string& commande) const
    {
        return test::LanceQlmBatch(jeu.dossier.chemin(), commande, jeu.dossier.chemin());
    }

    // Finds "<nom> <digits>\n" in the output and returns the number, so "Placés 10\n" gives 10. It
    // returns -1 when the line is absent.
    static int Valeur(const std::string& sortie, const std::string& nom)
    {
        std::smatch trouve;
        if (!std::regex_search(sortie, trouve, std::regex(nom + " ([0-9]+)\n"))) return -1;
        return std::stoi(trouve[1]);
    }
};

TEST_F(CommandesPlacement, PlaceLanceLeRunEtSauveLaReunion)
{
    // A fixed seed makes the run repeatable; the same command is run again at the end of the test.
    const Resultat resultat = Lance("place 1 --graine 4");
    ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
    EXPECT_TRUE(Contient(resultat.sortie, "Placement complet en mode étendu\n"));
    EXPECT_TRUE(Contient(resultat.sortie, "Placement complet terminé - Vérification : OK\n"));
    EXPECT_TRUE(std::regex_search(resultat.sortie, std::regex("Taux de réussite [0-9]+\\.[0-9]{2} %\n")));
    EXPECT_TRUE(std::regex_search(resultat.sortie, std::regex("Durée [0-9]+\\.[0-9]{3} s\n")));
    const int places = Valeur(resultat.sortie, "Placés");
    const int impossibles = Valeur(resultat.sortie, "Impossibles");
    EXPECT_GT(places, 0);
    // Every requested appointment ends up either placed or impossible.
    EXPECT_EQ(places + impossibles, Valeur(resultat.sortie, "Demandés"));

    // The file holds the run.
    const RReunion& reunion = jeu.Ouvre();
    // The meeting state is 1 after a complete run, 2 after a partial one and 0 after deletion.
    EXPECT_EQ(reunion.etat_placement, 1);
    EXPECT_EQ(reunion.nb_rdv_places, places);
    EXPECT_EQ(reunion.nb_rdv_impossibles, impossibles);
    EXPECT_GT(reunion.date_placement_complet, 0);
    // An empty second argument means no rule is exempted, and no broken rule is expected.
    EXPECT_EQ(test::ReglesEnfreintes(reunion, {}), std::vector<std::string>{});

    // The same seed gives the same placement.
    const Resultat encore = Lance("place 1 --graine 4");
    ASSERT_EQ(encore.code, 0) << encore.erreurs;
    EXPECT_EQ(Valeur(encore.sortie, "Placés"), places);
}

TEST_F(CommandesPlacement, PartielEtNormalSontGardesCommeOptionsDeLaReunion)
{
    // A complete run comes first; the partial normal run then works on top of it.
    ASSERT_EQ(Lance("place 1 --graine 2").code, 0);
    const Resultat resultat = Lance("place 1 --partiel --normal");
    ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
    EXPECT_TRUE(Contient(resultat.sortie, "Placement partiel en mode normal\n"));
    EXPECT_TRUE(Contient(resultat.sortie, "Placement partiel terminé - Vérification : OK\n"));
    const RReunion& reunion = jeu.Ouvre();
    EXPECT_EQ(reunion.etat_placement, 2);
    EXPECT_FALSE(reunion.placement_complet);
    EXPECT_FALSE(reunion.mode_etendu);

    // Kept for the next run, until --complet and --etendu set them back.
    EXPECT_TRUE(Contient(Lance("place 1").sortie, "Placement partiel en mode normal\n"));
    const Resultat retour = Lance("place 1 --complet --etendu");
    ASSERT_EQ(retour.code, 0) << retour.erreurs;
    EXPECT_TRUE(Contient(retour.sortie, "Placement complet en mode étendu\n"));
    const RReunion& remise = jeu.Ouvre();
    EXPECT_EQ(remise.etat_placement, 1);
    EXPECT_TRUE(remise.placement_complet);
    EXPECT_TRUE(remise.mode_etendu);
}

TEST_F(CommandesPlacement, SupprimeEfface)
{
    ASSERT_EQ(Lance("place 1").code, 0);
    const Resultat resultat = Lance("supprime 1");
    ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
    const RReunion& reunion = jeu.Ouvre();
    EXPECT_EQ(reunion.etat_placement, 0);
    EXPECT_EQ(reunion.nb_rdv_places, 0);
}

TEST_F(CommandesPlacement, UneReunionVerrouilleeNEstNiPlaceeNiEffacee)
{
    RReunion& reunion = jeu.Ouvre();
    reunion.verrou = Verrouillage::Total;
    // The lock must be in the file, because qlm-batch reads the meeting from disk.
    ASSERT_TRUE(SauvegardeReunion(reunion, false));
    // A byte copy of the file, to show that both refused commands left it unchanged.
    const std::string fichier = test::LitOctets(jeu.Fichier());

    const Resultat place = Lance("place 1");
    // A refusal exits with 1 and explains itself on the error stream.
    EXPECT_EQ(place.code, 1);
    EXPECT_TRUE(Contient(place.erreurs, "Aucun placement des rendez-vous n'est autorisé."));
    const Resultat supprime = Lance("supprime 1");
    EXPECT_EQ(supprime.code, 1);
    EXPECT_TRUE(Contient(supprime.erreurs, "Les rendez-vous ne peuvent être supprimés."));
    EXPECT_EQ(test::LitOctets(jeu.Fichier()), fichier);

    // Partial lock: only a partial run.
    reunion.verrou = Verrouillage::Partiel;
    ASSERT_TRUE(SauvegardeReunion(reunion, false));
    // With a partial lock, a complete run is refused and a partial one is allowed.
    EXPECT_EQ(Lance("place 1").code, 1);
    EXPECT_EQ(Lance("place 1 --partiel").code, 0);
}

TEST_F(CommandesPlacement, ArgumentsIncorrects)
{
    // Each of these is a usage error and exits with 2: a missing or non-numeric number, a seed
    // with no value, an unknown option, contradictory options, or supprime with no number. A
    // meeting that does not exist exits with 1 instead.
    for (const char* commande : {"place", "place x", "place 1 --graine", "place 1 --inconnu", "place 1 --partiel --complet",
                                "place 1 --etendu --normal", "supprime"})
        EXPECT_EQ(Lance(commande).code, 2) << commande;
    EXPECT_EQ(Lance("place 9").code, 1);
}

} // namespace
} // namespace qlm
