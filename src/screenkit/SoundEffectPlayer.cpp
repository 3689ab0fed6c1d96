/*
 * Maps enable, disable, press and release to Play, Pause and Stop through bit masks, and passes
 * the chosen effect to the SoundManager. Play picks the slot; Pause and Stop act on the slot last
 * picked. The sequence position is the player's own, except that players with a static id take it
 * from a process-wide map.
 */
#include "screenkit/SoundEffectPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"
#include "screenkit/SoundManager.h"

namespace lumvale {

std::map<std::string, int>& SoundEffectPlayer::StaticIndices()
{
    static std::map<std::string, int> indices;
    return indices;
}

void SoundEffectPlayer::Start()
{
    control_ = GetComponent<engine::Selectable>();
}

void SoundEffectPlayer::OnEnable()
{
    Act(Enable);
}

void SoundEffectPlayer::OnDisable()
{
    Act(Disable);
}

bool SoundEffectPlayer::ControlAccepts() const
{
    return control_ && control_->IsInteractable();
}

void SoundEffectPlayer::OnPointerDown(engine::PointerEventData&)
{
    if (ControlAccepts())
        Act(Click);
}

void SoundEffectPlayer::OnPointerUp(engine::PointerEventData&)
{
    if (ControlAccepts())
        Act(Release);
}

// Play comes first, so an occurrence set in both playOn and stopOn picks a new effect and then
// stops that one.
void SoundEffectPlayer::Act(unsigned occurrence)
{
    if (playOn & occurrence)
        Play();
    if (pauseOn & occurrence)
        Pause();
    if (stopOn & occurrence)
        Stop();
}

int SoundEffectPlayer::NextIndex()
{
    const int count = static_cast<int>(soundEffects.size());
    if (count < 2)
        return 0;
    if (playOrder == Order::Random)
        return engine::Random::Shared().Range(0, count);
    // From -1 with three effects this gives 0, 1, 2, 0.
    if (staticId.empty())
        return (currentIndex_ + 1) % count;
    auto& indices = StaticIndices();
    // Only the first player of an id seeds the entry; after that, two players with three effects
    // each get 0, 1, 2 in turn, whichever of them plays.
    const auto known = indices.try_emplace(staticId, currentIndex_).first;
    known->second = (known->second + 1) % count;
    return known->second;
}

void SoundEffectPlayer::Play()
{
    if (soundEffects.empty())
        return;
    // Moved before the checks, so a sequence steps past an invalid slot on the next play.
    currentIndex_ = NextIndex();
    const auto& effect = soundEffects[static_cast<std::size_t>(currentIndex_)];
    if (!effect || !effect->Clip || !effect->MixerGroup) {
        engine::Log::Error("Invalid Sound Effect in slot " + std::to_string(currentIndex_) + " of " + Name()
            + "'s Sound Effect Player.");
        return;
    }
    if (auto* manager = SoundManager::Instance())
        manager->PlaySoundEffect(effect, { loop, fadeInDuration, fadeOutDuration });
}

const SoundEffect* SoundEffectPlayer::Current() const
{
    // The index is -1 until the first play, and the public list may have shrunk since.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(soundEffects.size()))
        return nullptr;
    return soundEffects[static_cast<std::size_t>(currentIndex_)].get();
}

void SoundEffectPlayer::Pause()
{
    auto* manager = SoundManager::Instance();
    if (const auto* effect = Current(); effect && manager)
        manager->PauseSoundEffect(*effect);
}

void SoundEffectPlayer::Stop()
{
    auto* manager = SoundManager::Instance();
    if (const auto* effect = Current(); effect && manager)
        manager->StopSoundEffect(*effect);
}

void SoundEffectPlayer::ResetIndex()
{
    // -1 makes the next sequential step land on 0.
    currentIndex_ = -1;
    if (!staticId.empty())
        if (auto found = StaticIndices().find(staticId); found != StaticIndices().end())
            found->second = -1;
}

} // namespace lumvale
