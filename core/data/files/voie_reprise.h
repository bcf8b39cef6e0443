#pragma once
// The mark a start writes in the working folder before it moves anything of a change of the
// former versions (whose journals hold no prints): the way it took, and for each file that way
// needs, the print of the bytes that count as that file in place once its source is no longer
// at hand (the source itself, which the start moves in, or the folder's file it took as in
// place). A start stopped midway and started again follows that way while every file it needs
// is at hand or holds those bytes: what the first start moved or accepted, and nothing more.
//
// "Terminer" or "Annuler" on the first line, then the prints as a journal's list of new files
// ("N <size> <sum> <name>"), with its check sum. The program's versions just before wrote the
// way alone ("Terminer\n"), in place: a beginning of that is what a stop while writing it left.
#include <map>
#include <optional>
#include <string>

#include "data/files/journal_changement.h"
#include "data/files/reprise_sans_empreintes.h"

namespace qlm {

struct VoieReprise {
    Sens sens = Sens::Terminer;
    // None in a mark of those versions: the way alone.
    std::optional<std::map<std::string, Empreinte>> en_place;
};

std::string TexteVoieReprise(const VoieReprise& voie);

// What a mark's text says.
struct LectureVoieReprise {
    enum class Etat {
        Aucune,      // no mark, or the beginning of a way alone: nothing had moved
        Lue,
        Endommagee,  // anything else: the working folder was damaged
    };
    Etat etat = Etat::Aucune;
    VoieReprise voie;
};
LectureVoieReprise LitTexteVoieReprise(const std::string& texte);

} // namespace qlm
