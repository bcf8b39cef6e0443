// The placement window on small meetings: what it shows from the meeting, its option and
// lock controls, the runs with their refusals, the stop, the deletion and the closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <functional>
#include <string>

#include "support/fenetres/saisie_fenetres.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/quelmo_demarre.h"
#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/demandes.h"
#include "data/records/reunion.h"
#include "placement/fiche_lancer_placement.h"
#include "placement/jauge_calcul.h"
#include "placement/moteur_placement.h"
#include "placement/son_fin_placement.h"
#include "base/aide.h"
#include "shell/fenetre_principale.h"
#include "meeting/fiche_selection_reunion.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"

namespace qlm {
namespace {

// The window, with a hook called at each step of the gauge (the stop button or "&Fermer"
// pressed while the run goes on), and no pause before the checks.
class FicheEssai : public TFiche_LancerPlacement {
public:
    // Built around the meeting given, with no owner widget.
    explicit FicheEssai(RReunion* reunion) : TFiche_LancerPlacement(nullptr, reunion)
    {
        // Removes the pause the engine takes at the end of a run, so a run finishes inside the
        // click that starts it.
        Moteur().FixePauseFinale(std::chrono::milliseconds(0));
    }
    // Runs the base step first, so the hook sees the gauge already moved. pas then counts one step
    // per request handled, 12 for PetiteReunion.
    void AvanceJauge() override
    {
        TFiche_LancerPlacement::AvanceJauge();
        ++pas;
        if (a_chaque_pas) a_chaque_pas(pas);
    }
    // Finds a child control by object name. A missing name is reported as a test failure naming
    // the control, and nullptr is returned.
    template <class T>
    T* C(const char* nom) const
    {
        T* controle = findChild<T*>(nom);
        if (!controle) ADD_FAILURE() << "pas de contrôle " << nom;
        return controle;
    }
    std::string Texte(const char* nom) const { return C<QLineEdit>(nom)->text().toStdString(); }
    bool Coche(const char* nom) const { return C<QAbstractButton>(nom)->isChecked(); }
    void Clique(const char* nom) { C<QAbstractButton>(nom)->click(); }

    // Gauge steps taken since the window opened. 0 after a click shows the run never started.
    int pas = 0;
    // Called after each step with the step count. Tests use it to act in the middle of a run, for
    // example to press the stop button.
    std::function<void(int)> a_chaque_pas;
};

// Six families with two requests each and two teachers in one session of eight slots,
// written to its file.
std::unique_ptr<test::ReunionPlacement> PetiteReunion(bool sans_demande = false)
{
    // One session of 8, 6 families and 2 teachers, so a run with requests handles 6 × 2 = 12 of
    // them.
    auto ecole = std::make_unique<test::ReunionPlacement>(std::vector<int>{8}, 6, 2);
    if (!sans_demande)
        for (int i = 0; i < 6; ++i) {
            // The third argument stays within 0..7 by % 8. For i = 5, the requests use 5 for
            // teacher 0 and (5 + 3) % 8 = 0 for teacher 1.
            ecole->Demande(ecole->E(i), ecole->P(0), i % 8);
            ecole->Demande(ecole->E(i), ecole->P(1), (i + 3) % 8);
        }
    // Counts the requests before saving, so the header on disk already holds nb_rdv_demandes = 12,
    // as the tests expect.
    ecole->Compte();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ecole->Sauve());
    return ecole;
}

// The header of the meeting's file as it stands on disk.
RReunion ReunionDuFichier(const RReunion& reunion)
{
    // Starts from an empty meeting and fills it from the file alone, so tests compare what was
    // saved with what is in memory.
    RReunion lue(RReunion::Vide{});
    EXPECT_TRUE(OuvreFichierReunion(lue, CheminReunion(reunion.numero)));
    return lue;
}

// Only the texts, so a whole list of messages can be compared as one vector.
std::vector<std::string> Textes(const test::InterfaceScriptee& iu)
{
    std::vector<std::string> textes;
    for (const test::MessageRecu& m : iu.messages) textes.push_back(m.texte);
    return textes;
}

class FicheLancerPlacement : public testing::Test {
protected:
    // Each call replaces the previous window, which the unique_ptr destroys first.
    void Ouvre()
    {
        fiche = std::make_unique<FicheEssai>(&reunion());
        fiche->show();
    }
    RReunion& reunion() { return ecole->reunion(); }
    // Raw bytes of the meeting's file, so "nothing was written" is checked byte for byte.
    std::string Fichier() { return test::LitOctets(CheminReunion(reunion().numero)); }
    // The four counters must show the meeting's values. The waiting count is computed from the
    // meeting itself, and the gauge runs from 0 to the number requested with its value at the
    // number placed.
    void ExpectCompteursDeLaReunion()
    {
        EXPECT_EQ(fiche->Texte("LRdvDem"), std::to_string(reunion().nb_rdv_demandes));
        EXPECT_EQ(fiche->Texte("LRdvPlaces"), std::to_string(reunion().nb_rdv_places));
        EXPECT_EQ(fiche->Texte("LRdvImpossibles"), std::to_string(reunion().nb_rdv_impossibles));
        EXPECT_EQ(fiche->Texte("LRdvAttente"), std::to_string(CompteRdvAttentePlacementComplet(reunion())));
        auto* jauge = fiche->C<QProgressBar>("ProgressBarCalcul");
        EXPECT_EQ(jauge->maximum(), reunion().nb_rdv_demandes);
        EXPECT_EQ(jauge->value(), reunion().nb_rdv_places);
    }

