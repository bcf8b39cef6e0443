#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <csignal>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/base/globales.h"
#include "data/files/changement_dossier.h"
#include "data/files/sauvegarde_restauration.h"
#include "data/files/verrou_dossier.h"
#include "data/meeting/chargement_reunion.h"
#include "support/autre_utilisateur.h"
#include "support/detenteurs_verrou.h"
#include "support/dates_fichiers.h"
#include "support/dossier_temporaire.h"
#include "support/execution_surveillee.h"
#include "support/interface_scriptee.h"
#include "support/jeu_reunion.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;
using test::EcritOctets;
using test::LitOctets;
using test::Arborescence;
using test::RemplaceDansFichier;

const std::string Fixture = test::FixtureReunion();

std::vector<std::string> NomsReunions()
{
    std::vector<std::string> noms;
    for (const RReunion& r : G.Reunions) noms.push_back(r.nom);
    return noms;
}

// What a load puts in memory, to tell whether memory changed.
std::vector<std::string> Memoire()
{
    std::vector<std::string> etat = NomsReunions();
    for (const RClasse& classe : G.Structure.ClassesEtab)
        etat.push_back(classe.nom + " " + std::to_string(classe.eleves.size()));
    for (const RProf& prof : G.Structure.Professeurs) etat.push_back(prof.nom);
    etat.insert(etat.end(), G.Journal.begin(), G.Journal.end());
    etat.push_back(G.PrefQlm.dossier_donnees);
    etat.push_back(G.PrefQlm.dossier_sauvegarde);
    return etat;
}

// A copier that fails on its n-th file (1-based) and copies the others.
CopieurFichier EchoueAu(int rang)
{
    auto compte = std::make_shared<int>(0);
    return [compte, rang](const std::string&, const std::string&, std::string& erreur, const Copie& copie) {
        if (++*compte == rang) {
            erreur = "Permission non accordée";
            return false;
        }
        return copie(erreur);
    };
}

// A program of this machine that runs for the life of the object: a child waiting, with
// the lock file's bytes that name it.
class ProgrammeEnCours {
public:
    ProgrammeEnCours()
    {
        int octets[2], fin[2];
        if (pipe(octets) != 0 || pipe(fin) != 0) throw std::runtime_error("pipe");
        enfant_ = fork();
        if (enfant_ == 0) {
            close(octets[0]);
            close(fin[1]);
            const std::string moi = OctetsVerrou(DetenteurCourant());
            [[maybe_unused]] ssize_t ecrit = write(octets[1], moi.data(), moi.size());
            close(octets[1]);
            char octet;
            [[maybe_unused]] ssize_t lu = read(fin[0], &octet, 1);  // until the parent lets go
            _exit(0);
        }
        close(octets[1]);
        close(fin[0]);
        fin_ = fin[1];
        char tampon[512];
        for (ssize_t n; (n = read(octets[0], tampon, sizeof tampon)) != 0;)
            if (n > 0) verrou_.append(tampon, size_t(n));
            else if (errno != EINTR) break;
        close(octets[0]);
    }
    ~ProgrammeEnCours()
    {
        close(fin_);
        waitpid(enfant_, nullptr, 0);
    }
    ProgrammeEnCours(const ProgrammeEnCours&) = delete;
    ProgrammeEnCours& operator=(const ProgrammeEnCours&) = delete;

    pid_t Processus() const { return enfant_; }
    const std::string& Verrou() const { return verrou_; }

private:
    pid_t enfant_ = -1;
    int fin_ = -1;
    std::string verrou_;
};

class SauvegardeRestauration : public testing::Test {
protected:
    void SetUp() override { ui.iu.messages.clear(); }  // the new Preferences.cfg's notice
    void TearDown() override
    {
        FixeCopieurFichier(nullptr);
        FixeRenommeurFichier(nullptr);
    }

    test::DossierTemporaire nouvelle_base;  // before the fixture: its folder resets the globals
    test::InterfaceScripteeInstallee ui;
    test::JeuReunion jeu{Fixture};
    std::string base = jeu.dossier.chemin();
    std::string sauvegarde = base + "Cle USB/Sauvegarde/";
};

TEST_F(SauvegardeRestauration, SauvegardePuisRestaurationDansUneNouvelleBase)
{
    // Preferences.cfg as a load writes it back, so that the reload after the restore
    // leaves it byte for byte.
    ChargePreferences(G.PrefQlm);
    fs::create_directory(jeu.donnees + "Archives");
    EcritOctets(jeu.donnees + "Archives/vieux.reu", "x");
    const auto donnees = Arborescence(jeu.donnees);
    const auto reunions = NomsReunions();

    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    auto attendu = donnees;
    attendu.erase("Archives");
    attendu.erase("Archives/vieux.reu");
    EXPECT_EQ(Arborescence(sauvegarde), attendu);  // the files only, byte for byte
    ASSERT_EQ(ui.iu.messages.size(), 2u);
    EXPECT_EQ(ui.iu.messages[0].icone, Icone::Question);
    EXPECT_EQ(ui.iu.messages[1].texte, "La configuration a été sauvegardée.");
    ASSERT_TRUE(DateSauvegarde(sauvegarde).has_value());
    EXPECT_GT(*DateSauvegarde(sauvegarde), Maintenant() - 1.0 / 24);
    EXPECT_EQ(InfoSauvegarde(sauvegarde), "Sauvegarde du " + FormateDateHeure("c", *DateSauvegarde(sauvegarde)));
    EXPECT_FALSE(SauvegardePresente(jeu.donnees + "Archives/"));
    EXPECT_EQ(DateSauvegarde(jeu.donnees + "Archives/"), std::nullopt);
    EXPECT_EQ(InfoSauvegarde(jeu.donnees + "Archives/"), "Aucune sauvegarde n'est présente dans ce répertoire");

    // A second backup replaces the first.
    EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    EXPECT_EQ(LitOctets(sauvegarde + "Qlm00001.cla"), "changé\r\n");
    EcritOctets(jeu.donnees + "Qlm00001.cla", donnees.at("Qlm00001.cla"));
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));

    // Restored into a base folder of its own, as on another computer.
    FixeDossierApplication(nouvelle_base.chemin());
    InitialiseDonneesGlobales(nouvelle_base.chemin());
    ASSERT_TRUE(G.Reunions.empty());
    ASSERT_TRUE(RestaurationConfiguration(sauvegarde));
    EXPECT_EQ(Arborescence(nouvelle_base.chemin() + "Data/"), attendu);
    EXPECT_EQ(NomsReunions(), reunions);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    EXPECT_EQ(ui.iu.messages.back().texte, "La configuration a été restaurée.");
    ASSERT_FALSE(G.Journal.empty());
    EXPECT_NE(G.Journal.back().find("Restauration de la configuration"), std::string::npos);
    // Nothing was left beside the folders.
    EXPECT_EQ(Arborescence(base + "Cle USB/").size(), attendu.size() + 1);
    EXPECT_EQ(Arborescence(nouvelle_base.chemin()).size(), attendu.size() + 1);
}

