// The way a change of the former versions is taken up, from what stands under each name: the
// cases where that is told by one file, by the order of the moves, by the way the former files
// were kept, or by the state being one that those versions' own steps leave.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/files/reprise_sans_empreintes.h"

namespace qlm {
namespace {

// Five files replaced in this order, then one deleted; each kept in anciens/.
JournalChangement Journal()
{
    JournalChangement journal;
    journal.avec_empreintes = false;
    journal.nouveaux = {"a", "b", "c", "d", "e"};
    journal.supprimes = {"s"};
    journal.anciens = {"a", "b", "c", "d", "e", "s"};
    return journal;
}

// One name's state in letters: P prepared, K kept, F in the folder, '=' F and K one file,
// '~' F and K the same bytes.
VueFichier Lit(const std::string& lettres)
{
    VueFichier vue;
    vue.prepare = lettres.find('P') != std::string::npos;
    vue.garde = lettres.find('K') != std::string::npos;
    vue.present = lettres.find('F') != std::string::npos;
    vue.meme_fichier = lettres.find('=') != std::string::npos;
    return vue;
}

struct Cas {
    const char* quoi;
    Sens voie;
    std::vector<std::string> etats;  // a, b, c, d, e, s
    bool liens_acceptes;
    std::optional<Sens> attendu;
};

TEST(RepriseSansEmpreintes, TableDesCas)
{
    const auto T = Sens::Terminer, A = Sens::Annuler;
    const Cas cas[] = {
        {"liens, deux installés : terminer", T, {"KF", "KF", "PKF=", "PKF=", "PKF=", "KF="}, true, T},
        {"liens, c perdu des deux côtés à la limite : on ne sait où il en est", T,
         {"KF", "KF", "F", "PKF=", "PKF=", "KF="}, true, std::nullopt},
        {"liens, d perdu des deux côtés après c qui attend : il n'a pas bougé, annuler", T,
         {"KF", "KF", "PKF=", "F", "PKF=", "KF="}, true, A},
        {"liens, c préparé perdu avant d'être installé : annuler", T, {"KF", "KF", "KF=", "PKF=", "PKF=", "KF="}, true, A},
        {"copies, c préparé perdu, mêmes octets que son ancien : annuler", T,
         {"KF", "KF", "KF~", "PKF~", "PKF~", "KF~"}, false, A},
        {"copies, a aux mêmes octets que son ancien avant b installé : a installé par l'ordre, terminer", T,
         {"KF~", "KF", "KF", "PKF~", "PKF~", "KF~"}, false, T},
        {"liens, tout installé, s supprimé, fin en cours : terminer comme elle", T, {"F", "KF", "F", "KF", "F", "K"}, true, T},
        {"copies, tout installé, e aux mêmes octets : annuler, sûr quel que soit e", T,
         {"KF", "KF", "KF", "KF", "KF~", "K"}, false, A},
        {"liens acceptés et rien ne le dit dans le dossier : e installé, terminer", T,
         {"KF", "KF", "KF", "KF", "KF~", "K"}, true, T},
        {"annulation, a remis, b pas encore : annuler comme elle", A, {"F", "KF", "PKF=", "PKF=", "PKF=", "KF="}, true, A},
        {"annulation, b sans ancien entre a et c qui ne sont pas remis : b installé et son ancien perdu, "
         "terminer",
         A, {"KF", "F", "KF", "PKF=", "PKF=", "KF="}, true, T},
        {"annulation, b sans ancien derrière a non remis, rien ne dit s'il fut installé", A,
         {"KF", "F", "PKF=", "PKF=", "PKF=", "KF="}, true, std::nullopt},
        {"annulation, un nouveau perdu et un ancien perdu : ni l'un ni l'autre", A,
         {"F", "KF", "KF=", "PKF=", "PKF=", "KF="}, true, std::nullopt},
    };
    const JournalChangement journal = Journal();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        VueChangement vue;
        vue.voie = c.voie;
        const std::vector<std::string> noms = {"a", "b", "c", "d", "e", "s"};
        for (size_t i = 0; i < noms.size(); ++i) vue.fichiers[noms[i]] = Lit(c.etats[i]);
        vue.memes_octets = [&](const std::string& nom) {
            return c.etats[size_t(nom == "s" ? 5 : nom[0] - 'a')].find('~') != std::string::npos;
        };
        vue.liens_acceptes = [&] { return c.liens_acceptes; };
        const ChoixReprise choix = ChoisitReprise(journal, vue);
        EXPECT_EQ(choix.sens, c.attendu);
        // What stops a way is what it lacks, and only that.
        if (!choix.sens) {
            EXPECT_FALSE(choix.manques_terminer.empty());
            EXPECT_FALSE(choix.manques_annuler.empty());
        }
    }
}

} // namespace
} // namespace qlm