    // Declared before ecole and fiche: the scripted interface is installed before PetiteReunion
    // runs, and members are destroyed in reverse order, so it outlives the window and the meeting.
    test::InterfaceScripteeInstallee iu;
    std::unique_ptr<test::ReunionPlacement> ecole = PetiteReunion();
    std::unique_ptr<FicheEssai> fiche;
};

TEST_F(FicheLancerPlacement, SOuvreSurLesOptionsEtLeVerrouDeLaReunion)
{
    struct Cas {
        bool complet, etendu;
        int32_t presence;
        Verrouillage verrou;
    };
    // options_presence is a bit set, 1 for the parents box and 2 for the teachers box. Value 3
    // checks both, and 0 neither.
    const Cas cas[] = {
        {true, true, 0, Verrouillage::Aucun},    {true, false, 0, Verrouillage::Total},
        {false, true, 1, Verrouillage::Partiel}, {false, false, 2, Verrouillage::Aucun},
        {false, true, 3, Verrouillage::Total},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.complet << c.etendu << c.presence << int(c.verrou));
        reunion().placement_complet = c.complet;
        reunion().mode_etendu = c.etendu;
        reunion().options_presence = c.presence;
        reunion().verrou = c.verrou;
        Ouvre();
        EXPECT_EQ(fiche->windowTitle(), "Placement des rendez-vous");
        EXPECT_EQ(fiche->BoutonOK()->text(), "&Fermer");
        EXPECT_EQ(fiche->Coche("RBPlacementComplet"), c.complet);
        EXPECT_EQ(fiche->Coche("RBPlacementPartiel"), !c.complet);
        EXPECT_EQ(fiche->Coche("RBModeEtendu"), c.etendu);
        EXPECT_EQ(fiche->Coche("RBModeNormal"), !c.etendu);
        // Extended mode is offered only for a complete run, and the presence boxes only for a
        // partial run. When the run is complete, those boxes stay unchecked whatever the bits say.
        EXPECT_EQ(fiche->C<QWidget>("RBModeEtendu")->isEnabled(), c.complet);
        EXPECT_EQ(fiche->C<QWidget>("CBMemePresenceParents")->isEnabled(), !c.complet);
        EXPECT_EQ(fiche->Coche("CBMemePresenceParents"), !c.complet && (c.presence & 1));
        EXPECT_EQ(fiche->Coche("CBMemePresenceProfs"), !c.complet && (c.presence & 2));
        EXPECT_EQ(fiche->Coche("CBVerrouillageTotal"), c.verrou == Verrouillage::Total);
        EXPECT_EQ(fiche->Coche("CBVerrouillagePartiel"), c.verrou == Verrouillage::Partiel);
        // Freshly opened, nothing on screen differs from the meeting.
        EXPECT_FALSE(fiche->OptionsModifiees());
        // Opening changes nothing in the meeting.
        EXPECT_EQ(reunion().placement_complet, c.complet);
        EXPECT_EQ(reunion().mode_etendu, c.etendu);
        EXPECT_EQ(reunion().options_presence, c.presence);
        // All run-related widgets stay hidden until a run is made.
        for (const char* cache : {"LCalculFini", "BtnArret", "L1P", "L2P", "LEt", "AnimateCalcul"})
            EXPECT_FALSE(fiche->C<QWidget>(cache)->isVisible()) << cache;
        EXPECT_EQ(fiche->C<QLabel>("LPBInfo")->text(), "Placement");
        ExpectCompteursDeLaReunion();
        EXPECT_EQ(reunion().nb_rdv_demandes, 12);
        // The window is destroyed before the next case changes the meeting it would otherwise
        // still point to.
        fiche.reset();
    }
    try {
        // With no meeting the constructor throws ErreurQuelmo, and the message names the
        // constructor.
        TFiche_LancerPlacement sans_reunion(nullptr, nullptr);
        ADD_FAILURE() << "pas d'exception";
    } catch (const ErreurQuelmo& e) {
        EXPECT_STREQ(e.what(), "Erreur : réunion non définie dans TFiche_LancerPlacement::TFiche_LancerPlacement");
    }
}

