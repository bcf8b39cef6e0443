// A start on a change of the data folder that can be neither finished nor undone: it stops
// saying what stands in the way both ways and what is kept where, and the restore it advises
// puts the folder back in service, the working folder set aside whole, whenever it is
// interrupted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/base/dossier_application.h"
#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "data/files/preferences.h"
#include "data/files/sauvegarde_restauration.h"
#include "support/arret_au_rang.h"
#include "support/changement_bloque.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using Arbre = std::map<std::string, std::string>;
using test::Arborescence;

const std::string Etape = std::string(NomDossierChangement) + "/";
const std::string MisDeCote = std::string(NomChangementMisDeCote) + "/";

// The entries of the tree under `prefixe`, by their path below it.
Arbre SousArbre(const Arbre& arbre, const std::string& prefixe)
{
    Arbre sous_arbre;
    for (const auto& [nom, octets] : arbre)
        if (nom.rfind(prefixe, 0) == 0) sous_arbre[nom.substr(prefixe.size())] = octets;
    return sous_arbre;
}

// The data files directly in the folder: what a backup holds.
Arbre FichiersDeDonnees(const Arbre& arbre)
{
    Arbre fichiers;
    for (const auto& [nom, octets] : arbre)
        if (nom.find('/') == std::string::npos && octets != test::MarqueDossier && !NomHorsDonnees(nom) &&
            nom != "Journal.log")
            fichiers[nom] = octets;
    return fichiers;
}

void Reconstitue(const Arbre& arbre, const std::string& racine)
{
    fs::remove_all(racine);
    fs::create_directories(racine);
    for (const auto& [nom, octets] : arbre)
        if (octets == test::MarqueDossier) fs::create_directories(racine + nom);
        else test::EcritOctets(racine + nom, octets);
}

class RestaurationApresBlocageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Preferences.cfg as a load writes it back, so that a start after the restore leaves
        // it byte for byte.
        ChargePreferences(G.PrefQlm);
        ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
        sauvegarde_faite = FichiersDeDonnees(Arborescence(sauvegarde));
        ASSERT_TRUE(test::BloqueChangement(jeu.donnees));
        bloque = Arborescence(jeu.donnees);
        travail = SousArbre(bloque, Etape);
        ui.iu.messages.clear();
    }

    // The start; its stop's message, "" when it started.
    std::string Demarre()
    {
        try {
            InitialiseDonneesGlobales(jeu.dossier.chemin());
            return "";
        } catch (const ErreurChangementBloque& blocage) {
            return blocage.what();
        }
    }

    // The folder back in service: the backup's files, the working folder kept whole aside.
    void VerifieRemisEnService()
    {
        const Arbre arbre = Arborescence(jeu.donnees);
        EXPECT_EQ(FichiersDeDonnees(arbre), sauvegarde_faite);
        EXPECT_EQ(SousArbre(arbre, MisDeCote), travail);
        EXPECT_EQ(arbre.count(NomRestaurationAttendue), 0u);
        EXPECT_EQ(arbre.count(NomDossierChangement), 0u);
        EXPECT_EQ(Demarre(), "");
        EXPECT_FALSE(G.Reunions.empty());
    }

    test::InterfaceScripteeInstallee ui;
    test::JeuReunion jeu{test::FixtureReunion()};
    std::string sauvegarde = jeu.dossier.chemin() + "Sauvegarde/";
    Arbre sauvegarde_faite, bloque, travail;
};

// The message that ends the restore: the folders where the working folder was set aside named,
// and that they are hidden.
std::string FinDeLaRestauration(const std::vector<std::string>& mis_de_cote)
{
    std::string texte = "La configuration a été restaurée. \n\nLes fichiers que la modification interrompue avait "
                        "laissés sont conservés, sans rien en supprimer, dans le dossier \n";
    for (const std::string& dossier : mis_de_cote) texte += "  " + dossier + " \n";
    return texte + "Ce dossier est caché (son nom commence par un point) : le sélecteur de dossiers du logiciel ne "
                   "le montre pas. Confiez-le à la personne qui assure votre assistance. ";
}

