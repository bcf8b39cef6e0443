#pragma once
// The structure as the structure editor edits it: a copy of the school's structure whose
// containers are the rows of the editor's grids (the empty trailing row of a grid is row
// size()), the entries typed and checked here, the deletions asked here, and what OK writes.
// G.Structure and the files change only at OK; Annuler just drops the copy.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/records/structure.h"

namespace qlm {

enum class SectionStructure { Disciplines, Niveaux, Classes, Professeurs, Salles };

struct EditionStructure {
    StructurePedagogique copie;
    bool reunions_existent = false;
    // The highest subject and room indexes seen since the editor opened, deleted ones too.
    int32_t plus_haute_discipline = 0;
    int32_t plus_haute_salle = 0;
    // Classes deleted in the session: their pupil files go at OK, their numbers stay taken.
    std::set<int32_t> classes_supprimees;
};

// A copy of the structure with both pseudo-subjects ("Professeur principal" and "Sans
// discipline") present: one that had to be added marks the subjects changed.
EditionStructure OuvreEditionStructure(const StructurePedagogique& s, bool reunions_existent);

// What a typed text becomes: blanks cut at both ends, each character Windows-1252 cannot
// hold replaced by "?".
std::string TexteSaisi(const std::string& texte);
// True when no row of `textes` but `ligne` equals `valeur` ignoring case; the empty trailing
// row (row textes.size()) takes part, so an empty value on a record row is never unique.
bool ValeurUniqueColonne(const std::vector<std::string>& textes, size_t ligne, const std::string& valeur);
// "Professeur principal" or "Sans discipline", whatever the case.
bool EstPseudoDiscipline(const RDiscipline& discipline);
// The first three characters of a subject's name, in capitals.
std::string AbregeDiscipline(const std::string& nom);

// The entries of the grids: `texte` as typed, `avant` the cell's text when its editor opened.
// A refusal is told to the user (title "Quelmo") and returns false; an accepted entry on the
// trailing row adds a record (an empty one adds nothing). Each accepted change marks its section.
bool SaisitDiscipline(EditionStructure& e, size_t ligne, int colonne, const std::string& texte,
                      const std::string& avant);
bool SaisitNiveau(EditionStructure& e, size_t ligne, const std::string& texte);
bool SaisitClasse(EditionStructure& e, size_t ligne, int colonne, const std::string& texte, const std::string& avant);
// Names are formatted by the teachers' name option (0 as typed, 1 one first name, 2 several).
bool SaisitProf(EditionStructure& e, size_t ligne, int colonne, const std::string& texte, const std::string& avant,
                int32_t saisie_noms);
bool SaisitSalle(EditionStructure& e, size_t ligne, const std::string& texte, const std::string& avant);
// The civility chosen for a teacher row (0 "Mle", 1 "Mme", 2 "Mr"); nothing on the trailing row.
void ChoisitCivilite(EditionStructure& e, size_t ligne, int32_t civilite);

// Deletes a record row after the user's yes (nothing on the trailing row); true when deleted.
// A subject leaves every service; a class leaves every service, may not be deleted while a
// meeting takes it, and its pupil file goes at OK; the pseudo-subjects are never deleted.
bool SupprimeLigne(EditionStructure& e, SectionStructure section, size_t ligne);
// Moves a record row up or down one row; true (and the section marked) when it moved.
bool DeplaceLigne(EditionStructure& e, SectionStructure section, size_t ligne, bool vers_le_haut);
size_t NombreEnregistrements(const EditionStructure& e, SectionStructure section);

// The classes as stored: an empty abbreviation becomes the name's first five characters,
// the classes sorted by abbreviation (byte order, equal ones keep their order). Runs when
// the classes tab is left and at OK, when the classes changed.
void RangeClasses(StructurePedagogique& s);

// OK: preferences saved, classes stored, services checked, Etab.cfg, the changed pupil files
// written and the deleted classes' files removed, the copy becoming the school's structure.
// False (the user told, the files and the copy as they were) keeps everything for a new try.
bool EnregistreEdition(EditionStructure& e);
// Annuler's question, or "" when nothing changed.
std::string QuestionAnnulation(const StructurePedagogique& s);

} // namespace qlm
