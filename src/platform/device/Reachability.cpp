/*
 * Turns reachability values into names and holds the one process-wide setting.
 */
#include "platform/device/Reachability.h"

namespace engine {

std::string_view ToString(NetworkReachability reachability)
{
    switch (reachability) {
    case NetworkReachability::ViaCarrier:
        return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
        return "ViaLocalArea";
    case NetworkReachability::NotReachable:
        break;
    }
    // Placed after the switch, so a value outside the enum still gets a name.
    return "NotReachable";
}

Reachability& Reachability::Current()
{
    static Reachability reachability;
    return reachability;
}

} // namespace engine
