/*
 * Runs the libgcrypt start-up once per process, whatever thread asks first.
 */
#include "data/passwords/initialisation_gcrypt.h"

#include <gcrypt.h>
#include <mutex>

#include "data/base/erreurs.h"

namespace qlm {

void InitialiseGcrypt()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        // When some other code already finished the initialisation, the library is left as it
        // stands.
        if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) return;
        // If this throws, std::call_once leaves the flag unset, so the next call tries again.
        if (!gcry_check_version(GCRYPT_VERSION))
            throw ErreurQuelmo("Erreur InitialiseGcrypt() : version de libgcrypt incompatible");
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

} // namespace qlm