TEST_F(SauvegardeRestauration, RestaurationEchoueeLaisseDonneesEtMemoire)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    EcritOctets(sauvegarde + "Qlm00001.reu", "abîmée\r\n");
    const auto donnees = Arborescence(jeu.donnees);
    const auto reunions = NomsReunions();
    const size_t profs = G.Structure.Professeurs.size();
    const auto journal = G.Journal;

    FixeCopieurFichier(EchoueAu(3));
    ui.iu.messages.clear();
    EXPECT_FALSE(RestaurationConfiguration(sauvegarde));
    ASSERT_EQ(ui.iu.messages.size(), 2u);
    // Files copied by name: Etab.cfg, Preferences.cfg, then Qlm00001.cla.
    EXPECT_EQ(ui.iu.messages[1].texte,
              "Erreur lors de la restauration du fichier Qlm00001.cla \nPermission non accordée \n\nRestauration annulée.");
    EXPECT_EQ(ui.iu.messages[1].icone, Icone::Erreur);
    EXPECT_EQ(Arborescence(jeu.donnees), donnees);
    EXPECT_EQ(Arborescence(base + "Cle USB/Sauvegarde/").count("Qlm00001.reu"), 1u);
    EXPECT_EQ(NomsReunions(), reunions);
    EXPECT_EQ(G.Structure.Professeurs.size(), profs);
    EXPECT_EQ(G.Journal, journal);
}

TEST_F(SauvegardeRestauration, SauvegardeQuiNeSeChargePasRefusee)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const std::string bonne = LitOctets(sauvegarde + "Etab.cfg");
    const std::string classe = LitOctets(sauvegarde + "Qlm00002.cla");
    std::string tronque;  // cut inside the first class
    const auto lignes = test::LignesCrLf(bonne);
    for (size_t i = 0; i < 44; ++i) tronque += lignes.at(i) + "\r\n";
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const struct {
        const char* cas;
        std::function<void()> abime;
        std::string raison;  // after "Restauration impossible : "
    } cas[] = {
        {"Etab.cfg tronqué", [&] { EcritOctets(sauvegarde + "Etab.cfg", tronque); },
         "Fin de fichier inattendue (fichier " + sauvegarde + "Etab.cfg, ligne 45)"},
        {"identifiant d'élève abîmé", [&] { RemplaceDansFichier(sauvegarde + "Qlm00002.cla", "\r\n104", "\r\n1O4"); },
         "'1O4' n'est pas une valeur entière correcte (fichier " + sauvegarde + "Qlm00002.cla, ligne 5)"},
        {"nombre négatif d'élèves", [&] { RemplaceDansFichier(sauvegarde + "Qlm00002.cla", "\r\n1\r\n", "\r\n-1\r\n"); },
         "Le fichier \"" + sauvegarde + "Qlm00002.cla\" est endommagé (ligne 3) : nombre négatif -1."},
        // The copy loaded, then its Etab.cfg arrives cut in the data folder: the reload fails.
        {"Etab.cfg abîmé en place",
         [&] {
             auto abime = std::make_shared<bool>(false);
             FixeRenommeurFichier([&, abime](const std::string&, const std::string& nouveau, const Renommage& renomme) {
                 const std::error_code ec = renomme();
                 if (!ec && !*abime && nouveau == jeu.donnees + "Etab.cfg") {
                     EcritOctets(nouveau, tronque);
                     *abime = true;
                 }
                 return ec;
             });
         },
         "Fin de fichier inattendue (fichier " + jeu.donnees + "Etab.cfg, ligne 45)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EcritOctets(sauvegarde + "Etab.cfg", bonne);
        EcritOctets(sauvegarde + "Qlm00002.cla", classe);
        FixeRenommeurFichier(nullptr);
        c.abime();
        const auto avant = Arborescence(base);  // the data folder, the backup, nothing beside
        const auto memoire = Memoire();
        ui.iu.messages.clear();

        EXPECT_FALSE(RestaurationConfiguration(sauvegarde));
        ASSERT_EQ(ui.iu.messages.size(), 2u);
        EXPECT_EQ(ui.iu.messages[0].icone, Icone::Question);
        EXPECT_EQ(ui.iu.messages[1].texte, "Restauration impossible : " + c.raison);
        EXPECT_EQ(ui.iu.messages[1].icone, Icone::Erreur);
        EXPECT_EQ(Arborescence(base), avant);
        EXPECT_EQ(Memoire(), memoire);
    }
}

TEST_F(SauvegardeRestauration, ReunionQuiNeSeChargePasRefusee)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const std::string fichier = sauvegarde + "Qlm00001.reu";
    const std::string bonne = LitOctets(fichier);
    const auto lignes = test::LignesCrLf(bonne);
    std::string coupee;  // cut among the persons' blocks: its header still reads
    for (size_t i = 0; i + 3 < lignes.size(); ++i) coupee += lignes[i] + "\r\n";
    const struct {
        const char* cas;
        std::string octets;
        std::string raison;
    } cas[] = {
        {"vide", "", "Erreur dans la version du fichier. "},
        {"coupée", coupee, "est endommagé (ligne 75) : fin de fichier inattendue."},
        {"autre version", "QLM V0" + bonne.substr(bonne.find("\r\n")), "Erreur dans la version du fichier. "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EcritOctets(fichier, c.octets);
        const auto avant = Arborescence(base);
        const auto memoire = Memoire();
        ui.iu.messages.clear();

        EXPECT_FALSE(RestaurationConfiguration(sauvegarde));
        ASSERT_EQ(ui.iu.messages.size(), 2u);
        const std::string& texte = ui.iu.messages[1].texte;
        EXPECT_EQ(texte.rfind("Restauration impossible : Fichier " + fichier + " : ", 0), 0u) << texte;
        EXPECT_NE(texte.find(c.raison), std::string::npos) << texte;
        EXPECT_EQ(ui.iu.messages[1].icone, Icone::Erreur);
        EXPECT_EQ(Arborescence(base), avant);
        EXPECT_EQ(Memoire(), memoire);
    }
    // The header alone of the cut file reads: only the full load finds the fault.
    EcritOctets(fichier, coupee);
    RReunion entete = NouvelleReunion();
    EXPECT_TRUE(OuvreFichierReunion(entete, fichier));
}

