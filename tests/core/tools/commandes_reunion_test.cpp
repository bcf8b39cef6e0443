#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/jeu_reunion.h"
#include "support/qlm_batch.h"

namespace qlm {
namespace {

using test::LitOctets;

const std::string Fixture = test::FixtureReunion();

// qlm-batch run on a copy of the meeting fixture's data folder.
class CommandesReunion : public test::EssaiQlmBatch {
protected:
    void SetUp() override
    {
        EssaiQlmBatch::SetUp();
        std::filesystem::copy(Fixture, donnees);
    }
};

TEST_F(CommandesReunion, ResauveRecritLeFichierOctetPourOctet)
{
    const std::string avant = LitOctets(Fixture + "Qlm00001.reu");
    std::filesystem::last_write_time(donnees + "Qlm00001.reu", std::filesystem::file_time_type{});

    const Resultat resultat = Lance("resauve 1");
    ASSERT_EQ(resultat.code, 0) << resultat.erreurs;
    EXPECT_EQ(LitOctets(donnees + "Qlm00001.reu"), avant);
    EXPECT_NE(std::filesystem::last_write_time(donnees + "Qlm00001.reu"), std::filesystem::file_time_type{});
    EXPECT_EQ(LitOctets(donnees + "Etab.cfg"), LitOctets(Fixture + "Etab.cfg"));
    const std::string journal = LitOctets(donnees + "Journal.log");
    EXPECT_NE(journal.find("  Sauvegarde de la r\xE9union : R\xE9union parents-professeurs 6\xE8me\r\n"),
              std::string::npos)
        << journal;
}

TEST_F(CommandesReunion, ListeEtOuvre)
{
    std::filesystem::copy_file(donnees + "Qlm00001.reu", donnees + "Qlm00004.reu");
    // The copy names itself meeting 4 (line 11 starts with the number).
    std::string copie = LitOctets(donnees + "Qlm00004.reu");
    const size_t ligne_11 = copie.find("---\r\n---\r\n") + 10;
    ASSERT_EQ(copie.substr(ligne_11, 2), "1 ");
    copie.replace(ligne_11, 1, "4");
    test::EcritOctets(donnees + "Qlm00004.reu", copie);

    const Resultat liste = Lance("liste");
    ASSERT_EQ(liste.code, 0) << liste.erreurs;
    EXPECT_EQ(liste.sortie, "1\tRéunion parents-professeurs 6ème\n4\tRéunion parents-professeurs 6ème\n");

    const Resultat ouvre = Lance("ouvre 4");
    ASSERT_EQ(ouvre.code, 0) << ouvre.erreurs;
    EXPECT_NE(ouvre.sortie.find("Réunion 4\t"), std::string::npos) << ouvre.sortie;
    EXPECT_NE(ouvre.sortie.find("Créneaux 9\nClasses 2\nProfesseurs 3\nEleves 4\nDemandes 5\n"), std::string::npos)
        << ouvre.sortie;
    EXPECT_EQ(LitOctets(donnees + "Qlm00004.reu"), copie);  // nothing to correct: not written

    EXPECT_EQ(Lance("ouvre 2").code, 1);
}

// The list reads each meeting file's header only: a file far larger than the memory the
// program may take is listed all the same.
TEST_F(CommandesReunion, LaListeNeLitQueLEnTeteDesFichiers)
{
    std::filesystem::resize_file(donnees + "Qlm00001.reu", 256 << 20);  // NUL bytes after the person blocks
    const Resultat liste = test::LanceQlmBatch(base, "liste", dossier.chemin(), 64 << 10);
    ASSERT_EQ(liste.code, 0) << liste.erreurs;
    EXPECT_EQ(liste.sortie, "1\tRéunion parents-professeurs 6ème\n");
}

// A damaged meeting file beside meeting 1: a command on meeting 1 does its work and exits 0,
// the damaged file named in a warning and left as it is. The list and the count, which speak
// for every meeting file, give the others and exit 1.
TEST_F(CommandesReunion, UnAutreFichierEndommageNeFaitPasEchouerLaCommande)
{
    const std::string endommage = donnees + "Qlm00009.reu";
    const std::string octets = "QUELMO 9\r\n\x01\x02\xFF";
    test::EcritOctets(endommage, octets);
    const std::string avertissement = "Attention : Le fichier \"" + endommage +
                                      "\" est laissé hors de la liste des réunions : \n"
                                      "Erreur dans la version du fichier. \n";
    struct Cas {
        std::string commande;
        int code;
        std::string sortie;
    };
    const std::vector<Cas> cas = {
        {"ouvre 1", 0, "Réunion 1\t"},
        {"place 1 --partiel", 0, "Placement partiel terminé - Vérification : OK\n"},
        {"resauve 1", 0, ""},
        {"supprime 1", 0, "Placement supprimé\n"},
        {"liste", 1, "1\tRéunion parents-professeurs 6ème\n"},
        {"config", 1, "Reunions 1\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        const Resultat r = Lance(c.commande);
        EXPECT_EQ(r.code, c.code) << r.erreurs;
        EXPECT_NE(r.sortie.find(c.sortie), std::string::npos) << r.sortie;
        EXPECT_NE(r.erreurs.find(avertissement), std::string::npos) << r.erreurs;
        EXPECT_EQ(LitOctets(endommage), octets);
    }
    // The meeting of the damaged file itself: not found, a failure.
    EXPECT_EQ(Lance("ouvre 9").code, 1);
}

TEST_F(CommandesReunion, UnFichierEndommageNEstNiOuvertNiRecrit)
{
    std::string octets = LitOctets(Fixture + "Qlm00001.reu");
    octets.resize(octets.size() / 2);
    test::EcritOctets(donnees + "Qlm00001.reu", octets);

    const Resultat resultat = Lance("resauve 1");
    EXPECT_EQ(resultat.code, 1);
    EXPECT_NE(resultat.erreurs.find("Qlm00001.reu\" est endommagé (ligne "), std::string::npos) << resultat.erreurs;
    EXPECT_EQ(LitOctets(donnees + "Qlm00001.reu"), octets);
}

} // namespace
} // namespace qlm
