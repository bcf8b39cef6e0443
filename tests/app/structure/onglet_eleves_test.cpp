#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "data/base/globales.h"
#include "shell/choix_fichier.h"
#include "structure/fiche_structure_pedagogique.h"
#include "support/dossier_temporaire.h"
#include "support/ecole_structure.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

class OngletElevesFiche : public ::testing::Test {
protected:
    test::DossierTemporaire dossier;
    test::InterfaceScripteeInstallee interface;
    std::unique_ptr<TFiche_StructurePedagogique> fiche;
    std::string fichier_choisi;

    void SetUp() override
    {
        test::EcritEcoleStructure();
        RepondChoixFichier([this](const DemandeFichier&) { return fichier_choisi; });
        fiche = std::make_unique<TFiche_StructurePedagogique>();
        test::Active(fiche.get());
        fiche->PCStrutureEtab()->setCurrentIndex(3);
        interface.iu.messages.clear();
    }
    void TearDown() override { RepondChoixFichier({}); }
    template <class T>
    T* Controle(const char* nom) { return test::Controle<T>(fiche.get(), nom); }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> textes;
        for (const auto& m : interface.iu.messages) textes.push_back(m.texte);
        return textes;
    }
};

TEST_F(OngletElevesFiche, LExportDemandeAvantDeRemplacerEtDitSonEchec)
{
    fichier_choisi = dossier.chemin() + "eleves.txt";
    test::EcritOctets(fichier_choisi, "ancien\r\n");
    interface.iu.reponses = {Reponse::Non};
    Controle<QPushButton>("BtnExporter")->click();
    EXPECT_EQ(test::LitOctets(fichier_choisi), "ancien\r\n");

    interface.iu.messages.clear();
    fichier_choisi = dossier.chemin() + "absent/eleves.txt";
    Controle<QPushButton>("BtnExporter")->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Le fichier \"" + fichier_choisi + "\" n'a pas pu être enregistré.");

    interface.iu.messages.clear();
    fichier_choisi = dossier.chemin() + "nouveau.txt";
    Controle<QPushButton>("BtnExporter")->click();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le fichier a été enregistré."});
    EXPECT_EQ(test::LitOctets(fichier_choisi), "DURAND Jean\r\n");
}

TEST_F(OngletElevesFiche, UnNiveauSansClasseDesactiveLaGrilleEtLesBoutons)
{
    G.Structure.Niveaux.push_back("3ème");
    fiche = std::make_unique<TFiche_StructurePedagogique>();
    fiche->PCStrutureEtab()->setCurrentIndex(3);
    QComboBox* niveaux = Controle<QComboBox>("CBNiveau");
    const int sans_classe = niveaux->findText("3ème");
    ASSERT_GE(sans_classe, 0);
    niveaux->setCurrentIndex(sans_classe);
    emit niveaux->activated(sans_classe);
    for (const char* nom : {"Btn_Ajouter_Eleve", "BtnSupprimerTousEleves", "BtnImporter", "BtnExporter"})
        EXPECT_FALSE(Controle<QPushButton>(nom)->isEnabled()) << nom;
    EXPECT_FALSE(fiche->BtnImprimer()->isEnabled());
}

} // namespace
} // namespace qlm