TEST_F(FicheLancerPlacement, LeBoutonPlacementSelonLeVerrouEtLeType)
{
    struct Cas {
        const char* verrou;  // lock box checked on screen, or nullptr
        const char* type;
        const char* refus;   // nullptr when the run goes
        // Expected etat_placement afterwards: 1 after a complete run, 2 after a partial one, 0
        // when the run is refused.
        int32_t etat;
    };
    // A total lock refuses both kinds of run, and a partial lock refuses only the complete one.
    const Cas cas[] = {
        {"CBVerrouillageTotal", "RBPlacementComplet", MessageVerrouTotal, 0},
        {"CBVerrouillageTotal", "RBPlacementPartiel", MessageVerrouTotal, 0},
        {"CBVerrouillagePartiel", "RBPlacementComplet", MessageVerrouPartiel, 0},
        {"CBVerrouillagePartiel", "RBPlacementPartiel", nullptr, 2},
        {nullptr, "RBPlacementComplet", nullptr, 1},
        {nullptr, "RBPlacementPartiel", nullptr, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.verrou ? c.verrou : "sans verrou") + " " + c.type);
        // A fresh meeting for each case, because a run that goes changes its state and counters.
        ecole.reset();
        ecole = PetiteReunion();
        iu.iu.messages.clear();
        Ouvre();
        fiche->Clique(c.type);
        // The lock is checked on screen only; the test shows the run reads the box, not the
        // meeting's verrou.
        if (c.verrou) fiche->Clique(c.verrou);
        fiche->Clique("BtnCalcul");
        EXPECT_EQ(reunion().etat_placement, c.etat);
        if (c.refus) {
            ASSERT_EQ(iu.iu.messages.size(), 1u);
            EXPECT_EQ(iu.iu.messages[0].texte, c.refus);
            EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo");
            EXPECT_EQ(iu.iu.messages[0].icone, Icone::Avertissement);
            EXPECT_EQ(iu.iu.messages[0].boutons, Boutons::Ok);
            // A refused run never moves the gauge.
            EXPECT_EQ(fiche->pas, 0);
            EXPECT_FALSE(fiche->C<QWidget>("LCalculFini")->isVisible());
        } else {
            // The text after << is built only when the check fails, that is when the list is not
            // empty, so front() has a message to read.
            EXPECT_TRUE(iu.iu.messages.empty()) << Textes(iu.iu).front();
            EXPECT_EQ(fiche->C<QLabel>("LCalculFini")->text().toStdString(),
                      std::string(c.etat == 1 ? "Placement complet" : "Placement partiel") +
                          " terminé - Vérification : OK");
            if (c.etat == 2) {
                // A partial run shows its own count of placed requests, prefixed with "+ ".
                EXPECT_EQ(fiche->Texte("LPartielRdvPlaces"), "+ " + std::to_string(reunion().nb_rdv_places));
            }
        }
        fiche.reset();
    }
}

TEST_F(FicheLancerPlacement, SansDemandeRienNeDemarre)
{
    ecole.reset();
    ecole = PetiteReunion(true);
    Ouvre();
    fiche->Clique("BtnCalcul");
    // With no request the window says so in an informational message with no icon, and no run
    // starts.
    ASSERT_EQ(Textes(iu.iu), std::vector<std::string>{"Il n'y a aucune demande de rendez-vous pour cette réunion."});
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Aucune);
    EXPECT_EQ(fiche->pas, 0);
    EXPECT_EQ(reunion().etat_placement, 0);
    EXPECT_EQ(fiche->Texte("LRdvDem"), "0");
}

