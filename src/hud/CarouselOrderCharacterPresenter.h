#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class Reward;

// The character card of a carousel group, with the "+ N" preview of what the group's orders pay.
class CarouselOrderCharacterPresenter final : public engine::Component {
public:
    static CarouselOrderCharacterPresenter& Create(
        const std::string& characterId, engine::Transform& parent, const ItemCollectionConfig& collection);

    bool IsStoryCharacter() const { return isStoryCharacter_; }
    const engine::GameObject& RewardContainer() const { return *rewardContainer_; }
    // Where a random order's reward burst starts.
    engine::Vector3 RewardContainerPosition() const;
    const engine::Label& RewardLabel() const { return *rewardLabel_; }
    const engine::Image& RewardIcon() const { return *rewardIcon_; }

    void ShowRewardSection(const std::vector<std::shared_ptr<Reward>>& rewards);

private:
    const ItemCollectionConfig* collection_ = nullptr;
    bool isStoryCharacter_ = false;
    engine::GameObject* rewardContainer_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Image* rewardIcon_ = nullptr;
};

} // namespace lumvale
