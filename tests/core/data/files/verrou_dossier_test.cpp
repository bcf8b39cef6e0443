#include "data/files/verrou_dossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/base/textes_constants.h"
#include "data/files/changement_dossier.h"
#include "support/autre_utilisateur.h"
#include "support/detenteurs_verrou.h"
#include "support/dossier_temporaire.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::EcritOctets;
using test::LitOctets;
using test::ProcessusTermine;

class Verrou : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(donnees); }

    test::DossierTemporaire dossier;
    const std::string donnees = dossier.chemin() + "Data/";
    const std::string fichier = donnees + NomFichierVerrou;
};

TEST_F(Verrou, LeFichierNommeSonDetenteurEtRelitCeQuIlEcrit)
{
    DetenteurVerrou ecrit = test::DetenteurAutreMachine();
    ecrit.machine = "secrétariat";  // written in Windows-1252
    const std::string octets = OctetsVerrou(ecrit);
    EXPECT_NE(octets.find("QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\nsecr\xE9tariat\r\n4321\r\n"),
              std::string::npos);
    DetenteurVerrou lu;
    ASSERT_TRUE(LitOctetsVerrou(octets, lu));
    EXPECT_EQ(lu.machine, ecrit.machine);
    EXPECT_EQ(lu.processus, ecrit.processus);
    EXPECT_EQ(lu.depuis, ecrit.depuis);
    EXPECT_EQ(lu.id_machine, ecrit.id_machine);
    EXPECT_EQ(lu.id_demarrage, ecrit.id_demarrage);
    EXPECT_EQ(lu.debut_processus, ecrit.debut_processus);

    // A file being written, cut short or damaged names nobody.
    const std::string abimes[] = {
        "", octets.substr(0, octets.size() - 1), octets.substr(0, 40),
        "QUELMO 1.0a\r\n## Ne pas modifier ce fichier ! ##\r\nposte\r\nquatre\r\n1\r\n\r\n\r\n0\r\n"};
    for (const std::string& abime : abimes)
        EXPECT_FALSE(LitOctetsVerrou(abime, lu)) << abime;
}

// The date a lock names is one of the program's dates (years 1 to 9999), or the lock names
// nobody: it is then refused as unreadable, and its date never shown.
TEST_F(Verrou, UneDateHorsDesDatesDuProgrammeRendLeVerrouIllisible)
{
    const DetenteurVerrou detenteur = test::DetenteurAutreMachine();
    DetenteurVerrou lu;
    for (const char* date : test::DatesVerrouHorsLimites)
        EXPECT_FALSE(LitOctetsVerrou(test::OctetsVerrouDate(detenteur, date), lu)) << "'" << date << "'";
    const struct {
        const char* date;
        bool lisible;
    } bornes[] = {
        {"-693593", true},            // 0001-01-01
        {"-693594", false},           // 0000-12-31
        {"2958465.999988426", true},  // 9999-12-31 23:59:59
        {"2958466", false},           // 10000-01-01
        {"0", true},
    };
    for (const auto& borne : bornes) {
        SCOPED_TRACE(borne.date);
        EXPECT_EQ(LitOctetsVerrou(test::OctetsVerrouDate(detenteur, borne.date), lu), borne.lisible);
        if (borne.lisible) {
            EXPECT_EQ(lu.depuis, std::stod(borne.date));
        }
    }
}

// The pauses between two readings of a lock file, counted; `pendant` runs in each.
class PausesComptees {
public:
    PausesComptees()
    {
        FixePauseRelectureVerrou([this] {
            ++nombre;
            if (pendant) pendant();
        });
    }
    ~PausesComptees() { FixePauseRelectureVerrou({}); }
    int nombre = 0;
    std::function<void()> pendant;
};