TEST_F(FicheLancerPlacement, UnRunCompletAfficheSesResultatsEtFermerLesEnregistre)
{
    const std::string avant = Fichier();
    Ouvre();
    bool boutons_actifs_pendant = true, arret_visible_pendant = false;
    QColor couleur_pendant;
    // Samples the window at each step: the gauge colour, both action buttons and the stop button.
    fiche->a_chaque_pas = [&](int) {
        couleur_pendant = fiche->C<JaugeCalcul>("ProgressBarCalcul")->Couleur();
        // Stays true only if, at some step, the run button or the delete button was enabled.
        boutons_actifs_pendant = boutons_actifs_pendant && (fiche->C<QWidget>("BtnCalcul")->isEnabled() ||
                                                            fiche->C<QWidget>("BtnSupPlacement")->isEnabled());
        arret_visible_pendant = fiche->C<QWidget>("BtnArret")->isVisible();
        EXPECT_EQ(fiche->C<QGroupBox>("GBresultat")->title(), " Placement en cours... ");
    };
    fiche->Clique("BtnCalcul");

    EXPECT_TRUE(iu.iu.messages.empty());
    // One step for each of the 12 requests.
    EXPECT_EQ(fiche->pas, 12);
    EXPECT_FALSE(boutons_actifs_pendant);
    EXPECT_TRUE(arret_visible_pendant);
    // The gauge turns purple during the run and blue again once it ends.
    EXPECT_EQ(couleur_pendant, QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(fiche->C<JaugeCalcul>("ProgressBarCalcul")->Couleur(), QColor(0x00, 0x00, 0xFF));
    EXPECT_TRUE(fiche->C<QWidget>("BtnCalcul")->isEnabled());
    EXPECT_TRUE(fiche->C<QWidget>("BtnSupPlacement")->isEnabled());
    EXPECT_FALSE(fiche->C<QWidget>("BtnArret")->isVisible());
    EXPECT_FALSE(fiche->C<QWidget>("AnimateCalcul")->isVisible());
    EXPECT_TRUE(fiche->C<QWidget>("L1P")->isVisible());
    EXPECT_TRUE(fiche->C<QWidget>("LCalculFini")->isVisible());
    EXPECT_EQ(fiche->C<QLabel>("LCalculFini")->text(), "Placement complet terminé - Vérification : OK");
    EXPECT_EQ(fiche->C<QGroupBox>("GBresultat")->title(), " Résultats ");
    EXPECT_EQ(fiche->C<QLabel>("LPBInfo")->text(), "Taux de réussite");
    EXPECT_EQ(reunion().etat_placement, 1);
    EXPECT_GT(reunion().nb_rdv_places, 0);
    ExpectCompteursDeLaReunion();
    // The result lives only in memory until "&Fermer" is pressed.
    EXPECT_EQ(Fichier(), avant) << "nothing is written before the window closes";

    // "&Fermer" is the OK button: it accepts the dialog, saves the meeting and clears its modified
    // flag.
    fiche->BoutonOK()->click();
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    EXPECT_FALSE(reunion().modifiee);
    const RReunion lue = ReunionDuFichier(reunion());
    EXPECT_EQ(lue.etat_placement, 1);
    EXPECT_EQ(lue.nb_rdv_places, reunion().nb_rdv_places);
    EXPECT_EQ(lue.nb_rdv_impossibles, reunion().nb_rdv_impossibles);
}

// A teacher's request with a fixed time, mirrored by the family's free one: a partial run
// leaves it to a complete run, and the window counts it so; the counters add up.
TEST_F(FicheLancerPlacement, UnPartielCompteLesHorairesFixesLaissesAuPlacementComplet)
{
    ecole->DemandeProf(ecole->P(0), ecole->E(1), 8, 1, 3);
    // Counted and saved again, so the file and counters include the added request before the
    // window reads them.
    ecole->Compte();
    ASSERT_TRUE(ecole->Sauve());
    Ouvre();
    fiche->Clique("RBPlacementPartiel");
    fiche->Clique("BtnCalcul");
    EXPECT_EQ(fiche->C<QLabel>("LCalculFini")->text(), "Placement partiel terminé - Vérification : OK");
    EXPECT_EQ(fiche->Texte("LRdvAttente"), "1");
    // After a partial run the counters add up: placed + impossible + waiting = requested.
    EXPECT_EQ(std::stoi(fiche->Texte("LRdvPlaces")) + std::stoi(fiche->Texte("LRdvImpossibles")) +
                  std::stoi(fiche->Texte("LRdvAttente")),
              std::stoi(fiche->Texte("LRdvDem")));
    // The teacher's request is left unplaced for a complete run, and the family's matching one is
    // marked as its duplicate.
    EXPECT_EQ(ecole->P(0).rdv_dem[0].statut, RDV_NON_PLACE);
    EXPECT_EQ(ecole->E(1).rdv_dem[0].statut, RDV_DOUBLON);
}

TEST_F(FicheLancerPlacement, LArretRendLaReunionDuFichier)
{
    const std::string avant = Fichier();
    Ouvre();
    // The file says extended mode; the user asks for the normal one.
    fiche->Clique("RBModeNormal");
    bool verdict_visible = false;
    // Records, at the moment the stop message appears, whether the verdict label is already shown.
    // It then hands the message on, so it is still recorded and answered.
    struct Interface : test::InterfaceScriptee {
        std::function<void()> au_message;
        Reponse Message(const std::string& t, const std::string& x, Icone i, Boutons b) override
        {
            if (au_message) au_message();
            return InterfaceScriptee::Message(t, x, i, b);
        }
    } interface_arret;
    interface_arret.au_message = [&] { verdict_visible = fiche->C<QWidget>("LCalculFini")->isVisible(); };
    InstalleInterfaceUtilisateur(&interface_arret);
    fiche->a_chaque_pas = [&](int pas) {
        // The stop is pressed in mid-run, at the third step.
        if (pas == 3) fiche->Clique("BtnArret");
    };
    fiche->Clique("BtnCalcul");
    InstalleInterfaceUtilisateur(&iu.iu);

    EXPECT_EQ(fiche->pas, 12) << "every search after the stop fails at once";
    ASSERT_EQ(Textes(interface_arret), std::vector<std::string>{"Arrêt du placement par l'utilisateur"});
    // The verdict "Placement interrompu" is on screen before the stop message is shown.
    EXPECT_TRUE(verdict_visible);
    EXPECT_EQ(fiche->C<QLabel>("LCalculFini")->text(), "Placement interrompu");
    // Back as in the file, and shown so.
    EXPECT_EQ(reunion().etat_placement, 0);
    EXPECT_EQ(reunion().nb_rdv_places, 0);
    EXPECT_EQ(ecole->E(0).rdv_dem[0].statut, RDV_NON_PLACE);
    // The request's partner is back as the file has it, teacher 0.
    EXPECT_EQ(ecole->E(0).rdv_dem[0].partenaire, ecole->P(0).id);
    EXPECT_FALSE(reunion().modifiee);
    ExpectCompteursDeLaReunion();
    EXPECT_TRUE(fiche->C<QWidget>("BtnCalcul")->isEnabled());
    // The next run follows the screen, not the file.
    EXPECT_TRUE(fiche->Coche("RBModeNormal"));
    EXPECT_FALSE(reunion().mode_etendu);
    EXPECT_TRUE(fiche->isVisible());
    // A stopped run saves nothing.
    EXPECT_EQ(Fichier(), avant);
}

TEST_F(FicheLancerPlacement, FermerPendantUnRunFermeApresLeRun)
{
    Ouvre();
    bool ouverte_apres_clic = false;
    fiche->a_chaque_pas = [&](int pas) {
        // Acts once, at the second step.
        if (pas != 2) return;
        // Pressing "&Fermer" mid-run leaves the window open; it closes only when the run ends.
        fiche->BoutonOK()->click();
        ouverte_apres_clic = fiche->isVisible();
        // Nothing starts inside the run.
        fiche->Clique("BtnCalcul");
        fiche->Clique("BtnSupPlacement");
    };
    fiche->Clique("BtnCalcul");
    EXPECT_TRUE(ouverte_apres_clic);
    // The close request and the two clicks do not cut the run short: all 12 steps still happen.
    EXPECT_EQ(fiche->pas, 12);
    EXPECT_TRUE(iu.iu.messages.empty());
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->result(), QDialog::Accepted);
    // Saved once the run was over: ids, not run numbers, and the whole result.
    const RReunion lue = ReunionDuFichier(reunion());
    EXPECT_EQ(lue.etat_placement, 1);
    EXPECT_EQ(lue.nb_rdv_places, reunion().nb_rdv_places);
    // After a complete run, each of the 12 requests is either placed or impossible.
    EXPECT_EQ(reunion().nb_rdv_places + reunion().nb_rdv_impossibles, 12);
}

