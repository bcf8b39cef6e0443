/*
 * Checks that LitFichierEntier and FluxFichierOrdinaire reach the same verdict for each kind of
 * entry a path can name. A regular file, or a link to one, is read. A file over the cap is refused
 * as too big. Pipes, folders, devices, and dangling or looping links are refused as not ordinary.
 * Each whole-file read runs in a guarded child that sends back "code bytes" as text, which the
 * parent splits and compares with the expected verdict, the output buffer and the message from
 * TexteLectureRefusee.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/stat.h>

#include "data/files/lecture_fichier.h"
#include "support/dossier_temporaire.h"
#include "support/execution_surveillee.h"

namespace qlm {
namespace {

namespace fs = std::filesystem;

// Whatever stands under the name, the reading ends: a regular file (through a link
// too) is read, anything else is named and never read, a file past the cap is not read.
TEST(LectureFichier, SeulUnFichierOrdinaireEstLuEtSansAttente)
{
    test::DossierTemporaire dossier;
    const std::string d = dossier.chemin();
    test::EcritOctets(d + "fichier", "A\r\nB\r\n");
    // One byte over 1 << 20, so the case capped at 1 << 20 is refused while the uncapped stream at
    // the end reads all of it.
    test::EcritOctets(d + "gros", std::string((1 << 20) + 1, 'x'));
    // Opening a named pipe for reading waits for a writer under POSIX, which is why each read
    // below runs under a guard.
    ASSERT_EQ(mkfifo((d + "tube").c_str(), 0600), 0);
    fs::create_directory(d + "dossier");
    fs::create_symlink(d + "fichier", d + "lien");
    fs::create_symlink(d + "tube", d + "lien-tube");
    // The target is never created, so this link dangles; its message must quote the missing target
    // path.
    fs::create_symlink(d + "partage/Etab.cfg", d + "lien-mort");
    fs::create_symlink("/dev/zero", d + "zero");
    // A link to itself, and below a pair pointing at each other: both must be reported as loops,
    // naming the link's own target text.
    fs::create_symlink("boucle", d + "boucle");
    fs::create_symlink("retour", d + "aller");
    fs::create_symlink("aller", d + "retour");

    // Shared prefix of every "not ordinary" message; each case appends what the entry actually is.
    const std::string non_ordinaire = "\" n'a pas été lu : c'est ";
    // The "fichier" case caps at 6, exactly the size of "A\r\nB\r\n", so a file equal to the cap
    // is still read.
    const struct {
        std::string nom;
        uint64_t taille_max;
        LectureFichier attendue;
        std::string texte;  // after "Le fichier "<path>"
    } cas[] = {
        {"fichier", 6, LectureFichier::Lue, ""},
        {"lien", TailleIllimitee, LectureFichier::Lue, ""},
        {"absent", TailleIllimitee, LectureFichier::Absent, "\" n'a pas pu être lu."},
        {"gros", 1 << 20, LectureFichier::TropGrand, "\" n'a pas été lu : il dépasse 1 Mo."},
        {"tube", TailleIllimitee, LectureFichier::NonOrdinaire, non_ordinaire + "un tube nommé, pas un fichier ordinaire."},
        {"lien-tube", TailleIllimitee, LectureFichier::NonOrdinaire,
         non_ordinaire + "un lien symbolique vers un tube nommé, pas un fichier ordinaire."},
        {"dossier", TailleIllimitee, LectureFichier::NonOrdinaire, non_ordinaire + "un dossier, pas un fichier ordinaire."},
        {"lien-mort", TailleIllimitee, LectureFichier::NonOrdinaire,
         non_ordinaire + "un lien symbolique dont la cible \"" + d + "partage/Etab.cfg\" est introuvable, pas un fichier "
                         "ordinaire."},
        {"zero", TailleMaxSourceImport, LectureFichier::NonOrdinaire,
         non_ordinaire + "un lien symbolique vers un fichier de périphérique, pas un fichier ordinaire."},
        {"boucle", TailleIllimitee, LectureFichier::NonOrdinaire,
         non_ordinaire + "un lien symbolique dont la cible \"boucle\" forme une boucle, pas un fichier ordinaire."},
        {"aller", TailleIllimitee, LectureFichier::NonOrdinaire,
         non_ordinaire + "un lien symbolique dont la cible \"retour\" forme une boucle, pas un fichier ordinaire."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Read in a child, so that a wait on the pipe fails the test instead of hanging it.
        const test::FinSurveillee fin = test::ExecuteSousGarde([&] {
            // The sentinel "avant" shows that any refused read leaves the caller's buffer as it
            // was.
            std::string lus = "avant";
            const LectureFichier lecture = LitFichierEntier(d + c.nom, lus, c.taille_max);
            // The verdict comes first as a number, then a space, then the bytes, so splitting at
            // the first space recovers both.
            return std::to_string(int(lecture)) + " " + lus;
        });
        // A child that did not finish means the read blocked or crashed; the text says which.
        ASSERT_TRUE(fin.finie) << fin.texte;
        const size_t blanc = fin.texte.find(' ');
        ASSERT_NE(blanc, std::string::npos) << fin.texte;
        const LectureFichier lecture = LectureFichier(std::stoi(fin.texte.substr(0, blanc)));
        const std::string octets = fin.texte.substr(blanc + 1);
        EXPECT_EQ(lecture, c.attendue);
        EXPECT_EQ(octets, lecture == LectureFichier::Lue ? "A\r\nB\r\n" : "avant");
        if (lecture != LectureFichier::Lue) {
            // The refusal message is checked against the full expected text built from the path
            // and the case suffix.
            EXPECT_EQ(TexteLectureRefusee(d + c.nom, lecture, c.taille_max), "Le fichier \"" + d + c.nom + c.texte);
        }
        // The same file read as a stream: the same verdict, the same bytes.
        FluxFichierOrdinaire flux;
        EXPECT_EQ(flux.Ouvre(d + c.nom, c.taille_max), c.attendue);
        // The stream tests true only when the open succeeded, so it must stay false for every
        // refusal.
        EXPECT_EQ(bool(flux), c.attendue == LectureFichier::Lue);
        if (flux) {
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(flux), {}), "A\r\nB\r\n");
        }
    }
    // A stream reads on, block after block, to the end.
    FluxFichierOrdinaire flux;
    // With no cap given, the file refused above at 1 << 20 opens and must stream every byte.
    ASSERT_EQ(flux.Ouvre(d + "gros"), LectureFichier::Lue);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(flux), {}), std::string((1 << 20) + 1, 'x'));
}

} // namespace
} // namespace qlm
