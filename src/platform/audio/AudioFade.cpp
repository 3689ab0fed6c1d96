/*
 * Fades a source's volume at a constant rate from whatever it is when the tween starts.
 */
#include "platform/audio/AudioFade.h"

#include "platform/audio/AudioSource.h"

namespace engine {

Tween TweenVolume(AudioSource& source, float to, float seconds)
{
    auto* s = &source;
    return Tweens::To([s] { return s->volume; }, [s](float v) { s->volume = v; }, to, seconds)
        .SetEase(Ease::Linear)
        .SetTarget(source);
}

} // namespace engine
