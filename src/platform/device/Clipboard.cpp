/*
 * Hands out one process-wide clipboard, built on the first call.
 */
#include "platform/device/Clipboard.h"

namespace engine {

Clipboard& Clipboard::Current()
{
    static Clipboard clipboard;
    return clipboard;
}

} // namespace engine
