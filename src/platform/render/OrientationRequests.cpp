/*
 * Records orientation changes twice: as the current value for the getters and as an entry in a
 * queue that TakePending hands over. Each queued entry fills one of its two optionals.
 */
#include "platform/render/OrientationRequests.h"

#include <utility>

namespace engine {

OrientationRequests& OrientationRequests::Current()
{
    static OrientationRequests requests;
    return requests;
}

void OrientationRequests::SetOrientation(ScreenOrientation orientation)
{
    orientation_ = orientation;
    pending_.push_back({ orientation, std::nullopt });
}

void OrientationRequests::SetAutorotate(AutorotateSettings allowed)
{
    autorotate_ = allowed;
    pending_.push_back({ std::nullopt, allowed });
}

std::vector<OrientationRequests::Request> OrientationRequests::TakePending()
{
    return std::exchange(pending_, {});
}

} // namespace engine
