#pragma once
// libgcrypt wants its version checked once before any use: every user of the library calls
// this first; the later calls find it done.

namespace qlm {

void InitialiseGcrypt();

} // namespace qlm
