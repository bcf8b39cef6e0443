/*
 * Tests printer selection against a fake driver that each test installs. The start-up choice, the
 * result of the set-up window, the accessibility check and the set-up window itself all go through
 * it. PiloteFactice answers only from four plain fields, which each case fills before it calls the
 * code under test. The scripted interface in the fixture records the error messages shown.
 * SelectionneAvant sets up the printer chosen before a case by making that name the default and
 * running the start-up choice without messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <set>

#include "data/base/textes_constants.h"
#include "printing/fiche_configuration_imprimante.h"
#include "printing/imprimantes.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

// Expected text when the default printer is not usable; it comes first whenever the default fails.
const std::string MessageDefaut =
    "L'imprimante par défaut ne semble pas accessible depuis ce poste.\n"
    "Une autre imprimante sera si possible sélectionnée.";
// Expected text when no printer in the list is usable; it always follows MessageDefaut in these
// cases.
const std::string MessageAucune =
    "Aucune imprimante ne semble accessible depuis ce poste.\n"
    "Si vous utilisez un réseau, vérifiez la connexion de votre poste et des imprimantes au réseau.";

// A driver whose printer list, default printer, usable printers and printers with a readable state
// are whatever the test puts in its fields.
class PiloteFactice : public PiloteImprimantes {
public:
    std::vector<std::string> liste;
    std::string defaut;
    std::set<std::string> utilisables;
    std::set<std::string> lisibles;

    std::vector<std::string> Liste() override { return liste; }
    std::string ParDefaut() override { return defaut; }
    bool Utilisable(const std::string& nom) override { return utilisables.count(nom) > 0; }
    bool EtatLisible(const std::string& nom) override { return lisibles.count(nom) > 0; }
    // Ignores the name and returns a printer with default settings, enough for the selection code
    // to hold a non-null object.
    std::unique_ptr<QPrinter> Cree(const std::string&) override { return std::make_unique<QPrinter>(); }
};

class ImprimantesTest : public testing::Test {
protected:
    void SetUp() override { InstallePiloteImprimantes(&pilote); }
    // Uninstalled before the fixture, and the fake that is one of its members, is destroyed.
    void TearDown() override { InstallePiloteImprimantes(nullptr); }

    // Each recorded message must carry the title "Quelmo" and the error icon. Only the texts are
    // returned, in the order they were shown.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> textes;
        for (const auto& m : iu.iu.messages) {
            EXPECT_EQ(m.titre, "Quelmo");
            EXPECT_EQ(m.icone, Icone::Erreur);
            textes.push_back(m.texte);
        }
        return textes;
    }

    // The printer selected before the case ("" none).
    void SelectionneAvant(const std::string& nom)
    {
        // Reinstalling comes first: the empty-name case returns right after it and still expects
        // to start with no printer selected.
        InstallePiloteImprimantes(&pilote);
        if (nom.empty()) return;
        pilote.defaut = nom;
        // With false the choice is made silently, so the case's message checks see only its own
        // messages.
        ChoisirImprimanteAccessible(false);
        ASSERT_EQ(NomImprimanteChoisie(), nom);
    }

    test::InterfaceScripteeInstallee iu;
    PiloteFactice pilote;
};

TEST_F(ImprimantesTest, ChoixAuDemarrage)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> liste;
        std::string defaut;
        std::set<std::string> utilisables;
        std::string choisie;
        std::vector<std::string> messages;
    };
    // Second case worked through: A is the default but not usable. The choice moves on to B, the
    // first usable name in the list, and only the default message is shown.
    const std::vector<Cas> cas = {
        {"aucune imprimante", {}, "", {}, "", {MessageDefaut, MessageAucune}},
        {"défaut inutilisable, seconde utilisable", {"A", "B", "C"}, "A", {"B", "C"}, "B", {MessageDefaut}},
        {"défaut utilisable", {"A", "B"}, "B", {"A", "B"}, "B", {}},
        {"aucune utilisable", {"A", "B"}, "A", {}, "", {MessageDefaut, MessageAucune}},
    };
    for (const Cas& c : cas) {
        // Each case runs both with and without messages. The choice must be the same either way;
        // only the messages differ.
        for (const bool signaler : {true, false}) {
            pilote.liste = c.liste;
            pilote.defaut = c.defaut;
            pilote.utilisables = c.utilisables;
            iu.iu.messages.clear();
            ChoisirImprimanteAccessible(signaler);
            EXPECT_EQ(NomImprimanteChoisie(), c.choisie) << c.nom;
            // A printer object exists exactly when a name is chosen.
            EXPECT_EQ(ImprimanteChoisie != nullptr, !c.choisie.empty()) << c.nom;
            EXPECT_EQ(Messages(), signaler ? c.messages : std::vector<std::string>{}) << c.nom;
        }
    }
}

TEST_F(ImprimantesTest, Configuration)
{
    struct Cas {
        const char* nom;
        std::string avant;                  // selected before ("" none)
        std::optional<std::string> confirmee;  // nothing: cancelled
        std::string apres;
        std::vector<std::string> messages;
    };
    // When cancelled with nothing selected, the code falls back to the default B. A confirmed
    // printer that is not usable (D) keeps the previous one, and the message names both printers
    // or says that none is selected.
    const std::vector<Cas> cas = {
        {"annulée garde la choisie", "A", std::nullopt, "A", {}},
        {"annulée sans choisie choisit le défaut", "", std::nullopt, "B", {}},
        {"confirmée utilisable", "A", "C", "C", {}},
        {"confirmée inutilisable", "A", "D", "A",
         {"L'imprimante « D » ne semble pas accessible depuis ce poste.\nL'imprimante « A » reste sélectionnée."}},
        {"confirmée sans choisie", "", "C", "C", {}},
        {"confirmée inutilisable sans choisie", "", "D", "",
         {"L'imprimante « D » ne semble pas accessible depuis ce poste.\nAucune imprimante n'est sélectionnée."}},
    };
    for (const Cas& c : cas) {
        pilote.liste = {"A", "B", "C", "D"};
        pilote.utilisables = {"A", "B", "C"};
        SelectionneAvant(c.avant);
        // The default is set only after SelectionneAvant, which used it to pick `avant`. B is then
        // the fallback for the cancelled cases.
        pilote.defaut = "B";
        iu.iu.messages.clear();

        std::optional<ChoixImprimante> choix;
        // A confirmation with no prepared printer object (nullptr).
        if (c.confirmee) choix = ChoixImprimante{*c.confirmee, nullptr};
        AppliqueConfigurationImprimante(std::move(choix));
        EXPECT_EQ(NomImprimanteChoisie(), c.apres) << c.nom;
        EXPECT_EQ(ImprimanteChoisie != nullptr, !c.apres.empty()) << c.nom;
        EXPECT_EQ(Messages(), c.messages) << c.nom;
    }
}

// A confirmed choice that brings its own printer object is adopted as that very object, so its
// landscape setting is kept.
TEST_F(ImprimantesTest, LaConfirmeeGardeSesProprietes)
{
    pilote.liste = {"A", "B"};
    pilote.utilisables = {"A", "B"};
    SelectionneAvant("A");
    auto reglee = std::make_unique<QPrinter>();
    reglee->setPageOrientation(QPageLayout::Landscape);
    // The raw pointer is taken before the move, so the test can later check that the selection
    // holds this same object.
    QPrinter* attendue = reglee.get();
    AppliqueConfigurationImprimante(ChoixImprimante{"B", std::move(reglee)});
    EXPECT_EQ(ImprimanteChoisie, attendue);
    EXPECT_EQ(ImprimanteChoisie->pageLayout().orientation(), QPageLayout::Landscape);
}

// A printer counts as inaccessible when none is selected, and also when its state cannot be read
// even though it is usable.
TEST_F(ImprimantesTest, InaccessibleQuandLEtatNePeutEtreLu)
{
    pilote.liste = {"A"};
    pilote.utilisables = {"A"};
    EXPECT_TRUE(ImprimanteInaccessible()) << "no printer selected";
    SelectionneAvant("A");
    EXPECT_TRUE(ImprimanteInaccessible());
    pilote.lisibles = {"A"};
    EXPECT_FALSE(ImprimanteInaccessible());
}

// Runs the set-up window and answers it with `reponse` once it shows.
void RepondFenetreConfiguration(std::function<void(TFiche_ConfigurationImprimante&)> reponse)
{
    QTimer::singleShot(0, [reponse] {
        auto* fiche = qobject_cast<TFiche_ConfigurationImprimante*>(QApplication::activeModalWidget());
        ASSERT_NE(fiche, nullptr);
        reponse(*fiche);
    });
    ConfigurerImprimante();
}

TEST_F(ImprimantesTest, FenetreDeConfiguration)
{
    pilote.liste = {"A", "B", "C"};
    pilote.utilisables = {"A", "B", "C"};
    SelectionneAvant("B");
    // The default differs from the printer selected before, so the current row shows the selection
    // rather than the default.
    pilote.defaut = "A";

    QStringList noms;
    QString courante;
    RepondFenetreConfiguration([&](TFiche_ConfigurationImprimante& fiche) {
        for (int i = 0; i < test::Controle<QListWidget>(&fiche, "LBImprimantes")->count(); ++i) noms << test::Controle<QListWidget>(&fiche, "LBImprimantes")->item(i)->text();
        courante = test::Controle<QListWidget>(&fiche, "LBImprimantes")->currentItem()->text();
        // The third row is selected before Cancel, to show that a row change does not survive a
        // cancel.
        test::Controle<QListWidget>(&fiche, "LBImprimantes")->setCurrentRow(2);
        fiche.BoutonAnnuler()->click();
    });
    EXPECT_EQ(noms, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(courante, "B");
    EXPECT_EQ(NomImprimanteChoisie(), "B") << "cancel keeps the printer";

    // The same row change confirmed with OK applies C, with no message.
    RepondFenetreConfiguration([](TFiche_ConfigurationImprimante& fiche) {
        test::Controle<QListWidget>(&fiche, "LBImprimantes")->setCurrentRow(2);
        fiche.BoutonOK()->click();
    });
    EXPECT_EQ(NomImprimanteChoisie(), "C");
    EXPECT_TRUE(iu.iu.messages.empty());
}

} // namespace
} // namespace qlm
