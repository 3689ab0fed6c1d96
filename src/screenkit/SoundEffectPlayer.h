#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "screenkit/SoundEffect.h"
#include "screenkit/SoundEffectPlayerData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Selectable;
}

namespace lumvale {

// Decides when a view plays, pauses or stops which of its sound effects: on enable, disable,
// press and release (the last two only over an interactable control), or when the view calls it.
class SoundEffectPlayer : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    enum class Order { Random = 0, Sequential = 1 };
    enum Occurrence : unsigned { None = 0, Enable = 1, Disable = 2, Click = 4, Release = 8 };

    // Designer settings.
    std::vector<std::shared_ptr<const SoundEffect>> soundEffects;
    Order playOrder = Order::Random;
    unsigned playOn = None;
    unsigned pauseOn = None;
    unsigned stopOn = None;
    bool loop = false;
    // Players sharing a static id continue one sequence.
    std::string staticId;
    float fadeInDuration = 0;
    float fadeOutDuration = 0;

    void Play();
    void Pause();
    void Stop();
    // The next play starts the sequence again.
    void ResetIndex();
    bool HasStaticIndex() const { return !staticId.empty(); }
    int CurrentIndex() const { return currentIndex_; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    // The shared sequence positions of every static id; the first player of an id starts it.
    static std::map<std::string, int>& StaticIndices();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Act(unsigned occurrence);
    bool ControlAccepts() const;
    int NextIndex();
    // The effect last chosen, if it is still in the list.
    const SoundEffect* Current() const;

    int currentIndex_ = -1;
    engine::Selectable* control_ = nullptr;
};

} // namespace lumvale
