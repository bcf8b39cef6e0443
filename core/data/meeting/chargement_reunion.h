#pragma once
// Loading and saving meetings: the header-only list of the data folder's meetings, the full
// load of one meeting merged into the current school structure, and the save.
#include <string>
#include <vector>

#include "data/files/fichier_reunion.h"
#include "data/records/reunion.h"

namespace qlm {

// Header, sessions and classes of the file at that path. False, after a message, when the
// file cannot be opened, has another version tag or is damaged; the record then keeps what
// it held.
bool OuvreFichierReunion(RReunion& reunion, const std::string& chemin);

// Full load of the file that the record's number names, under the hour-glass, with the
// wait notice when asked. False, after a message, when the file cannot be opened, has
// another version tag or is damaged: the record then keeps what it held and the file is
// not written.
bool OuvreEtChargeReunion(RReunion& reunion, bool attente);

// The reader behind both. With `complet`, the person blocks are merged into participants
// rebuilt from the school structure, the checks run and the file is written back when the
// merge or the checks changed anything, its previous bytes kept first beside it. The record
// is replaced, and the file written, only when the whole read succeeded.
bool ChargeReunion(RReunion& reunion, LecteurReunion& lecteur, bool complet, bool attente);

// The classes read from a meeting file that still exist in the school take the file's
// per-meeting value and information text, in the school's class too, and are copied, pupils
// included, into the meeting; the others are dropped. nb_classes := the classes kept.
void RattacheClassesReunion(RReunion& reunion, const std::vector<ClasseReunionLue>& classes);

// The file at that path read in full (header, then the person blocks merged and checked
// against the current school structure) as a full load reads it, and nothing kept nor
// written. False, after the load's message, when it would not load.
bool VerifieReunionComplete(const std::string& chemin);

// Read the teachers' and the pupils' person blocks and merge them into the meeting's
// participants: persons of the file who left are dropped, participants missing from the
// file join present for every whole session without request. One journal line each.
// Throw ErreurFichier on a damaged block.
void ChargeDonneesProfesseurs(RReunion& reunion, LecteurReunion& lecteur);
void ChargeDonneesEleves(RReunion& reunion, LecteurReunion& lecteur);

// Writes the meeting file through a temporary file and a rename, and the meeting's entry in
// Reunions follows. False, after a message, on any I/O error: the old file stays whole, the
// meeting stays modified and its entry unchanged.
bool SauvegardeReunion(RReunion& reunion, bool attente);

// The names of the meeting files ("*.reu", any letter case) of the folder, in name order.
std::vector<std::string> FichiersReunions(const std::string& dossier);

// Rebuilds Reunions from the headers of the data folder's "*.reu" files, in name order;
// a file that cannot be read is left out, as it is, after a warning that names it, and is
// listed by FichiersReunionsIllisibles. A file of `deja_signales` (paths that the load
// before left out, told then) is left out without a second warning.
void ChargeListeReunions(const std::vector<std::string>& deja_signales = {});

} // namespace qlm
