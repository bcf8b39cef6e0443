// The mark of the way a start took with a change of the former versions: read back as written,
// a stop while writing the way alone taken as no mark, anything else as damage.
#include <gtest/gtest.h>

#include <string>

#include "data/files/voie_reprise.h"

namespace qlm {
namespace {

using Etat = LectureVoieReprise::Etat;

// Round trip: the text written for a way that holds two fingerprints, one of them of empty bytes,
// reads back as Lue with the same direction and the same map of file names to fingerprints.
TEST(VoieReprise, SeRelitAvecSesEmpreintes)
{
    VoieReprise voie{Sens::Annuler, std::map<std::string, Empreinte>{{"Etab.cfg", EmpreinteOctets("structure\r\n")},
                                                                     {"Qlm 00001.cla", EmpreinteOctets("")}}};
    const LectureVoieReprise lecture = LitTexteVoieReprise(TexteVoieReprise(voie));
    ASSERT_EQ(lecture.etat, Etat::Lue);
    EXPECT_EQ(lecture.voie.sens, Sens::Annuler);
    EXPECT_EQ(lecture.voie.en_place, voie.en_place);
}

TEST(VoieReprise, CeQueDitLeTexte)
{
    // The full text with one fingerprint, used as-is and as the base of the cut and changed cases
    // below.
    const std::string entiere = TexteVoieReprise({Sens::Terminer, std::map<std::string, Empreinte>{
                                                                      {"Etab.cfg", EmpreinteOctets("structure\r\n")}}});
    std::string octet_change = entiere;
    // Flipping bit 0x04 of the byte after the "E" of "Etab" keeps the text's length and line ends,
    // so only a check of its content can tell it apart; it must read as Endommagee.
    octet_change[entiere.find("Etab") + 1] ^= 0x04;
    const struct {
        const char* quoi;
        std::string texte;
        Etat etat;
        bool avec_empreintes;
    } cas[] = {
        {"rien d'écrit", "", Etat::Aucune, false},
        {"la voie seule coupée", "Termin", Etat::Aucune, false},
        {"la voie seule sans fin de ligne", "Annuler", Etat::Aucune, false},
        {"la voie seule", "Terminer\n", Etat::Lue, false},
        {"la voie seule, annuler", "Annuler\n", Etat::Lue, false},
        {"avec ses empreintes", entiere, Etat::Lue, true},
        {"coupée dans ses empreintes", entiere.substr(0, entiere.size() - 5), Etat::Endommagee, false},
        {"un octet changé", octet_change, Etat::Endommagee, false},
        {"une autre voie", "Continuer\n", Etat::Endommagee, false},
        {"autre chose après la voie", "Terminer\nTerminer\n", Etat::Endommagee, false},
    };
    for (const auto& c : cas) {
        const LectureVoieReprise lecture = LitTexteVoieReprise(c.texte);
        EXPECT_EQ(lecture.etat, c.etat) << c.quoi;
        // Fingerprints are compared only for a Lue reading. For Aucune and Endommagee the
        // avec_empreintes column is not read.
        if (c.etat == Etat::Lue) {
            EXPECT_EQ(lecture.voie.en_place.has_value(), c.avec_empreintes) << c.quoi;
        }
    }
}

} // namespace
} // namespace qlm
