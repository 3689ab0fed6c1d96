#pragma once

#include "board/ItemConfig.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "progression/CharacterRecords.h"

#include <functional>
#include <string>

namespace engine {
class Animation;
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;

// A side tab of the album: one category of the page shown, a press scrolls to it.
class AlbumSideTab : public engine::Component {
public:
    engine::Event<AlbumSideTab&> Click;
    OrvaniButton* button = nullptr;
    // Plays the tab's clicked, selected and unselected clips.
    engine::Animation* animationPlayer = nullptr;

    void Interactable(bool value);
    void OnClick() { Click.Invoke(*this); }

    virtual int CategoryIndex() const = 0;
    virtual void SetCategoryIndex(int category) = 0;
};

class AlbumSideTabStickers final : public AlbumSideTab {
public:
    ItemLineCategory category = ItemLineCategory::None;
    engine::GameObject* selectedIcon = nullptr;
    engine::GameObject* unselectedIcon = nullptr;

    int CategoryIndex() const override { return static_cast<int>(category); }
    void SetCategoryIndex(int value) override { category = static_cast<ItemLineCategory>(value); }
};

class AlbumSideTabContacts final : public AlbumSideTab {
public:
    CharacterCategory category = CharacterCategory::Family;

    int CategoryIndex() const override { return static_cast<int>(category); }
    void SetCategoryIndex(int value) override { category = static_cast<CharacterCategory>(value); }
};

// A designer-made side tab: the category it is made for and how to build it under a parent.
struct AlbumSideTabTemplate {
    int CategoryIndex = 0;
    std::function<AlbumSideTab&(engine::Transform& parent)> build;
};

// The stock side tabs: a small labelled button per category.
AlbumSideTabTemplate StickerSideTabTemplate(ItemLineCategory category, const std::string& text);
AlbumSideTabTemplate ContactsSideTabTemplate(CharacterCategory category, const std::string& text);

} // namespace lumvale
