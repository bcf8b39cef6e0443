// qlm-batch and the lock of the data folder: one program at a time, a lock left by a
// program that ended taken over, one held from another machine only with --force-verrou.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/base/textes_constants.h"
#include "data/files/verrou_dossier.h"
#include "support/detenteurs_verrou.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::ContenuDossier;
using test::EcritOctets;
using test::LitOctets;

const std::string Fixture = test::FixtureReunion();

class VerrouQlmBatch : public test::EssaiQlmBatch {
protected:
    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::copy(Fixture, donnees);
    }
    const std::string verrou = donnees + NomFichierVerrou;
};

// A pipe whose writing end takes not one byte more: a program that writes there waits
// until the reading end is read. False when it cannot be made.
bool TubePlein(int tube[2])
{
    if (pipe(tube) != 0 || fcntl(tube[1], F_SETFL, O_NONBLOCK) != 0) return false;
    const char bloc[4096] = {};
    while (write(tube[1], bloc, sizeof bloc) > 0) {
    }
    while (write(tube[1], bloc, 1) > 0) {
    }
    return errno == EAGAIN && fcntl(tube[1], F_SETFL, 0) == 0;
}

// Waits up to a minute for the process to wait in a write on its standard output (the
// system call it is in, as the system shows it); false when it ended first.
bool AttendEcritureBloquee(pid_t programme)
{
    const std::string appel = std::to_string(SYS_write) + " 0x1 ";
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limite) {
        if (LitOctets("/proc/" + std::to_string(programme) + "/syscall").rfind(appel, 0) == 0) return true;
        if (waitpid(programme, nullptr, WNOHANG) == programme) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Two imports of pupils at once: the first one, stopped while it prints the class's pupils
// (its standard output a full pipe), holds the folder; the second is refused and changes
// nothing; the first then ends as if alone.
TEST_F(VerrouQlmBatch, DeuxImportsALaFoisLeSecondEstRefuseSansRienChanger)
{
    const std::string premiere_liste = dossier.chemin() + "premiere.txt";
    EcritOctets(premiere_liste, "PREMIER Paul\r\n");
    int tube[2];
    ASSERT_TRUE(TubePlein(tube));
    const pid_t premier =
        test::LanceQlmBatchEnFond(base, {"import-eleves", "6A", premiere_liste}, dossier.chemin(), tube[1]);
    close(tube[1]);
    ASSERT_TRUE(AttendEcritureBloquee(premier)) << LitOctets(dossier.chemin() + "fond-erreurs.txt");

    const auto avant = ContenuDossier(donnees);
    ASSERT_TRUE(avant.count(NomFichierVerrou));
    const std::string liste = dossier.chemin() + "autre.txt";
    EcritOctets(liste, "DOUBLON Jean\r\n");
    const Resultat second = Lance("import-eleves 6A '" + liste + "'");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.erreurs.find("est déjà utilisé par Quelmo (machine \""), std::string::npos) << second.erreurs;
    EXPECT_NE(second.erreurs.find("processus " + std::to_string(premier) + ", depuis le "), std::string::npos)
        << second.erreurs;
    EXPECT_EQ(ContenuDossier(donnees), avant) << "nothing written, not even the journal";

    // The pipe read to its end: the first program writes on, then ends.
    std::string sortie;
    char lus[4096];
    for (ssize_t n; (n = read(tube[0], lus, sizeof lus)) != 0;)
        if (n > 0) sortie.append(lus, size_t(n));
        else if (errno != EINTR) break;
    close(tube[0]);
    EXPECT_NE(sortie.find("PREMIER Paul\n"), std::string::npos);
    int etat = 0;
    ASSERT_EQ(waitpid(premier, &etat, 0), premier);
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << LitOctets(dossier.chemin() + "fond-erreurs.txt");
    const std::string classe = LitOctets(donnees + "Qlm00001.cla");
    EXPECT_NE(classe.find("PREMIER Paul"), std::string::npos);
    EXPECT_EQ(classe.find("DOUBLON Jean"), std::string::npos);
    EXPECT_FALSE(fs::exists(verrou)) << "let go at the end";
}

