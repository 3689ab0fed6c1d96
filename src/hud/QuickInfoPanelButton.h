#pragma once

#include "board/Collectable.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>

namespace engine {
class Animation;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class OrvaniButton;

// A keyed action button of the selection panel: a title, a price or text, and an open state.
class QuickInfoPanelButton final : public engine::Component {
public:
    static constexpr float NarrowWidth = 180;
    static constexpr float WideWidth = 260;
    static constexpr float Height = 120;

    // A closed button under parent.
    static QuickInfoPanelButton& Build(engine::Transform& parent, const std::string& name);

    engine::Label* titleLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Image* priceIcon = nullptr;

    void Init(const ItemCollectionConfig* itemCollection) { itemCollection_ = itemCollection; }

    OrvaniButton& GetButton() { return *button_; }
    void SetTitle(const std::string& text);
    void SetText(const std::string& text);
    void SetPrice(ResourceType type, std::int32_t amount);

    void Open(bool wide);
    void Close();
    bool IsOpen() const { return isOpen_; }
    bool IsWide() const { return isWide_; }
    // The attention wobble of an open button, and its end.
    void Hint();
    void StopHint();

private:
    OrvaniButton* button_ = nullptr;
    engine::Animation* hintAnimation_ = nullptr;
    const ItemCollectionConfig* itemCollection_ = nullptr;
    std::optional<ResourceType> currentResourseType_;
    bool isOpen_ = false;
    bool isWide_ = false;
};

} // namespace lumvale
