#pragma once
// Taking up a change of several files left by the program's former versions, whose journals
// ("Quelmo changement 2" and "1") hold no print of the files: which way, finish or undo,
// brings the folder to one side of the change without risk, or that neither does.
//
// Those versions kept each former file in anciens/ as a second name (a hard link), or as a
// copy where the file system refused links; moved the new files in from nouveaux/ in the
// journal's order, then deleted the files it deletes; and cleared anciens/ only once all that
// was done. Their undo was marked first, then moved the former files back in the journal's
// order (a rename of a link onto the very file it names does nothing: such a former file
// stays in anciens/), deleted the files the change added, then cleared anciens/ and last
// nouveaux/.
//
// What the folder's file under each name is, read from what stands there (P: nouveaux/ holds
// the new file; K: anciens/ holds the former one; F: the folder holds a file):
//
//   P                          the new file never moved in: F is the former file.
//   K and F one file (a link)  never replaced: F is the former file.
//   K and F two files          links: F is the new file (moved in, not moved back).
//                              copies: F is the new file where the bytes differ; where they
//                              are the same, F holds the former bytes whichever it is, so an
//                              undo is sound for it and a finish may not be.
//   F, a file the change adds  the new file.
//   F, a file it deletes       the former file.
//   K gone, F there            moved in and K cleared by the finish, or moved back by an undo,
//                              or K lost: only the order of the moves may tell.
//
// The moves in went in the journal's order: a file surely moved in means every file before it
// was; a file surely still waiting means every file after it is. An undo moved back in the
// order of anciens/: a former file surely not moved back means none after it was.
//
// A way is sound when every file it needs is at hand or surely in place already, whatever
// else may have been lost: a finish needs each new file prepared or surely in the folder; an
// undo each former file kept or surely in the folder. The way the journal goes is taken when
// it is sound, else the other one. Where neither is, the folder is taken as the former
// version left it when it stands exactly as one of its steps leaves it, and brought the way
// that version would have; else nothing is touched and the files in the way are named.
//
// What no such journal can tell: a file moved in, then put back by hand to its former bytes,
// reads as a new file whose bytes equal the former ones (the change is finished); a former file
// lost from anciens/ in an undo, just before it was to be moved back over its new file, reads
// as moved back (the undo ends, that file stays new); the last file to move in lost from both
// nouveaux/ and anciens/, with every file that the change deletes lost too, reads as moved in
// and its former file cleared (the change is finished, that file stays former).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/files/journal_changement.h"

namespace qlm {

// The two ways of bringing a folder to one side of a change.
enum class Sens { Terminer, Annuler };

// What stands under one name of the change.
struct VueFichier {
    bool prepare = false;       // P: nouveaux/ holds it, a regular file
    bool garde = false;         // K: anciens/ holds it, a regular file
    bool present = false;       // F: the folder holds something under the name
    bool meme_fichier = false;  // F and K are one file (both there)
};

struct VueChangement {
    Sens voie = Sens::Terminer;  // the way the journal goes: an undo once marked so
    std::map<std::string, VueFichier> fichiers;  // every name of the journal
    // F and K hold the same bytes (both there, two files).
    std::function<bool(const std::string& nom)> memes_octets;
    // The file system takes hard links; asked only where the folder does not tell how the
    // former files were kept.
    std::function<bool()> liens_acceptes;
};

struct ChoixReprise {
    std::optional<Sens> sens;  // none: neither way without risk
    // Sound only where the folder stands as one of the former version's own steps left it:
    // not once it is known to have been damaged.
    bool selon_etat_precedent = false;
    // What each way lacks: new files neither prepared nor surely in the folder, former files
    // neither kept nor surely in the folder.
    std::vector<std::string> manques_terminer, manques_annuler;
};

ChoixReprise ChoisitReprise(const JournalChangement& journal, const VueChangement& vue);

} // namespace qlm