// The working folder swapped, while the copy is being checked, for a link to a folder whose
// files would pass (another program writing the shared folder): the check goes on reading
// the files that the restore would install, and refuses them.
TEST_F(SauvegardeRestauration, DossierDeTravailRemplacePendantLaVerificationDeLaCopie)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const std::string fichier = sauvegarde + "Qlm00001.reu";
    const std::string bonne = LitOctets(fichier);
    EcritOctets(fichier, bonne.substr(0, bonne.size() * 2 / 3));  // cut: only the full load finds it
    const std::string autre = base + "autre/";
    fs::create_directories(autre + "nouveaux");
    for (const auto& entree : fs::directory_iterator(sauvegarde))
        if (entree.is_regular_file()) fs::copy_file(entree.path(), autre + "nouveaux/" + entree.path().filename().string());
    EcritOctets(autre + "nouveaux/Qlm00001.reu", bonne);
    const auto autre_avant = Arborescence(autre);
    const auto donnees_avant = test::ContenuDossier(jeu.donnees, "Journal.log");
    const std::string etape = jeu.donnees + NomDossierChangement;
    bool remplace = false;
    FixeSondeOperations([&](const char* operation, const std::string& chemin) {
        if (remplace || std::string(operation) != "open" || chemin.find("Qlm00001.reu") == std::string::npos) return;
        remplace = true;
        fs::rename(etape, jeu.donnees + "deplace");
        fs::create_directory_symlink(autre, etape);
    });
    ui.iu.messages.clear();
    const bool restauree = RestaurationConfiguration(sauvegarde);
    FixeSondeOperations(nullptr);
    ASSERT_TRUE(remplace);
    EXPECT_FALSE(restauree);
    ASSERT_EQ(ui.iu.messages.size(), 2u);
    EXPECT_EQ(ui.iu.messages[1].texte.rfind("Restauration impossible : Fichier " + fichier + " : ", 0), 0u)
        << ui.iu.messages[1].texte;
    EXPECT_EQ(Arborescence(autre), autre_avant);
    auto donnees = test::ContenuDossier(jeu.donnees, "Journal.log");
    donnees.erase(NomDossierChangement);
    donnees.erase("deplace");
    EXPECT_EQ(donnees, donnees_avant);
}

TEST_F(SauvegardeRestauration, NiVerrouNiTemporairesCopies)
{
    EcritOctets(jeu.donnees + NomFichierVerrou, "verrou des données");
    EcritOctets(jeu.donnees + ".Qlm00001.reu.a1B2c3", "laissé par un arrêt");
    const std::string mis_a_part = std::string(NomFichierVerrou) + ".poste-2.4321";  // during a takeover
    EcritOctets(jeu.donnees + mis_a_part, "verrou mis à part");
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    EXPECT_FALSE(fs::exists(sauvegarde + NomFichierVerrou));
    EXPECT_FALSE(fs::exists(sauvegarde + mis_a_part));
    EXPECT_FALSE(fs::exists(sauvegarde + ".Qlm00001.reu.a1B2c3"));

    // A backup holding such files of its own: the restore takes none of them, and keeps
    // those of the data folder.
    EcritOctets(sauvegarde + NomFichierVerrou, "verrou d'ailleurs");
    EcritOctets(sauvegarde + ".Etab.cfg.Zz9Yy8", "x");
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    ASSERT_TRUE(RestaurationConfiguration(sauvegarde));
    EXPECT_EQ(LitOctets(jeu.donnees + NomFichierVerrou), "verrou des données");
    EXPECT_EQ(LitOctets(jeu.donnees + mis_a_part), "verrou mis à part");
    EXPECT_FALSE(fs::exists(jeu.donnees + ".Etab.cfg.Zz9Yy8"));
    EXPECT_TRUE(fs::exists(jeu.donnees + ".Qlm00001.reu.a1B2c3"));

    // The next start removes the program's leftover temporaries, the lock stays.
    InitialiseDonneesGlobales(base);
    EXPECT_FALSE(fs::exists(jeu.donnees + ".Qlm00001.reu.a1B2c3"));
    EXPECT_EQ(LitOctets(jeu.donnees + NomFichierVerrou), "verrou des données");
}

TEST_F(SauvegardeRestauration, SauvegardeInterrompueRefuseePuisTermineeParLaSuivante)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");
    // Killed while its files were being put in place.
    int renommages = 0;
    FixeRenommeurFichier([&](const std::string&, const std::string& nouveau, const Renommage& renomme) {
        if (nouveau.find(".quelmo") == std::string::npos && ++renommages == 2) _exit(0);
        return renomme();
    });
    const pid_t enfant = fork();
    if (enfant == 0) {
        SauvegardeConfiguration(sauvegarde);
        _exit(1);
    }
    FixeRenommeurFichier(nullptr);
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);

    EXPECT_TRUE(SauvegardeIncomplete(sauvegarde));
    EXPECT_FALSE(SauvegardePresente(sauvegarde));
    EXPECT_EQ(DateSauvegarde(sauvegarde), std::nullopt);
    // The killed backup's lock is taken over by the restore, which then lets it go.
    fs::remove(sauvegarde + NomFichierVerrou);
    const auto avant = Arborescence(base);
    ui.iu.messages.clear();
    EXPECT_FALSE(RestaurationConfiguration(sauvegarde));
    ASSERT_EQ(ui.iu.messages.size(), 1u);
    EXPECT_EQ(ui.iu.messages[0].texte, "Restauration impossible : la sauvegarde présente dans ce répertoire est "
                                       "incomplète (sauvegarde interrompue). ");
    EXPECT_EQ(Arborescence(base), avant);

    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    EXPECT_FALSE(SauvegardeIncomplete(sauvegarde));
    EXPECT_EQ(LitOctets(sauvegarde + "Qlm00001.cla"), "changé\r\n");
    EXPECT_EQ(Arborescence(sauvegarde), Arborescence(jeu.donnees));
}

