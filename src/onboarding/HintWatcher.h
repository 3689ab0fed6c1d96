#pragma once

#include "hud/HintData.h"
#include "hud/IHintable.h"
#include "platform/scene/Object.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace lumvale {

class INavigation;

// A watcher's identity and its place in the tick order.
enum class HintWatcherType : std::int32_t {
    None = 0,
    Merge = 1,
    PlayButton = 2,
    GridIsFull = 3,
    LevelUp = 4,
    Inactive = 5
};

// One hint target, held weakly: a view destroyed since it was chosen is skipped, never called.
class HintTarget {
public:
    // A target that is a scene object; it reads as gone once the object is destroyed.
    template <class T> static HintTarget Of(T& target)
    {
        return HintTarget(&target, static_cast<const engine::Object&>(target).GetLifetime());
    }
    // A target that is no scene object; its owner keeps it alive while it is hinted.
    static HintTarget Plain(IHintable& target) { return HintTarget(&target, nullptr); }

    IHintable* Get() const { return lifetime_ && !lifetime_->alive ? nullptr : target_; }
    bool Is(const IHintable* target) const { return target_ == target; }

private:
    HintTarget(IHintable* target, std::shared_ptr<const engine::Object::Lifetime> lifetime)
        : target_(target)
        , lifetime_(std::move(lifetime))
    { }

    IHintable* target_;
    std::shared_ptr<const engine::Object::Lifetime> lifetime_;
};

// The frame every hint watcher shares: the current targets with their marker, the stamp of the
// last show and the cooldown test.
class HintWatcher {
public:
    // The watchers' timings in seconds, part of the game settings asset.
    struct Data {
        float GridHintTime = 4;
        float InactiveHintWaitTime = 10;
        float InactiveHintCooldownTime = 4;
        std::int32_t LevelUpHintWaitTime = 300;
        float LevelUpHintCooldownTime = 4;
        float PlayButtonHintCooldownTime = 4;
        float MergeHintWaitTime = 2;
        float MergeHintCooldownTime = 4;
    };

    virtual ~HintWatcher() = default;

    HintWatcherType WatcherType = HintWatcherType::None;

    virtual void Tick(bool& canProceed) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Stamps the show and hints every live target with the current marker.
    virtual void ShowItemsHint();

    void StopHint();
    void ClearHintData();
    bool IsHintOnCooldown(float cooldownSeconds) const;
    static bool IsGameScreenOpened(const INavigation& navigation);
    void AddHintable(HintTarget target, std::shared_ptr<const HintData> data);
    void AddHintables(std::initializer_list<HintTarget> targets, std::shared_ptr<const HintData> data);
    void Add(HintTarget target, std::shared_ptr<const HintData> data);

    std::int64_t LastHintShowTime() const { return lastHintShowTime_; }
    const HintData& CurrentHintData() const { return *currentHintData_; }
    const std::vector<HintTarget>& CurrentItems() const { return currentItems_; }

protected:
    bool paused = false;

private:
    // Unix seconds; 0 until the first show, so a first hint is never held back.
    std::int64_t lastHintShowTime_ = 0;
    std::shared_ptr<const HintData> currentHintData_ = HintData::Empty();
    std::vector<HintTarget> currentItems_;
    // The buffer the targets are copied into while they are hinted, kept for the next hint.
    std::vector<HintTarget> hintedTargets_;

    template <class F> void ForEachLiveTarget(F&& call);
};

// Times below zero or not finite are content errors: they are logged and take the defaults.
void from_json(const nlohmann::json& j, HintWatcher::Data& data);

} // namespace lumvale
