#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/base/textes_constants.h"
#include "data/files/verrou_dossier.h"
#include "support/autre_utilisateur.h"
#include "support/changement_bloque.h"
#include "support/detenteurs_verrou.h"
#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::LitOctets;

const std::string Fixture = test::FixtureReunion();

// qlm-batch on a copy of the meeting fixture's data folder, started twice so that its
// files are as the program writes them.
class CommandesSauvegarde : public test::EssaiQlmBatch {
protected:
    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        fs::copy(Fixture, donnees);
        for (int fois = 0; fois < 2; ++fois) ASSERT_EQ(Lance("config").code, 0);
    }
    const std::string cle = dossier.chemin() + "Clé USB/";
    Resultat Lance(const std::string& commande, const std::string& dossier_cible) const
    {
        return EssaiQlmBatch::Lance(commande + " '" + dossier_cible + "'");
    }
    using EssaiQlmBatch::Lance;
};

TEST_F(CommandesSauvegarde, SauvegardePuisRestauration)
{
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    const Resultat sauvegarde = Lance("sauvegarde", cle);
    ASSERT_EQ(sauvegarde.code, 0) << sauvegarde.erreurs;
    EXPECT_NE(sauvegarde.erreurs.find("La configuration a été sauvegardée."), std::string::npos);
    EXPECT_EQ(test::ContenuDossier(cle, NomFichierJournal), donnees_avant);

    // The meeting deleted and a class changed since: the restore brings them back.
    fs::remove(donnees + "Qlm00001.reu");
    test::RemplaceDansFichier(donnees + "Qlm00002.cla", "\r\n104\r\n", "\r\n105\r\n");
    const Resultat restauration = Lance("restaure", cle);
    ASSERT_EQ(restauration.code, 0) << restauration.erreurs;
    EXPECT_NE(restauration.erreurs.find("La configuration a été restaurée."), std::string::npos);
    EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);
    EXPECT_NE(LitOctets(donnees + "Journal.log").find("Restauration de la configuration"), std::string::npos);
    EXPECT_EQ(Lance("liste").sortie, "1\tRéunion parents-professeurs 6ème\n");
}

// A start stopped on a change it can neither finish nor undo: every command refuses, and the
// restore its message advises puts the folder back in service, the working folder set aside.
TEST_F(CommandesSauvegarde, RestaurationConseilleeParUnDemarrageBloque)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    const auto sauvegarde = test::ContenuDossier(cle, NomFichierJournal);
    ASSERT_TRUE(test::BloqueChangement(donnees));
    const Resultat arret = Lance("config");
    EXPECT_EQ(arret.code, 1);
    EXPECT_NE(arret.erreurs.find("restaurez une sauvegarde"), std::string::npos) << arret.erreurs;
    const auto travail = test::Arborescence(donnees + ".quelmo-changement/");

    const Resultat restauration = Lance("restaure", cle);
    ASSERT_EQ(restauration.code, 0) << restauration.erreurs;
    EXPECT_NE(restauration.erreurs.find("La configuration a été restaurée."), std::string::npos);
    // Where the working folder went, a hidden folder, is said once it is there.
    EXPECT_NE(restauration.erreurs.find("dans le dossier \n  " + donnees + ".quelmo-changement-interrompu \nCe dossier "
                                        "est caché"),
              std::string::npos)
        << restauration.erreurs;
    auto apres = test::ContenuDossier(donnees, NomFichierJournal);
    EXPECT_EQ(apres.erase(".quelmo-changement-interrompu"), 1u);
    EXPECT_EQ(apres, sauvegarde);
    EXPECT_EQ(test::Arborescence(donnees + ".quelmo-changement-interrompu/"), travail);
    EXPECT_EQ(Lance("config").code, 0);
}

TEST_F(CommandesSauvegarde, RefusSortentEnErreur)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    test::RemplaceDansFichier(cle + "Qlm00002.cla", "\r\n1\r\n", "\r\n-1\r\n");
    const auto sauvegarde = test::ContenuDossier(cle, NomFichierJournal);
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    const struct {
        std::string commande;
        int code;
        std::string message;
    } cas[] = {
        {"restaure '" + cle + "'", 1,
         "Restauration impossible : Le fichier \"" + cle + "Qlm00002.cla\" est endommagé (ligne 3) : nombre négatif -1."},
        {"sauvegarde '" + donnees + "'", 1, "La sauvegarde ne peut être effectuée dans le répertoire \n  " + donnees},
        {"restaure", 2, "Usage : restaure <dossier de sauvegarde>"},
        // The plain file in the way is named, not the folder asked for.
        {"sauvegarde '" + cle + "Qlm00001.reu/copie'", 1,
         "Impossible de créer le répertoire \n  " + cle + "Qlm00001.reu/copie/ \n" + cle +
             "Qlm00001.reu n'est pas un dossier \n\nSauvegarde annulée.\n"},
    };
    for (const auto& c : cas) {
        const Resultat r = Lance(c.commande);
        EXPECT_EQ(r.code, c.code) << c.commande;
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant) << c.commande;
        EXPECT_EQ(test::ContenuDossier(cle, NomFichierJournal), sauvegarde) << c.commande;
    }
}

