#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Animation;
class Transform;
} // namespace engine

namespace lumvale {

// A small overlay on or around a cell: a frame, a preview, an effect, a bubble, a lock, a message.
class BoardObjectPresenter final : public engine::Component {
public:
    enum class Type : std::int32_t {
        SelectionFrame = 0,
        MergePreviewEffect = 1,
        MergeEffect = 2,
        NewStickerMessage = 3,
        Bubble = 4,
        Lock = 5,
        DroppedIntoInventoryEffect = 6,
        ProducerGlowEffect = 7,
        GridIsFullMessage = 8,
        ChestIsOpeningMessage = 9,
        ProducerInCooldownMessage = 10,
    };
    // Makes a new overlay of a type; null for a type without a template.
    using Factory = std::function<BoardObjectPresenter*(Type)>;

    Type ObjectType = Type::SelectionFrame;
    std::shared_ptr<engine::AnimationClip> showAnimation;
    std::shared_ptr<engine::AnimationClip> idleAnimation;
    std::shared_ptr<engine::AnimationClip> hideAnimation;

    bool IsVisible() const { return isVisible_; }

    // Called by the factory once the clips are set: finds the clip player and shows the end of
    // the hide clip, so a new overlay starts hidden.
    void Initialize();

    // Places the overlay under parent, keeping its local placement, and shows it.
    void Show(engine::Transform& parent);
    void Show();
    void Hide();
    void ShowThenHide(engine::Transform& parent);
    void HideThenDestroy();

protected:
    void Update() override;

private:
    enum class Routine { None, ShowThenHide, HideThenDestroy };
    void Place(engine::Transform& parent);

    engine::Animation* animation_ = nullptr;
    bool isVisible_ = false;
    Routine routine_ = Routine::None;
};

} // namespace lumvale
