#pragma once

#include "hud/UIItemPresenter.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
struct Sprite;
} // namespace engine

namespace lumvale {

// What an item produces or may contain, or what creates it (its producers and its line's expert),
// in a row of up to five with the rest on a second row.
class UIItemMayProducePresenter : public engine::Component {
public:
    static constexpr std::int32_t ItemsLineLimit = 5;
    static constexpr const char* ProducedByText = "Created By:";
    static constexpr const char* MayContainText = "May Contain";
    static constexpr const char* ProducesText = "Produces";

    enum class Type : std::int32_t { MayProduce = 0, ProducedBy = 1 };
    struct Data {
        UIItemMayProducePresenter::Type Type = UIItemMayProducePresenter::Type::MayProduce;
        bool IsChest = false;
        bool IsGiftBag = false;
    };

    // The expert's icon comes from expertIcon (none leaves the picture empty).
    static UIItemMayProducePresenter& Create(const std::vector<std::string>& itemIds, const std::string& expertId,
        bool ignoreReadyForCollection, engine::Transform& parent, const UIItemPresenter::Services& services,
        const Data& data, const std::shared_ptr<engine::Sprite>& expertIcon);

    engine::Transform* contentContainer = nullptr;
    engine::Transform* contentContainerSecondLine = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::GameObject* questionMarkImage = nullptr;
    std::vector<UIItemStickerPresenter*> stickers;
    // The expert's entry, when there is one.
    engine::GameObject* expertIcon = nullptr;
};

} // namespace lumvale