TEST_F(CommandesSauvegarde, ReunionVideRefuseeSansAnnoncerDeReussite)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    test::EcritOctets(cle + "Qlm00001.reu", "");
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);

    const Resultat r = Lance("restaure", cle);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("Restauration impossible : Fichier " + cle + "Qlm00001.reu : Erreur dans la version du "
                             "fichier."),
              std::string::npos)
        << r.erreurs;
    EXPECT_EQ(r.erreurs.find("restaurée"), std::string::npos) << r.erreurs;
    EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);
}

// A backup whose file is no regular file (a share not mounted, a pipe, a folder): the copy
// would leave it out and the data folder's file of that name would go. The restore is refused
// before anything is copied, naming the file and what it is.
TEST_F(CommandesSauvegarde, SauvegardeAuFichierNonOrdinaireRefusee)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    // So that each name has a file to lose.
    fs::copy_file(std::string(QUELMO_SOURCE_DIR) + "/resources/Exemple/Etablissement.cfg", donnees + "Etablissement.cfg");
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    const auto sauvee = test::ContenuDossier(cle, NomFichierJournal);
    const std::string partage = dossier.chemin() + "partage/";  // not mounted
    const std::string ailleurs = dossier.chemin() + "ailleurs/";
    fs::create_directories(ailleurs);
    struct Cas {
        std::string nom;
        std::function<void(const std::string&)> cree;
        std::string nature;
    };
    const Cas cas_list[] = {
        {"Qlm00002.cla", [&](const std::string& chemin) { fs::create_symlink(partage + "Qlm00002.cla", chemin); },
         "un lien symbolique dont la cible \"" + partage + "Qlm00002.cla\" est introuvable"},
        {"Qlm00001.reu", [](const std::string& chemin) { ASSERT_EQ(mkfifo(chemin.c_str(), 0600), 0); },
         "un tube nommé"},
        {"Etablissement.cfg", [&](const std::string& chemin) { fs::create_symlink(ailleurs, chemin); },
         "un lien symbolique vers un dossier"},
        {"Etab.cfg", [](const std::string& chemin) { fs::create_directory(chemin); }, "un dossier"},
    };
    // The data differ from the backup, so that a restore would show.
    test::RemplaceDansFichier(donnees + "Qlm00002.cla", "\r\n104\r\n", "\r\n105\r\n");
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    for (const Cas& c : cas_list) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = cle + c.nom;
        fs::remove(chemin);
        c.cree(chemin);

        const Resultat r = Lance("restaure", cle);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.erreurs.find("Quelmo : Restauration impossible : Le fichier \"" + chemin + "\" n'a pas été lu : c'est " +
                                 c.nature + ", pas un fichier ordinaire.\n"),
                  std::string::npos)
            << r.erreurs;
        EXPECT_EQ(r.erreurs.find("Voulez-vous continuer"), std::string::npos) << r.erreurs;
        EXPECT_EQ(r.erreurs.find("restaurée"), std::string::npos) << r.erreurs;
        EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);

        fs::remove(chemin);
        test::EcritOctets(chemin, sauvee.at(c.nom));
    }
    // A sub-folder of the backup under another name is no data file: passed over.
    fs::create_directory(cle + "Archives");
    const Resultat r = Lance("restaure", cle);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), sauvee);
}

// A class file of the backup that this user may not read (another account's): refused before
// the question, named by its path in the backup; the data folder as it was.
TEST_F(CommandesSauvegarde, SauvegardeAuFichierIllisibleRefusee)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    test::RemplaceDansFichier(donnees + "Qlm00002.cla", "\r\n104\r\n", "\r\n105\r\n");
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    const std::string sorties = dossier.chemin() + "sorties/";
    fs::create_directory(sorties);

    Resultat r;
    {
        const test::AutreUtilisateur autre(dossier.chemin(), {donnees, sorties}, cle, {cle + "Qlm00002.cla"});
        r = test::LanceQlmBatch(base, "restaure '" + cle + "'", sorties);
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("Quelmo : Restauration impossible : Le fichier \"" + cle +
                             "Qlm00002.cla\" n'a pas pu être lu.\n"),
              std::string::npos)
        << r.erreurs;
    EXPECT_EQ(r.erreurs.find("Voulez-vous continuer"), std::string::npos) << r.erreurs;
    EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);
}