// A lock file cut short may be one its program is still writing: it is read again, and
// names its holder once whole. One whole (all its lines ended) that names nobody is refused
// without being read again.
TEST_F(Verrou, SeulUnVerrouEnCoursDEcritureEstRelu)
{
    PausesComptees pauses;
    for (const char* date : test::DatesVerrouHorsLimites) {
        SCOPED_TRACE(std::string("date '") + date + "'");
        EcritOctets(fichier, test::OctetsVerrouDate(DetenteurCourant(), date));
        VerrouDossier verrou;
        EXPECT_EQ(verrou.Prend(donnees).etat, EtatVerrou::Illisible);
        EXPECT_EQ(ExamineVerrou(donnees).etat, EtatVerrou::Illisible);
        EXPECT_EQ(pauses.nombre, 0);
    }

    // Its program (this one, which runs) writes the rest during the first pause.
    const std::string octets = OctetsVerrou(DetenteurCourant());
    pauses.pendant = [&] { EcritOctets(fichier, octets); };
    const std::function<ResultatVerrou()> lectures[] = {[&] { return VerrouDossier().Prend(donnees); },
                                                        [&] { return ExamineVerrou(donnees); }};
    for (const auto& lecture : lectures) {
        EcritOctets(fichier, octets.substr(0, 40));
        pauses.nombre = 0;
        const ResultatVerrou resultat = lecture();
        EXPECT_EQ(resultat.etat, EtatVerrou::Occupe);
        EXPECT_EQ(resultat.detenteur.processus, getpid());
        EXPECT_EQ(pauses.nombre, 1);
    }
}

TEST_F(Verrou, UnSecondProgrammeEstRefuseJusquALaLiberation)
{
    VerrouDossier premier;
    ASSERT_EQ(premier.Prend(donnees).etat, EtatVerrou::Pris);
    const std::string octets = LitOctets(fichier);
    DetenteurVerrou lu;
    ASSERT_TRUE(LitOctetsVerrou(octets, lu));
    EXPECT_EQ(lu.processus, getpid());
    EXPECT_TRUE(SurCetteMachine(lu));
    EXPECT_TRUE(DetenteurEnCours(lu));

    VerrouDossier second;
    // Refused without writing anything in the folder (its user may only read it).
    std::vector<std::string> ecritures;
    FixeSondeOperations(
        [&](const char* operation, const std::string& chemin) { ecritures.push_back(operation + (" " + chemin)); });
    const ResultatVerrou refus = second.Prend(donnees);
    FixeSondeOperations(nullptr);
    EXPECT_TRUE(ecritures.empty()) << ecritures.front();
    EXPECT_EQ(refus.etat, EtatVerrou::Occupe);
    EXPECT_EQ(refus.detenteur.processus, getpid());
    EXPECT_FALSE(second.Tenu());
    EXPECT_EQ(LitOctets(fichier), octets);

    premier.Libere();
    EXPECT_FALSE(fs::exists(fichier));
    EXPECT_EQ(second.Prend(donnees).etat, EtatVerrou::Pris);
}

TEST_F(Verrou, UnVerrouDeCetteMachineDontLeProgrammeNeTournePlusEstRepris)
{
    const DetenteurVerrou moi = DetenteurCourant();
    struct Cas {
        const char* nom;
        DetenteurVerrou detenteur;
        EtatVerrou attendu;
    };
    std::vector<Cas> cas = {{"processus terminé", moi, EtatVerrou::Pris},
                            {"numéro repris par un autre processus", moi, EtatVerrou::Pris},
                            {"machine redémarrée depuis", moi, EtatVerrou::Pris},
                            {"programme en cours", moi, EtatVerrou::Occupe}};
    cas[0].detenteur.processus = ProcessusTermine();
    cas[1].detenteur.debut_processus += 1;
    cas[2].detenteur.id_demarrage = "b7c1d2e3-0000-4000-8000-000000000002";
    fs::create_directories(donnees);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string octets = OctetsVerrou(c.detenteur);
        EcritOctets(fichier, octets);
        VerrouDossier verrou;
        EXPECT_EQ(verrou.Prend(donnees).etat, c.attendu);
        if (c.attendu == EtatVerrou::Pris) {
            EXPECT_NE(LitOctets(fichier), octets);
            verrou.Libere();
            EXPECT_FALSE(fs::exists(fichier));
        } else {
            EXPECT_EQ(LitOctets(fichier), octets);
        }
    }
}

