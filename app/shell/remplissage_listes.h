#pragma once
// Fills the level, class, pupil and teacher selectors of a meeting or of the school.
// Each item carries its record (ObjetElement gives it back); the first item is selected.
#include <QComboBox>

namespace qlm {

struct RReunion;

// "Tous niveaux", then each level of the meeting's classes once, in class order.
void RemplitComboNiveauxReunion(const RReunion* reunion, QComboBox* niveaux);
// The meeting's classes of the level chosen in `niveaux` (all for "Tous niveaux").
void RemplitComboClassesReunion(RReunion* reunion, QComboBox* classes, const QComboBox* niveaux);
// The pupils of the meeting's class named by `classes` (empty when no class has that name).
void RemplitComboElevesClasse(RReunion* reunion, QComboBox* eleves, const QComboBox* classes);
// The meeting's teachers, in meeting order.
void RemplitComboProfsReunion(RReunion* reunion, QComboBox* profs);
// The school's levels, after "Tous niveaux" when asked.
void RemplitComboNiveauxEtab(QComboBox* niveaux, bool tous_niveaux);
// The school's classes of the level chosen in `niveaux` (all for "Tous niveaux").
void RemplitListeClassesNiveau(QComboBox* classes, const QComboBox* niveaux);

// The record carried by an item (the current one by default), or null.
template <class Enregistrement>
Enregistrement* ObjetElement(const QComboBox* combo, int index = -1)
{
    if (index < 0) index = combo->currentIndex();
    if (index < 0 || index >= combo->count()) return nullptr;
    return static_cast<Enregistrement*>(combo->itemData(index).value<void*>());
}

} // namespace qlm