TEST_F(SauvegardeRestauration, RestaurationAnnonceeUneFoisLesFichiersEnPlaceEtCharges)
{
    ChargePreferences(G.PrefQlm);  // Preferences.cfg as the reload writes it back
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const auto sauvee = Arborescence(sauvegarde);
    const auto reunions = NomsReunions();
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    // The data changed since: the meeting deleted, a class emptied, a stray file added.
    fs::remove(jeu.Fichier(1));
    EcritOctets(jeu.donnees + "Qlm00002.cla", LitOctets(Fixture + "Qlm00002.cla").substr(0, 49) + "0\r\n");
    EcritOctets(jeu.donnees + "Qlm00009.reu", "ancienne\r\n");
    InitialiseDonneesGlobales(base);
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    ASSERT_TRUE(G.Reunions.empty());

    // What the user can see when the success is told.
    struct Temoin : test::InterfaceScriptee {
        std::string base;
        std::map<std::string, std::string> autour;
        std::map<std::string, std::string> donnees;
        std::vector<std::string> reunions;
        size_t eleves_6b = 0;
        Reponse Message(const std::string& titre, const std::string& texte, Icone icone, Boutons boutons) override
        {
            if (texte == "La configuration a été restaurée.") {
                autour = Arborescence(base);
                donnees = Arborescence(G.PrefQlm.dossier_donnees);
                reunions = NomsReunions();
                eleves_6b = G.Structure.ClassesEtab.at(1).eleves.size();
            }
            return InterfaceScriptee::Message(titre, texte, icone, boutons);
        }
    } temoin;
    temoin.base = base;
    InstalleInterfaceUtilisateur(&temoin);
    const bool restauree = RestaurationConfiguration(sauvegarde);
    InstalleInterfaceUtilisateur(&ui.iu);

    ASSERT_TRUE(restauree);
    ASSERT_EQ(temoin.messages.size(), 2u);
    EXPECT_EQ(temoin.messages[1].texte, "La configuration a été restaurée.");
    EXPECT_EQ(temoin.messages[1].icone, Icone::Information);
    EXPECT_EQ(temoin.donnees, sauvee);  // the backup's files, the stray one gone
    EXPECT_EQ(temoin.autour, Arborescence(base));  // no working folder left by then
    EXPECT_EQ(temoin.reunions, reunions);
    EXPECT_EQ(temoin.eleves_6b, 1u);
    EXPECT_EQ(G.ReunionCourante, nullptr);
    // The folder chosen for the backups stays chosen.
    EXPECT_EQ(G.PrefQlm.dossier_sauvegarde, sauvegarde);
    EXPECT_EQ(Arborescence(sauvegarde), sauvee);
}

TEST_F(SauvegardeRestauration, SauvegardeALaRacineDUnVolumeMonte)
{
    // A USB stick mounted at "Cle USB": a file renamed into or out of it fails as across
    // devices.
    const std::string cle = base + "Cle USB/";
    fs::create_directory(cle);
    auto dans_cle = [cle](const std::string& chemin) { return chemin.rfind(cle, 0) == 0; };
    FixeRenommeurFichier([dans_cle](const std::string& ancien, const std::string& nouveau, const Renommage& renomme) {
        if (dans_cle(ancien) != dans_cle(nouveau)) return std::make_error_code(std::errc::cross_device_link);
        return renomme();
    });
    const auto donnees = Arborescence(jeu.donnees);
    const auto autour = Arborescence(base);

    FixeCopieurFichier(EchoueAu(2));
    EXPECT_FALSE(SauvegardeConfiguration(cle));
    EXPECT_EQ(Arborescence(base), autour);  // the stick as it was, nothing left beside
    FixeCopieurFichier(nullptr);

    for (int fois = 0; fois < 2; ++fois) {  // a first backup, then one that replaces it
        ui.iu.messages.clear();
        ASSERT_TRUE(SauvegardeConfiguration(cle)) << ui.iu.messages.back().texte;
        EXPECT_EQ(ui.iu.messages.back().texte, "La configuration a été sauvegardée.");
        EXPECT_EQ(Arborescence(cle), donnees);
        auto attendu = autour;
        for (const auto& [nom, octets] : donnees) attendu["Cle USB/" + nom] = octets;
        EXPECT_EQ(Arborescence(base), attendu);
    }
}

TEST_F(SauvegardeRestauration, SauvegardeEchoueeGardeLaPrecedente)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    const auto precedente = Arborescence(sauvegarde);
    EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");
    EcritOctets(jeu.donnees + "Qlm00003.cla", "nouvelle\r\n");

    const struct {
        const char* cas;
        std::function<void()> prepare;
        std::string fichier;
    } cas[] = {
        {"copie", [] { FixeCopieurFichier(EchoueAu(3)); }, "Qlm00001.cla"},
        // A sub-folder in the way of a file: its rename fails after the first files moved in.
        {"remplacement", [&] { fs::create_directory(sauvegarde + "Qlm00003.cla"); }, "Qlm00003.cla"},
    };
    for (const auto& c : cas) {
        c.prepare();
        const auto avant = Arborescence(sauvegarde);
        ui.iu.messages.clear();
        EXPECT_FALSE(SauvegardeConfiguration(sauvegarde)) << c.cas;
        ASSERT_EQ(ui.iu.messages.size(), 2u) << c.cas;
        EXPECT_EQ(ui.iu.messages[1].texte.rfind("Erreur lors de la sauvegarde du fichier " + c.fichier + " \n", 0), 0u)
            << ui.iu.messages[1].texte;
        EXPECT_NE(ui.iu.messages[1].texte.find(" \n\nSauvegarde annulée."), std::string::npos) << c.cas;
        EXPECT_EQ(Arborescence(sauvegarde), avant) << c.cas;
        EXPECT_EQ(Arborescence(base + "Cle USB/").size(), avant.size() + 1) << c.cas;  // no working folder left
        FixeCopieurFichier(nullptr);
    }
    auto attendu = precedente;
    attendu["Qlm00003.cla"] = "<dossier>";
    EXPECT_EQ(Arborescence(sauvegarde), attendu);
}