TEST_F(Verrou, UnVerrouDUneAutreMachineNEstReprisQueSurAccord)
{
    fs::create_directories(donnees);
    const std::string octets = OctetsVerrou(test::DetenteurAutreMachine());
    EcritOctets(fichier, octets);

    VerrouDossier verrou;
    const ResultatVerrou refus = verrou.Prend(donnees);
    EXPECT_EQ(refus.etat, EtatVerrou::AutreMachine);
    EXPECT_EQ(refus.detenteur.machine, "poste-secretariat-2");
    EXPECT_EQ(refus.trouve.octets, octets);
    EXPECT_EQ(LitOctets(fichier), octets);

    // The user agreed to take over another lock than the one there now: refused.
    DetenteurVerrou plus_ancien = test::DetenteurAutreMachine();
    plus_ancien.processus = 999;
    const VerrouTrouve accord_perime{OctetsVerrou(plus_ancien)};
    EXPECT_EQ(verrou.Prend(donnees, &accord_perime).etat, EtatVerrou::AutreMachine);
    EXPECT_EQ(LitOctets(fichier), octets);

    EXPECT_EQ(verrou.Prend(donnees, &refus.trouve).etat, EtatVerrou::Pris);
    DetenteurVerrou lu;
    ASSERT_TRUE(LitOctetsVerrou(LitOctets(fichier), lu));
    EXPECT_EQ(lu.processus, getpid());
    // Nothing left beside it.
    EXPECT_EQ(test::ContenuDossier(donnees).size(), 1u);
}

TEST_F(Verrou, UnVerrouIllisibleNEstReprisQueSurAccord)
{
    fs::create_directories(donnees);
    EcritOctets(fichier, "");  // its program stopped between creating and writing it
    VerrouDossier verrou;
    const ResultatVerrou refus = verrou.Prend(donnees);
    EXPECT_EQ(refus.etat, EtatVerrou::Illisible);
    EXPECT_TRUE(fs::exists(fichier));
    EXPECT_EQ(verrou.Prend(donnees, &refus.trouve).etat, EtatVerrou::Pris);
    EXPECT_FALSE(LitOctets(fichier).empty());
}

// A lock file that this user may not read (left by another account) names nobody: taken
// over only on agreement, and only that very file, not one put in its place since.
TEST_F(Verrou, UnVerrouQueCetUtilisateurNePeutLireNEstReprisQueSurAccord)
{
    const std::string remplacant = donnees + "remplacant";
    EcritOctets(fichier, OctetsVerrou(test::DetenteurAutreMachine()));
    EcritOctets(remplacant, OctetsVerrou(test::DetenteurAutreMachine()));
    const test::AutreUtilisateur autre(dossier.chemin(), {donnees}, "", {fichier, remplacant});
    VerrouDossier verrou;
    const ResultatVerrou refus = verrou.Prend(donnees);
    EXPECT_EQ(refus.etat, EtatVerrou::Illisible);
    EXPECT_TRUE(refus.trouve.inaccessible);
    fs::rename(remplacant, fichier);
    EXPECT_EQ(verrou.Prend(donnees, &refus.trouve).etat, EtatVerrou::Illisible);
    EXPECT_FALSE(verrou.Tenu());

    const ResultatVerrou second_refus = verrou.Prend(donnees);
    ASSERT_EQ(second_refus.etat, EtatVerrou::Illisible);
    EXPECT_EQ(verrou.Prend(donnees, &second_refus.trouve).etat, EtatVerrou::Pris);
    DetenteurVerrou lu;
    ASSERT_TRUE(LitOctetsVerrou(LitOctets(fichier), lu));
    EXPECT_EQ(lu.processus, getpid());
    EXPECT_EQ(test::ContenuDossier(donnees).size(), 1u);  // nothing left beside it
    verrou.Libere();
}

TEST_F(Verrou, LaLiberationLaisseUnVerrouQuiNEstPlusLeSien)
{
    VerrouDossier verrou;
    ASSERT_EQ(verrou.Prend(donnees).etat, EtatVerrou::Pris);
    // Taken over from another machine meanwhile.
    const std::string autre = OctetsVerrou(test::DetenteurAutreMachine());
    EcritOctets(fichier, autre);
    verrou.Libere();
    EXPECT_FALSE(verrou.Tenu());
    EXPECT_EQ(LitOctets(fichier), autre);
}

