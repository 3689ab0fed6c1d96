/*
 * Logs an error naming a screen type for which no template was found.
 */
#include "screenkit/UIScreenFactory.h"

#include "platform/core/Log.h"

namespace lumvale {

void UIScreenFactory::LogMiss(const std::string& typeName)
{
    engine::Log::Error("Can't find screen with name '" + typeName + "' in navigation pool.");
}

} // namespace lumvale
