#pragma once
// The structure file Etab.cfg and the class pupil files "Qlm%05d.cla".
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/files/fichier_lignes.h"
#include "data/records/structure.h"

namespace qlm {


// Reads Etab.cfg into `structure`; its flags then say what the reading corrected. False when
// the file is missing (after a message; the structure is then the default one). Throws
// ErreurFichier (file and line) on a malformed file, a negative count or values left after
// the last section: `structure` is then half-filled and must be dropped.
bool LitStructurePedagogique(StructurePedagogique& structure);
// After the structure read has been committed to the global containers: writes the default
// Etab.cfg when there was none, or the corrected one, its previous bytes kept first.
bool EnregistreStructureLue(bool fichier_present);
// Etab.cfg alone: read into a copy, committed when the whole file read, then written back
// as EnregistreStructureLue says. False when the file was missing.
bool ChargeStructurePedagogique();

// Section readers: each reads the count line and the records from `position` on and moves
// the position past the section.
void LitDisciplines(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);
void LitNiveaux(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);
void LitClasses(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);
void LitGroupes(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);
void LitProfesseurs(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);
void LitSalles(StructurePedagogique& structure, const ListeLignes& lignes, size_t& position);

// The lines of Etab.cfg for a structure, as the writer below saves them.
ListeLignes LignesStructure(const StructurePedagogique& s);
// Writes Etab.cfg from the containers; clears the section flags only once written.
// False, and the user told, when the file cannot be written (the old one stays whole).
bool SauveStructurePedagogique();
// The same for a structure being edited or imported, before it is committed.
bool SauveStructurePedagogique(StructurePedagogique& s);

// Each appends the lines of one record, in the file's order.
void AddDisciplineToStringList(ListeLignes& lignes, const RDiscipline& discipline);
void AddNiveauToStringList(ListeLignes& lignes, const std::string& niveau);
void AddClasseToStringList(ListeLignes& lignes, const RClasse& classe);  // classes and groups
void AddProfToStringList(ListeLignes& lignes, const RProf& prof);
void AddSalleToStringList(ListeLignes& lignes, const RSalle& salle);

// The pupil file of a class: data folder + "Qlm%05d.cla".
std::string CheminClasse(int32_t numero);

// Reads the pupil file of every class of the structure; a missing file is reported and the
// class keeps its pupils. Throws ErreurFichier on a malformed file, a negative count or
// lines after the last pupil.
void ChargeElevesClasses(StructurePedagogique& structure);
// The lines of a class's pupil file.
ListeLignes LignesClasse(const RClasse& classe);
// Writes the class's pupil file; etat_eleves := Enregistres once written. False, and the user
// told, when it cannot be written.
bool SauvegardeFichierClasse(RClasse& classe);
// Deletes the class's pupil file; a failure is ignored.
void SupprimeFichierClasse(const RClasse& classe);
// Writes the pupil file of every class whose etat_eleves is AEnregistrer; false when any failed.
bool SauvegardeClassesModifiees();

// A text value takes one whole line: CR and LF become blanks so that no value can shift
// the lines that follow it.
std::string TexteSurUneLigne(const std::string& texte);

} // namespace qlm
