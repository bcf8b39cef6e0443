// The folder of a backup is locked as a data folder is: two backups into it at once, or a
// backup into the data folder of a running program, never leave it a mix of two schools.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "data/files/verrou_dossier.h"
#include "generateur/generateur.h"
#include "support/detenteurs_verrou.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::ContenuDossier;
using test::LitOctets;
using Contenu = std::map<std::string, std::string>;

class VerrouSauvegarde : public testing::Test {
protected:
    test::DossierTemporaire dossier;
    const std::string racine = dossier.chemin();
    const std::string cible = racine + "Clé USB/";

    // A generated school in the base folder `nom`, started once so that its files stay as
    // they are from then on.
    std::string Ecole(const std::string& nom, uint32_t graine)
    {
        gen::GenereInstance(graine, *gen::TailleParNom("S"));
        const std::string base = racine + nom + "/";
        EXPECT_TRUE(gen::EcritDossierDonnees(base + "Data"));
        EXPECT_EQ(Lance(base, "config").code, 0);
        return base;
    }
    test::ResultatQlmBatch Lance(const std::string& base, const std::string& commande) const
    {
        return test::LanceQlmBatch(base, commande, racine);
    }
    static Contenu Donnees(const std::string& dossier) { return ContenuDossier(dossier, NomFichierJournal); }
};

// Waits for a qlm-batch started in the background; its exit code, -1 when it did not end.
int Attend(pid_t programme)
{
    int etat = 0;
    if (waitpid(programme, &etat, 0) != programme || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

TEST_F(VerrouSauvegarde, DeuxSauvegardesALaFoisNeMelangentJamaisDeuxEcoles)
{
    const std::string a = Ecole("a", 3), b = Ecole("b", 8);
    const Contenu ecole_a = Donnees(a + "Data/"), ecole_b = Donnees(b + "Data/");
    ASSERT_NE(ecole_a, ecole_b);
    for (int tour = 0; tour < 12; ++tour) {
        SCOPED_TRACE(tour);
        fs::create_directories(racine + "sorties/a");
        fs::create_directories(racine + "sorties/b");
        const pid_t pa = test::LanceQlmBatchEnFond(a, {"sauvegarde", cible}, racine + "sorties/a/");
        const pid_t pb = test::LanceQlmBatchEnFond(b, {"sauvegarde", cible}, racine + "sorties/b/");
        const int code_a = Attend(pa), code_b = Attend(pb);
        const std::string erreurs_a = LitOctets(racine + "sorties/a/fond-erreurs.txt");
        const std::string erreurs_b = LitOctets(racine + "sorties/b/fond-erreurs.txt");
        // One or both succeed; one refused names the folder held by the other.
        ASSERT_TRUE(code_a == 0 || code_b == 0) << erreurs_a << erreurs_b;
        for (const auto& [code, erreurs] : {std::pair{code_a, erreurs_a}, std::pair{code_b, erreurs_b}}) {
            if (code == 0) {
                EXPECT_NE(erreurs.find("La configuration a été sauvegardée."), std::string::npos) << erreurs;
                continue;
            }
            EXPECT_EQ(code, 1);
            EXPECT_NE(erreurs.find("Le répertoire de sauvegarde \n  " + cible + " \nest déjà utilisé par Quelmo"),
                      std::string::npos)
                << erreurs;
            EXPECT_EQ(erreurs.find("sauvegardée"), std::string::npos) << erreurs;
        }
        const Contenu sauvegarde = Donnees(cible);
        EXPECT_TRUE(sauvegarde == ecole_a || sauvegarde == ecole_b) << "un mélange des deux écoles";
        EXPECT_FALSE(fs::exists(cible + NomFichierVerrou));
    }

    // The backup left restores whole.
    const std::string c = Ecole("c", 5);
    ASSERT_EQ(Lance(c, "restaure '" + cible + "'").code, 0);
    const Contenu restauree = Donnees(c + "Data/");
    EXPECT_TRUE(restauree == ecole_a || restauree == ecole_b);
}

// A folder that a running program holds (a backup into it, or its own data folder) is
// neither written by a backup nor read by a restore: refused, left byte for byte. A lock left
// by a program that ended is taken over.
TEST_F(VerrouSauvegarde, UnDossierTenuParUnProgrammeEnCoursEstRefuse)
{
    const std::string a = Ecole("a", 3), b = Ecole("b", 8);
    ASSERT_EQ(Lance(a, "sauvegarde '" + cible + "'").code, 0);
    DetenteurVerrou termine = DetenteurCourant();
    termine.processus = test::ProcessusTermine();
    const struct {
        const char* nom;
        std::string commande;
        std::string dossier_tenu;
        DetenteurVerrou detenteur;
        int code;
    } cas[] = {
        {"sauvegarde dans le dossier de données d'un programme en cours", "sauvegarde '" + b + "Data/'",
         b + "Data/", DetenteurCourant(), 1},
        {"sauvegarde dans une sauvegarde en cours", "sauvegarde '" + cible + "'", cible, DetenteurCourant(), 1},
        {"restauration d'une sauvegarde en cours", "restaure '" + cible + "'", cible, DetenteurCourant(), 1},
        {"restauration du dossier de données d'un programme en cours", "restaure '" + b + "Data/'", b + "Data/",
         DetenteurCourant(), 1},
        {"sauvegarde, verrou d'un programme terminé", "sauvegarde '" + cible + "'", cible, termine, 0},
        {"restauration, verrou d'un programme terminé", "restaure '" + cible + "'", cible, termine, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        test::EcritOctets(c.dossier_tenu + NomFichierVerrou, OctetsVerrou(c.detenteur));
        const Contenu tenu = ContenuDossier(c.dossier_tenu), donnees = ContenuDossier(a + "Data/", NomFichierJournal);
        const test::ResultatQlmBatch r = Lance(a, c.commande);
        EXPECT_EQ(r.code, c.code) << r.erreurs;
        if (c.code == 0) {
            EXPECT_FALSE(fs::exists(c.dossier_tenu + NomFichierVerrou)) << "repris puis libéré";
        } else {
            EXPECT_NE(r.erreurs.find("Le répertoire de sauvegarde \n  " + c.dossier_tenu +
                                     " \nest déjà utilisé par Quelmo (machine \""),
                      std::string::npos)
                << r.erreurs;
            EXPECT_EQ(ContenuDossier(c.dossier_tenu), tenu);
            EXPECT_EQ(ContenuDossier(a + "Data/", NomFichierJournal), donnees);
            fs::remove(c.dossier_tenu + NomFichierVerrou);
        }
    }
}

} // namespace
} // namespace qlm
