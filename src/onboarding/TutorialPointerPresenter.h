#pragma once

#include "onboarding/TutorialPointer.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/TaskScope.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace lumvale {

class BoardPresenter;
class MainCanvas;
class TutorialPointable;

// The hand or arrow of one step: taps and double-taps a cell, loops a drag between two points, or
// points at a UI target and follows it as it moves. Placed by anchoring at a viewport point.
class TutorialPointerPresenter final : public engine::Component {
public:
    static constexpr const char* SortingLayer = "Pointer";
    static constexpr int SortingOrder = 32767;
    // A squared distance in world units.
    static constexpr float updatePositionSreshold = 5.0f;

    class Factory {
    public:
        virtual ~Factory() = default;
        virtual TutorialPointerPresenter* Create(
            std::shared_ptr<const TutorialPointer> pointer, engine::Transform& parent) const = 0;
    };

    // Makes pointer views from the three templates of the game settings.
    class ConcreteFactory final : public Factory {
    public:
        using Template = std::function<engine::GameObject&(engine::Transform& parent)>;
        struct Settings {
            Template HandTemplate;
            Template ArrowPointingDownTemplate;
            Template ArrowPointingLeftTemplate;
            // The built-in looks.
            static Settings BuiltIn();
        };

        ConcreteFactory(Settings settings, BoardPresenter& boardPresenter, MainCanvas& mainCanvas);
        // Throws std::out_of_range for an arrow pointing in another direction.
        TutorialPointerPresenter* Create(
            std::shared_ptr<const TutorialPointer> pointer, engine::Transform& parent) const override;

    private:
        Settings settings_;
        BoardPresenter& boardPresenter_;
        MainCanvas& mainCanvas_;
    };

    std::shared_ptr<engine::AnimationClip> tapAnimation;
    std::shared_ptr<engine::AnimationClip> doubleTapAnimation;

    void Initialize(std::shared_ptr<const TutorialPointer> pointer, engine::Transform& parent,
        BoardPresenter& boardPresenter, MainCanvas& canvas);

    const TutorialPointer* Pointer() const { return pointer_.get(); }
    // The UI element a point pointer shows; none for a board cell.
    const TutorialPointable* Target() const { return currentPointable_.Get(); }
    // Where the view is anchored in its parent, 0 to 1 across it: the screen less a notch.
    engine::Vector2 ViewportPosition() const;

protected:
    void Update() override;

private:
    engine::Vector2 CellViewport(Cell cell) const;
    static engine::Vector2 UiViewport(engine::Vector3 world);
    void Place(engine::Vector2 viewport);
    void PlayClip(const std::shared_ptr<engine::AnimationClip>& clip);
    void SetupPoint(const PointTutorialPointer& pointer);
    void SetupDragToButton(const DragFromCellToButtonTutorialPointer& pointer);
    void ReAnchor();
    void LeanBesideCell();
    void MeasureLook();
    engine::Vector3 TipBeside(const engine::Rect& target);
    static engine::Task<> DragLoop(
        TutorialPointerPresenter* self, engine::Vector2 start, engine::Vector2 end, engine::CancellationToken token);

    std::shared_ptr<const TutorialPointer> pointer_;
    engine::RectTransform* rectTransform_ = nullptr;
    BoardPresenter* boardPresenter_ = nullptr;
    MainCanvas* mainCanvas_ = nullptr;
    engine::Animation* pointerAnimation_ = nullptr;
    engine::Handle<TutorialPointable> currentPointable_;
    engine::Vector3 currentPointerPosition_;
    engine::Handle<TutorialPointable> tutorialElement_;
    engine::TaskScope routines_;
    // The look's parts, and the way and the length they reach from the tip, in canvas units.
    engine::Transform* look_ = nullptr;
    float lookAngle_ = 0;
    engine::Vector2 lookReach_;
    float lookLength_ = 0;
};

} // namespace lumvale