TEST_F(SauvegardeRestauration, DossiersRefuses)
{
    fs::create_directories(base + "Exemple");
    fs::create_directories(jeu.donnees + "Archives");
    fs::create_directories(base + "Divers");
    EcritOctets(base + "Divers/lettre.txt", "à garder");
    fs::create_directory_symlink(jeu.donnees, base + "Lien");
    fs::create_directories(base + "Sans Etab");
    EcritOctets(base + "Sans Etab/Qlm00001.reu", "x");
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));

    const std::string reserve_sauvegarde = "La sauvegarde ne peut être effectuée dans le répertoire \n  ";
    const std::string reserve_restauration = "La restauration ne peut être effectuée à partir du répertoire \n  ";
    const std::string fin_reserve = " \nqui est réservé au logiciel. ";
    const std::string sans_sauvegarde = "Restauration impossible : aucune sauvegarde n'est présente dans ce répertoire.";
    const struct {
        bool sauvegarde;
        std::string dossier;
        std::string message;  // empty: the question answered "Non"
    } cas[] = {
        {true, jeu.donnees, reserve_sauvegarde + jeu.donnees + fin_reserve},
        {false, jeu.donnees, reserve_restauration + jeu.donnees + fin_reserve},
        {true, base + "Lien/", reserve_sauvegarde + base + "Lien/" + fin_reserve},
        {false, base + "Lien", reserve_restauration + base + "Lien" + fin_reserve},
        {true, jeu.donnees + "Archives/", reserve_sauvegarde + jeu.donnees + "Archives/" + fin_reserve},
        // A sub-folder of Data/ through the link: only its canonical path shows where it is.
        {true, base + "Lien/Archives/", reserve_sauvegarde + base + "Lien/Archives/" + fin_reserve},
        {true, base + "Data/../Exemple/", reserve_sauvegarde + base + "Data/../Exemple/" + fin_reserve},
        {true, base, reserve_sauvegarde + base + fin_reserve},
        {false, base, reserve_restauration + base + fin_reserve},
        {true, base + "Divers/",
         "Le répertoire \n  " + base + "Divers/ \nn'est ni vide ni un répertoire de sauvegarde. "},
        {false, base + "Sans Etab/", sans_sauvegarde},
        {true, sauvegarde, ""},
        {false, sauvegarde, ""},
    };
    for (const auto& c : cas) {
        const auto avant = Arborescence(base);
        const auto reunions = NomsReunions();
        const auto journal = G.Journal;
        ui.iu.messages.clear();
        ui.iu.reponses = {Reponse::Non};
        EXPECT_FALSE(c.sauvegarde ? SauvegardeConfiguration(c.dossier) : RestaurationConfiguration(c.dossier))
            << c.dossier;
        ASSERT_EQ(ui.iu.messages.size(), 1u) << c.dossier;
        if (c.message.empty()) {
            EXPECT_EQ(ui.iu.messages[0].icone, Icone::Question);
        } else {
            EXPECT_EQ(ui.iu.messages[0].texte, c.message);
            EXPECT_EQ(ui.iu.messages[0].icone, Icone::Erreur);
        }
        EXPECT_EQ(Arborescence(base), avant) << c.dossier;
        EXPECT_EQ(NomsReunions(), reunions);
        EXPECT_EQ(G.Journal, journal);
    }
    // Letter case makes another folder.
    EXPECT_FALSE(DossierReserve(base + "data/"));
}

