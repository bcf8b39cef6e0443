/*
 * Checks PrepareDossierDonnees, which prepares a subfolder of the folder set by
 * FixeDossierApplication. The example subfolder is copied from a resources folder, while Data is
 * created empty. A later call copies only the files that are missing and keeps the user's edits. A
 * copy cut off by a file size limit leaves no partial file and can be retried. Each refusal shows
 * one error message.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "data/base/globales.h"
#include "data/files/dossier_donnees.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::EcritOctets;
using test::LitOctets;

// A resources folder whose Exemple/ holds a structure file and a meeting file.
class DossierDonnees : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(ressources + "Exemple");
        EcritOctets(ressources + "Exemple/Etab.cfg", "structure\r\n");
        EcritOctets(ressources + "Exemple/Qlm00001.reu", "réunion\r\n");
    }

    test::InterfaceScripteeInstallee ui;
    test::DossierTemporaire base;
    test::DossierTemporaire installees;
    // Initialised from `installees`, so it must stay declared after that member.
    std::string ressources = installees.chemin();
};

TEST_F(DossierDonnees, ExempleCopieLaPremiereFoisSeulement)
{
    FixeDossierApplication(base.chemin());
    ASSERT_TRUE(PrepareDossierDonnees(SousDossierExemple, ressources));
    EXPECT_EQ(LitOctets(base.chemin() + "Exemple/Etab.cfg"), "structure\r\n");
    EXPECT_EQ(LitOctets(base.chemin() + "Exemple/Qlm00001.reu"), "réunion\r\n");

    // The user's changes stay: the folder is complete, nothing is copied again.
    EcritOctets(base.chemin() + "Exemple/Qlm00001.reu", "modifiée\r\n");
    ASSERT_TRUE(PrepareDossierDonnees(SousDossierExemple, ressources));
    EXPECT_EQ(LitOctets(base.chemin() + "Exemple/Qlm00001.reu"), "modifiée\r\n");
    EXPECT_TRUE(ui.iu.messages.empty());
}

TEST_F(DossierDonnees, CopieInterrompueTermineeEnsuite)
{
    // A copy cut short before its structure file: the missing files come, the others stay.
    FixeDossierApplication(base.chemin());
    fs::create_directories(base.chemin() + "Exemple");
    EcritOctets(base.chemin() + "Exemple/Qlm00001.reu", "déjà là\r\n");
    ASSERT_TRUE(PrepareDossierDonnees(SousDossierExemple, ressources));
    EXPECT_EQ(LitOctets(base.chemin() + "Exemple/Etab.cfg"), "structure\r\n");
    EXPECT_EQ(LitOctets(base.chemin() + "Exemple/Qlm00001.reu"), "déjà là\r\n");
}

// Writes beyond this many bytes fail in this process while it lives (root too).
class LimiteTailleFichiers {
public:
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it makes
    // the write fail instead. Only the soft limit changes, so the saved limits can be put back.
    explicit LimiteTailleFichiers(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_avant_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant_;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTailleFichiers()
    {
        // The limit is restored before the signal handler, so no write can raise the
        // default-killing signal while the low limit is still in force.
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_avant_);
    }

private:
    rlimit avant_{};
    void (*signal_avant_)(int) = SIG_DFL;
};

TEST_F(DossierDonnees, CopieEchoueeSansFichierTronque)
{
    // A meeting file larger than the disk lets through: the copy fails, and no half of it
    // stays to be taken for the whole file the next time.
    const std::string grand(64 * 1024, 'x');
    EcritOctets(ressources + "Exemple/Qlm00001.reu", grand);
    FixeDossierApplication(base.chemin());
    {
        // The block ends the limit before the checks and the retry, which must write freely.
        LimiteTailleFichiers limite(4096);
        EXPECT_FALSE(PrepareDossierDonnees(SousDossierExemple, ressources));
    }
    ASSERT_EQ(ui.iu.messages.size(), 1u);
    EXPECT_EQ(ui.iu.messages[0].icone, Icone::Erreur);
    // Neither file stays: a truncated copy would later look complete.
    EXPECT_FALSE(fs::exists(base.chemin() + "Exemple/Qlm00001.reu"));
    EXPECT_FALSE(fs::exists(base.chemin() + "Exemple/Etab.cfg"));

    ASSERT_TRUE(PrepareDossierDonnees(SousDossierExemple, ressources));
    EXPECT_EQ(fs::file_size(base.chemin() + "Exemple/Qlm00001.reu"), grand.size());
    EXPECT_TRUE(LitOctets(base.chemin() + "Exemple/Qlm00001.reu") == grand);
    // Exactly two entries, so the retry left no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(base.chemin() + "Exemple"), fs::directory_iterator()), 2);
}

TEST_F(DossierDonnees, RefusAvecMessage)
{
    const struct {
        const char* cas;
        const char* sous_dossier;
        bool sans_ressources;
        bool fichier_a_la_place;
    } cas[] = {
        {"exemple absent des ressources", SousDossierExemple, true, false},
        {"un fichier porte le nom du dossier", SousDossierExemple, false, true},
        {"un fichier porte le nom de Data", SousDossierDonnees, false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // A fresh application folder per case keeps a file left by one case from affecting the
        // next.
        test::DossierTemporaire autre_base;
        FixeDossierApplication(autre_base.chemin());
        std::string nom = c.sous_dossier;
        // The subfolder constant ends with a separator; dropping it gives the plain name a
        // blocking file can take.
        nom.pop_back();
        if (c.fichier_a_la_place) EcritOctets(autre_base.chemin() + nom, "fichier");
        ui.iu.messages.clear();
        // The first case passes an empty folder as resources, so Exemple is missing from them.
        EXPECT_FALSE(PrepareDossierDonnees(c.sous_dossier, c.sans_ressources ? autre_base.chemin() : ressources));
        ASSERT_EQ(ui.iu.messages.size(), 1u);
        EXPECT_EQ(ui.iu.messages[0].icone, Icone::Erreur);
        EXPECT_NE(ui.iu.messages[0].texte.find("Quelmo reste dans le dossier de données actuel."), std::string::npos);
        EXPECT_FALSE(fs::exists(autre_base.chemin() + nom + "/Etab.cfg"));
    }
}

// Data is created empty even though the resources hold an example folder.
TEST_F(DossierDonnees, DataCreeSansCopie)
{
    FixeDossierApplication(base.chemin());
    ASSERT_TRUE(PrepareDossierDonnees(SousDossierDonnees, ressources));
    EXPECT_TRUE(fs::is_directory(base.chemin() + "Data"));
    EXPECT_TRUE(fs::is_empty(base.chemin() + "Data"));
}

} // namespace
} // namespace qlm
