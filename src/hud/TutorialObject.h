#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class GraphicRaycaster;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;

// A UI element a tutorial names by id. Every target is indexed by its id while it exists, so a
// step finds its targets without walking the canvas.
class TutorialObject : public engine::Component {
public:
    ~TutorialObject() override;

    const std::string& Id() const { return tutorialPointerId_; }
    virtual void Activate() { }
    virtual void Deactivate() { }

    // The ids a template's target is chosen from.
    static const std::vector<std::string>& TutorialButtonsStrings();

    // The live targets of the id under root, inactive ones included, in the order they were given
    // their id.
    template <class T> static std::vector<T*> FindUnder(const engine::Transform& root, std::string_view id)
    {
        std::vector<T*> found;
        if (const auto* registered = Registered(id))
            for (auto* target : *registered)
                if (auto* typed = dynamic_cast<T*>(target); typed && target->IsLive() && target->IsUnder(root))
                    found.push_back(typed);
        return found;
    }

protected:
    void SetId(std::string id);

private:
    // The targets given this id, destroyed ones not yet gone included; none when there are none.
    static const std::vector<TutorialObject*>* Registered(std::string_view id);
    bool IsLive() const;
    bool IsUnder(const engine::Transform& root) const;

    std::string tutorialPointerId_;
};

// A pressable target: raised, it draws above the overlay and takes taps through it until pressed.
class TutorialClickable final : public TutorialObject {
public:
    static constexpr const char* RaisedSortingLayer = "UITutorial";
    static constexpr int RaisedSortingOrder = 32767;

    // Needs the button on the same object.
    void Init(std::string id);
    void Activate() override;
    void Deactivate() override;
    void OnClick();
    bool IsRaised() const { return listener_ != 0; }

private:
    OrvaniButton* button_ = nullptr;
    std::uint64_t listener_ = 0;
    engine::Handle<engine::GraphicRaycaster> tutorialRaycaster_;
    engine::Handle<engine::Canvas> tutorialCanvas_;
    bool canvasAdded_ = false;
    // Switched on for the time it is raised.
    bool switchedOn_ = false;
    // The sorting of a canvas the object had before it was raised.
    bool previousOverride_ = false;
    std::string previousLayer_;
    int previousOrder_ = 0;
};

// A lit target: plays its highlight clip when raised and its off clip when lowered.
class TutorialHighlight final : public TutorialObject {
public:
    void Init(std::string id, engine::Animation* animation, std::shared_ptr<engine::AnimationClip> highlight,
        std::shared_ptr<engine::AnimationClip> off);
    void Activate() override;
    void Deactivate() override;

private:
    engine::Handle<engine::Animation> animation_;
    std::shared_ptr<engine::AnimationClip> highlightAnimmation_;
    std::shared_ptr<engine::AnimationClip> offAnimation_;
};

// A target a pointer points at: the point is the given transform's position, or the target's own.
class TutorialPointable final : public TutorialObject {
public:
    void Init(std::string id, engine::Transform* targetTransform = nullptr);
    engine::Vector3 PointPositionWorld() const;
    // The laid-out rectangle pointed at, in world units; empty at the point for a plain transform.
    engine::Rect PointRectWorld() const;
    void SetPointPositionWorld(engine::Vector3 position);

private:
    engine::Transform& Current() const;
    engine::Handle<engine::Transform> currentTransform_;
};

// Makes the button a target a tutorial raises, presses through the overlay and points at.
void AddTutorialTarget(OrvaniButton& button, const std::string& id);

} // namespace lumvale