TEST_F(FicheLancerPlacement, UneErreurPendantLeRunFermeLaFenetre)
{
    Ouvre();
    // A request for a teacher who is not in the meeting.
    ecole->E(2).rdv_dem.push_back(RRdv_dem{99, 1, 3, RDV_LIBRE, 1, RDV_NON_PLACE, RDV_NON_PLACE});
    fiche->Clique("BtnCalcul");
    // The run fails with a single error message and the window closes as rejected.
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Erreur");
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->result(), QDialog::Rejected);
    // The meeting is reloaded from its file, which drops the request added only in memory.
    EXPECT_EQ(ecole->E(2).rdv_dem.size(), 2u) << "reloaded from the file";
}

TEST_F(FicheLancerPlacement, AnnulerApresChangementDesOptions)
{
    const std::string avant = Fichier();
    Ouvre();
    fiche->Clique("RBModeNormal");
    fiche->Clique("CBVerrouillageTotal");
    EXPECT_TRUE(fiche->OptionsModifiees());
    EXPECT_FALSE(reunion().mode_etendu);

    // Answers are used in order; "Non" to the cancel question keeps the window open.
    iu.iu.reponses = {Reponse::Non};
    fiche->BoutonAnnuler()->click();
    EXPECT_TRUE(fiche->isVisible());
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].texte,
              "Vous avez modifié les paramètres du placement pour cette réunion. \n"
              "Etes-vous certain de vouloir annuler ces modifications ?");
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo");
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Avertissement);
    EXPECT_EQ(iu.iu.messages[0].boutons, Boutons::OuiNon);

    iu.iu.reponses = {Reponse::Oui};
    // "Oui" closes the window as rejected and takes back the options changed on screen.
    fiche->BoutonAnnuler()->click();
    EXPECT_FALSE(fiche->isVisible());
    EXPECT_EQ(fiche->result(), QDialog::Rejected);
    // The lock box was checked only on screen, and the lock is written only on close, so the
    // meeting keeps no lock.
    EXPECT_EQ(reunion().verrou, Verrouillage::Aucun);
    EXPECT_TRUE(reunion().mode_etendu) << "cancelled options are taken back";
    EXPECT_EQ(Fichier(), avant);
}

