#include <gtest/gtest.h>

#include <string>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/files/fichier_etablissement.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "text/texte_virgules.h"

namespace qlm {
namespace {

class FichierEtablissement : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;

    void SetUp() override { InitDossiers(G.PrefQlm, SousDossierDonnees); }
};

TEST_F(FichierEtablissement, EcritPuisRelitNomEtAdresse)
{
    const std::string nom = JoinTexteVirgules({"Collège Évariste Galois"});
    const std::string adresse = JoinTexteVirgules({"12, rue des Écoles", "75005 Paris"});
    G.Structure.EtabCoordonnees.nom = nom;
    G.Structure.EtabCoordonnees.adresse = adresse;

    ASSERT_TRUE(SauveEtablissement());
    EXPECT_EQ(test::LitOctets(G.PrefQlm.dossier_donnees + "Etablissement.cfg"),
              "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\n"
              "\"Coll\xE8ge \xC9variste Galois\"\r\n"
              "\"12, rue des \xC9" "coles\",\"75005 Paris\"\r\n");

    G.Structure.EtabCoordonnees = REtabCoordonnees{};
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, nom);
    EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, adresse);
    EXPECT_TRUE(G.Structure.EtabCoordonnees.telephone.empty());  // Etab.cfg keeps the other lines
}

TEST_F(FichierEtablissement, FichierAbsentLaisseNomEtAdresseVides)
{
    G.Structure.EtabCoordonnees.nom = "Ancien dossier";
    G.Structure.EtabCoordonnees.adresse = "Ancienne adresse";
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    EXPECT_EQ(G.Structure.EtabCoordonnees.nom, "");
    EXPECT_EQ(G.Structure.EtabCoordonnees.adresse, "");
    EXPECT_TRUE(interface.iu.messages.empty());
}

TEST_F(FichierEtablissement, FichierTronqueSignaleSaLigne)
{
    const std::string chemin = G.PrefQlm.dossier_donnees + "Etablissement.cfg";
    test::EcritOctets(chemin, "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\nLyc\xE9" "e\r\n");
    try {
        ChargeEtablissement(G.Structure.EtabCoordonnees);
        ADD_FAILURE() << "pas d'erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.chemin(), chemin);
        EXPECT_EQ(e.ligne(), 4);
    }
}

} // namespace
} // namespace qlm
