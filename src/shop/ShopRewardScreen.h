#pragma once

#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "progression/Reward.h"
#include "progression/RewardConfig.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

// One entry of a reward sequence: the icon and amount of one resource, item or refresh.
class ShopRewardEntry : public engine::Component {
public:
    enum class Type { LargeWhiteColor, SmallWhiteColor };
    engine::Label* amountLabel = nullptr;
    engine::Animation* clips = nullptr;
    std::string rewardType;
    std::string itemId;
    std::int32_t amount = 0;

    void Reveal();
    void Claim();
};

// Pops the rewards of one record up one by one, then flies them to their counters and goes once
// they have landed.
class ShopRewardSequence : public engine::Component {
public:
    using EntryFactory = std::function<ShopRewardEntry&(engine::Transform& container, ShopRewardEntry::Type type,
        const std::string& rewardType, const std::string& itemId, std::int32_t amount)>;

    engine::Transform* entryContainer = nullptr;
    double revealPause = 0.1;
    double flightPause = 1.0;

    void Initialize(
        EntryFactory entryFactory, const Reward::Factory& rewardFactory, RewardConfig rewardConfig, int sortingOrder);
    const std::vector<ShopRewardEntry*>& Entries() const { return entries_; }

protected:
    void OnDestroy() override;

private:
    engine::Task<> Open();

    EntryFactory entryFactory_;
    const Reward::Factory* rewardFactory_ = nullptr;
    RewardConfig rewardConfig_;
    std::shared_ptr<Reward> reward_;
    std::vector<ShopRewardEntry*> entries_;
    engine::TaskScope tasks_;
};

struct ShopRewardScreenIntent {
    RewardConfig Reward;
};

// Lives for one frame: hands its record to a new reward sequence under its parent and closes, so
// the entries of a bundle run side by side.
class ShopRewardScreen : public UIScreen<ShopRewardScreenIntent> {
public:
    using Intent = ShopRewardScreenIntent;

    static std::shared_ptr<const ScreenTemplate> Template();
    // The sequence's template, made under the screen's parent.
    static ShopRewardSequence& BuildSequence(engine::Transform& parent);
    static ShopRewardEntry& BuildEntry(engine::Transform& container, ShopRewardEntry::Type type,
        const std::string& rewardType, const std::string& itemId, std::int32_t amount);

    void Initialize(const Reward::Factory& rewardFactory);

protected:
    void OnScreenLoading() override;

private:
    const Reward::Factory* rewardFactory_ = nullptr;
};

} // namespace lumvale
