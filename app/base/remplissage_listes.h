#pragma once
// Fills the level, class, pupil and teacher selectors of a meeting or of the school.
// Each item carries the id of its record (IdElement gives it back: a class's number, a
// pupil's or a teacher's id), never a pointer into lists that a reload replaces; the caller
// looks the record up by that id. The first item is selected.
#include <QComboBox>
#include <cstdint>

namespace qlm {

struct RReunion;
struct StructurePedagogique;

// "Tous niveaux", then each level of the meeting's classes once, in class order.
void RemplitComboNiveauxReunion(const RReunion* reunion, QComboBox* niveaux);
// The meeting's classes of the level chosen in `niveaux` (all for "Tous niveaux").
void RemplitComboClassesReunion(RReunion* reunion, QComboBox* classes, const QComboBox* niveaux);
// The pupils of the meeting's class named by `classes` (empty when no class has that name).
void RemplitComboElevesClasse(RReunion* reunion, QComboBox* eleves, const QComboBox* classes);
// The meeting's teachers, in meeting order.
void RemplitComboProfsReunion(RReunion* reunion, QComboBox* profs);
// The structure's levels, after "Tous niveaux" when asked.
void RemplitComboNiveauxEtab(QComboBox* niveaux, bool tous_niveaux, const StructurePedagogique& s);
// The structure's classes of the level chosen in `niveaux` (all for "Tous niveaux").
void RemplitListeClassesNiveau(QComboBox* classes, const QComboBox* niveaux, StructurePedagogique& s);

// The id carried by an item (the current one by default); AucunId for none or a level.
inline constexpr int32_t AucunId = -1;
int32_t IdElement(const QComboBox* combo, int index = -1);

} // namespace qlm
