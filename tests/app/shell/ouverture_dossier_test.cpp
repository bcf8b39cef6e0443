/*
 * Checks that OuvreDossierDansLeBureau hands the folder to the given opener as a local-file URL
 * and returns the opener's answer. When the opener refuses, exactly one message titled "Quelmo"
 * names the folder.
 */
#include <gtest/gtest.h>

#include "shell/ouverture_dossier.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

TEST(OuvertureDossier, UnEchecDuBureauNommeLeDossier)
{
    const std::string dossier = "/home/secretariat/Quelmo/";
    for (const bool bureau_ouvre : {true, false}) {
        SCOPED_TRACE(bureau_ouvre ? "ouvert" : "refusé");
        // A fresh interface on each pass, so the refused pass's message cannot carry into the
        // other.
        test::InterfaceScripteeInstallee interface;
        QUrl demandee;
        // The lambda plays the desktop: it records the URL and gives the scripted answer.
        const bool ouvert = OuvreDossierDansLeBureau(dossier, [&](const QUrl& adresse) {
            demandee = adresse;
            return bureau_ouvre;
        });
        EXPECT_EQ(ouvert, bureau_ouvre);
        EXPECT_EQ(demandee.toLocalFile().toStdString(), dossier);
        if (bureau_ouvre) {
            EXPECT_TRUE(interface.iu.messages.empty());
        } else {
            // ASSERT stops the pass before messages[0] is read on an empty list.
            ASSERT_EQ(interface.iu.messages.size(), 1u);
            EXPECT_EQ(interface.iu.messages[0].texte,
                      "Le gestionnaire de fichiers du bureau ne peut pas ouvrir le dossier :\n" + dossier);
            EXPECT_EQ(interface.iu.messages[0].titre, "Quelmo");
        }
    }
}

} // namespace
} // namespace qlm