TEST_F(RestaurationApresBlocageTest, LArretDitCeQuiManqueEtCeQuiEstGardeEtSonConseilMarche)
{
    const std::string message = Demarre();
    ASSERT_NE(message, "");
    EXPECT_EQ(Arborescence(jeu.donnees), bloque);
    // Both files in the way, each on its side.
    const std::string etape = jeu.donnees + Etape;
    const size_t terminer = message.find("Elle ne peut être terminée : \n  " + etape + "nouveaux/Qlm00002.cla est introuvable");
    const size_t annuler = message.find("ni annulée : \n  " + etape + "anciens/Qlm00001.cla est introuvable");
    EXPECT_NE(terminer, std::string::npos) << message;
    EXPECT_NE(annuler, std::string::npos) << message;
    EXPECT_LT(terminer, annuler);
    // What is kept, counted as it is.
    size_t anciens = 0;
    for (const auto& [nom, octets] : travail) anciens += nom.rfind("anciens/", 0) == 0 && octets != test::MarqueDossier;
    ASSERT_GT(anciens, 0u);
    EXPECT_NE(message.find("Sont conservés : " + std::to_string(anciens) + " fichier" + (anciens > 1 ? "s" : "") +
                           " d'avant cette modification dans le dossier \n  " + etape + "anciens"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("préparé"), std::string::npos) << message;  // nouveaux/ holds nothing now
    EXPECT_NE(message.find("restaurez une sauvegarde : le dossier \n  " + jeu.donnees + NomDossierChangement +
                           " \nsera d'abord mis de côté, sans rien en supprimer, sous le nom \n  " + jeu.donnees +
                           NomChangementMisDeCote),
              std::string::npos)
        << message;
    // A second start stops the same, touching nothing.
    EXPECT_EQ(Demarre(), message);
    EXPECT_EQ(Arborescence(jeu.donnees), bloque);

    // The advice followed: the restore, its question answered yes.
    ASSERT_TRUE(RestaurationApresBlocage(sauvegarde));
    ASSERT_FALSE(ui.iu.messages.empty());
    EXPECT_EQ(ui.iu.messages.front().icone, Icone::Question);
    EXPECT_EQ(ui.iu.messages.back().texte, FinDeLaRestauration({jeu.donnees + NomChangementMisDeCote}));
    VerifieRemisEnService();
}

// Refused at its question, the restore leaves the folder as the stop left it.
TEST_F(RestaurationApresBlocageTest, RefuseeALaQuestionRienNeChange)
{
    ASSERT_NE(Demarre(), "");
    ui.iu.reponse_par_defaut = Reponse::Non;
    EXPECT_FALSE(RestaurationApresBlocage(sauvegarde));
    EXPECT_EQ(Arborescence(jeu.donnees), bloque);
}

// A backup folder left so: a backup into it names what stands in the way and advises another
// folder, not a restore, touching nothing.
TEST_F(RestaurationApresBlocageTest, SauvegardeDansUnDossierBloqueConseilleUnAutreDossier)
{
    ASSERT_TRUE(test::BloqueChangement(sauvegarde));
    const Arbre avant = Arborescence(sauvegarde);
    ui.iu.messages.clear();
    EXPECT_FALSE(SauvegardeConfiguration(sauvegarde));
    ASSERT_EQ(ui.iu.messages.size(), 1u);
    const std::string& texte = ui.iu.messages[0].texte;
    EXPECT_NE(texte.find("ni annulée"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Choisissez un autre répertoire pour la sauvegarde."), std::string::npos) << texte;
    EXPECT_EQ(texte.find("restaurez"), std::string::npos) << texte;
    auto apres = Arborescence(sauvegarde);
    apres.erase(NomFichierVerrou);
    EXPECT_EQ(apres, avant);
}

// The restore stopped dead at each of its calls: no file of the working folder is lost, and
// the next start is back in service with the backup, or stops again offering the restore,
// which then does it.
TEST_F(RestaurationApresBlocageTest, InterrompueAChaqueAppelElleSeRefaitSansRienPerdre)
{
    int arrets = 0, rang = 1;
    for (;; ++rang) {
        Reconstitue(bloque, jeu.donnees);
        ASSERT_NE(Demarre(), "");
        const auto appel = test::ArreteAuRang([&] { RestaurationApresBlocage(sauvegarde); }, rang);
        if (!appel) break;
        SCOPED_TRACE("arrêt " + std::to_string(rang) + " (" + *appel + ")");
        const Arbre arrete = Arborescence(jeu.donnees);
        const bool mis_de_cote = arrete.count(NomChangementMisDeCote) != 0;
        EXPECT_EQ(SousArbre(arrete, mis_de_cote ? MisDeCote : Etape), travail);
        if (Demarre() != "") {
            ++arrets;
            ASSERT_TRUE(RestaurationApresBlocage(sauvegarde));
            // Set aside by this one, or by the one stopped.
            EXPECT_EQ(ui.iu.messages.back().texte, FinDeLaRestauration({jeu.donnees + NomChangementMisDeCote}));
        }
        VerifieRemisEnService();
    }
    EXPECT_GT(arrets, 1);
}

} // namespace
} // namespace qlm
