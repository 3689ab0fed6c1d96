#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class RewardContents;

// One reward entry as a tile: an item with its count, a resource amount, an energy refill or a new
// postcard. The screens reveal tiles one by one and play claim as the rewards fly away.
class OrderRewardItemPresenter : public engine::Component {
public:
    enum class Type {
        Small = 0,
        Large = 1,
        SmallWhiteColor = 2,
        LargeWhiteColor = 3,
        NewPostcardSmall = 4,
        NewPostcardLarge = 5
    };

    // What one tile shows: the reward type text ("item", "coins", ..., "energy_refresh",
    // "postcard"), the item id for items, and the quantity.
    struct Entry {
        std::string rewardType;
        std::string itemId;
        std::int32_t quantity = 0;
        bool operator==(const Entry&) const = default;
    };
    // The entries of a reward as the screens list them: items grouped by id first or resources first;
    // an energy refill comes last.
    enum class EntryOrder { ItemsFirst, ResourcesFirst };
    static std::vector<Entry> EntriesOf(const RewardContents& reward, EntryOrder order);
    // One start point per burst the reward launches (each resource, the energy refill, each item
    // id), each the point of the tile that shows it; a burst without a tile starts at the fallback.
    static std::vector<engine::Vector3> BurstStarts(
        const RewardContents& reward, const std::vector<OrderRewardItemPresenter*>& tiles, engine::Vector3 fallback);

    // Builds tiles from the template of their type.
    class Factory {
    public:
        using Template = std::function<engine::GameObject&(engine::Transform& parent)>;
        struct Settings {
            std::array<Template, 6> templates;
            // The built-in templates: sizes and colours per type.
            static Settings BuiltIn();
        };

        Factory(Settings settings, const ItemCollectionConfig& collection)
            : settings_(std::move(settings))
            , collection_(collection)
        { }
        // Null, with an error, for a type without a template.
        OrderRewardItemPresenter* Create(Type type, const std::string& rewardType, const std::string& itemId,
            std::int32_t quantity, engine::Transform& parent) const;

    private:
        Settings settings_;
        const ItemCollectionConfig& collection_;
    };

    engine::Transform* itemContainer = nullptr;
    engine::Label* quantityLabel = nullptr;
    std::shared_ptr<engine::AnimationClip> hideAnimation;
    std::shared_ptr<engine::AnimationClip> revealAnimation;
    std::shared_ptr<engine::AnimationClip> claimAnimation;

    void Initialize(const std::string& rewardType, const std::string& itemId, std::int32_t quantity,
        engine::Transform& parent, const ItemCollectionConfig& collection);
    void Hide();
    void Reveal();
    void Claim();
    bool IsAnimating() const;

    const std::string& RewardType() const { return rewardType_; }
    const std::string& ItemId() const { return itemId_; }
    // The image shown for the entry, or null when the template's art stands.
    engine::Image* Icon() const { return icon_; }
    const std::string& IconId() const { return iconId_; }

private:
    void Play(const std::shared_ptr<engine::AnimationClip>& clip);

    engine::Animation* animation_ = nullptr;
    engine::Image* icon_ = nullptr;
    std::string rewardType_;
    std::string itemId_;
    std::string iconId_;
};

} // namespace lumvale
