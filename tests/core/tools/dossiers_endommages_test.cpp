/*
 * Checks that a data folder damaged by hand leads to one of two outcomes: the command is refused
 * with a nonzero code and nothing written, or it goes ahead and each corrected file is kept first
 * as "<name>.avant-correction". Prepare rebuilds the folder from the fixture before each case.
 * Each case then damages it, snapshots it and runs qlm-batch. The snapshot taken afterwards is
 * compared name by name against the one from before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;
using test::RemplaceDansFichier;

const std::string Fixture = test::FixtureReunion();

using Contenu = std::map<std::string, std::string>;

// Appends bytes to a file's end, so what was already there stays and only extra lines follow.
void Ajoute(const std::string& chemin, const std::string& fin) { test::EcritOctets(chemin, LitOctets(chemin) + fin); }

// The fixture's data folder after two starts, so that every file is as the program writes it.
class DossiersEndommages : public test::EssaiQlmBatch {
protected:
    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        Prepare();
    }

    // The folder is removed first so that a file left or renamed by an earlier case cannot survive
    // the copy. The journal is deleted so that the next run's journal holds only its own lines, as
    // checked for the copy names.
    void Prepare()
    {
        fs::remove_all(donnees);
        fs::copy(Fixture, donnees);
        for (int fois = 0; fois < 2; ++fois) ASSERT_EQ(Lance("config").code, 0);
        fs::remove(donnees + "Journal.log");
    }
};

TEST_F(DossiersEndommages, RefusSansRienEcrireOuCorrectionAvecCopie)
{
    const std::string etab = "Etab.cfg";
    const std::string reunion = "Qlm00001.reu";
    struct Cas {
        const char* nom;
        std::function<void(const std::string& donnees)> abime;
        std::string commande;
        bool accepte;
        std::string texte;                  // in what qlm-batch printed
        // Files expected to be rewritten; each must also appear as "<name>.avant-correction"
        // holding the damaged bytes.
        std::vector<std::string> corriges{};  // files written back with their copy
        // When true, the base folder is passed as a path relative to the current directory rather
        // than an absolute one.
        bool base_relative = false;
    };
    // The exact text of Monday's session end in the fixture's meeting file, used to find that
    // session line.
    const std::string date_fin_lundi = "45000.7916666666642413474619389";
    const std::vector<Cas> cas = {
        {"dossier de base relatif", [](const std::string&) {}, "ouvre 1", true, "Créneaux 9", {}, true},
        {"valeurs après les salles",
         [&](const std::string& d) { Ajoute(d + etab, "0\r\n0\r\n"); }, "ouvre 1", false,
         "Etab.cfg\" est endommagé (ligne 99) : valeur '0' en trop après les salles."},
        {"lignes après le dernier élève",
         [](const std::string& d) { Ajoute(d + "Qlm00001.cla", "DUVAL Max\r\n105\r\n"); }, "ouvre 1", false,
         "Qlm00001.cla\" est endommagé (ligne 10) : valeur 'DUVAL Max' en trop après le dernier élève."},
        {"nombre négatif d'élèves",
         [](const std::string& d) { RemplaceDansFichier(d + "Qlm00002.cla", "\r\n1\r\n", "\r\n-1\r\n"); }, "ouvre 1", false,
         "Qlm00002.cla\" est endommagé (ligne 3) : nombre négatif -1."},
        {"ligne abîmée citée en 40 caractères",
         [](const std::string& d) { RemplaceDansFichier(d + "Qlm00002.cla", "\r\n104", "\r\n" + std::string(100000, '7')); },
         "ouvre 1", false,
         "'" + std::string(40, '7') + "...' n'est pas une valeur entière correcte"},
        // Class 6B renumbered by hand: its pupil file is not found, the services that name
        // it and the pupil of the meeting are dropped, each file kept before.
        {"numéro de classe changé",
         [](const std::string& d) { RemplaceDansFichier(d + "Etab.cfg", "6B\r\n\r\n\r\n\r\n2\r\n", "6B\r\n\r\n\r\n\r\n7\r\n"); },
         "ouvre 1", true, "Classe 6B : fichier non trouvé.", {etab, reunion}},
        {"fenêtre de présence après sa séance",
         [&](const std::string& d) {
             // Théo's window of Monday ends an hour after the session.
             RemplaceDansFichier(d + reunion, "104 1 0 333 1 333\r\n2\r\n45000.75 " + date_fin_lundi,
                      "104 1 0 333 1 333\r\n2\r\n45000.75 45000.8333333333");
         },
         "place 1 --graine 3", true, "Placement complet terminé - Vérification : OK", {reunion}},
        {"séance de deux ans",
         [&](const std::string& d) { RemplaceDansFichier(d + reunion, "45000.75 " + date_fin_lundi, "45000.75 45730.79"); },
         "ouvre 1", false, "est endommagé (ligne 19) : La réunion compte trop de créneaux (plus de 5000)."},
        {"préférences à corriger et fichier d'élèves refusé",
         [](const std::string& d) {
             std::vector<std::string> lignes = test::LignesCrLf(LitOctets(d + "Preferences.cfg"));
             lignes[5] = "illisible";
             std::string octets;
             for (const std::string& ligne : lignes) octets += ligne + "\r\n";
             test::EcritOctets(d + "Preferences.cfg", octets);
             RemplaceDansFichier(d + "Qlm00002.cla", "\r\n1\r\n", "\r\n-3\r\n");
         },
         "ouvre 1", false, "nombre négatif -3"},
        {"placement refusé par le verrou",
         [&](const std::string& d) { RemplaceDansFichier(d + reunion, "\r\n1 1 0 0 1 1 75\r\n", "\r\n1 1 0 1 1 1 75\r\n"); },
         "place 1 --partiel", false, "Placement refusé."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Prepare();
        c.abime(donnees);
        const Contenu avant = test::ContenuDossier(donnees);

        const std::string dossier_base = c.base_relative ? fs::relative(base).string() : base;
        // Guards that fs::relative really gave a relative path, so the case tests what its name
        // says.
        ASSERT_FALSE(c.base_relative && fs::path(dossier_base).is_absolute());
        const Resultat r = test::LanceQlmBatch(dossier_base, c.commande, dossier.chemin());
        // A code of -1 counts as neither outcome, so the case stops there.
        ASSERT_NE(r.code, -1);
        EXPECT_NE((r.sortie + r.erreurs).find(c.texte), std::string::npos) << r.sortie << r.erreurs;

        Contenu apres = test::ContenuDossier(donnees);
        // The journal is written by accepted and refused runs alike, so it is left out of the
        // comparison.
        apres.erase("Journal.log");
        if (!c.accepte) {
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(apres == avant) << "a file was written";
            continue;
        }
        EXPECT_EQ(r.code, 0) << r.erreurs;
        // Expected names: every file from before, plus one copy per corrected file. Any other new
        // file fails the set comparison below.
        std::set<std::string> attendus;
        for (const auto& [nom, octets] : avant) attendus.insert(nom);
        for (const std::string& nom : c.corriges) {
            attendus.insert(nom + ".avant-correction");
            EXPECT_EQ(apres[nom + ".avant-correction"], avant.at(nom)) << nom;
            EXPECT_NE(apres[nom], avant.at(nom)) << nom;
            EXPECT_NE(LitOctets(donnees + "Journal.log").find(nom + ".avant-correction"), std::string::npos);
        }
        std::set<std::string> presents;
        for (const auto& [nom, octets] : apres) presents.insert(nom);
        EXPECT_EQ(presents, attendus);
        // Files outside the corrected list must come back byte for byte as they were.
        for (const auto& [nom, octets] : avant)
            if (std::find(c.corriges.begin(), c.corriges.end(), nom) == c.corriges.end()) {
                EXPECT_EQ(apres[nom], octets) << nom;
            }
    }
}

TEST_F(DossiersEndommages, SeanceDeDeuxAnsRefuseeAvecPeuDeMemoire)
{
    // 45000.75 to 45730.79 spans about 730 days, far past the 5000-slot limit.
    RemplaceDansFichier(donnees + "Qlm00001.reu", "45000.75 45000.7916666666642413474619389", "45000.75 45730.79");
    // 50 MB of heap at most: past that qlm-batch's allocation fails and the refusal is not told.
    const Resultat r = test::LanceQlmBatch(base, "ouvre 1", dossier.chemin(), 50 * 1024, test::DelaiGardeSecondes);
    // Passing under this cap shows that the slot count is refused without the program taking more
    // memory than the cap allows.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("La réunion compte trop de créneaux (plus de 5000)."), std::string::npos) << r.erreurs;
}

} // namespace
} // namespace qlm
