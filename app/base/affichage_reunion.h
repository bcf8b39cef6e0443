#pragma once
// Shows a meeting's summary in a memo and its state in the main window's status bar.
class QLabel;
class QPlainTextEdit;

namespace qlm {

struct RReunion;

// Appends the summary's lines to the memo (the caller empties it) and shows its first line.
void AfficheBilanReunion(QPlainTextEdit* memo, const RReunion* reunion);

// The state panel of the main window's status bar (null: none).
void InstallePanneauEtat(QLabel* panneau);
// Writes the meeting's state (null: no meeting) in the state panel and repaints it at once.
void AfficheEtatReunion(const RReunion* reunion);

} // namespace qlm
