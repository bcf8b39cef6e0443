/*
 * Checks the meeting-level functions on RReunion, several of which read or write the global state
 * G. The fixture points G.PrefQlm.dossier_donnees at a Data/ folder inside the fixture's temporary
 * directory, so file paths, numbering and deletion work on files the test writes itself. The tests
 * cover default versus empty construction, free meeting numbers, slot counts from durations and
 * the clamping of the maximum length. They also cover placement-state resets, modification flags,
 * option bits, class membership, teacher synchronisation from G.Structure, pupil lists and
 * lookups. Tests that depend on G.Reunions or G.Structure set those globals first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/records/reunion.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

using test::DossierTemporaire;
using test::EcritOctets;

class RReunionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G.PrefQlm.dossier_donnees = dossier_.chemin() + "Data/";
        // The folder must exist before tests write meeting files into it.
        std::filesystem::create_directories(G.PrefQlm.dossier_donnees);
    }

    // An empty meeting carrying only a number, enough to occupy that number in G.Reunions.
    static RReunion ReunionNumero(int32_t numero)
    {
        RReunion r{RReunion::Vide{}};
        r.numero = numero;
        return r;
    }

    static RSeance Seance(int h1, int m1, int h2, int m2)
    {
        RSeance s("S", 0);
        s.debut = EncodeDateHeure(2026, 3, 2, h1, m1);
        s.fin = EncodeDateHeure(2026, 3, 2, h2, m2);
        return s;
    }

    // Each pupil's name is the class name plus its id; its id is taken from the list.
    static RClasse Classe(const std::string& nom, int32_t numero, std::vector<int32_t> ids_eleves = {})
    {
        RClasse c;
        c.nom = nom;
        c.numero = numero;
        for (int32_t id : ids_eleves) c.eleves.emplace_back("", nom + " " + std::to_string(id), id, 0, 1);
        return c;
    }

    // The teacher's services use the class-then-subjects layout of AjouteServiceProf.
    static RProf Prof(int32_t id, std::vector<std::vector<int32_t>> services)
    {
        RProf p("Prof " + std::to_string(id), "P", "-", "-", "-", id, 0, 1);
        p.services = std::move(services);
        return p;
    }

    DossierTemporaire dossier_;
};

TEST_F(RReunionTest, NouvelleReunionPrendLesValeursParDefaut)
{
    const RReunion r;
    // A default meeting gets a single session named "Séance 1" with equal start and end.
    ASSERT_EQ(r.seances.size(), 1u);
    EXPECT_EQ(r.seances[0].nom, "Séance 1");
    EXPECT_EQ(r.seances[0].id, 0);
    EXPECT_DOUBLE_EQ(r.seances[0].debut, r.seances[0].fin);
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(r.duree_rdv, 5);
    EXPECT_EQ(r.nb_creneaux, 0);
    EXPECT_EQ(r.duree_max_dem, 4);
    EXPECT_TRUE(r.modifiee);
    EXPECT_FALSE(r.modifiee_depuis_placement);
    EXPECT_TRUE(r.prof_absent_prio0);
    EXPECT_TRUE(r.priorite_auto);
    EXPECT_EQ(r.intervalle, 1);
    EXPECT_EQ(r.impression_infos, 0);
    EXPECT_TRUE(r.impression_feuilles);
    EXPECT_TRUE(r.placement_complet);
    EXPECT_TRUE(r.mode_etendu);
    EXPECT_EQ(r.options_presence + int32_t(r.verrou) + r.affichage_dates + r.etat_placement, 0);
    EXPECT_EQ(r.nb_classes + r.nb_profs + r.nb_eleves, 0);
    EXPECT_EQ(r.nb_rdv_places + r.nb_rdv_impossibles + r.nb_rdv_demandes, 0);
    EXPECT_DOUBLE_EQ(r.date_placement_complet + r.date_placement_partiel + r.date_impr_profs +
                         r.date_impr_parents + r.taux_reussite,
                     0.0);
    EXPECT_TRUE(r.nom.empty() && r.mot_de_passe.empty() && r.informations.empty());
    EXPECT_TRUE(r.classes.empty() && r.profs.empty() && r.debut_creneaux.empty());
}

TEST_F(RReunionTest, ReunionVidePourLesLecteurs)
{
    // The Vide tag gives a meeting with no session and every flag and count at zero or false.
    const RReunion r{RReunion::Vide{}};
    EXPECT_TRUE(r.seances.empty());
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(r.duree_rdv, 0);
    EXPECT_EQ(r.duree_max_dem, 0);
    EXPECT_EQ(r.intervalle, 0);
    EXPECT_FALSE(r.modifiee);
    EXPECT_FALSE(r.prof_absent_prio0 || r.priorite_auto || r.impression_feuilles ||
                 r.placement_complet || r.mode_etendu);
}

TEST_F(RReunionTest, NumeroLibreReutiliseLesNumerosLiberes)
{
    const struct {
        std::vector<int32_t> existants;
        int32_t attendu;
    } cas[] = {{{}, 1}, {{1, 3}, 2}, {{1, 2, 3}, 4}, {{3, 1, 2}, 4}, {{2}, 1}, {{5, 4}, 1}};
    for (const auto& c : cas) {
        // G persists across cases, so the list is reset before each one.
        G.Reunions.clear();
        for (int32_t n : c.existants) G.Reunions.push_back(ReunionNumero(n));
        EXPECT_EQ(NumeroReunionLibre(), c.attendu) << ::testing::PrintToString(c.existants);
    }
}

TEST_F(RReunionTest, NumeroLibreEviteLesFichiersPresents)
{
    // Files of meetings that are not in the list (copied by hand, failed load) are never
    // overwritten by a new meeting.
    EcritOctets(CheminReunion(1), "x");
    EcritOctets(CheminReunion(3), "x");
    G.Reunions = {ReunionNumero(2)};
    // Number 2 is taken by the list and 1 and 3 by files, so 4 is the first free number; the
    // default constructor takes it as well.
    EXPECT_EQ(NumeroReunionLibre(), 4);
    EXPECT_EQ(RReunion().numero, 4);

    std::filesystem::remove(CheminReunion(1));
    // Once file 1 is gone, 1 is free again.
    EXPECT_EQ(NumeroReunionLibre(), 1);
}

TEST_F(RReunionTest, CheminEtSuppressionDuFichier)
{
    // The number is padded to five digits with zeros; longer numbers are written whole.
    EXPECT_EQ(CheminReunion(42), G.PrefQlm.dossier_donnees + "Qlm00042.reu");
    EXPECT_EQ(CheminReunion(123456), G.PrefQlm.dossier_donnees + "Qlm123456.reu");

    const RReunion r = ReunionNumero(7);
    EcritOctets(CheminReunion(7), "contenu");
    EcritOctets(CheminReunion(8), "autre");
    // Only meeting 7's file is removed; a second call returns false because there is nothing left
    // to delete.
    EXPECT_TRUE(SupprimeFichierReunion(r));
    EXPECT_FALSE(std::filesystem::exists(CheminReunion(7)));
    EXPECT_TRUE(std::filesystem::exists(CheminReunion(8)));
    EXPECT_FALSE(SupprimeFichierReunion(r));  // nothing left to delete
}

TEST_F(RReunionTest, DureeRdvCompteLesCreneauxSeanceParSeance)
{
    RReunion r{RReunion::Vide{}};
    r.seances = {Seance(17, 0, 18, 0), Seance(18, 10, 19, 0)};  // 60 and 50 minutes
    FixeDureeRdv(r, 15);
    EXPECT_EQ(r.duree_rdv, 15);
    // Slots are counted per session by whole division: 60/15 = 4 and 50/15 = 3, giving 7.
    EXPECT_EQ(r.nb_creneaux, 4 + 3);
    FixeDureeRdv(r, 55);
    EXPECT_EQ(r.nb_creneaux, 1 + 0);  // 110 minutes in one piece would give 2

    r.seances.push_back(Seance(20, 0, 19, 0));  // an end before its start holds no slot
    FixeDureeRdv(r, 5);
    // With 5 minutes: 60/5 = 12, 50/5 = 10, and the crossed session adds 0.
    EXPECT_EQ(r.nb_creneaux, 12 + 10);

    // A duration of zero throws ErreurQuelmo and leaves the previous duration of 5.
    EXPECT_THROW(FixeDureeRdv(r, 0), ErreurQuelmo);
    EXPECT_EQ(r.duree_rdv, 5);
}

TEST_F(RReunionTest, LongueurMaxBornee)
{
    RReunion r{RReunion::Vide{}};
    // The maximum is clamped to the range 1 to 4: 0 and -3 become 1, and 7 becomes 4.
    const int32_t cas[][2] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {4, 4}, {7, 4}};
    for (const auto& c : cas) {
        FixeLongueurMaxRdv(r, c[0]);
        EXPECT_EQ(r.duree_max_dem, c[1]) << c[0];
    }
}

TEST_F(RReunionTest, EtatPlacement)
{
    auto placee = [] {
        RReunion r{RReunion::Vide{}};
        r.etat_placement = 1;
        r.nb_rdv_places = 10;
        r.nb_rdv_impossibles = 2;
        r.nb_rdv_demandes = 12;
        r.compteurs_reserves = {3, 4};
        r.date_placement_complet = r.date_placement_partiel = 46000.5;
        r.date_impr_profs = r.date_impr_parents = 46001.5;
        r.taux_reussite = 83.3;
        r.modifiee_depuis_placement = true;
        return r;
    };

    RReunion r = placee();
    // State 0 clears the placed and impossible counts, the reserved counters, the four dates and
    // the success rate, but keeps the 12 requested appointments.
    FixeEtatPlacement(r, 0);
    EXPECT_EQ(r.etat_placement, 0);
    EXPECT_EQ(r.nb_rdv_places, 0);
    EXPECT_EQ(r.nb_rdv_impossibles, 0);
    EXPECT_EQ(r.nb_rdv_demandes, 12);
    EXPECT_EQ(r.compteurs_reserves, (std::array<int32_t, 2>{0, 0}));
    EXPECT_DOUBLE_EQ(r.date_placement_complet + r.date_placement_partiel + r.date_impr_profs +
                         r.date_impr_parents,
                     0.0);
    EXPECT_DOUBLE_EQ(r.taux_reussite, 0.0);
    EXPECT_FALSE(r.modifiee_depuis_placement);

    r = placee();
    // State 2 keeps every count, date and rate; both states clear modifiee_depuis_placement.
    FixeEtatPlacement(r, 2);
    EXPECT_EQ(r.etat_placement, 2);
    EXPECT_EQ(r.nb_rdv_places, 10);
    EXPECT_EQ(r.compteurs_reserves, (std::array<int32_t, 2>{3, 4}));
    EXPECT_DOUBLE_EQ(r.date_impr_parents, 46001.5);
    EXPECT_DOUBLE_EQ(r.taux_reussite, 83.3);
    EXPECT_FALSE(r.modifiee_depuis_placement);
}

TEST_F(RReunionTest, ModifieReunionMarqueLaModificationApresPlacement)
{
    RReunion r{RReunion::Vide{}};
    // modifiee follows the argument. With etat_placement at 0, modifiee_depuis_placement stays
    // false.
    ModifieReunion(r, true);
    EXPECT_TRUE(r.modifiee);
    EXPECT_FALSE(r.modifiee_depuis_placement);  // never placed

    r.etat_placement = 2;
    ModifieReunion(r, false);
    EXPECT_FALSE(r.modifiee);
    EXPECT_FALSE(r.modifiee_depuis_placement);
    ModifieReunion(r, true);
    EXPECT_TRUE(r.modifiee_depuis_placement);
    ModifieReunion(r, false);  // saving does not forget the change since the placement
    EXPECT_TRUE(r.modifiee_depuis_placement);
}

TEST_F(RReunionTest, OptionsDePlacement)
{
    RReunion r{RReunion::Vide{}};
    ChangeOptionPlacement(r, 2, true);
    ChangeOptionPlacement(r, 1, true);
    // Options combine as bits: 2 then 1 gives 3.
    EXPECT_EQ(r.options_presence, 3);
    ChangeOptionPlacement(r, 2, false);
    EXPECT_EQ(r.options_presence, 1);
    // Clearing a bit that is already clear leaves the value unchanged.
    ChangeOptionPlacement(r, 2, false);
    EXPECT_EQ(r.options_presence, 1);
}

TEST_F(RReunionTest, ContientClasse)
{
    RReunion r{RReunion::Vide{}};
    const RClasse a = Classe("6A", 3), b = Classe("5B", 4);
    r.num_classes = {4};
    // Membership is decided by the class number against num_classes; a null class gives false.
    EXPECT_FALSE(ReunionContientClasse(r, nullptr));
    EXPECT_FALSE(ReunionContientClasse(r, &a));
    EXPECT_TRUE(ReunionContientClasse(r, &b));
}

TEST_F(RReunionTest, SynchroniseProfsUneFoisParProfDansLOrdreDeLEcole)
{
    // The school has classes 3, 4 and 5; the meeting uses classes 3 and 4.
    G.Structure.ClassesEtab = {Classe("6A", 3), Classe("5B", 4), Classe("4C", 5)};
    G.Structure.Professeurs = {
        Prof(30, {{5, 1}}),                  // class not in the meeting
        Prof(20, {{3, 1}, {4, 2}}),          // two classes of the meeting: listed once
        Prof(10, {{}, {99, 1}, {4, 7}}),     // empty entry and unknown class skipped
        Prof(40, {}),
    };
    // Setting indexcalc and civilite on the school's teacher 20 shows which fields the copy rule
    // keeps.
    G.Structure.Professeurs[1].indexcalc = 8;
    G.Structure.Professeurs[1].civilite = 1;

    RReunion r{RReunion::Vide{}};
    r.num_classes = {3, 4};
    r.profs = {Prof(99, {})};
    r.id_profs = {99};
    // The meeting's previous teacher 99 is replaced. Teachers are taken in the school's order,
    // once each, when any of their service entries names a class of the meeting. Teacher 30 (class
    // 5) and teacher 40 (no services) are left out.
    SynchroniseProfsReunion(r);

    EXPECT_EQ(r.id_profs, (std::vector<int32_t>{20, 10}));
    EXPECT_EQ(r.nb_profs, 2);
    ASSERT_EQ(r.profs.size(), 2u);
    EXPECT_EQ(r.profs[0].id, 20);
    EXPECT_EQ(r.profs[0].civilite, 1);
    EXPECT_EQ(r.profs[0].services, G.Structure.Professeurs[1].services);
    EXPECT_EQ(r.profs[0].indexcalc, 0);  // a new record, by the teacher's copy rule
    EXPECT_EQ(r.profs[1].id, 10);
}

TEST_F(RReunionTest, ListeElevesVidageEtRecherches)
{
    RReunion r{RReunion::Vide{}};
    r.classes = {Classe("6A", 3, {7, 2}), Classe("5B", 4, {}), Classe("4C", 5, {9})};
    r.profs = {Prof(20, {}), Prof(10, {})};
    r.id_profs = {20, 10};

    // Pupil ids are listed class by class in list order: 7 and 2, none from 5B, then 9.
    ConstruitListeEleves(r);
    EXPECT_EQ(r.id_eleves, (std::vector<int32_t>{7, 2, 9}));
    EXPECT_EQ(r.nb_eleves, 3);

    // Lookups return pointers into the meeting's own class and teacher vectors.
    EXPECT_EQ(RechercheEleve(r, 9), &r.classes[2].eleves[0]);
    EXPECT_EQ(RechercheEleve(r, 2), &r.classes[0].eleves[1]);
    EXPECT_EQ(RechercheEleve(r, 20), nullptr);  // a teacher's id is not a pupil's
    EXPECT_EQ(RechercheClasseEleve(r, 9), &r.classes[2]);
    EXPECT_EQ(RechercheClasseEleve(r, 1), nullptr);
    EXPECT_EQ(RechercheProf(r, 10), &r.profs[1]);
    EXPECT_EQ(RechercheProf(r, 7), nullptr);
    const RReunion& lecture = r;
    EXPECT_EQ(RechercheEleve(lecture, 7), &r.classes[0].eleves[0]);
    EXPECT_EQ(RechercheProf(lecture, 20), &r.profs[0]);
    EXPECT_EQ(RechercheClasseEleve(lecture, 2), &r.classes[0]);

    // Clears teachers and both id lists, but keeps the classes and their pupils.
    VideReunion(r);
    EXPECT_TRUE(r.profs.empty() && r.id_profs.empty() && r.id_eleves.empty());
    EXPECT_EQ(r.classes.size(), 3u);
    EXPECT_EQ(r.classes[0].eleves.size(), 2u);
}

} // namespace
} // namespace qlm