// A backup folder that this user may only read is not locked, but its lock is looked at:
// a running program of this machine (a backup into it) keeps the restore out, and nothing
// is ever written in the folder.
TEST_F(SauvegardeRestauration, SauvegardeEnLectureSeuleRespecteSonVerrou)
{
    ChargePreferences(G.PrefQlm);  // Preferences.cfg as the reload writes it back
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const auto sauvee = Arborescence(sauvegarde);
    const ProgrammeEnCours sauvegarde_en_cours;
    DetenteurVerrou termine = DetenteurCourant();
    termine.processus = test::ProcessusTermine();
    const std::string verrou = sauvegarde + NomFichierVerrou;
    const std::string debut_refus = "Le répertoire de sauvegarde \n  " + sauvegarde + " \n";
    const std::string illisible = debut_refus + "est verrouillé, mais son fichier " + NomFichierVerrou +
                                  " ne peut être lu (accès refusé) : le programme qui le détient est inconnu.";
    const struct {
        const char* cas;
        std::function<void()> verrouille;
        std::deque<Reponse> reponses;
        bool restauree;
        Icone icone;          // the first message's
        std::string message;  // its start
        bool verrou_illisible = false;  // a lock left by another account, this user may not read it
    } cas[] = {
        {"sans verrou", [] {}, {Reponse::Oui}, true, Icone::Question, "Restauration de la configuration"},
        {"programme de cette machine en cours", [&] { EcritOctets(verrou, sauvegarde_en_cours.Verrou()); },
         {}, false, Icone::Erreur,
         debut_refus + "est déjà utilisé par Quelmo (machine \"" + DetenteurCourant().machine + "\", processus " +
             std::to_string(sauvegarde_en_cours.Processus())},
        {"programme terminé", [&] { EcritOctets(verrou, OctetsVerrou(termine)); }, {Reponse::Oui}, true,
         Icone::Question, "Restauration de la configuration"},
        {"autre machine, non", [&] { EcritOctets(verrou, OctetsVerrou(test::DetenteurAutreMachine())); },
         {Reponse::Non}, false, Icone::Question, debut_refus + "est verrouillé par Quelmo sur une autre machine"},
        {"autre machine, oui", [&] { EcritOctets(verrou, OctetsVerrou(test::DetenteurAutreMachine())); },
         {Reponse::Oui, Reponse::Oui}, true, Icone::Question,
         debut_refus + "est verrouillé par Quelmo sur une autre machine"},
        {"lien symbolique", [&] { fs::create_symlink(base + "ailleurs", verrou); }, {}, false, Icone::Erreur,
         debut_refus + "ne peut être réservé à ce programme : son fichier de verrou \n  " + verrou +
             " \nest un lien symbolique"},
        // Whatever it holds (here a program of this machine that ended): its holder is unknown.
        {"illisible pour cet utilisateur, non", [&] { EcritOctets(verrou, OctetsVerrou(termine)); },
         {Reponse::Non}, false, Icone::Question, illisible, true},
        {"illisible pour cet utilisateur, oui", [&] { EcritOctets(verrou, OctetsVerrou(termine)); },
         {Reponse::Oui, Reponse::Oui}, true, Icone::Question, illisible, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");  // the data differ from the backup
        std::error_code ec;
        fs::remove(verrou, ec);
        c.verrouille();
        const auto avant = Arborescence(sauvegarde);
        const auto donnees = Arborescence(jeu.donnees);
        const auto memoire = Memoire();
        ui.iu.messages.clear();
        ui.iu.reponses = c.reponses;
        bool restauree;
        {
            const test::AutreUtilisateur lecture_seule(base, {jeu.donnees}, sauvegarde,
                                                       c.verrou_illisible ? std::vector{verrou} : std::vector<std::string>{});
            restauree = RestaurationConfiguration(sauvegarde);
        }
        EXPECT_EQ(restauree, c.restauree);
        ASSERT_FALSE(ui.iu.messages.empty());
        EXPECT_EQ(ui.iu.messages[0].icone, c.icone);
        EXPECT_EQ(ui.iu.messages[0].texte.rfind(c.message, 0), 0u) << ui.iu.messages[0].texte;
        EXPECT_EQ(Arborescence(sauvegarde), avant);  // the lock as it was, nothing added
        if (c.restauree) {
            EXPECT_EQ(ui.iu.messages.back().texte, "La configuration a été restaurée.");
            EXPECT_EQ(Arborescence(jeu.donnees), sauvee);
        } else {
            // Refused (an error that says so) or left on the user's "Non".
            EXPECT_EQ(ui.iu.messages.size(), 1u);
            const std::string& texte = ui.iu.messages[0].texte;
            EXPECT_EQ(c.icone == Icone::Erreur, texte.ends_with(" \nRestauration annulée.")) << texte;
            EXPECT_EQ(Arborescence(jeu.donnees), donnees);
            EXPECT_EQ(Memoire(), memoire);
        }
    }
}

// Another program begins a backup of another school into a backup folder that this user may
// only read, after the restore looked at its lock, and stalls between two of its moves (a
// loaded machine, a suspended laptop): while the user answers the restore's question, or
// while the files are copied. What it holds (its lock, its working folder) refuses the
// restore before anything is installed, whatever the copy saw.
TEST_F(SauvegardeRestauration, SauvegardeEnLectureSeuleEcriteParUnProgrammeArreteEstRefusee)
{
    ChargePreferences(G.PrefQlm);
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const auto sauvee = Arborescence(sauvegarde);
    // The other school: a pupil of another name.
    const std::string autre = base + "Autre/";
    fs::create_directories(autre);
    for (const auto& [nom, octets] : sauvee) EcritOctets(autre + nom, octets);
    RemplaceDansFichier(autre + "Qlm00002.cla", "MOREAU", "MOREL");
    const std::string verrou = sauvegarde + NomFichierVerrou;
    const std::string debut_refus = "Le répertoire de sauvegarde \n  " + sauvegarde + " \n";

    enum class Moment { Question, Copie };
    enum class Ecrivain {
        CetteMachine,   // a backup of this machine's program, holding its own lock
        AutreMachine,   // a program of another machine whose lock the user passed over
    };
    struct Cas {
        const char* cas;
        Moment moment;
        Ecrivain ecrivain;
        std::string refus;  // the start of the last message
    };
    const std::string incomplete = "Restauration impossible : la sauvegarde présente dans ce répertoire est "
                                   "incomplète (sauvegarde interrompue). ";
    const std::string modifiee = "Les fichiers de la sauvegarde du répertoire \n  " + sauvegarde +
                                 " \nont été modifiés pendant leur copie";
    const Cas cas[] = {
        {"cette machine, pendant la question", Moment::Question, Ecrivain::CetteMachine,
         debut_refus + "est déjà utilisé par Quelmo (machine \"" + DetenteurCourant().machine + "\", processus "},
        {"cette machine, pendant la copie", Moment::Copie, Ecrivain::CetteMachine, modifiee},
        {"autre machine, pendant la question", Moment::Question, Ecrivain::AutreMachine, incomplete},
        {"autre machine, pendant la copie", Moment::Copie, Ecrivain::AutreMachine, modifiee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove_all(sauvegarde);
        fs::create_directories(sauvegarde);
        for (const auto& [nom, octets] : sauvee) EcritOctets(sauvegarde + nom, octets);
        if (c.ecrivain == Ecrivain::AutreMachine) EcritOctets(verrou, OctetsVerrou(test::DetenteurAutreMachine()));
        EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");  // the data differ from both backups
        const auto donnees = Arborescence(jeu.donnees);
        const auto memoire = Memoire();
        std::optional<test::AutreUtilisateur> lecture_seule;
        pid_t ecrivain = -1;
        // The other program: a child that writes as the folder's owner and stops before its
        // third move into the folder, the first two made.
        const auto lance_ecrivain = [&] {
            int tube[2];
            ASSERT_EQ(pipe(tube), 0);
            ecrivain = fork();
            if (ecrivain == 0) {
                close(tube[0]);
                lecture_seule->RedevientProprietaire();
                FixeCopieurFichier(nullptr);
                ui.iu.pendant_message = nullptr;
                ui.iu.reponses.clear();
                FixeSondeOperations([&, deplacements = 0](const char* operation, const std::string& chemin) mutable {
                    const bool dans_le_dossier = fs::path(chemin).parent_path() == SansSeparateurFinal(sauvegarde);
                    if (std::string(operation) != "rename" || !dans_le_dossier || ++deplacements < 3) return;
                    [[maybe_unused]] ssize_t ecrit = write(tube[1], "!", 1);
                    raise(SIGSTOP);
                });
                if (c.ecrivain == Ecrivain::CetteMachine) {
                    G.PrefQlm.dossier_donnees = autre;
                    SauvegardeConfiguration(sauvegarde);
                } else {
                    ChangementDossier changement(sauvegarde);
                    if (!changement.Ouvre())
                        for (const std::string& nom : FichiersDonnees(autre)) changement.AjouteCopie(nom, autre + nom);
                    changement.SupprimeLesAutres();
                    changement.Installe();
                }
                _exit(1);  // never reached when it stalled
            }
            close(tube[1]);
            char octet = 0;
            EXPECT_EQ(read(tube[0], &octet, 1), 1) << "the writer did not stall";
            close(tube[0]);
        };
        ui.iu.messages.clear();
        ui.iu.reponses = {Reponse::Oui, Reponse::Oui};  // passes over the other machine's lock, then restores
        ui.iu.pendant_message = [&](const test::MessageRecu& message) {
            if (c.moment == Moment::Question && message.texte.starts_with("Restauration de la configuration"))
                lance_ecrivain();
        };
        auto copies = std::make_shared<int>(0);
        FixeCopieurFichier([&, copies](const std::string&, const std::string&, std::string& erreur, const Copie& copie) {
            if (c.moment == Moment::Copie && ++*copies == 2) lance_ecrivain();
            return copie(erreur);
        });
        bool restauree;
        {
            lecture_seule.emplace(base, std::vector{jeu.donnees}, sauvegarde);
            restauree = RestaurationConfiguration(sauvegarde);
            lecture_seule.reset();
        }
        FixeCopieurFichier(nullptr);
        ui.iu.pendant_message = nullptr;
        if (ecrivain > 0) {
            kill(ecrivain, SIGKILL);
            waitpid(ecrivain, nullptr, 0);
        }
        ASSERT_GT(ecrivain, 0);
        EXPECT_FALSE(restauree);
        ASSERT_FALSE(ui.iu.messages.empty());
        EXPECT_EQ(ui.iu.messages.back().icone, Icone::Erreur);
        EXPECT_EQ(ui.iu.messages.back().texte.rfind(c.refus, 0), 0u) << ui.iu.messages.back().texte;
        EXPECT_EQ(Arborescence(jeu.donnees), donnees);  // byte for byte, no working folder left
        EXPECT_EQ(Memoire(), memoire);
    }
}

// A backup whose Etab.cfg carries a time that the system's file clock does not cover (about
// 1882 to 2466; a tar archive or a machine with a wrong clock gives any): restored, shown,
// backed up into again. One beyond the years the program shows is a backup all the same.
// Its folder is in memory, whose file system keeps any time.
TEST_F(SauvegardeRestauration, SauvegardeDateeHorsDeLHorlogeDesFichiers)
{
    test::DossierEnMemoire memoire;
    if (memoire.chemin().empty()) GTEST_SKIP() << "no /dev/shm";
    const std::string dans_memoire = memoire.chemin() + "Sauvegarde/";
    ASSERT_TRUE(SauvegardeConfiguration(dans_memoire));
    const std::string classe = LitOctets(jeu.donnees + "Qlm00001.cla");
    const struct {
        int annee;
        std::string info;
    } cas[] = {
        {1800, "Sauvegarde du 01/01/1800"},
        {1900, "Sauvegarde du 01/01/1900"},
        {2300, "Sauvegarde du 01/01/2300"},
        {2500, "Sauvegarde du 01/01/2500"},
        {20000, "Sauvegarde de date inconnue"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.annee);
        if (!test::FixeDateModification(dans_memoire + NomFichierEtab, test::SecondesLocales(c.annee, 1, 1)))
            GTEST_SKIP() << memoire.chemin() << " does not keep that time";
        EXPECT_TRUE(SauvegardePresente(dans_memoire));
        const std::optional<TDateTime> attendue =
            c.annee <= 9999 ? std::optional<TDateTime>(EncodeDateHeure(c.annee, 1, 1)) : std::nullopt;
        EXPECT_EQ(DateSauvegarde(dans_memoire), attendue);
        EXPECT_EQ(InfoSauvegarde(dans_memoire), c.info);

        EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");
        ui.iu.messages.clear();
        ASSERT_TRUE(RestaurationConfiguration(dans_memoire)) << (ui.iu.messages.empty() ? "" : ui.iu.messages.back().texte);
        EXPECT_EQ(LitOctets(jeu.donnees + "Qlm00001.cla"), classe);

        ui.iu.messages.clear();
        ASSERT_TRUE(SauvegardeConfiguration(dans_memoire)) << (ui.iu.messages.empty() ? "" : ui.iu.messages.back().texte);
        ASSERT_TRUE(DateSauvegarde(dans_memoire).has_value());
        EXPECT_GT(*DateSauvegarde(dans_memoire), Maintenant() - 1.0 / 24);
    }
}

// A pipe put under a backup file's name once the restore has looked at the folder: while the
// user answers, or just before the file is copied. The restore neither waits on it nor leaves
// the file out: it is refused, the data folder as it was. In a child, so that a copy waiting
// on the pipe fails the test instead of holding it up.
TEST_F(SauvegardeRestauration, TubeMisDansLaSauvegardePendantLaRestaurationRefuse)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const auto sauvee = Arborescence(sauvegarde);
    const std::string reunion = sauvegarde + "Qlm00001.reu";
    EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");  // the data differ from the backup
    const auto donnees = Arborescence(jeu.donnees);
    const auto remplace_par_un_tube = [&] {
        fs::remove(reunion);
        if (mkfifo(reunion.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    };
    const struct {
        const char* cas;
        bool pendant_la_question;  // else just before its copy
        std::string refus;
    } cas[] = {
        {"pendant la question", true,
         "Restauration impossible : Le fichier \"" + reunion +
             "\" n'a pas été lu : c'est un tube nommé, pas un fichier ordinaire."},
        {"avant sa copie", false,
         "Les fichiers de la sauvegarde du répertoire \n  " + sauvegarde +
             " \nont été modifiés pendant leur copie (une sauvegarde y est peut-être en cours). \n\n"
             "Restauration annulée."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::remove(reunion);
        EcritOctets(reunion, sauvee.at("Qlm00001.reu"));
        const test::FinSurveillee resultat = test::ExecuteSousGarde([&] {
            if (c.pendant_la_question) {
                ui.iu.pendant_message = [&](const test::MessageRecu& message) {
                    if (message.texte.starts_with("Restauration de la configuration")) remplace_par_un_tube();
                };
            } else {
                FixeSondeOperations([&](const char* operation, const std::string& chemin) {
                    if (std::string(operation) == "copy" && fs::path(chemin).filename() == "Qlm00001.reu")
                        remplace_par_un_tube();
                });
            }
            ui.iu.messages.clear();
            return RestaurationConfiguration(sauvegarde) ? std::string("restaurée") : ui.iu.messages.back().texte;
        });
        ASSERT_TRUE(resultat.finie) << "the restore waited on the pipe";
        EXPECT_EQ(resultat.texte, c.refus);
        EXPECT_EQ(Arborescence(jeu.donnees), donnees);  // byte for byte, no working folder left
    }
}

// A class file of the backup that this user may not read (another account's, mode 000):
// refused with its path in the backup before the question is asked, or, when it came while
// the user answered, before anything is copied. The data folder and memory stay as they were.
TEST_F(SauvegardeRestauration, FichierIllisibleDeLaSauvegardeRefuse)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const std::string classe = sauvegarde + "Qlm00002.cla";
    const std::string ecartee = sauvegarde + "Ecartée/Qlm00002.cla";  // in a sub-folder: no data file
    fs::create_directory(sauvegarde + "Ecartée");
    EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");  // the data differ from the backup
    const auto donnees = Arborescence(jeu.donnees);
    const std::string refus = "Restauration impossible : Le fichier \"" + classe + "\" n'a pas pu être lu.";
    const struct {
        const char* cas;
        bool pendant_la_question;
    } cas[] = {{"avant la question", false}, {"pendant la question", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fs::rename(classe, ecartee);
        const auto memoire = Memoire();
        ui.iu.messages.clear();
        ui.iu.reponses = {Reponse::Oui};
        bool restauree;
        {
            const test::AutreUtilisateur autre(base, {jeu.donnees, sauvegarde}, "", {ecartee});
            if (c.pendant_la_question)
                ui.iu.pendant_message = [&](const test::MessageRecu& message) {
                    if (message.texte.starts_with("Restauration de la configuration")) fs::rename(ecartee, classe);
                };
            else
                fs::rename(ecartee, classe);
            restauree = RestaurationConfiguration(sauvegarde);
            ui.iu.pendant_message = nullptr;
        }
        EXPECT_FALSE(restauree);
        ASSERT_EQ(ui.iu.messages.size(), c.pendant_la_question ? 2u : 1u);
        EXPECT_EQ(ui.iu.messages[0].icone, c.pendant_la_question ? Icone::Question : Icone::Erreur);
        EXPECT_EQ(ui.iu.messages.back().texte, refus);
        EXPECT_EQ(ui.iu.messages.back().icone, Icone::Erreur);
        EXPECT_EQ(Arborescence(jeu.donnees), donnees);  // byte for byte, no working folder left
        EXPECT_EQ(Memoire(), memoire);
    }
}

// Another program writing in the backup while it is copied (one passed over, or writing
// without a lock): the copy may be half of each backup, and is dropped.
TEST_F(SauvegardeRestauration, SauvegardeModifieePendantLaCopieRefusee)
{
    ASSERT_TRUE(SauvegardeConfiguration(sauvegarde));
    G.PrefQlm.dossier_sauvegarde = sauvegarde;
    const auto sauvee = Arborescence(sauvegarde);
    const std::string etab = sauvegarde + "Etab.cfg";  // copied first
    const struct {
        const char* cas;
        std::function<void()> modifie;
    } cas[] = {
        {"fichier copié remplacé", [&] { EcritOctets(etab, sauvee.at("Etab.cfg").substr(0, 100)); }},
        {"fichier copié réécrit à l'identique",
         [&] {
             EcritOctets(etab, sauvee.at("Etab.cfg"));
             fs::last_write_time(etab, fs::last_write_time(etab) + std::chrono::seconds(2));
         }},
        // As a backup puts its files in place: same size and date, another inode.
        {"fichier copié remplacé par un renommage",
         [&] {
             const std::string remplacant = sauvegarde + "remplacant";
             EcritOctets(remplacant, sauvee.at("Etab.cfg"));
             fs::last_write_time(remplacant, fs::last_write_time(etab));
             fs::rename(remplacant, etab);
         }},
        {"fichier ajouté", [&] { EcritOctets(sauvegarde + "Qlm00007.cla", "nouvelle\r\n"); }},
        // Its copy fails: the change is what the user is told.
        {"fichier supprimé avant sa copie", [&] { fs::remove(sauvegarde + "Qlm00002.cla"); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        for (const auto& [nom, octets] : sauvee) EcritOctets(sauvegarde + nom, octets);
        std::error_code ec;
        fs::remove(sauvegarde + "Qlm00007.cla", ec);
        EcritOctets(jeu.donnees + "Qlm00001.cla", "changé\r\n");
        const auto donnees = Arborescence(jeu.donnees);
        const auto memoire = Memoire();
        auto copies = std::make_shared<int>(0);
        FixeCopieurFichier([&, copies](const std::string&, const std::string&, std::string& erreur, const Copie& copie) {
            if (++*copies == 2) c.modifie();
            return copie(erreur);
        });
        ui.iu.messages.clear();

        EXPECT_FALSE(RestaurationConfiguration(sauvegarde));
        FixeCopieurFichier(nullptr);
        ASSERT_EQ(ui.iu.messages.size(), 2u);
        EXPECT_EQ(ui.iu.messages[1].texte, "Les fichiers de la sauvegarde du répertoire \n  " + sauvegarde +
                                               " \nont été modifiés pendant leur copie (une sauvegarde y est "
                                               "peut-être en cours). \n\nRestauration annulée.");
        EXPECT_EQ(ui.iu.messages[1].icone, Icone::Erreur);
        EXPECT_EQ(Arborescence(jeu.donnees), donnees);  // no working folder left either
        EXPECT_EQ(Memoire(), memoire);
    }
    // Left alone, the same backup restores.
    for (const auto& [nom, octets] : sauvee) EcritOctets(sauvegarde + nom, octets);
    fs::remove(sauvegarde + "Qlm00007.cla");
    EXPECT_TRUE(RestaurationConfiguration(sauvegarde));
    EXPECT_EQ(LitOctets(jeu.donnees + "Qlm00001.cla"), sauvee.at("Qlm00001.cla"));
}

} // namespace
} // namespace qlm
