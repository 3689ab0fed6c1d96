#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace kittest {

// A clip of a given length that changes nothing, for players whose playing state is what counts.
inline std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length)
{
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

// The clip a player is playing now, or "".
inline std::string Playing(const engine::Animation& player, const std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (player.IsPlaying(name))
            return name;
    return "";
}

} // namespace kittest