// A program killed at any step of taking or letting go of the lock leaves the folder to the
// next one, with nothing of its own left in it.
TEST_F(Verrou, UnProgrammeTueEnPrenantOuLiberantLeVerrouNeBloqueRien)
{
    std::vector<std::string> arrets;
    for (int rang = 1; rang < 20; ++rang) {
        SCOPED_TRACE(rang);
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t enfant = fork();
        if (enfant == 0) {
            close(tube[0]);
            FixeSondeOperations([&, compte = 0](const char* operation, const std::string&) mutable {
                if (++compte < rang) return;
                [[maybe_unused]] ssize_t ecrit = write(tube[1], operation, std::strlen(operation));
                std::raise(SIGKILL);
            });
            VerrouDossier verrou;
            if (verrou.Prend(donnees).etat != EtatVerrou::Pris) _exit(2);
            verrou.Libere();
            _exit(0);
        }
        close(tube[1]);
        char tampon[32] = {};
        const ssize_t lus = read(tube[0], tampon, sizeof tampon - 1);
        close(tube[0]);
        int statut = 0;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        if (WIFEXITED(statut)) {  // ended before that step
            EXPECT_EQ(WEXITSTATUS(statut), 0);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(statut));
        arrets.emplace_back(tampon, size_t(std::max<ssize_t>(lus, 0)));
        VerrouDossier suivant;
        EXPECT_EQ(suivant.Prend(donnees).etat, EtatVerrou::Pris);
        suivant.Libere();
        EXPECT_TRUE(test::ContenuDossier(donnees).empty());
    }
    // Stopped before the lock file is written, before it takes its name, before it goes.
    EXPECT_EQ(arrets, (std::vector<std::string>{"write", "link", "unlink"}));
}

// Several programs of this machine find together the lock of a program that ended: one of
// them takes it, the others are refused.
TEST_F(Verrou, DesProgrammesQuiRepriennentEnsembleUnVerrouAbandonneUnSeulLObtient)
{
    constexpr int Programmes = 6;
    fs::create_directories(donnees);
    DetenteurVerrou abandonne = DetenteurCourant();
    abandonne.processus = ProcessusTermine();
    for (int tour = 0; tour < 10; ++tour) {
        SCOPED_TRACE(tour);
        EcritOctets(fichier, OctetsVerrou(abandonne));
        int depart[2], resultats[2], fin[2];
        ASSERT_EQ(pipe(depart), 0);
        ASSERT_EQ(pipe(resultats), 0);
        ASSERT_EQ(pipe(fin), 0);
        std::vector<pid_t> enfants;
        for (int i = 0; i < Programmes; ++i) {
            const pid_t enfant = fork();
            if (enfant == 0) {
                close(depart[1]);
                close(fin[1]);
                char octet;
                [[maybe_unused]] ssize_t lu = read(depart[0], &octet, 1);  // all start at once
                VerrouDossier verrou;
                const EtatVerrou etat = verrou.Prend(donnees).etat;
                const char issue = etat == EtatVerrou::Pris ? 'P' : etat == EtatVerrou::Occupe ? 'O' : 'E';
                [[maybe_unused]] ssize_t ecrit = write(resultats[1], &issue, 1);
                // The winner holds it until every other one has tried.
                if (etat == EtatVerrou::Pris) lu = read(fin[0], &octet, 1);
                verrou.Libere();
                _exit(0);
            }
            enfants.push_back(enfant);
        }
        close(depart[0]);
        close(resultats[1]);
        close(fin[0]);
        close(depart[1]);
        std::string issues;
        char issue;
        while (issues.size() < size_t(Programmes) && read(resultats[0], &issue, 1) == 1) issues += issue;
        close(fin[1]);
        close(resultats[0]);
        for (pid_t enfant : enfants) waitpid(enfant, nullptr, 0);
        EXPECT_EQ(std::count(issues.begin(), issues.end(), 'P'), 1) << issues;
        EXPECT_EQ(std::count(issues.begin(), issues.end(), 'O'), Programmes - 1) << issues;
        EXPECT_FALSE(fs::exists(fichier));
    }
}

} // namespace
} // namespace qlm