TEST_F(FicheLancerPlacement, FermerEcritLesOptionsEtLeVerrou)
{
    // The total lock is saved to disk first, so the window opens with it.
    reunion().verrou = Verrouillage::Total;
    ASSERT_TRUE(ecole->Sauve());
    Ouvre();
    fiche->Clique("CBVerrouillagePartiel");
    EXPECT_FALSE(fiche->Coche("CBVerrouillageTotal")) << "one lock box unchecks the other";
    EXPECT_EQ(reunion().verrou, Verrouillage::Total) << "the lock is written when the window closes";
    fiche->Clique("RBPlacementPartiel");
    // The teachers box is bit 2, so the saved options_presence is 2.
    fiche->Clique("CBMemePresenceProfs");
    fiche->BoutonOK()->click();
    EXPECT_FALSE(fiche->isVisible());
    RReunion lue = ReunionDuFichier(reunion());
    EXPECT_EQ(lue.verrou, Verrouillage::Partiel);
    EXPECT_FALSE(lue.placement_complet);
    EXPECT_EQ(lue.options_presence, 2);

    // Both boxes unchecked: no lock.
    Ouvre();
    fiche->Clique("CBVerrouillagePartiel");
    fiche->BoutonOK()->click();
    lue = ReunionDuFichier(reunion());
    EXPECT_EQ(lue.verrou, Verrouillage::Aucun);
    EXPECT_EQ(lue.options_presence, 2);
}

TEST_F(FicheLancerPlacement, CompletEffaceEtDesactiveLesMemesPlages)
{
    reunion().placement_complet = false;
    reunion().options_presence = 3;
    Ouvre();
    ASSERT_TRUE(fiche->Coche("CBMemePresenceParents"));
    ASSERT_TRUE(fiche->Coche("CBMemePresenceProfs"));
    // Switching to complete unchecks and disables both presence boxes. Unlike the lock, type and
    // presence options are written to the meeting at once: options_presence 3 → 0.
    fiche->Clique("RBPlacementComplet");
    for (const char* boite : {"CBMemePresenceParents", "CBMemePresenceProfs"}) {
        EXPECT_FALSE(fiche->Coche(boite)) << boite;
        EXPECT_FALSE(fiche->C<QWidget>(boite)->isEnabled()) << boite;
    }
    EXPECT_TRUE(fiche->C<QWidget>("RBModeEtendu")->isEnabled());
    EXPECT_EQ(reunion().options_presence, 0);
    EXPECT_TRUE(reunion().placement_complet);
    EXPECT_TRUE(fiche->OptionsModifiees());
}

// The mode buttons sit inside the type box: a click on a type or a mode, as with the mouse,
// leaves one type and one mode chosen.
TEST_F(FicheLancerPlacement, UnClicChoisitUnSeulTypeEtUnSeulMode)
{
    reunion().placement_complet = false;
    Ouvre();
    test::Active(fiche.get());
    // Each type keeps the last mode chosen. The first click on complete shows the file's extended
    // mode, and after "RBModeNormal" a round trip through partial still comes back in normal mode.
    const struct {
        const char* clic;
        bool complet;
        bool etendu;
    } clics[] = {
        {"RBPlacementComplet", true, true},  {"RBModeNormal", true, false},
        {"RBPlacementPartiel", false, false}, {"RBPlacementComplet", true, false},
        {"RBModeEtendu", true, true},         {"RBPlacementPartiel", false, true},
    };
    for (const auto& c : clics) {
        SCOPED_TRACE(c.clic);
        // On the button's label, where a click takes it.
        test::Clique(fiche->C<QWidget>(c.clic), QPoint(8, fiche->C<QWidget>(c.clic)->height() / 2));
        EXPECT_EQ(fiche->Coche("RBPlacementComplet"), c.complet);
        EXPECT_EQ(fiche->Coche("RBPlacementPartiel"), !c.complet);
        EXPECT_EQ(fiche->Coche("RBModeEtendu"), c.etendu);
        EXPECT_EQ(fiche->Coche("RBModeNormal"), !c.etendu);
        // The chosen type goes to the meeting at each click.
        EXPECT_EQ(reunion().placement_complet, c.complet);
    }
}

