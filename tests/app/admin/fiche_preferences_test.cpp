#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "admin/fiche_preferences.h"
#include "support/fenetres/quelmo_demarre.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "data/base/globales.h"
#include "printing/polices.h"
#include "meeting/fiche_definir_mot_de_passe.h"

namespace qlm {
namespace {

using test::LitOctets;

// The exact question asked when the window is cancelled after a change.
const std::string QuestionAnnulation =
    "Les options ont été modifiées.\nEtes vous sur de vouloir annuler ces modifications ?";

class FichePreferences : public testing::Test {
protected:
    void SetUp() override { q.ui.iu.messages.clear(); }

    std::string Fichier() const { return LitOctets(G.PrefQlm.fichier_preferences); }
    // Line n (from 1) of Preferences.cfg.
    std::string Ligne(size_t n) const { return test::LignesCrLf(Fichier()).at(n - 1); }
    static QLineEdit* Largeur(TFiche_Preferences& f) { return f.findChild<QLineEdit*>("LELargeurCol"); }

    test::QuelmoDemarre q;
};

// The font dialog, once it shows, takes this font and is confirmed.
void ConfirmePolice(const QFont& police)
{
    // A zero-delay single shot runs once the event loop turns, which happens inside the modal font
    // dialog. It must therefore be queued before the dialog opens. If no font dialog is the active
    // modal window, it does nothing.
    QTimer::singleShot(0, [police] {
        if (auto* dialogue = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            dialogue->setCurrentFont(police);
            dialogue->accept();
        }
    });
}

TEST_F(FichePreferences, LargeurTapeeAppliqueeParEntree)
{
    const struct {
        QString saisie;
        const char* ligne9;
    } cas[] = {{"5", "10"}, {"75", "60"}, {"abc", "20"}, {"", "20"}, {"99999999999", "20"}, {"35", "35"}};
    for (const auto& c : cas) {
        // The width is reset to 33 before each case, so the field must show it first.
        G.PrefQlm.largeur_colonne = 33;
        TFiche_Preferences fiche;
        test::Active(&fiche);
        QLineEdit* largeur = Largeur(fiche);
        EXPECT_EQ(largeur->text(), "33");
        largeur->setFocus();
        largeur->selectAll();
        // Backspace deletes the selected text, leaving the field empty before the new value is
        // typed.
        test::Touche(largeur, Qt::Key_Backspace);
        test::Tape(largeur, c.saisie);
        test::Touche(largeur, Qt::Key_Return);  // OK from the field
        EXPECT_FALSE(fiche.isVisible()) << c.saisie.toStdString();
        EXPECT_EQ(Ligne(9), c.ligne9) << c.saisie.toStdString();
        // Saving through OK leaves no pending change flag.
        EXPECT_FALSE(G.PreferencesModifiees);
    }
}

TEST_F(FichePreferences, MotDePasseDefiniPuisRetire)
{
    const struct {
        // After the first case the protection is on, so clicking the box in the second case
        // unchecks it and stores an empty word.
        const char* mot;  // empty: the protection unchecked
        const char* ligne3;
    } cas[] = {{"Secret7", "1"}, {"", "0"}};
    for (const auto& c : cas) {
        TFiche_Preferences fiche;
        fiche.show();
        ASSERT_TRUE(test::RepondFenetreModale<TFiche_DefinirMotDePasse>(
            [&] { fiche.findChild<QPushButton*>("BtnMotPasse")->click(); },
            [&](TFiche_DefinirMotDePasse& definir) {
                test::Controle<QCheckBox>(&definir, "CBPass")->click();
                test::Tape(test::Controle<QLineEdit>(&definir, "MEPass"), c.mot);
                test::Tape(test::Controle<QLineEdit>(&definir, "MEConfirmation"), c.mot);
                definir.BoutonOK()->click();
            }));
        fiche.BoutonOK()->click();
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_EQ(Ligne(3), c.ligne3);
        EXPECT_EQ(Ligne(6), ChiffreMotDePasseConfig(c.mot, G.PrefQlm.phrase_cle));
        EXPECT_EQ(G.PrefQlm.mdp_config, c.mot);
    }
}

TEST_F(FichePreferences, PoliceChoisieChangeSesCinqLignes)
{
    QFont italique("DejaVu Sans", 11);
    italique.setItalic(true);
    italique.setStrikeOut(true);
    const struct {
        int index;
        QFont choisie;
        std::vector<std::string> lignes;
    } cas[] = {
        {4, QFont("DejaVu Serif", 14, QFont::Bold, true), {"DejaVu Serif", "14", "255", "1100", "0"}},
        {12, italique, {"DejaVu Sans", "11", "255", "0101", "0"}},
    };
    for (const auto& c : cas) {
        RPolice& police = G.PolicesImpression.at(size_t(c.index));
        // The font is reset to known values and saved, so the expected file differs from it only
        // in the five lines written by the choice.
        police.taille = 9;
        police.couleur = 255;
        police.jeu_caracteres = 0;
        G.PreferencesModifiees = true;
        ASSERT_TRUE(SauvegardePreferences(G.PrefQlm));
        std::vector<std::string> attendu = test::LignesCrLf(Fichier());
        const size_t premiere = 37 + 5 * size_t(c.index);  // after the count on line 37
        std::copy(c.lignes.begin(), c.lignes.end(), attendu.begin() + std::ptrdiff_t(premiere));

        TFiche_Preferences fiche;
        fiche.show();
        // The dialog answer is queued before ChoisitPolice opens the dialog.
        ConfirmePolice(c.choisie);
        fiche.ChoisitPolice(c.index);
        fiche.BoutonOK()->click();
        EXPECT_FALSE(fiche.isVisible());
        // The whole file is compared, so no line other than the chosen font's five may change.
        EXPECT_EQ(test::LignesCrLf(Fichier()), attendu) << c.index;
    }
}

TEST(PoliceChoisie, SansTailleEnPointsGardeLAncienneTaille)
{
    RPolice police;
    police.taille = 9;
    QFont choisie("DejaVu Serif");
    // A font sized in pixels has no point size, so the stored size of 9 is kept while the name is
    // taken.
    choisie.setPixelSize(30);
    PrendPoliceQt(police, choisie);
    EXPECT_EQ(police.nom, "DejaVu Serif");
    EXPECT_EQ(police.taille, 9);
}

TEST_F(FichePreferences, AnnulerRemetToutEnPlace)
{
    // The display font was changed before the window: it is still to be saved afterwards.
    G.PreferencesModifiees = true;
    const std::string avant = Fichier();
    const QlmPreferences preferences = G.PrefQlm;
    const std::vector<RPolice> polices = G.PolicesImpression;

    {
        // Closed without a change: no question, nothing written.
        TFiche_Preferences fiche;
        fiche.show();
        fiche.BoutonOK()->click();
        EXPECT_FALSE(fiche.isVisible());
        EXPECT_TRUE(q.ui.iu.messages.empty());
    }
    EXPECT_TRUE(G.PreferencesModifiees);

    TFiche_Preferences fiche;
    test::Active(&fiche);
    fiche.findChild<QCheckBox*>("CBListeHeures")->click();
    fiche.findChild<QCheckBox*>("CBAffConseils")->click();
    QLineEdit* largeur = Largeur(fiche);
    largeur->setFocus();
    largeur->selectAll();
    test::Tape(largeur, "45");
    // Moving the focus away from the width field applies the typed value to the window's working
    // copy.
    fiche.findChild<QCheckBox*>("CBPassReunion")->setFocus();  // leaving the field applies it
    EXPECT_EQ(fiche.Copie().preferences.largeur_colonne, 45);
    ConfirmePolice(QFont("DejaVu Serif", 20));
    fiche.ChoisitPolice(2);
    ASSERT_TRUE(test::RepondFenetreModale<TFiche_DefinirMotDePasse>(
        [&] { fiche.findChild<QPushButton*>("BtnMotPasse")->click(); },
        [&](TFiche_DefinirMotDePasse& definir) {
            test::Controle<QCheckBox>(&definir, "CBPass")->click();
            test::Tape(test::Controle<QLineEdit>(&definir, "MEPass"), "Secret7");
            test::Tape(test::Controle<QLineEdit>(&definir, "MEConfirmation"), "Secret7");
            definir.BoutonOK()->click();
        }));
    EXPECT_EQ(fiche.Copie().preferences.mdp_config, "Secret7");

    // "Non" to the first cancel keeps the window and its changes, and "Oui" to the second discards
    // them.
    q.ui.iu.reponses = {Reponse::Non, Reponse::Oui};
    fiche.BoutonAnnuler()->click();
    EXPECT_TRUE(fiche.isVisible());  // "Non": the changes stay
    EXPECT_EQ(fiche.Copie().preferences.largeur_colonne, 45);
    fiche.BoutonAnnuler()->click();
    EXPECT_FALSE(fiche.isVisible());
    ASSERT_EQ(q.ui.iu.messages.size(), 2u);
    // The cancel question is the second recorded message, asked with the question icon.
    EXPECT_EQ(q.ui.iu.messages[1].texte, QuestionAnnulation);
    EXPECT_EQ(q.ui.iu.messages[1].icone, Icone::Question);

    // The file, the preferences and the print font are all back to their values from before the
    // window.
    EXPECT_EQ(Fichier(), avant);
    EXPECT_EQ(G.PrefQlm.largeur_colonne, preferences.largeur_colonne);
    EXPECT_EQ(G.PrefQlm.liste_heures, preferences.liste_heures);
    EXPECT_EQ(G.PrefQlm.afficher_conseils, preferences.afficher_conseils);
    EXPECT_EQ(G.PrefQlm.mdp_config, preferences.mdp_config);
    EXPECT_EQ(G.PrefQlm.mdp_config_actif, preferences.mdp_config_actif);
    EXPECT_EQ(G.PolicesImpression[2].nom, polices[2].nom);
    EXPECT_EQ(G.PolicesImpression[2].taille, polices[2].taille);
    EXPECT_TRUE(G.PreferencesModifiees);
}

} // namespace
} // namespace qlm
