/*
 * Tests the instance generator. The same seed must give byte-identical data folders, and each size
 * up to L must load without any correction. The L instance must have the expected shape and mix of
 * requests. The bundled example folder must equal the generator's output and open through the
 * qlm-batch program with no correction. GenereDans is the common step: it clears the global data
 * G, generates into G, then writes G to a folder. The loading checks rebuild G from that folder,
 * so they compare what the program reads with what was written.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/base/codes.h"
#include "data/base/globales.h"
#include "data/meeting/chargement_reunion.h"
#include "data/meeting/creneaux.h"
#include "data/meeting/demandes.h"
#include "generateur/generateur.h"
#include "support/dossier_temporaire.h"
#include "support/interface_scriptee.h"
#include "support/qlm_batch.h"
#include "text/encodage.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

// Turns a size name into its parameters and throws invalid_argument for an unknown name, so a typo
// fails the test instead of giving an empty size.
gen::TailleInstance Taille(const std::string& nom)
{
    const auto taille = gen::TailleParNom(nom);
    if (!taille) throw std::invalid_argument(nom);
    return *taille;
}

void GenereDans(const std::string& dossier, uint32_t graine, const std::string& taille)
{
    // GenereInstance fills the global data, so G is cleared first; otherwise an earlier test's
    // meeting would be written as well.
    ReinitialiseDonneesGlobales();
    gen::GenereInstance(graine, Taille(taille));
    // A fatal ASSERT here returns only from this helper, so the calling test keeps running after a
    // failed write.
    ASSERT_TRUE(gen::EcritDossierDonnees(dossier));
}

// The journal lines of the merge and the checks (four blanks, no time) that do not say "OK".
std::vector<std::string> LignesDeCorrection(const std::vector<std::string>& journal)
{
    std::vector<std::string> lignes;
    for (const std::string& ligne : journal)
        if (ligne.rfind("    ", 0) == 0 && (ligne.size() < 4 || ligne.substr(ligne.size() - 4) != ": OK"))
            lignes.push_back(ligne);
    return lignes;
}

TEST(Generateur, MemeGraineMemeDossierOctetPourOctet)
{
    test::DossierTemporaire dossier;
    GenereDans(dossier.chemin() + "a", 7, "M");
    GenereDans(dossier.chemin() + "b", 7, "M");
    GenereDans(dossier.chemin() + "c", 8, "M");
    const auto a = test::ContenuDossier(dossier.chemin() + "a");
    const auto c = test::ContenuDossier(dossier.chemin() + "c");
    // Expects 24 pupil files plus four others; these counts belong to size M.
    ASSERT_EQ(a.size(), 24u + 4u);  // pupil files, Etab.cfg, Etablissement.cfg, preferences, meeting
    // Seed 7 run twice must give identical maps of file name to bytes, and seed 8 must change both
    // the meeting file and the class file.
    EXPECT_TRUE(a == test::ContenuDossier(dossier.chemin() + "b"));
    EXPECT_NE(a.at("Qlm00001.reu"), c.at("Qlm00001.reu"));
    EXPECT_NE(a.at("Qlm00001.cla"), c.at("Qlm00001.cla"));
}

// What the program finds when it starts on the folder and opens the meeting: no message, no
// correction, nothing written back. The sizes past L (L4, L8) take seconds each: the
// benchmark, which loads them, refuses them when their load corrects anything.
TEST(Generateur, DossierSeChargeSansCorrection)
{
    const int familles_l = Taille("L").familles;
    for (const std::string& nom : gen::NomsTailles()) {
        const gen::TailleInstance taille = Taille(nom);
        // Sizes with more families than L are skipped here.
        if (taille.familles > familles_l) continue;
        SCOPED_TRACE(nom);
        test::DossierTemporaire dossier;
        test::InterfaceScripteeInstallee interface;
        const std::string donnees = dossier.chemin() + "Data/";
        GenereDans(donnees, 11, nom);
        // The request count is taken from the generated meeting before G is cleared, so it can be
        // compared with the count after loading.
        const int32_t demandes = G.Reunions.at(0).nb_rdv_demandes;
        const auto avant = test::ContenuDossier(donnees);

        // G is cleared and reloaded from the folder, so the checks see only what was written to
        // disk.
        ReinitialiseDonneesGlobales();
        InitialiseDonneesGlobales(dossier.chemin());
        ASSERT_EQ(G.Reunions.size(), 1u);
        G.ReunionCourante = std::make_unique<RReunion>(G.Reunions[0]);
        ASSERT_TRUE(OuvreEtChargeReunion(*G.ReunionCourante, false));

        const RReunion& reunion = *G.ReunionCourante;
        // The first message is streamed only when the list is not empty, which is exactly when the
        // check has failed.
        EXPECT_TRUE(interface.iu.messages.empty()) << interface.iu.messages.front().texte;
        EXPECT_EQ(LignesDeCorrection(G.Journal), std::vector<std::string>{});
        EXPECT_FALSE(reunion.modifiee);
        EXPECT_EQ(reunion.nb_eleves, taille.familles);
        EXPECT_EQ(reunion.nb_profs, taille.professeurs);
        EXPECT_EQ(reunion.nb_creneaux, taille.seances * taille.creneaux_par_seance);
        EXPECT_EQ(reunion.nb_rdv_demandes, demandes);
        // Loading must not rewrite any file in the folder.
        EXPECT_TRUE(test::ContenuDossier(donnees) == avant);
    }
}

// The benchmark instance looks like a real meeting: the counts asked for, every kind of
// request, and fixed times that a placement can honour.
TEST(Generateur, InstanceConformeASaTaille)
{
    test::DossierTemporaire dossier;
    const gen::TailleInstance taille = Taille("L");
    gen::GenereInstance(5, taille);
    RReunion& reunion = G.Reunions.at(0);

    // Expects about four requests per family, within ten percent: with 1000 families, between 3600
    // and 4400.
    EXPECT_NEAR(reunion.nb_rdv_demandes, 4 * taille.familles, 0.1 * 4 * taille.familles);
    EXPECT_EQ(reunion.intervalle, 1);

    int miroirs = 0, pauses = 0, fixes = 0, profs_reduits = 0, familles_reduites = 0;
    std::set<int32_t> priorites;
    std::map<int32_t, std::set<int32_t>> pris_prof;  // teacher id -> pauses and fixed slots
    std::map<int32_t, std::vector<int32_t>> fixes_famille;
    // Pauses are teacher requests whose partner is RDV_PAUSE, and each must use a slot where the
    // teacher is present, taken only once. Any other request is a mirror when the pupil holds the
    // same request pointing back at the teacher.
    for (RProf& prof : reunion.profs) {
        if (NombreCreneauxPresence(prof) < reunion.nb_creneaux) ++profs_reduits;
        for (const RRdv_dem& demande : prof.rdv_dem) {
            if (demande.partenaire == RDV_PAUSE) {
                ++pauses;
                EXPECT_TRUE(PresentAuCreneau(prof, demande.creneau_fixe));
                EXPECT_TRUE(pris_prof[prof.id].insert(demande.creneau_fixe).second);
                continue;
            }
            const REleve* eleve = RechercheEleve(reunion, demande.partenaire);
            ASSERT_NE(eleve, nullptr);
            // The pupil-side copy differs only in its partner, so the search key is the teacher's
            // request with the teacher's id as partner.
            RRdv_dem cle = demande;
            cle.partenaire = prof.id;
            if (RechercheDemande(eleve->rdv_dem.begin(), eleve->rdv_dem.end(), cle) != eleve->rdv_dem.end()) ++miroirs;
        }
    }
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves) {
            if (eleve.present && NombreCreneauxPresence(eleve) < reunion.nb_creneaux) ++familles_reduites;
            for (const RRdv_dem& demande : eleve.rdv_dem) priorites.insert(demande.priorite);
        }
    // Fixed times of both sides: both present, the slot taken once by the teacher, the
    // family's fixed times apart by more than the travel gap.
    auto verifie_fixe = [&](const RProf& prof, const REleve& eleve, const RRdv_dem& demande) {
        if (demande.creneau_fixe == RDV_LIBRE) return;
        ++fixes;
        EXPECT_EQ(demande.priorite, 8);
        EXPECT_TRUE(PresentAuCreneau(prof, demande.creneau_fixe) && PresentAuCreneau(eleve, demande.creneau_fixe));
        EXPECT_TRUE(pris_prof[prof.id].insert(demande.creneau_fixe).second);
        // With intervalle 1, a family's fixed slots 10 and 11 fail this check, while 10 and 12
        // pass.
        for (int32_t autre : fixes_famille[eleve.id]) EXPECT_GT(std::abs(autre - demande.creneau_fixe), reunion.intervalle);
        fixes_famille[eleve.id].push_back(demande.creneau_fixe);
    };
    for (RClasse& classe : reunion.classes)
        for (REleve& eleve : classe.eleves)
            for (const RRdv_dem& demande : eleve.rdv_dem) verifie_fixe(*RechercheProf(reunion, demande.partenaire), eleve, demande);
    for (RProf& prof : reunion.profs)
        for (const RRdv_dem& demande : prof.rdv_dem)
            if (demande.partenaire != RDV_PAUSE) verifie_fixe(prof, *RechercheEleve(reunion, demande.partenaire), demande);

    EXPECT_GT(miroirs, 0);
    EXPECT_GT(pauses, 0);
    EXPECT_GT(fixes, 0);
    EXPECT_GT(profs_reduits, 0);
    EXPECT_GT(familles_reduites, 0);
    // Every priority from 0 to 8 must appear among the pupils' requests; 8 is the priority fixed
    // requests carry.
    EXPECT_EQ(priorites, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Generateur, ExempleEstLaSortieDuGenerateur)
{
    test::DossierTemporaire dossier;
    // GraineExemple with the "exemple" size must reproduce the committed folder byte for byte, and
    // the failure message gives the command that rebuilds it.
    GenereDans(dossier.chemin() + "Exemple", gen::GraineExemple, "exemple");
    EXPECT_TRUE(test::ContenuDossier(dossier.chemin() + "Exemple") ==
                test::ContenuDossier(std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple"))
        << "resources/Exemple doit être refait : qlm-gen resources/Exemple exemple " << gen::GraineExemple;
}

TEST(Generateur, ExempleSOuvreParQlmBatchSansCorrection)
{
    test::DossierTemporaire dossier;
    const std::string donnees = dossier.chemin() + "Data";
    fs::copy(std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple", donnees);
    const auto avant = test::ContenuDossier(donnees);

    const test::ResultatQlmBatch resultat = test::LanceQlmBatch(dossier.chemin(), "ouvre 1", dossier.chemin());
    // A code of -1 means the program did not end normally, so the output checks after it would
    // mean nothing.
    ASSERT_NE(resultat.code, -1);  // it ended normally
    EXPECT_EQ(resultat.code, 0) << resultat.sortie << resultat.erreurs;

    auto apres = test::ContenuDossier(donnees);
    ASSERT_EQ(apres.count("Journal.log"), 1u);
    // The journal is written in CP1252 with CRLF line ends, so it is converted to UTF-8 and split
    // into lines before searching.
    const std::vector<std::string> journal = test::LignesCrLf(Cp1252VersUtf8(apres["Journal.log"]));
    // Journal.log is the only file opening may add; once it is removed, the folder must equal its
    // copy.
    apres.erase("Journal.log");
    EXPECT_TRUE(apres == avant);
    ASSERT_GE(journal.size(), 5u);
    EXPECT_NE(journal[0].find("Chargement de la configuration"), std::string::npos);
    EXPECT_NE(journal[1].find("Chargement de la réunion : Rencontres parents-professeurs"), std::string::npos);
    EXPECT_EQ(LignesDeCorrection(journal), std::vector<std::string>{});
}

} // namespace
} // namespace qlm