TEST_F(FicheLancerPlacement, SupprimerLePlacement)
{
    Ouvre();
    // A complete run first, so there is a placement to delete.
    fiche->Clique("BtnCalcul");
    ASSERT_GT(reunion().nb_rdv_places, 0);
    const int places = reunion().nb_rdv_places;

    // "Non" to the question leaves the placement as it was.
    iu.iu.reponses = {Reponse::Non};
    fiche->Clique("BtnSupPlacement");
    ASSERT_EQ(Textes(iu.iu), std::vector<std::string>{QuestionSuppressionPlacement});
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Question);
    EXPECT_EQ(iu.iu.messages[0].boutons, Boutons::OuiNon);
    EXPECT_EQ(reunion().nb_rdv_places, places);

    // "Oui" clears the placement, the counter and the gauge.
    iu.iu.reponses = {Reponse::Oui};
    fiche->Clique("BtnSupPlacement");
    EXPECT_EQ(reunion().etat_placement, 0);
    EXPECT_EQ(reunion().nb_rdv_places, 0);
    EXPECT_EQ(fiche->Texte("LRdvPlaces"), "0");
    EXPECT_EQ(fiche->C<QProgressBar>("ProgressBarCalcul")->value(), 0);

    // Under a lock, on screen only: refused.
    fiche->Clique("BtnCalcul");
    fiche->Clique("CBVerrouillagePartiel");
    iu.iu.messages.clear();
    fiche->Clique("BtnSupPlacement");
    ASSERT_EQ(Textes(iu.iu), std::vector<std::string>{MessageSuppressionVerrouillee});
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Avertissement");
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Avertissement);
    EXPECT_EQ(reunion().etat_placement, 1);
}

TEST_F(FicheLancerPlacement, AideEtSonDeFin)
{
    Ouvre();
    fiche->BoutonAide()->click();
    ASSERT_NE(TFiche_Aide::Ouverte(), nullptr);
    // The help window is expected on the page 1015.html.
    EXPECT_EQ(QFileInfo(test::Controle<QTextBrowser>(TFiche_Aide::Ouverte(), "TBAide")->source().toLocalFile()).fileName(), "1015.html");
    TFiche_Aide::Ouverte()->close();

    EXPECT_TRUE(QFileInfo(CheminSonFinPlacement()).isFile());
    // A missing sound file falls back to a beep.
    EXPECT_EQ(JoueSon(CheminSonFinPlacement() + ".absent"), LectureSon::Bip);
}

TEST(CommandePlacement, LaFenetrePrincipaleOuvreLaFenetreSurLaReunionCourante)
{
    // Starts the application with the fixture's meeting on disk.
    test::QuelmoDemarre q;
    TFiche_FenetrePrincipale fenetre;
    auto* commande = fenetre.findChild<QAction*>("MIPlacement");
    ASSERT_NE(commande, nullptr);
    // The placement command stays disabled until a meeting is open; F5 is its shortcut.
    EXPECT_FALSE(commande->isEnabled());
    ASSERT_TRUE(fenetre.OuvreReunion(G.Reunions[0]));
    EXPECT_TRUE(commande->isEnabled());
    EXPECT_EQ(commande->shortcut(), QKeySequence(Qt::Key_F5));

    std::string demandes_affichees;
    bool modale = false;
    // Runs when the placement window opens from the command. It records whether the window is
    // modal and what it shows, then closes it with OK so trigger returns.
    test::QuandOuverte<TFiche_LancerPlacement>([&](TFiche_LancerPlacement* fiche) {
        modale = fiche->isModal();
        demandes_affichees = fiche->findChild<QLineEdit*>("LRdvDem")->text().toStdString();
        fiche->BoutonOK()->click();
    });
    commande->trigger();
    EXPECT_TRUE(modale);
    EXPECT_EQ(demandes_affichees, std::to_string(G.ReunionCourante->nb_rdv_demandes));
    // Once closed, the window is no longer a child of the main window.
    EXPECT_EQ(fenetre.findChild<TFiche_LancerPlacement*>(), nullptr) << "the window is deleted afterwards";
}

