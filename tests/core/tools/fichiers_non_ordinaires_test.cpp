#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

#include "data/base/textes_constants.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;

// Every entry of the folder as it stands, links not followed: a link's target, a pipe
// marked, a file's bytes. The journal, which every run writes, is left out.
std::map<std::string, std::string> Entrees(const std::string& dossier)
{
    std::map<std::string, std::string> entrees;
    for (const fs::directory_entry& entree : fs::directory_iterator(dossier)) {
        const std::string nom = entree.path().filename().string();
        if (nom == NomFichierJournal) continue;
        if (entree.is_symlink()) entrees[nom] = "lien -> " + fs::read_symlink(entree.path()).string();
        else if (entree.is_fifo()) entrees[nom] = "tube";
        else entrees[nom] = LitOctets(entree.path().string());
    }
    return entrees;
}

// The meeting fixture after two starts, so that every file is as the program writes it, and
// beside it a pipe and a link to /dev/zero.
class FichiersNonOrdinaires : public test::EssaiQlmBatch {
protected:
    const std::string tube = dossier.chemin() + "tube.xml";
    const std::string zero = dossier.chemin() + "zero.txt";

    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::copy(test::FixtureReunion(), donnees);
        for (int fois = 0; fois < 2; ++fois) ASSERT_EQ(Lance("config").code, 0);
        ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", zero);
    }
};

// An import source or a school file that is no regular file: the command ends (a wait on
// the pipe would be killed by the guard), names it and what it is, changes nothing and lets
// the data folder go.
TEST_F(FichiersNonOrdinaires, RefusesAussitotRienNeChangeLeDossierEstLibere)
{
    const std::string etab = donnees + "Etab.cfg";
    const std::string preferences = donnees + "Preferences.cfg";
    const std::string classe = donnees + "Qlm00001.cla";
    const std::string etablissement = donnees + "Etablissement.cfg";
    const std::string partage = dossier.chemin() + "partage/";  // a share that is not mounted
    const std::string refus = "\" n'a pas été lu : c'est ";
    // The school file (when there is one) set aside under ".vrai", a pipe or a link to
    // nothing in its place.
    const auto remplace = [&](const std::string& chemin, bool par_un_tube) {
        return [=] {
            if (fs::exists(chemin)) fs::rename(chemin, chemin + ".vrai");
            if (par_un_tube) ASSERT_EQ(mkfifo(chemin.c_str(), 0600), 0);
            else fs::create_symlink(partage + fs::path(chemin).filename().string(), chemin);
        };
    };
    struct Cas {
        std::string nom;
        std::function<void()> prepare;
        std::string commande;
        std::string chemin;  // the file named
        std::string nature;
    };
    const std::vector<Cas> cas_list = {
        {"liste d'élèves : tube", [] {}, "import-eleves 6A '" + tube + "'", tube, "un tube nommé"},
        {"liste d'élèves : lien vers /dev/zero", [] {}, "import-eleves 6A '" + zero + "'", zero,
         "un lien symbolique vers un fichier de périphérique"},
        {"export Sconet : tube", [] {}, "import-sconet '" + tube + "'", tube, "un tube nommé"},
        {"export Sconet : lien vers /dev/zero", [] {}, "import-sconet '" + zero + "'", zero,
         "un lien symbolique vers un fichier de périphérique"},
        {"Etab.cfg : lien vers rien", remplace(etab, false), "ouvre 1", etab,
         "un lien symbolique dont la cible \"" + partage + "Etab.cfg\" est introuvable"},
        {"Etab.cfg : tube", remplace(etab, true), "ouvre 1", etab, "un tube nommé"},
        {"Preferences.cfg : lien vers rien", remplace(preferences, false), "config", preferences,
         "un lien symbolique dont la cible \"" + partage + "Preferences.cfg\" est introuvable"},
        {"Preferences.cfg : tube", remplace(preferences, true), "config", preferences, "un tube nommé"},
        {"Etablissement.cfg : lien vers rien", remplace(etablissement, false), "config", etablissement,
         "un lien symbolique dont la cible \"" + partage + "Etablissement.cfg\" est introuvable"},
        {"fichier d'une classe : tube", remplace(classe, true), "ouvre 1", classe, "un tube nommé"},
    };
    for (const Cas& c : cas_list) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        const auto avant = Entrees(donnees);

        const Resultat resultat = test::LanceQlmBatch(base, c.commande, dossier.chemin(), 0, test::DelaiGardeSecondes);
        EXPECT_EQ(resultat.code, 1) << resultat.erreurs;
        EXPECT_NE(resultat.erreurs.find("Le fichier \"" + c.chemin + refus + c.nature + ", pas un fichier ordinaire."),
                  std::string::npos)
            << resultat.erreurs;
        EXPECT_EQ(Entrees(donnees), avant);

        // Let go: once the school file is back, the next command opens the meeting.
        for (const std::string& chemin : {etab, preferences, classe, etablissement}) {
            if (!fs::is_symlink(chemin) && !fs::is_fifo(chemin)) continue;
            fs::remove(chemin);
            if (fs::exists(chemin + ".vrai")) fs::rename(chemin + ".vrai", chemin);
        }
        const Resultat suivant = Lance("ouvre 1");
        EXPECT_EQ(suivant.code, 0) << suivant.erreurs;
    }
}

} // namespace
} // namespace qlm
