/*
 * Creates the shared alive flag and clears it on destruction.
 */
#include "platform/scene/Object.h"

namespace engine {

Object::Object()
    : lifetime_(std::make_shared<Lifetime>())
    , readLifetime_(lifetime_)
{ }

Object::~Object()
{
    MarkDestroyed();
}

} // namespace engine
