/*
 * Tests for editing a meeting's definition: validating the entered name, classes and sessions; the
 * edit functions for slot length, sessions and classes; and the commit that rebuilds slot tables
 * and presence windows. Most tests follow the definition window's order of calls. They open a
 * meeting from the fixture, call PrepareSeancesDefinition, hold a PlanningReunionGarde while
 * editing, then commit with AppliqueModificationsReunion or EnregistreDefinitionReunion. The
 * global G (school structure, meeting list, log, preferences) is shared state that a guard fills
 * and empties, so several tests inspect it after a guard ends or fails. A scripted interface
 * collects the messages the code shows, so tests can assert on their text and icon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/aleatoire.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/definition_reunion.h"
#include "data/meeting/demandes.h"
#include "data/meeting/liste_reunions.h"
#include "placement/moteur_placement.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

// Computed once during static initialisation. Each fixture instance and each loop case builds its
// own JeuReunion from it, so cases start from the same data.
const std::string Fixture = test::FixtureReunion();

// The fixture's meeting (classes 6A and 6B, placed, 10-minute slots, sessions "Lundi" 18:00-19:00
// and "Mardi" 18:00-18:30) opened as the definition window opens it.
class DefinitionReunion : public ::testing::Test {
protected:
    test::InterfaceScripteeInstallee interface;
    // Member order matters: jeu must exist before r binds to what Ouvre returns, and classes is
    // read from r after that.
    test::JeuReunion jeu{Fixture};
    RReunion& r = jeu.Ouvre();
    EnsembleClasses classes = ClassesDeReunion(r);
    // Optional so SetUp can build the guard only after the sessions are prepared, and so a test
    // can end it early with reset().
    std::optional<PlanningReunionGarde> garde;

    void SetUp() override
    {
        // The sessions are prepared before the guard is taken, matching the order the window uses.
        PrepareSeancesDefinition(r);
        garde.emplace(r);
        RangeInfosClasses(InfosClassesReunion(r));
        // Messages and log lines produced while opening are dropped, so each test sees only what
        // its own calls produce.
        interface.iu.messages.clear();
        G.Journal.clear();
    }

    // A class of another level with one pupil, and the teacher who teaches only it.
    static void AjouteClasse5A()
    {
        RClasse classe;
        classe.nom = "5A";
        classe.abrege = "5A";
        classe.niveau = "5ème";
        // Class number 3 is what r.num_classes lists for 5A once it joins the meeting.
        classe.numero = 3;
        // Pupil 105 is expected first in r.id_eleves after 5A is added.
        classe.eleves.emplace_back(std::string(), "NOEL Zoé", 105, 0, 1);
        G.Structure.ClassesEtab.push_back(classe);
        RProf prof("BLANC Jean", "BLA", "-", "-", "-", 4, 0, 1);
        // The teacher's service names class number 3, so adding 5A brings this teacher (found
        // later as id 4) into the meeting.
        prof.services = {{3, 1}};
        G.Structure.Professeurs.push_back(prof);
    }

    // Commits the staged class set; presence windows are not re-initialised unless asked.
    void Applique(bool reinit_horaires = false) { AppliqueModificationsReunion(r, classes, reinit_horaires); }

    // The pointers point into r.profs and into each class's pupils, so they are valid only until
    // those vectors are resized by the next commit.
    std::vector<RIndividu*> Participants()
    {
        std::vector<RIndividu*> tous;
        for (RProf& prof : r.profs) tous.push_back(&prof);
        for (RClasse& classe : r.classes)
            for (REleve& eleve : classe.eleves) tous.push_back(&eleve);
        return tous;
    }

    bool UnRdvEffectif()
    {
        // True as soon as one slot of one participant holds a person according to EstPersonne.
        for (RIndividu* individu : Participants())
            for (int32_t valeur : individu->rdv_eff)
                if (EstPersonne(valeur)) return true;
        return false;
    }
};

using Fenetres = std::vector<std::pair<TDateTime, TDateTime>>;

// Keeps only each window's start and end, so two participants' windows can be compared with ==
// whatever the other RSeance fields hold.
Fenetres FenetresDe(const RIndividu& individu)
{
    Fenetres fenetres;
    for (const RSeance& fenetre : individu.presences) fenetres.emplace_back(fenetre.debut, fenetre.fin);
    return fenetres;
}

// A request without its placement, which a rebuilt slot table forgets.
std::vector<std::vector<int32_t>> DemandesDe(const RIndividu& individu)
{
    std::vector<std::vector<int32_t>> demandes;
    for (const RRdv_dem& d : individu.rdv_dem)
        demandes.push_back({d.partenaire, d.duree, d.priorite, d.creneau_fixe, d.discipline});
    return demandes;
}

// Each case edits a copy of the meeting, the typed name and the class set, then checks the full
// message. The faults are concatenated in a fixed order (name, classes, times) between a header
// and a footer, and the message is empty when there is no fault.
TEST_F(DefinitionReunion, ValidationRassembleToutesLesFautes)
{
    // A second listed meeting, number 2, gives the duplicate-name case a name to collide with once
    // spaces are trimmed.
    RReunion autre{RReunion::Vide{}};
    autre.nom = "Réunion des cinquièmes";
    autre.numero = 2;
    G.Reunions.push_back(autre);

    const std::string nom = r.nom;
    struct Cas {
        const char* cas;
        std::function<void(RReunion&, std::string&, EnsembleClasses&)> prepare;
        std::vector<std::string> fautes;
        bool nom_refuse = false;
    };
    const std::vector<Cas> cas = {
        {"tout va bien", [](RReunion&, std::string&, EnsembleClasses&) {}, {}},
        {"aucune classe", [](RReunion&, std::string&, EnsembleClasses& c) { c.clear(); },
         {"\n  - aucune classe n'est inscrite à la réunion. "}},
        {"nom vide", [](RReunion&, std::string& n, EnsembleClasses&) { n = "   "; },
         {"\n  - la réunion n'a pas de nom. "}},
        {"nom d'une autre réunion", [](RReunion&, std::string& n, EnsembleClasses&) { n = " Réunion des cinquièmes "; },
         {"\n  - une réunion ayant le même nom existe déjà. "}, true},
        {"séance plus courte qu'un rendez-vous",
         [](RReunion& m, std::string&, EnsembleClasses&) {
             // A 60-minute appointment fills "Lundi" exactly but does not fit the 30-minute
             // "Mardi", so one too-short session is enough to refuse.
             FixeDureeRdv(m, 60);  // "Lundi" lasts 60 minutes, "Mardi" 30
         },
         {"\n  - incohérence des horaires ou de la durée d'un rendez-vous."}},
        {"séance commençant à la fin de la précédente",
         [](RReunion& m, std::string&, EnsembleClasses&) {
             // "Mardi" is moved to start exactly where "Lundi" ends and to last 30 minutes;
             // touching sessions count as incoherent.
             FixeDebutSeance(m.seances[1], m.seances[0].fin);
             FixeFinSeance(m.seances[1], AjouteMinutes(m.seances[0].fin, 30));
         },
         {"\n  - incohérence des horaires ou de la durée d'un rendez-vous."}},
        {"séances dans le désordre",
         [](RReunion& m, std::string&, EnsembleClasses&) { std::swap(m.seances[0], m.seances[1]); },
         {"\n  - incohérence des horaires ou de la durée d'un rendez-vous."}},
        {"trois fautes à la fois",
         [](RReunion& m, std::string& n, EnsembleClasses& c) {
             // The faults are set in the order name, classes, duration, and 45 minutes is longer
             // than "Mardi".
             n = "";
             c.clear();
             FixeDureeRdv(m, 45);
         },
         {"\n  - la réunion n'a pas de nom. ", "\n  - aucune classe n'est inscrite à la réunion. ",
          "\n  - incohérence des horaires ou de la durée d'un rendez-vous."}},
    };
    for (const Cas& c : cas) {
        // Copies, so r, nom and classes stay untouched for the next case.
        RReunion m = r;
        std::string saisi = nom;
        EnsembleClasses ensemble = classes;
        c.prepare(m, saisi, ensemble);
        const ValidationReunion v = ValideDefinitionReunion(m, saisi, ensemble);
        std::string attendu;
        for (const std::string& faute : c.fautes) attendu += faute;
        // The header and footer appear only when at least one fault was found.
        if (!attendu.empty())
            attendu = "Certains paramètres de cette réunion sont incorrects : " + attendu + "\n\nCorrigez ces paramètres.";
        EXPECT_EQ(v.message, attendu) << c.cas;
        EXPECT_EQ(v.nom_refuse, c.nom_refuse) << c.cas;
        // When the name is refused, the copy keeps the meeting's current name.
        if (c.nom_refuse) { EXPECT_EQ(m.nom, nom) << c.cas; }  // a refused name is not taken
    }
}

// Spaces are trimmed from both ends. The trimmed name is returned, stored in the meeting and marks
// it modified.
TEST_F(DefinitionReunion, LeNomSaisiEstElagueEtPris)
{
    const ValidationReunion v = ValideDefinitionReunion(r, "  Réunion de mars  ", classes);
    EXPECT_TRUE(v.message.empty());
    EXPECT_EQ(v.nom_elague, "Réunion de mars");
    EXPECT_EQ(r.nom, "Réunion de mars");
    EXPECT_TRUE(r.modifiee);
}

// A meeting holds at most 5000 slots: a session or a slot length beyond is refused and
// changes nothing; up to the limit is accepted (Tuesday gives 3 slots of 10 minutes).
TEST_F(DefinitionReunion, PlusDe5000CreneauxRefuses)
{
    // The fixture has 6 slots on "Lundi" (60 min / 10) and 3 on "Mardi". An end at start + 10 ×
    // 4998 minutes gives 4998 + 3 = 5001 slots, which is refused: the end, the placement state and
    // a single error message are checked.
    const TDateTime fin = r.seances[0].fin;
    EXPECT_FALSE(FixeHoraireSeance(r, 0, true, AjouteMinutes(r.seances[0].debut, 10 * 4998)));
    EXPECT_EQ(r.seances[0].fin, fin);
    EXPECT_EQ(r.etat_placement, 1);
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_EQ(interface.iu.messages[0].texte, "La réunion compte trop de créneaux (plus de 5000).");
    EXPECT_EQ(interface.iu.messages[0].icone, Icone::Erreur);

    // 4997 + 3 = 5000 slots is exactly the limit and accepted.
    EXPECT_TRUE(FixeHoraireSeance(r, 0, true, AjouteMinutes(r.seances[0].debut, 10 * 4997)));
    // With 9-minute slots, 49970 / 9 rounds down to 5552 slots on "Lundi" alone, which is refused
    // and leaves 10. With 11, 49970 / 11 gives 4542, plus 30 / 11 = 2 on "Mardi", which makes 4544
    // and is accepted.
    EXPECT_EQ(ChangeDureeRdv(r, "9"), SaisieDuree::TropDeCreneaux);
    EXPECT_EQ(r.duree_rdv, 10);
    EXPECT_EQ(ChangeDureeRdv(r, "11"), SaisieDuree::Modifiee);
}

// Which edits delete the placement (the tables are rebuilt, nothing stays placed) and which
// keep every placed appointment.
TEST(DefinitionReunionPlacement, CeQuiSupprimeLePlacementEtCeQuiLeGarde)
{
    struct Cas {
        const char* modification;
        std::function<void(RReunion&, EnsembleClasses&)> faire;
        bool supprime;
        // Passed to AppliqueModificationsReunion; only the case that re-initialises presence hours
        // sets it.
        bool reinit_horaires = false;
    };
    const std::vector<Cas> cas = {
        {"même durée", [](RReunion& r, EnsembleClasses&) { ChangeDureeRdv(r, "10"); }, false},
        {"durée hors limites", [](RReunion& r, EnsembleClasses&) { ChangeDureeRdv(r, "1000"); }, false},
        {"durée mal tapée", [](RReunion& r, EnsembleClasses&) { ChangeDureeRdv(r, "1O"); }, false},
        {"autre durée", [](RReunion& r, EnsembleClasses&) { ChangeDureeRdv(r, "15"); }, true},
        {"priorité automatique",
         [](RReunion& r, EnsembleClasses&) { ChangeOptionReunion(r, r.priorite_auto, !r.priorite_auto); }, false},
        {"enseignant absent priorité 0",
         [](RReunion& r, EnsembleClasses&) { ChangeOptionReunion(r, r.prof_absent_prio0, !r.prof_absent_prio0); },
         false},
        {"informations imprimées",
         [](RReunion& r, EnsembleClasses&) { ChangeOptionReunion(r, r.impression_infos, 1 - r.impression_infos); },
         false},
        {"intervalle", [](RReunion& r, EnsembleClasses&) { ChangeIntervalle(r, r.intervalle == 0); }, true},
        {"séance renommée", [](RReunion& r, EnsembleClasses&) { NommeSeance(r, 0, "Lundi soir"); }, false},
        {"nom de la réunion",
         [](RReunion& r, EnsembleClasses&) {
             std::string elague;
             // The trimmed output is not checked here; only the effect on the placement matters.
             VerifieNomReunion(r, "Autre nom", elague);
         },
         false},
        {"horaires de présence ré-initialisés", [](RReunion& r, EnsembleClasses&) { ModifieReunion(r, true); },
         false, true},
        {"mêmes classes, autre ordre",
         [](RReunion& r, EnsembleClasses&) {
             // Both vectors are reversed together so each class stays paired with its number. The
             // set of classes is unchanged, so the placement is kept.
             std::reverse(r.classes.begin(), r.classes.end());
             std::reverse(r.num_classes.begin(), r.num_classes.end());
             ModifieReunion(r, true);
         },
         false},
        {"fin d'une séance",
         [](RReunion& r, EnsembleClasses&) { FixeHoraireSeance(r, 1, true, AjouteMinutes(r.seances[1].fin, 10)); },
         true},
        {"séance ajoutée", [](RReunion& r, EnsembleClasses&) { NommeSeance(r, r.seances.size(), "Vendredi"); }, true},
        {"séance supprimée", [](RReunion& r, EnsembleClasses&) { SupprimeSeance(r, 1); }, true},
        {"classe retirée", [](RReunion& r, EnsembleClasses& c) { TransfereClasses(r, c, {"6B"}, false); }, true},
    };
    for (const Cas& c : cas) {
        test::InterfaceScripteeInstallee interface;
        test::JeuReunion jeu{Fixture};
        RReunion& r = jeu.Ouvre();
        ASSERT_EQ(r.etat_placement, 1);
        ASSERT_EQ(r.nb_rdv_places, 3);
        EnsembleClasses classes = ClassesDeReunion(r);
        {
            PrepareSeancesDefinition(r);
            PlanningReunionGarde garde(r);
            c.faire(r, classes);
            AppliqueModificationsReunion(r, classes, c.reinit_horaires);
        }
        // Teacher 1 belongs to the meeting in every case, including after 6B is removed.
        const RProf* dupont = RechercheProf(r, 1);
        ASSERT_NE(dupont, nullptr) << c.modification;
        if (c.supprime) {
            EXPECT_EQ(r.etat_placement, 0) << c.modification;
            EXPECT_EQ(r.nb_rdv_places, 0) << c.modification;
            // When the placement is deleted, none of teacher 1's slots holds a person any more.
            EXPECT_EQ(std::count_if(dupont->rdv_eff.begin(), dupont->rdv_eff.end(), EstPersonne), 0) << c.modification;
        } else {
            EXPECT_EQ(r.etat_placement, 1) << c.modification;
            EXPECT_EQ(r.nb_rdv_places, 3) << c.modification;
            EXPECT_EQ(r.duree_rdv, 10) << c.modification;
            // When it is kept, teacher 1's first slot still holds pupil 101, and pupil 101's first
            // slot holds teacher 1.
            EXPECT_EQ(dupont->rdv_eff.at(0), 101) << c.modification;
            EXPECT_EQ(RechercheEleve(r, 101)->rdv_eff.at(0), 1) << c.modification;
        }
        // Whatever the case, each teacher's slot table is resized to the meeting's current slot
        // count.
        for (const RProf& prof : r.profs) EXPECT_EQ(prof.rdv_eff.size(), size_t(r.nb_creneaux)) << c.modification;
    }
}

// 6B is removed and 5A is added in one commit. People who stay must keep their requests and
// narrowed windows even though the placement is deleted; newcomers get default data.
TEST_F(DefinitionReunion, ClassesAjouteesEtRetireesLesPersonnesQuiRestentGardentLeursDonnees)
{
    AjouteClasse5A();
    const REleve& lea = *RechercheEleve(r, 101);
    const REleve& chloe = *RechercheEleve(r, 103);
    const auto demandes_lea = DemandesDe(lea);
    const auto demandes_dupont = DemandesDe(*RechercheProf(r, 1));
    const Fenetres fenetres_chloe = FenetresDe(chloe);
    ASSERT_FALSE(demandes_lea.empty());
    ASSERT_FALSE(demandes_dupont.empty());
    // Chloé's first window starts after "Lundi" starts, so keeping it cannot be mistaken for a
    // reset to the session's bounds.
    ASSERT_NE(fenetres_chloe[0].first, r.seances[0].debut);  // a narrowed window, to be kept

    // Both transfers only stage changes in the class set; nothing changes in r until Applique.
    TransfereClasses(r, classes, {"6B"}, false);
    TransfereClasses(r, classes, {"5A"}, true);
    Applique();

    std::vector<std::string> noms;
    for (const RClasse& classe : r.classes) noms.push_back(classe.nom);
    // 5A comes before 6A in the rebuilt meeting, and num_classes follows the same order.
    EXPECT_EQ(noms, (std::vector<std::string>{"5A", "6A"}));
    EXPECT_EQ(r.num_classes, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(r.id_eleves, (std::vector<int32_t>{105, 101, 102, 103}));
    EXPECT_EQ(r.id_profs, (std::vector<int32_t>{1, 2, 4}));  // LEROY taught only 6B
    EXPECT_EQ(r.etat_placement, 0);

    // The survivors' data is compared with what was read before the commit.
    EXPECT_EQ(DemandesDe(*RechercheEleve(r, 101)), demandes_lea);
    EXPECT_EQ(DemandesDe(*RechercheProf(r, 1)), demandes_dupont);
    EXPECT_EQ(FenetresDe(*RechercheEleve(r, 103)), fenetres_chloe);

    Fenetres seances;
    for (const RSeance& seance : r.seances) seances.emplace_back(seance.debut, seance.fin);
    // Newcomers are present, have no requests, have one window equal to each session, and have an
    // all-free slot table of the new length.
    for (const RIndividu* nouveau : std::vector<const RIndividu*>{RechercheEleve(r, 105), RechercheProf(r, 4)}) {
        ASSERT_NE(nouveau, nullptr);
        EXPECT_EQ(nouveau->present, 1);
        EXPECT_TRUE(nouveau->rdv_dem.empty());
        EXPECT_EQ(FenetresDe(*nouveau), seances);
        EXPECT_EQ(nouveau->rdv_eff, std::vector<int32_t>(size_t(r.nb_creneaux), RDV_LIBRE));
    }
}

// For each reorganisation of the sessions, each participant's windows must follow their session:
// kept, moved to the new position, or created empty for a new session.
TEST_F(DefinitionReunion, LesFenetresDePresenceSuiventLeursSeances)
{
    struct Cas {
        const char* cas;
        std::function<void(RReunion&)> faire;
        std::vector<int> anciennes;  // per new session, the old window it takes (-1: a new, empty one)
    };
    const std::vector<Cas> cas = {
        {"première séance supprimée", [](RReunion& m) { SupprimeSeance(m, 0); }, {1}},
        {"séance insérée entre les deux",
         [](RReunion& m) {
             // Id -1 is what a session created from the definition window gets (see
             // NomsDeSeances), so it matches no old window.
             RSeance soiree("Soirée", -1);
             FixeDebutSeance(soiree, AjouteMinutes(m.seances[0].fin, 60));
             FixeFinSeance(soiree, AjouteMinutes(m.seances[0].fin, 120));
             // Placed one hour after "Lundi" ends and before "Mardi", so the expected old-window
             // indices are 0, -1, 1.
             m.seances.insert(m.seances.begin() + 1, soiree);
             FixeEtatPlacement(m, 0);  // as adding a session does
             ModifieReunion(m, true);
         },
         {0, -1, 1}},
        {"séances permutées",
         [](RReunion& m) {
             std::swap(m.seances[0], m.seances[1]);
             ModifieReunion(m, true);
             FixeEtatPlacement(m, 0);  // the slots move with their sessions
         },
         {1, 0}},
    };
    for (const Cas& c : cas) {
        test::InterfaceScripteeInstallee interface;
        test::JeuReunion jeu{Fixture};
        RReunion& m = jeu.Ouvre();
        PrepareSeancesDefinition(m);
        // Keyed by id alone. This relies on no teacher sharing an id with a pupil in the fixture.
        std::map<int32_t, Fenetres> avant;
        for (const RProf& prof : m.profs) avant[prof.id] = FenetresDe(prof);
        for (const RClasse& classe : m.classes)
            for (const REleve& eleve : classe.eleves) avant[eleve.id] = FenetresDe(eleve);
        {
            // The guard ends with the scope, before the windows are checked.
            PlanningReunionGarde garde(m);
            c.faire(m);
            AppliqueModificationsReunion(m, ClassesDeReunion(m), false);
        }
        auto verifie = [&](const RIndividu& individu) {
            ASSERT_EQ(individu.presences.size(), c.anciennes.size()) << c.cas;
            for (size_t i = 0; i < c.anciennes.size(); ++i) {
                // A window for a session created in the edit covers no slot.
                if (c.anciennes[i] < 0) {
                    EXPECT_EQ(individu.presences[i].nb_creneaux, 0) << c.cas << " " << individu.nom;
                    continue;
                }
                EXPECT_EQ(FenetresDe(individu)[i], avant[individu.id][size_t(c.anciennes[i])]) << c.cas << " " << individu.nom;
            }
            EXPECT_EQ(individu.rdv_eff.size(), size_t(m.nb_creneaux)) << c.cas;
        };
        for (const RProf& prof : m.profs) verifie(prof);
        for (const RClasse& classe : m.classes)
            for (const REleve& eleve : classe.eleves) verifie(eleve);
        // After the commit, session ids are renumbered 0, 1, … in their new order.
        for (size_t i = 0; i < m.seances.size(); ++i) EXPECT_EQ(m.seances[i].id, int32_t(i)) << c.cas;
    }
}

// Moving "Lundi"'s start 20 minutes later leaves 18:20-19:00, that is 4 slots of 10 minutes. With
// Mardi's 3 slots that makes 7. Léa's window, which started at 18:00, is clipped to the new start.
TEST_F(DefinitionReunion, UneSeanceRaccourcieRaccourcitLesFenetres)
{
    const TDateTime debut = AjouteMinutes(r.seances[0].debut, 20);
    ASSERT_TRUE(FixeHoraireSeance(r, 0, false, debut));
    Applique();
    const REleve& lea = *RechercheEleve(r, 101);  // present from 18:00
    EXPECT_EQ(lea.presences[0].debut, debut);
    EXPECT_EQ(lea.presences[0].fin, r.seances[0].fin);
    EXPECT_EQ(lea.etat, 4);
    EXPECT_EQ(r.nb_creneaux, 4 + 3);
}

// The fixture's guard has loaded the meeting's data into the school structure. A second guard
// destroyed during exception unwinding must still return the structure to its saved state.
TEST_F(DefinitionReunion, LaGardeRemetLaStructureAZeroQuoiQuIlArrive)
{
    const RProf& dupont_etab = *RechercheProfEtab(G.Structure, 1);
    const RClasse& sixieme_a = *RechercheClasseNom(G.Structure, "6A");
    // Two requests of teacher 1 were copied into the school structure by the guard that SetUp
    // built.
    ASSERT_EQ(dupont_etab.rdv_dem.size(), 2u);  // kept by the fixture's guard
    EXPECT_EQ(dupont_etab.etat, 1);
    EXPECT_EQ(sixieme_a.etat_eleves, EtatEleves::PlanningGarde);
    EXPECT_FALSE(sixieme_a.eleves[0].rdv_dem.empty());

    try {
        PlanningReunionGarde garde(r);
        throw std::runtime_error("panne");
    } catch (const std::runtime_error&) {
    }
    // After the inner guard's destructor runs, requests, presences and states in the structure are
    // back to their saved values.
    EXPECT_TRUE(dupont_etab.rdv_dem.empty());
    EXPECT_EQ(dupont_etab.etat, 0);
    EXPECT_EQ(sixieme_a.etat_eleves, EtatEleves::Enregistres);
    EXPECT_TRUE(sixieme_a.eleves[0].rdv_dem.empty());
    EXPECT_TRUE(sixieme_a.eleves[0].presences.empty());
}

// A guard built on a damaged meeting throws from its constructor and must leave no request in the
// school structure.
TEST_F(DefinitionReunion, UneGardeQuiEchoueNeLaissePasDeDonneesDansLaStructure)
{
    struct Cas {
        const char* cas;
        std::function<void(RReunion&)> abime;
        std::string message;
    };
    const std::vector<Cas> cas = {
        {"enseignant inconnu", [](RReunion& m) { m.profs.back().nom = "INCONNU"; },
         "Erreur dans GardeRdVElevesProfsReu : prof non trouvé"},
        {"élève en trop", [](RReunion& m) { m.classes[1].eleves.push_back(m.classes[1].eleves[0]); },
         "Erreur dans GardeRdVElevesProfsReu : incohérence du nombre d'élèves."},
    };
    for (const Cas& c : cas) {
        // Releases the fixture's guard first, so the structure is empty before the failing guard
        // runs.
        garde.reset();
        RReunion m = r;
        c.abime(m);
        try {
            PlanningReunionGarde echec(m);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << c.cas;
        } catch (const ErreurQuelmo& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        for (const RClasse& classe : G.Structure.ClassesEtab)
            for (const REleve& eleve : classe.eleves) EXPECT_TRUE(eleve.rdv_dem.empty()) << c.cas;
        for (const RProf& prof : G.Structure.Professeurs) EXPECT_TRUE(prof.rdv_dem.empty()) << c.cas;
    }
}

// A session is removed and then an unknown class is staged, so applying throws. The meeting must
// be left exactly as the edit left it, with no partial commit.
TEST_F(DefinitionReunion, UneApplicationQuiEchoueLaisseLaReunionCommeElleEtait)
{
    ASSERT_TRUE(SupprimeSeance(r, 0));
    TransfereClasses(r, classes, {"3Z"}, true);  // no such class in the school
    try {
        Applique();
        ADD_FAILURE();
    } catch (const ErreurQuelmo& e) {
        EXPECT_EQ(std::string(e.what()), "Erreur dans RecupereClassesReu : classe non trouvée");
    }
    // The removal was done before Applique and stays. The realignment of sessions, slots (6 + 3 =
    // 9), classes, windows and teachers did not happen.
    EXPECT_EQ(r.seances.size(), 1u);
    EXPECT_EQ(r.seances_initiales.size(), 2u);  // nothing re-aligned yet
    EXPECT_EQ(r.nb_creneaux, 9);
    ASSERT_EQ(r.classes.size(), 2u);
    EXPECT_EQ(RechercheEleve(r, 103)->presences.size(), 2u);
    EXPECT_EQ(r.profs.size(), 3u);
}

// A save into a missing directory fails with a message and leaves the meeting modified. The
// in-memory changes it did make must let a second attempt succeed without doing them twice.
TEST_F(DefinitionReunion, UneSauvegardeEchoueeLaisseDeQuoiRecommencer)
{
    ASSERT_TRUE(SupprimeSeance(r, 0));
    const std::string donnees = G.PrefQlm.dossier_donnees;
    G.PrefQlm.dossier_donnees = donnees + "absent/";
    EXPECT_FALSE(EnregistreDefinitionReunion(r, classes, false, *garde));
    ASSERT_EQ(interface.iu.messages.size(), 1u);
    EXPECT_NE(interface.iu.messages[0].texte.find("La réunion n'a pas été sauvegardée"), std::string::npos);
    EXPECT_TRUE(r.modifiee);
    ASSERT_FALSE(G.Journal.empty());
    // The log line starts with an HH:MM:SS time, then two spaces and the meeting's name.
    EXPECT_TRUE(std::regex_match(G.Journal[0], std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}  Création/Modification de la "
                                                          "réunion : Réunion parents-professeurs 6ème")));
    // Chloé already has only one window after the failed attempt, so the realignment happened
    // before the write failed.
    const Fenetres chloe = FenetresDe(*RechercheEleve(r, 103));
    ASSERT_EQ(chloe.size(), 1u);

    // The second try starts from what the first one committed.
    G.PrefQlm.dossier_donnees = donnees;
    // The same guard is reused, and the windows are not realigned a second time.
    EXPECT_TRUE(EnregistreDefinitionReunion(r, classes, false, *garde));
    EXPECT_FALSE(r.modifiee);
    EXPECT_EQ(FenetresDe(*RechercheEleve(r, 103)), chloe);

    // Reading the saved file back from the list entry confirms that the second attempt wrote the
    // kept session and windows.
    RReunion relue = G.Reunions[0];
    ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
    ASSERT_EQ(relue.seances.size(), 1u);
    EXPECT_EQ(relue.seances[0].nom, "Mardi");
    EXPECT_EQ(FenetresDe(*RechercheEleve(relue, 103)), chloe);
}

// After a rename and a save, the list entry takes the new name but not the participants. A meeting
// with another number adds a second entry instead of replacing the first.
TEST_F(DefinitionReunion, LaListeDesReunionsPrendLeNouveauNom)
{
    std::string elague;
    ASSERT_TRUE(VerifieNomReunion(r, "Réunion renommée", elague));
    ASSERT_TRUE(EnregistreDefinitionReunion(r, classes, false, *garde));
    InscritDansListeReunions(r);
    ASSERT_EQ(G.Reunions.size(), 1u);
    EXPECT_EQ(G.Reunions[0].nom, "Réunion renommée");
    EXPECT_TRUE(G.Reunions[0].profs.empty());
    // Asked on behalf of meeting number 2, the new name is taken and the old name is free again.
    EXPECT_FALSE(NomReunionLibre("Réunion renommée", 2));
    EXPECT_TRUE(NomReunionLibre("Réunion parents-professeurs 6ème", 2));

    RReunion nouvelle{RReunion::Vide{}};
    nouvelle.nom = "Nouvelle";
    nouvelle.numero = 2;
    InscritDansListeReunions(nouvelle);
    EXPECT_EQ(G.Reunions.size(), 2u);
}

// A row index equal to the number of sessions (2 here) is the empty row where a new session is
// typed. None of the first cases changes the placement state.
TEST_F(DefinitionReunion, NomsDeSeances)
{
    const int32_t places = r.etat_placement;
    struct Cas {
        size_t ligne;
        std::string texte;
        NomSeance resultat;
    };
    const std::vector<Cas> cas = {
        {0, "  ", NomSeance::Vide},
        {2, "", NomSeance::NouveauVide},
        {0, "Mardi", NomSeance::DejaUtilise},
        {2, " Lundi ", NomSeance::DejaUtilise},
        {0, "Lundi", NomSeance::Accepte},
        {1, "  Mardi soir ", NomSeance::Accepte},
    };
    for (const Cas& c : cas) EXPECT_EQ(NommeSeance(r, c.ligne, c.texte), c.resultat) << c.texte;
    EXPECT_EQ(r.seances[1].nom, "Mardi soir");
    EXPECT_EQ(r.seances.size(), 2u);
    EXPECT_EQ(r.etat_placement, places);

    // A 260-character name is cut to 250. The new session is appended with id -1, starts and ends
    // where the last one ends, and drops the placement.
    const std::string long_nom(260, 'x');
    EXPECT_EQ(NommeSeance(r, 2, long_nom), NomSeance::Ajoute);
    ASSERT_EQ(r.seances.size(), 3u);
    EXPECT_EQ(r.seances[2].nom, std::string(250, 'x'));
    EXPECT_EQ(r.seances[2].id, -1);
    EXPECT_EQ(r.seances[2].debut, r.seances[1].fin);
    EXPECT_EQ(r.seances[2].fin, r.seances[1].fin);
    EXPECT_EQ(r.etat_placement, 0);
}

TEST_F(DefinitionReunion, HorairesDesSeances)
{
    const TDateTime debut = r.seances[0].debut;
    // Setting the current start again changes nothing: it returns false and leaves the meeting
    // unmodified and placed.
    EXPECT_FALSE(FixeHoraireSeance(r, 0, false, debut));
    EXPECT_FALSE(r.modifiee);
    EXPECT_EQ(r.etat_placement, 1);

    // A start after the end pushes the end along.
    const TDateTime plus_tard = AjouteMinutes(r.seances[0].fin, 30);
    // A start after the end drags the end along, which gives a zero-length session with no
    // appointment while "Mardi" keeps its 3.
    EXPECT_TRUE(FixeHoraireSeance(r, 0, false, plus_tard));
    EXPECT_EQ(r.seances[0].debut, plus_tard);
    EXPECT_EQ(r.seances[0].fin, plus_tard);
    EXPECT_TRUE(r.seances[0].horaires_modifies);
    EXPECT_TRUE(r.modifiee);
    EXPECT_EQ(r.etat_placement, 0);
    EXPECT_EQ(NombreRdvSeance(r.seances[0], r.duree_rdv), 0);
    EXPECT_EQ(NombreRdvSeance(r.seances[1], r.duree_rdv), 3);

    EXPECT_TRUE(SupprimeSeance(r, 0));
    // The last remaining session cannot be removed.
    EXPECT_FALSE(SupprimeSeance(r, 0));  // the only one left
    EXPECT_EQ(r.seances.size(), 1u);
}

// The duration must be an integer from 1 to 999. Each refusal leaves the last accepted value, so
// after the final "1" the meeting has 60 + 30 one-minute slots.
TEST_F(DefinitionReunion, DureeDUnRendezVous)
{
    struct Cas {
        std::string texte;
        SaisieDuree resultat;
        int32_t duree;
    };
    const std::vector<Cas> cas = {
        {"10", SaisieDuree::Inchangee, 10},  {"0", SaisieDuree::HorsLimites, 10},
        {"1000", SaisieDuree::HorsLimites, 10}, {"-5", SaisieDuree::HorsLimites, 10},
        {"abc", SaisieDuree::PasUnNombre, 10}, {"", SaisieDuree::PasUnNombre, 10},
        {"1 5", SaisieDuree::PasUnNombre, 10}, {"15", SaisieDuree::Modifiee, 15},
        {"999", SaisieDuree::Modifiee, 999},   {"1", SaisieDuree::Modifiee, 1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ChangeDureeRdv(r, c.texte), c.resultat) << c.texte;
        EXPECT_EQ(r.duree_rdv, c.duree) << c.texte;
    }
    EXPECT_EQ(r.nb_creneaux, 60 + 30);  // 1-minute slots
    EXPECT_EQ(MessageValeurEntiereIncorrecte("abc"), "'abc' n'est pas une valeur entière correcte");
}

// Splits the school's classes, for one level or all of them, into those outside and those inside
// the meeting. The cases show French order (case and accents folded, "6a" before "6B", "Eco"
// before "Étude") and classes without pupils (6C) left out.
TEST(DefinitionReunionListes, ClassesDansLOrdreFrancaisSansLesClassesVides)
{
    test::DossierTemporaire dossier;
    auto classe = [](std::string nom, std::string niveau, int eleves) {
        RClasse c;
        c.nom = std::move(nom);
        c.niveau = std::move(niveau);
        for (int i = 0; i < eleves; ++i) c.eleves.emplace_back(std::string(), "E", i + 1, 0, 1);
        return c;
    };
    G.Structure.ClassesEtab = {classe("6B", "6ème", 1), classe("Étude", "6ème", 1), classe("6a", "6ème", 2),
                     classe("6C", "6ème", 0), classe("Eco", "5ème", 1), classe("5A", "5ème", 1)};
    struct Cas {
        std::string niveau;
        EnsembleClasses reunion;
        std::vector<std::string> etab, reu;
    };
    const std::vector<Cas> cas = {
        {TousNiveaux, {}, {"5A", "6a", "6B", "Eco", "Étude"}, {}},
        {TousNiveaux, {"Étude", "6B"}, {"5A", "6a", "Eco"}, {"6B", "Étude"}},
        {"6ème", {"Eco", "6a"}, {"6B", "Étude"}, {"6a"}},
        {"5ème", {"Eco", "6a"}, {"5A"}, {"Eco"}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> etab, reu;
        RepartitClasses(c.niveau, c.reunion, etab, reu);
        EXPECT_EQ(etab, c.etab) << c.niveau;
        EXPECT_EQ(reu, c.reu) << c.niveau;
    }
}

// ---- Presence windows when a session's times change

// Every participant's windows, by kind and id.
std::map<std::pair<bool, int32_t>, Fenetres> FenetresDesParticipants(const RReunion& r)
{
    // The key pairs kind with id, so a teacher and a pupil with the same id never share an entry.
    std::map<std::pair<bool, int32_t>, Fenetres> fenetres;
    for (const RProf& prof : r.profs) fenetres[{true, prof.id}] = FenetresDe(prof);
    for (const RClasse& classe : r.classes)
        for (const REleve& eleve : classe.eleves) fenetres[{false, eleve.id}] = FenetresDe(eleve);
    return fenetres;
}

// The start and then the end of session `index` moved as the pickers do, then OK: the number
// of participants the window reports.
int DeplaceSeanceEtValide(RReunion& r, size_t index, int minutes_debut, int minutes_fin)
{
    // Read before PrepareSeancesDefinition and the guard, as a window does when it opens.
    const EnsembleClasses classes = ClassesDeReunion(r);
    PrepareSeancesDefinition(r);
    PlanningReunionGarde garde(r);
    const TDateTime debut = r.seances[index].debut, fin = r.seances[index].fin;
    // The start is moved before the end, and each only when its offset is non-zero. A start pushed
    // past the old end drags the end with it, and the end then moves relative to its value read
    // before the change.
    if (minutes_debut) { EXPECT_TRUE(FixeHoraireSeance(r, index, false, AjouteMinutes(debut, minutes_debut))); }
    if (minutes_fin) { EXPECT_TRUE(FixeHoraireSeance(r, index, true, AjouteMinutes(fin, minutes_fin))); }
    // -1 shows a save that never wrote the count.
    int sans_presence = -1;
    EXPECT_TRUE(EnregistreDefinitionReunion(r, classes, false, garde, &sans_presence));
    return sans_presence;
}

// "Lundi" (18:00-19:00) moved, shortened, lengthened: each window on it, in minutes from the
// session's old start, becomes what the case says; "Mardi" keeps its windows. One pupil is
// present 18:40-19:00 only, so that the shortened session leaves him without time.
TEST(RecalageDesPresences, LesFenetresSuiventLaSeanceEtLesPresencesPerduesSontComptees)
{
    using Fenetre = std::pair<int, int>;
    // Each case moves "Lundi" by minutes at each end and maps each old window (minutes from the
    // old start) to the window expected afterwards.
    struct Cas {
        const char* cas;
        int debut, fin;  // minutes added to the session's start and end
        std::function<Fenetre(Fenetre)> attendue;
        bool tardif_sans_presence;
    };
    const std::vector<Cas> cas = {
        {"déplacée dans la journée", 60, 60, [](Fenetre f) { return Fenetre{f.first + 60, f.second + 60}; }, false},
        {"raccourcie", 0, -30,
         [](Fenetre f) { return Fenetre{std::min(f.first, 30), std::min(f.second, 30)}; }, true},
        {"rallongée", -30, 30, [](Fenetre f) { return f; }, false},
        {"déplacée au jour précédent", -1440, -1440,
         [](Fenetre f) { return Fenetre{f.first - 1440, f.second - 1440}; }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        test::InterfaceScripteeInstallee interface;
        test::JeuReunion jeu{Fixture};
        RReunion& r = jeu.Ouvre();
        const TDateTime lundi = r.seances[0].debut;
        REleve& tardif = r.classes.at(0).eleves.at(0);
        // Both window lists are set, so this pupil has time on "Lundi" only from 18:40 to 19:00.
        for (RSeance* f : {&tardif.presences[0], &tardif.presences_partiel[0]}) {
            f->debut = AjouteMinutes(lundi, 40);
            f->fin = AjouteMinutes(lundi, 60);
        }
        const auto avant = FenetresDesParticipants(r);
        // Those who had time on "Lundi" and have none left.
        int sans_presence = 0;
        // The expected count comes from the case's mapping: someone whose window was non-empty and
        // becomes empty.
        for (const auto& [qui, fenetres] : avant) {
            const Fenetre f = c.attendue({DureeMinutes(fenetres[0].first, lundi), DureeMinutes(fenetres[0].second, lundi)});
            if (fenetres[0].first < fenetres[0].second && f.first >= f.second) ++sans_presence;
        }
        if (c.tardif_sans_presence) EXPECT_GE(sans_presence, 1);
        else EXPECT_EQ(sans_presence, 0);

        EXPECT_EQ(DeplaceSeanceEtValide(r, 0, c.debut, c.fin), sans_presence);

        RReunion relue = G.Reunions[0];
        ASSERT_TRUE(OuvreEtChargeReunion(relue, false));
        // The check is made both on the saved meeting in memory and on a copy read back from disk.
        for (const RReunion* reunion : {&r, &relue}) {
            const auto apres = FenetresDesParticipants(*reunion);
            ASSERT_EQ(apres.size(), avant.size());
            for (const auto& [qui, fenetres] : avant) {
                SCOPED_TRACE(::testing::Message() << (qui.first ? "enseignant " : "élève ") << qui.second);
                const Fenetres& nouvelles = apres.at(qui);
                ASSERT_EQ(nouvelles.size(), 2u);
                const Fenetre lue{DureeMinutes(nouvelles[0].first, lundi), DureeMinutes(nouvelles[0].second, lundi)};
                const Fenetre ancienne{DureeMinutes(fenetres[0].first, lundi), DureeMinutes(fenetres[0].second, lundi)};
                EXPECT_EQ(lue, c.attendue(ancienne));
                // "Mardi" windows are compared as stored, unchanged.
                EXPECT_EQ(nouvelles[1], fenetres[1]);
            }
        }
    }
}

// The example school: its 5 December session moved to 6 December, same hours. Everyone keeps
// his windows, a day later, and the next complete placement gives the same rate as without
// the move.
TEST(RecalageDesPresences, ExempleSeanceDu5Au6DecembreGardeLesPresencesEtLeTaux)
{
    // The example school is placed twice, once as is and once with its second session moved a day
    // later. With the same seed both placements must give the same success rate.
    const std::string exemple = std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple/";
    auto place = [](RReunion& r) {
        CompteRdvDemandes(r);
        SuiviPlacementMuet suivi;
        MoteurPlacement moteur(r, suivi);
        // No final pause, and a fixed seed 7 that is released afterwards, so the run is repeatable
        // and later tests are not affected.
        moteur.FixePauseFinale(std::chrono::milliseconds(0));
        FixeGraineAleatoire(7);
        const ResultatPlacement resultat = moteur.PlacementComplet();
        OublieGraineFixe();
        EXPECT_EQ(resultat.fin, FinPlacement::Terminee);
        return r.taux_reussite;
    };
    double taux_sans_deplacement = 0;
    {
        test::InterfaceScripteeInstallee interface;
        test::JeuReunion jeu{exemple};
        taux_sans_deplacement = place(jeu.Ouvre());
    }
    test::InterfaceScripteeInstallee interface;
    test::JeuReunion jeu{exemple};
    RReunion& r = jeu.Ouvre();
    ASSERT_EQ(r.seances.size(), 2u);
    // The second session starts at 16:30 on 05/12 before the move.
    ASSERT_EQ(FormateDateHeure("t - dd/mm", r.seances[1].debut), "16:30 - 05/12");
    const auto avant = FenetresDesParticipants(r);

    // 1440 minutes at each end moves it by one whole day, so nobody loses time.
    EXPECT_EQ(DeplaceSeanceEtValide(r, 1, 1440, 1440), 0);
    EXPECT_EQ(FormateDateHeure("t - dd/mm", r.seances[1].debut), "16:30 - 06/12");
    const auto apres = FenetresDesParticipants(r);
    ASSERT_EQ(apres.size(), avant.size());
    for (const auto& [qui, fenetres] : avant) {
        const Fenetres& nouvelles = apres.at(qui);
        ASSERT_EQ(nouvelles.size(), 2u);
        // First-session windows stay put, and each second-session window shifts by exactly one day
        // at both ends.
        EXPECT_EQ(nouvelles[0], fenetres[0]);
        EXPECT_EQ(DureeMinutes(nouvelles[1].first, fenetres[1].first), 1440) << qui.second;
        EXPECT_EQ(DureeMinutes(nouvelles[1].second, fenetres[1].second), 1440) << qui.second;
    }
    EXPECT_GT(taux_sans_deplacement, 0.9);
    // Compared exactly, since the placement is done with the same seed on data that differs only
    // by the date.
    EXPECT_DOUBLE_EQ(place(r), taux_sans_deplacement);
}

// Converts between a memo with one piece of information per line and a comma-separated text, and
// back. The cases show doubled quotes, an empty line written as "", and a trailing newline not
// restored on the way back.
TEST(DefinitionReunionTextes, InformationsEnTexteAVirgules)
{
    struct Cas {
        std::string memo, informations, relu;
    };
    const std::vector<Cas> cas = {
        {"", "", ""},
        {"Bienvenue", "Bienvenue", "Bienvenue"},
        {"Bienvenue à tous\nSalle 12, bâtiment B", "\"Bienvenue à tous\",\"Salle 12, bâtiment B\"",
         "Bienvenue à tous\nSalle 12, bâtiment B"},
        {"Le \"foyer\" est ouvert\n", "\"Le \"\"foyer\"\" est ouvert\"", "Le \"foyer\" est ouvert"},
        {"a\n\nb", "a,\"\",b", "a\n\nb"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(InformationsDepuisMemo(c.memo), c.informations) << c.memo;
        EXPECT_EQ(MemoDepuisInformations(c.informations), c.relu) << c.memo;
    }
}

} // namespace
} // namespace qlm