TEST(CommandePlacement, LaListeDesReunionsMontreLePlacementApresFermeture)
{
    // The fixture's meeting was placed: its placement is deleted, then run again.
    test::QuelmoDemarre q;
    TFiche_FenetrePrincipale fenetre;
    ASSERT_TRUE(fenetre.OuvreReunion(G.Reunions[0]));
    int places = -1;
    test::QuandOuverte<TFiche_LancerPlacement>([&](TFiche_LancerPlacement* fiche) {
        fiche->Moteur().FixePauseFinale(std::chrono::milliseconds(0));
        // Deletes the fixture's placement first. The run happens only if the deletion left state
        // 0, so the count shown later comes from this run.
        fiche->findChild<QPushButton*>("BtnSupPlacement")->click();
        if (G.ReunionCourante->etat_placement == 0) {
            fiche->findChild<QPushButton*>("BtnCalcul")->click();
            places = G.ReunionCourante->nb_rdv_places;
        }
        fiche->BoutonOK()->click();
    });
    fenetre.findChild<QAction*>("MIPlacement")->trigger();
    ASSERT_GT(places, 0);
    // Closes the meeting, so the selection list reads the summary from the saved file.
    fenetre.findChild<QAction*>("MIFermerReunion")->trigger();
    ASSERT_EQ(G.ReunionCourante, nullptr);

    std::optional<int32_t> choisie;
    TFiche_SelectionReunion selection(nullptr, true, &choisie);
    selection.show();
    test::Controle<QListWidget>(&selection, "LBReunions")->setCurrentRow(0);
    const QString resume = selection.MInfos()->toPlainText();
    // The summary of the closed meeting shows the count from the run.
    EXPECT_TRUE(resume.contains(QString("Rendez-vous placés : %1\n").arg(places))) << resume.toStdString();
}

TEST(CommandePlacement, UnArretDontLeRechargementEchoueFermeLaReunion)
{
    test::QuelmoDemarre q;
    TFiche_FenetrePrincipale fenetre;
    ASSERT_TRUE(fenetre.OuvreReunion(G.Reunions[0]));
    // Contents that do not load as a meeting, written over the file during the run.
    const std::string endommage = "QUELMO 1.0a\r\nune réunion coupée";
    bool fermee_apres_run = false;
    test::QuandOuverte<TFiche_LancerPlacement>([&](TFiche_LancerPlacement* fiche) {
        fiche->Moteur().FixePauseFinale(std::chrono::milliseconds(0));
        // During the run: the stop pressed, and the file damaged by someone else.
        q.ui.iu.pendant_evenements = [&] {
            if (fiche->Moteur().ArretDemande()) return;
            fiche->findChild<QPushButton*>("BtnArret")->click();
            test::EcritOctets(q.FichierReunion(), endommage);
        };
        fiche->findChild<QPushButton*>("BtnSupPlacement")->click();  // so that the run has work
        fiche->findChild<QPushButton*>("BtnCalcul")->click();
        fermee_apres_run = !fiche->isVisible();
        q.ui.iu.pendant_evenements = nullptr;
    });
    q.ui.iu.messages.clear();
    // The single answer goes to the deletion question; the stop and load-failure messages are
    // shown after it.
    q.ui.iu.reponses = {Reponse::Oui};  // the deletion's question
    fenetre.findChild<QAction*>("MIPlacement")->trigger();

    EXPECT_TRUE(fermee_apres_run);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    std::vector<std::string> textes = Textes(q.ui.iu);
    // At least three messages: the deletion question, then the stop, then the load failure with an
    // error icon.
    ASSERT_GE(textes.size(), 3u);
    EXPECT_EQ(textes[textes.size() - 2], "Arrêt du placement par l'utilisateur");
    EXPECT_NE(textes.back().find("La réunion ne peut être chargée"), std::string::npos) << textes.back();
    EXPECT_EQ(q.ui.iu.messages.back().icone, Icone::Erreur);
    // Nothing that needs a meeting stays offered, and nothing was saved over the file.
    EXPECT_EQ(fenetre.windowTitle(), "Quelmo - [Aucune réunion]");
    for (const char* nom : {"MIModifierReunion", "MIDemandesParents", "MIDemandesProfs", "MIFermerReunion",
                            "MIPlacement", "MIImprimer"})
        EXPECT_FALSE(fenetre.findChild<QAction*>(nom)->isEnabled()) << nom;
    // The damaged file is left as it is.
    EXPECT_EQ(test::LitOctets(q.FichierReunion()), endommage);
}

} // namespace
} // namespace qlm
