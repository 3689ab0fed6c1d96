#pragma once

#include "platform/anim/Tween.h"

namespace engine {

class AudioSource;

// Tweens the source's volume (linear, 0..1); the tween dies with the source.
Tween TweenVolume(AudioSource& source, float to, float seconds);

} // namespace engine