// A backup folder that is not there (a key pulled out, a mistyped path) or that is a file is
// no backup: said so, before anything about its lock.
TEST_F(CommandesSauvegarde, DossierAbsentSansSauvegarde)
{
    test::EcritOctets(dossier.chemin() + "fichier", "x");
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    for (const std::string& absent : {dossier.chemin() + "Clé retirée/", dossier.chemin() + "fichier/"}) {
        SCOPED_TRACE(absent);
        const Resultat r = Lance("restaure", absent);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.erreurs.find("Quelmo : Restauration impossible : aucune sauvegarde n'est présente dans ce "
                                 "répertoire.\n"),
                  std::string::npos)
            << r.erreurs;
        EXPECT_EQ(r.erreurs.find(NomFichierVerrou), std::string::npos) << r.erreurs;
        EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);
    }
    EXPECT_FALSE(fs::exists(dossier.chemin() + "Clé retirée"));
}

// A meeting file that does not read, beside the others and left out by every load: the
// restore, which loads the data folder at start and again once restored, names it once.
TEST_F(CommandesSauvegarde, ReunionIllisibleSignaleeUneFoisParLaRestauration)
{
    const std::string endommage = donnees + "Qlm00009.reu";
    const struct {
        const char* cas;
        std::function<void()> cree;
    } cas[] = {
        {"tube nommé", [&] { ASSERT_EQ(mkfifo(endommage.c_str(), 0644), 0); }},
        {"lien vers rien", [&] { fs::create_symlink(dossier.chemin() + "absent.reu", endommage); }},
    };
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        c.cree();
        const Resultat r = Lance("restaure", cle);
        EXPECT_EQ(r.code, 0) << r.erreurs;
        const std::string avertissement = "Le fichier \"" + endommage + "\" est laissé hors de la liste des réunions";
        const size_t premier = r.erreurs.find(avertissement);
        EXPECT_NE(premier, std::string::npos) << r.erreurs;
        EXPECT_EQ(r.erreurs.find(avertissement, premier + 1), std::string::npos) << r.erreurs;
        EXPECT_NE(r.erreurs.find("La configuration a été restaurée."), std::string::npos) << r.erreurs;
        fs::remove(endommage);
    }
}

// A lock left in a backup folder that this user may only read, by a program of another
// account whose lock file this user may not read (mode 600): its holder is unknown, as for a
// damaged lock, and --force-verrou passes over it. The backup folder is left as it was.
TEST_F(CommandesSauvegarde, VerrouIllisiblePasseAvecForceVerrou)
{
    ASSERT_EQ(Lance("sauvegarde", cle).code, 0);
    const auto sauvegarde = test::ContenuDossier(cle, NomFichierJournal);
    DetenteurVerrou termine = DetenteurCourant();
    termine.processus = test::ProcessusTermine();
    test::EcritOctets(cle + NomFichierVerrou, OctetsVerrou(termine));
    const auto sauvegarde_verrouillee = test::ContenuDossier(cle);
    test::RemplaceDansFichier(donnees + "Qlm00002.cla", "\r\n104\r\n", "\r\n105\r\n");
    const auto donnees_avant = test::ContenuDossier(donnees, NomFichierJournal);
    const std::string sorties = dossier.chemin() + "sorties/";
    fs::create_directory(sorties);

    Resultat refus, force;
    {
        const test::AutreUtilisateur autre(dossier.chemin(), {donnees, sorties}, cle, {cle + NomFichierVerrou});
        refus = test::LanceQlmBatch(base, "restaure '" + cle + "'", sorties);
        EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), donnees_avant);
        force = test::LanceQlmBatch(base, "restaure '" + cle + "' --force-verrou", sorties);
    }
    EXPECT_EQ(refus.code, 1);
    EXPECT_NE(refus.erreurs.find("Le répertoire de sauvegarde \n  " + cle + " \nest verrouillé, mais son fichier " +
                                 NomFichierVerrou + " ne peut être lu (accès refusé)"),
              std::string::npos)
        << refus.erreurs;
    EXPECT_EQ(force.code, 0) << force.erreurs;
    EXPECT_NE(force.erreurs.find("La configuration a été restaurée."), std::string::npos) << force.erreurs;
    EXPECT_EQ(test::ContenuDossier(donnees, NomFichierJournal), sauvegarde);
    EXPECT_EQ(test::ContenuDossier(cle), sauvegarde_verrouillee);
}

} // namespace
} // namespace qlm
