#pragma once
// The continuous listings: many participants one after the other in one print job, each
// as a block (person line, count or status line, table rows), for the school office.
#include "documents/selection_impression.h"

namespace qlm {

struct ImpressionReunion;
struct RClasse;
class SurfaceImpression;

// The listing of the class's families as one job. With only the changed persons: returns
// how many were printed; a class where nobody changed prints no job, and the user is told
// when `signaler`. 0 without the option, and 0 when stopped.
int ImprimerListingDemandesClasse(SurfaceImpression& surface, const ImpressionReunion& impression,
                                  const RClasse* classe, bool signaler);
int ImprimerListingRdvClasse(SurfaceImpression& surface, const ImpressionReunion& impression, const RClasse* classe,
                             bool signaler);
// Every class of the meeting, one job each; with only the changed persons, the user is
// told once when nobody was printed.
void ImprimerListingDemandesEleves(SurfaceImpression& surface, const ImpressionReunion& impression);
void ImprimerListingRdvEleves(SurfaceImpression& surface, const ImpressionReunion& impression);
// Every teacher of the meeting in one job.
void ImprimerListingDemandesProfs(SurfaceImpression& surface, const ImpressionReunion& impression);
void ImprimerListingRdvEnseignants(SurfaceImpression& surface, const ImpressionReunion& impression);

} // namespace qlm
