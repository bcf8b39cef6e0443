#pragma once
// What the GEP and Sconet imports share: name-uniqueness tests over a structure, the
// civility of a teacher, the trim and the name format of imported names, the deletion of
// the pupil files and the report lines that the import tabs show.
#include <functional>
#include <string>

#include "data/records/structure.h"

namespace qlm {

// Receives each report line of an import, in order (the tab's memo, qlm-batch's output).
using LigneMemo = std::function<void(const std::string&)>;

// Characters below 33 removed at both ends: every code and name read from an import.
std::string ElagueImport(const std::string& texte);
// Trimmed, then formatted by the import name option (0 unchanged, 1 FormatePrenom,
// 2 FormateNomPrenom).
std::string FormateNomImport(const std::string& nom, int saisie_noms_import);

// No class (group) of the structure has exactly this name.
bool NomClasseLibre(const StructurePedagogique& s, const std::string& nom);
bool NomGroupeLibre(const StructurePedagogique& s, const std::string& nom);
// No pupil of the class has exactly this name.
bool NomEleveLibre(const RClasse& classe, const std::string& nom);
// No teacher (subject) of the structure has this name, ignoring case.
bool NomProfLibre(const StructurePedagogique& s, const std::string& nom);
bool NomDisciplineLibre(const StructurePedagogique& s, const std::string& nom);

// Civility index of a teacher from its text, case-sensitive: empty, second character a dot
// or 'R' -> 2 (Mr); second character 'M' -> 1 (Mme); anything else -> 0 (Mle).
int CiviliteGEP(const std::string& texte);

// True for the names of the pupil files the program writes: "Qlm" + five digits + ".cla",
// ignoring case.
bool EstFichierClasse(const std::string& nom_fichier);
// Deletes the pupil files of the folder (files only; other ".cla" files are kept). False
// when one could not be deleted.
bool SupprimeFichiersClasses(const std::string& dossier);

} // namespace qlm
