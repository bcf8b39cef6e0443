#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/base/globales.h"
#include "data/files/copie_preferences.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

using test::LitOctets;

// A run on a data folder whose preferences hold a password, a width and an accented font,
// written as the program writes them.
class CopiePreferences : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScriptee iu;

    void SetUp() override
    {
        InstalleInterfaceUtilisateur(&iu);
        ReinitialiseDonneesGlobales();
        InitDossiers(G.PrefQlm, SousDossierDonnees);
        ChargePreferences(G.PrefQlm);
        G.PrefQlm.mdp_config = "Secrèt";
        G.PrefQlm.mdp_config_actif = true;
        G.PrefQlm.largeur_colonne = 35;
        G.PolicesImpression.at(3).nom = "Arial Étroit";
        G.PreferencesModifiees = true;
        EXPECT_TRUE(SauvegardePreferences(G.PrefQlm));
        ecrit = LitOctets(Fichier());
        iu.messages.clear();
        iu.conseils.clear();
    }
    void TearDown() override { InstalleInterfaceUtilisateur(nullptr); }

    std::string Fichier() const { return G.PrefQlm.fichier_preferences; }

    std::string ecrit;
};

TEST_F(CopiePreferences, UnEnregistrementSansChangementReecritLeMemeFichier)
{
    std::filesystem::remove(Fichier());
    G.PreferencesModifiees = true;  // a change made before, in memory
    EditionPreferences copie = OuvreEditionPreferences();
    ASSERT_TRUE(EnregistrePreferences(copie));
    EXPECT_EQ(LitOctets(Fichier()), ecrit);
    EXPECT_FALSE(G.PreferencesModifiees);
    EXPECT_TRUE(iu.messages.empty());
}

TEST_F(CopiePreferences, LeFichierDAbordLaMemoireEnsuite)
{
    EditionPreferences copie = OuvreEditionPreferences();
    copie.preferences.largeur_colonne = 50;
    copie.preferences.afficher_conseils = false;
    copie.polices.at(3).taille = 14;
    copie.modifiees = true;
    // Nothing reaches memory before the commit.
    EXPECT_EQ(Preferences().largeur_colonne, 35);
    EXPECT_EQ(G.PolicesImpression.at(3).taille, 8);

    // The data folder replaced by a plain file: the write fails, memory stays.
    const std::string donnees = G.PrefQlm.dossier_donnees;
    const std::string ailleurs = dossier.chemin() + "Deplace/";
    std::filesystem::rename(donnees, ailleurs);
    test::EcritOctets(donnees.substr(0, donnees.size() - 1), "");
    EXPECT_FALSE(EnregistrePreferences(copie));
    ASSERT_EQ(iu.messages.size(), 1u);
    EXPECT_EQ(iu.messages[0].icone, Icone::Erreur);
    EXPECT_EQ(Preferences().largeur_colonne, 35);
    EXPECT_EQ(G.PolicesImpression.at(3).taille, 8);
    EXPECT_TRUE(Preferences().afficher_conseils);
    EXPECT_TRUE(iu.conseils.empty());
    EXPECT_EQ(LitOctets(ailleurs + "Preferences.cfg"), ecrit);

    // The folder back: the same copy commits.
    std::filesystem::remove(donnees.substr(0, donnees.size() - 1));
    std::filesystem::rename(ailleurs, donnees);
    ASSERT_TRUE(EnregistrePreferences(copie));
    EXPECT_EQ(Preferences().largeur_colonne, 50);
    EXPECT_EQ(G.PolicesImpression.at(3).taille, 14);
    EXPECT_EQ(iu.conseils, std::vector<bool>{false});
    EXPECT_FALSE(G.PreferencesModifiees);
    // What the file holds reads back as what memory holds.
    const QlmPreferences en_memoire = Preferences();
    ChargePreferences(G.PrefQlm);
    EXPECT_EQ(G.PrefQlm.largeur_colonne, 50);
    EXPECT_EQ(G.PrefQlm.mdp_config, en_memoire.mdp_config);
    EXPECT_EQ(G.PolicesImpression.at(3).taille, 14);
    EXPECT_EQ(G.PolicesImpression.at(3).nom, "Arial Étroit");
}

} // namespace
} // namespace qlm
