#pragma once
// The preferences edited as a copy: a window takes a copy of the preferences and of the
// printing fonts, edits it and commits it in one call; Annuler just drops the copy.
#include <vector>

#include "data/files/preferences.h"

namespace qlm {

struct EditionPreferences {
    QlmPreferences preferences;
    std::vector<RPolice> polices;
    bool modifiees = false;  // something was changed in the copy
};

// The preferences in use, to read.
const QlmPreferences& Preferences();
// The printing fonts in use, to read.
const std::vector<RPolice>& PolicesImpression();

// A copy of the preferences and printing fonts in use, nothing changed yet.
EditionPreferences OuvreEditionPreferences();

// Commits the copy: Preferences.cfg is written from it (as SauvegardePreferences writes it),
// and only then does it become the preferences in use, with nothing left to save; the hints
// follow `afficher_conseils`. False, the user told, when the file cannot be written: memory,
// the file and the copy as they were.
bool EnregistrePreferences(EditionPreferences& copie);

// A change that takes effect at once and is written later: the copy becomes the preferences
// in use, marked to be saved (by the next write of the preferences, at the latest when the
// program ends).
void AdoptePreferences(const EditionPreferences& copie);

// Writes Preferences.cfg when the preferences in use changed since it was last written; false
// (and the user told) on failure.
bool SauvegardePreferencesModifiees();

} // namespace qlm