TEST_F(VerrouQlmBatch, UnVerrouLaisseOuTenuSelonSonDetenteur)
{
    DetenteurVerrou termine = DetenteurCourant();
    termine.processus = test::ProcessusTermine();
    const DetenteurVerrou autre_machine = test::DetenteurAutreMachine();
    const struct {
        const char* nom;
        DetenteurVerrou detenteur;
        std::string options;
        int code;
        std::string message;
    } cas[] = {
        {"programme de cette machine terminé", termine, "", 0, ""},
        {"programme de cette machine en cours (ce test)", DetenteurCourant(), "", 1,
         "est déjà utilisé par Quelmo (machine \""},
        {"autre machine", autre_machine, "", 1,
         "est verrouillé par Quelmo sur une autre machine (machine \"poste-secretariat-2\", processus 4321, "
         "depuis le lundi 14/12/2026 - 08:30). \nUn seul programme à la fois peut utiliser ce dossier.\n"
         "Si ce programme s'est arrêté sans libérer le dossier, l'option --force-verrou le reprend.\n"},
        {"autre machine, option donnée", autre_machine, " --force-verrou", 0, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string octets = OctetsVerrou(c.detenteur);
        EcritOctets(verrou, octets);
        const auto avant = ContenuDossier(donnees);
        const Resultat resultat = Lance("config" + c.options);
        EXPECT_EQ(resultat.code, c.code) << resultat.erreurs;
        if (c.code == 0) {
            EXPECT_NE(resultat.sortie.find("Classes "), std::string::npos);
            EXPECT_FALSE(fs::exists(verrou));
            EXPECT_TRUE(fs::exists(donnees + NomFichierJournal));
            fs::remove(donnees + NomFichierJournal);
        } else {
            EXPECT_NE(resultat.erreurs.find(c.message), std::string::npos) << resultat.erreurs;
            EXPECT_TRUE(resultat.sortie.empty());
            EXPECT_EQ(ContenuDossier(donnees), avant);
        }
    }
}

// What stands under the lock file's name and is no lock file: never followed, waited on nor
// removed, even with --force-verrou; the message names it and says to remove it. A holder
// that has ended and waits for its parent counts as gone. A hang fails the test.
TEST_F(VerrouQlmBatch, UnFichierDeVerrouAnormalEstRefuseSansAttendre)
{
    const std::string tube = dossier.chemin() + "tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    const struct {
        const char* nom;
        std::function<void()> cree;
        std::string nature;
    } cas[] = {
        {"tube nommé", [&] { ASSERT_EQ(mkfifo(verrou.c_str(), 0600), 0); }, "un tube nommé"},
        {"lien vers un tube", [&] { fs::create_symlink(tube, verrou); }, "un lien symbolique"},
        {"lien vers rien", [&] { fs::create_symlink(dossier.chemin() + "absent", verrou); }, "un lien symbolique"},
        {"lien vers un verrou lisible",
         [&] {
             EcritOctets(dossier.chemin() + "verrou", OctetsVerrou(test::DetenteurAutreMachine()));
             fs::create_symlink(dossier.chemin() + "verrou", verrou);
         },
         "un lien symbolique"},
        {"dossier", [&] { fs::create_directory(verrou); }, "un dossier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.cree();
        const auto avant = ContenuDossier(donnees);
        for (const char* options : {"", " --force-verrou"}) {
            const Resultat resultat = test::LanceQlmBatch(base, std::string("config") + options, dossier.chemin(), 0,
                                                          test::DelaiGardeSecondes);
            EXPECT_EQ(resultat.code, 1) << resultat.erreurs;
            EXPECT_NE(resultat.erreurs.find("son fichier de verrou \n  " + verrou + " \nest " + c.nature +
                                            ", et non un fichier ordinaire. \nSupprimez-le, puis recommencez."),
                      std::string::npos)
                << resultat.erreurs;
            EXPECT_EQ(ContenuDossier(donnees), avant);
            EXPECT_TRUE(fs::exists(fs::symlink_status(verrou)));
        }
        fs::remove(verrou);
    }

    // Killed, not yet collected by its parent (this test).
    const pid_t zombie = fork();
    if (zombie == 0) _exit(0);
    ASSERT_GT(zombie, 0);
    DetenteurVerrou detenteur = DetenteurCourant();
    detenteur.processus = zombie;
    detenteur.debut_processus = 0;
    EcritOctets(verrou, OctetsVerrou(detenteur));
    // Ended, however slow the machine, and left to be collected.
    siginfo_t fin{};
    ASSERT_EQ(waitid(P_PID, id_t(zombie), &fin, WEXITED | WNOWAIT), 0);
    const Resultat resultat = test::LanceQlmBatch(base, "config", dossier.chemin(), 0, test::DelaiGardeSecondes);
    waitpid(zombie, nullptr, 0);
    EXPECT_EQ(resultat.code, 0) << resultat.erreurs;
    EXPECT_FALSE(fs::exists(verrou));
}

// A lock whose date is none of the program's (a file edited by hand or damaged), here naming
// this test's process, which runs: unreadable, so refused without naming a holder nor a date,
// and taken with --force-verrou. (That such a lock, whole, is not read again as one its
// program may still be writing, Verrou's tests count.)
TEST_F(VerrouQlmBatch, UnVerrouDateHorsDesDatesDuProgrammeEstIllisible)
{
    const std::string refus = std::string("est verrouillé, mais son fichier ") + NomFichierVerrou +
                              " est illisible : le programme qui le détient est inconnu. \n"
                              "Un seul programme à la fois peut utiliser ce dossier.\n"
                              "Si ce programme s'est arrêté sans libérer le dossier, l'option --force-verrou le reprend.\n";
    for (const char* date : test::DatesVerrouHorsLimites) {
        SCOPED_TRACE(std::string("date '") + date + "'");
        EcritOctets(verrou, test::OctetsVerrouDate(DetenteurCourant(), date));
        const auto avant = ContenuDossier(donnees);
        for (const char* options : {"", " --force-verrou"}) {
            const Resultat resultat =
                test::LanceQlmBatch(base, std::string("config") + options, dossier.chemin(), 0, test::DelaiGardeSecondes);
            EXPECT_EQ(resultat.erreurs.find("depuis le"), std::string::npos) << resultat.erreurs;
            if (*options == '\0') {
                EXPECT_EQ(resultat.code, 1);
                EXPECT_NE(resultat.erreurs.find(refus), std::string::npos) << resultat.erreurs;
                EXPECT_EQ(ContenuDossier(donnees), avant);
            } else {
                EXPECT_EQ(resultat.code, 0) << resultat.erreurs;
                EXPECT_NE(resultat.sortie.find("Classes "), std::string::npos);
                EXPECT_FALSE(fs::exists(verrou));
            }
        }
        fs::remove(donnees + NomFichierJournal);
    }
}

// A base folder whose data folder cannot be created gets the program's own message, and
// nothing is created.
TEST_F(VerrouQlmBatch, UnDossierDeDonneesImpossibleACreerArreteLeProgramme)
{
    const std::string absent = dossier.chemin() + "chemin/faux/";
    const Resultat resultat = test::LanceQlmBatch(absent, "config", dossier.chemin());
    EXPECT_EQ(resultat.code, 1);
    EXPECT_NE(resultat.erreurs.find("Impossible de créer le dossier " + absent +
                                    "Data/ \nindispensable au programme.\nFin du programme"),
              std::string::npos)
        << resultat.erreurs;
    EXPECT_FALSE(fs::exists(dossier.chemin() + "chemin"));
}

} // namespace
} // namespace qlm
