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
class PlaceholderSprites;
class Transform;
} // namespace engine

namespace lumvale {

class CharacterCollectionConfig;
class ItemCollectionConfig;
class Reward;

// The character card of a carousel group, with the "+ N" preview of what the group's orders pay.
class CarouselOrderCharacterPresenter final : public engine::Component {
public:
    // Where a card finds its character's face: the visual records and the pictures they name.
    // Without them the card shows no face.
    struct Portraits {
        const CharacterCollectionConfig* characters = nullptr;
        engine::PlaceholderSprites* sprites = nullptr;
    };

    static CarouselOrderCharacterPresenter& Create(const std::string& characterId, engine::Transform& parent,
        const ItemCollectionConfig& collection, const Portraits& portraits);

    bool IsStoryCharacter() const { return isStoryCharacter_; }
    const engine::Image& CharacterImage() const { return *characterImage_; }
    const engine::GameObject& RewardContainer() const { return *rewardContainer_; }
    // Where a random order's reward burst starts.
    engine::Vector3 RewardContainerPosition() const;
    const engine::Label& RewardLabel() const { return *rewardLabel_; }
    const engine::Image& RewardIcon() const { return *rewardIcon_; }

    void ShowRewardSection(const std::vector<std::shared_ptr<Reward>>& rewards);

private:
    const ItemCollectionConfig* collection_ = nullptr;
    bool isStoryCharacter_ = false;
    engine::Image* characterImage_ = nullptr;
    engine::GameObject* rewardContainer_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Image* rewardIcon_ = nullptr;
};

} // namespace lumvale
