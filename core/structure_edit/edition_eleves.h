#pragma once
// The pupils of one class as the structure editor's pupils tab edits them: the class is
// named by its number (looked up in the edited structure when used), its pupils copied
// into the rows of the tab's grid. Edits stay in the rows (the class's etat_eleves EnSaisie) until
// they are gathered back into the class (AEnregistrer, its pupil file written at OK):
// when another class is shown, when the tab is left, before printing and at closing.
#include <cstdint>
#include <string>
#include <vector>

#include "structure_edit/edition_structure.h"

namespace qlm {

struct GrilleEleves {
    int32_t numero = -1;  // the class shown, -1 for none
    std::vector<REleve> lignes;
};

// Gathers the rows into the class shown when they hold edits: names cut to 250
// characters, pupils sorted by name (byte order; equal names keep their order), etat 4,
// the pupils marked changed. Nothing when the class is gone or has no edit.
void RecupereEleves(EditionStructure& e, const GrilleEleves& g);
// Shows the class of this number (none for -1 or an unknown number): the class shown
// before is gathered first; with no class the rows are emptied.
void AfficheEleves(EditionStructure& e, GrilleEleves& g, int32_t numero);

// The entry of a row's name (the trailing row is row lignes.size()): trimmed, formatted by
// the pupils' name option. An empty name on a pupil's row is refused ("Le nom est vide"),
// a name another row holds (ignoring case) too; a name on the trailing row adds a pupil
// with the next pupil id. A refusal is told to the user and returns false.
bool SaisitEleve(EditionStructure& e, GrilleEleves& g, size_t ligne, const std::string& texte,
                 const std::string& avant, int32_t saisie_noms);
// Deletes a pupil's row after the user's yes; true when deleted.
bool SupprimeEleve(EditionStructure& e, GrilleEleves& g, size_t ligne);
// Empties the class shown after the user's yes (nothing asked when it has no pupil); true
// when emptied (and gathered).
bool SupprimeTousEleves(EditionStructure& e, GrilleEleves& g);
// The pupils of a class after an import of these names: a pupil of `avant` whose name is
// the same ignoring case keeps his id and other stored fields, with the file's spelling;
// every other name becomes a new pupil with the next pupil id of the structure.
std::vector<REleve> ElevesImportes(StructurePedagogique& s, const std::vector<REleve>& avant,
                                   const std::vector<std::string>& noms);
// Replaces the rows by these names (ids kept for names already in the class, see
// ElevesImportes) and gathers them.
void ImporteEleves(EditionStructure& e, GrilleEleves& g, const std::vector<std::string>& noms);
// The question asked before an import replaces the pupils shown.
std::string QuestionImportEleves(const EditionStructure& e, const GrilleEleves& g);

struct ComptesEleves {
    size_t classe = 0;
    size_t niveau = 0;
    size_t etablissement = 0;
};
// The pupils of the class shown (its rows), of its level and of the establishment.
ComptesEleves CompteEleves(const EditionStructure& e, const GrilleEleves& g);

} // namespace qlm
