/*
 * Gives the single shared notifier, built on first use as a function-local static.
 */
#include "base/notificateur.h"

namespace qlm {

Notificateur& Notificateur::Instance()
{
    static Notificateur instance;
    return instance;
}

} // namespace qlm
