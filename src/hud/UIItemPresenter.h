#pragma once

#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class RectTransform;
class GameObject;
class Image;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

class INavigation;
class ItemCollectionConfig;
class ItemRegistry;

enum class UIItemState : std::int32_t {
    Normal = 0,
    Undiscovered = 1,
    Discovered = 2,
    ReadyForCollection = 3,
    CurrentlyInspected = 4
};

// One item's icon with its discovery look: a question mark until the item was seen, sepia while it
// is only a silhouette. Its optional info button opens the item's information popup.
class UIItemPresenter : public engine::Component {
public:
    struct Data {
        Data(std::string itemId, bool ignoreDiscoveryLevel)
            : ItemId(std::move(itemId))
            , IgnoreDiscoveryLevel(ignoreDiscoveryLevel)
        { }
        Data(
            std::string itemId, bool ignoreDiscoveryLevel, bool enableInfoPopup, std::string source, std::string button)
            : ItemId(std::move(itemId))
            , IgnoreDiscoveryLevel(ignoreDiscoveryLevel)
            , EnableInfoPopup(enableInfoPopup)
            , SourceAnalyticsId(std::move(source))
            , ButtonAnalyticsId(std::move(button))
        { }
        std::string ItemId;
        bool IgnoreDiscoveryLevel = false;
        bool EnableInfoPopup = false;
        std::string SourceAnalyticsId;
        std::string ButtonAnalyticsId;
    };
    // What every icon of a scene looks items up in.
    struct Services {
        const ItemCollectionConfig* itemCollection = nullptr;
        const ItemRegistry* itemRegistry = nullptr;
        INavigation* navigation = nullptr;
    };

    // The sepia tone a silhouette's picture is multiplied by, before sepiaColour.
    static constexpr engine::Color SepiaTone { 0.76f, 0.62f, 0.44f, 1 };

    static UIItemPresenter& Create(const Data& data, engine::Transform& parent, const Services& services, float size);

    engine::Event<UIItemPresenter&, const std::string&> Clicked;
    engine::Image* itemImage = nullptr;
    // Shown in place of the picture of an item not yet seen.
    engine::GameObject* questionMark = nullptr;
    engine::GameObject* infoButton = nullptr;
    // Takes the item's presses; leaves the info button's band while that shows.
    engine::RectTransform* pressArea = nullptr;
    engine::Color sepiaColour = engine::Color::White();

    void Initialize(const Data& data, const Services& services);
    void Populate(const std::string& itemId);
    void SetState(UIItemState state);
    void Clear();
    // Insets the picture by the padding (UIRectExtensions::SetPaddingOnAllSides).
    void SetPaddingOnAllSides(float padding);
    void OnItemClicked();
    void OnInfoButtonClicked();

    const std::string& ItemId() const { return itemId_; }
    UIItemState State() const { return currentState_; }
    bool SepiaOn() const { return sepia_; }

private:
    Data data_ { "", false };
    Services services_;
    std::shared_ptr<engine::Sprite> itemSprite_;
    std::string itemId_;
    UIItemState currentState_ = UIItemState::Normal;
    bool sepia_ = false;
    float infoBand_ = 0;
};

} // namespace lumvale
