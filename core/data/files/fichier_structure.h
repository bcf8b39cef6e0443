#pragma once
// The structure file Etab.cfg and the class pupil files "Qlm%05d.cla".
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/files/fichier_lignes.h"
#include "data/records/structure.h"

namespace qlm {


// Reads Etab.cfg into the global containers. False when the file was missing: a default
// one has then been written. Throws ErreurFichier (file and line) on a malformed file;
// the containers already read keep what they received.
bool ChargeStructurePedagogique();

// Section readers: each reads the count line and the records from `position` on and moves
// the position past the section.
void LitDisciplines(const ListeLignes& lignes, size_t& position);
void LitNiveaux(const ListeLignes& lignes, size_t& position);
void LitClasses(const ListeLignes& lignes, size_t& position);
void LitGroupes(const ListeLignes& lignes, size_t& position);
void LitProfesseurs(const ListeLignes& lignes, size_t& position);
void LitSalles(const ListeLignes& lignes, size_t& position);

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

// Reads the pupil file of every class of ClassesEtab; a missing file is reported and the
// class keeps its pupils. Throws ErreurFichier on a malformed file.
void ChargeElevesClasses();
// The lines of a class's pupil file.
ListeLignes LignesClasse(const RClasse& classe);
// Writes the class's pupil file; etat_eleves := 0 once written. False, and the user
// told, when it cannot be written.
bool SauvegardeFichierClasse(RClasse& classe);
// Deletes the class's pupil file; a failure is ignored.
void SupprimeFichierClasse(const RClasse& classe);
// Writes the pupil file of every class whose etat_eleves is 4; false when any failed.
bool SauvegardeClassesModifiees();

// A text value takes one whole line: CR and LF become blanks so that no value can shift
// the lines that follow it.
std::string TexteSurUneLigne(const std::string& texte);

} // namespace qlm
