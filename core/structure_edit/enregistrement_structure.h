#pragma once
// What the structure editor's OK does once the edited structure is in the global
// containers: preferences saved, teachers sorted when they changed, services checked,
// Etab.cfg and the changed pupil files written.
namespace qlm {

// True when everything was written.
bool EnregistreStructureValidee();

} // namespace qlm
