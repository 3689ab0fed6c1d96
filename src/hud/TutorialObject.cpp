/*
 * Keeps an index from tutorial id to the components that carry it, and implements three kinds of
 * target. A clickable raises its button above the other UI until it is pressed or deactivated, a
 * highlight plays clips, and a pointable reports where to aim. SetId and the destructor keep the
 * index in step with the components. Init comes before Activate, since it sets the id and the
 * button or clips that Activate works with.
 */
#include "hud/TutorialObject.h"

#include "hud/AnimationExtensions.h"
#include "hud/TutorialButtons.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace lumvale {

namespace {

// Looked up by a view of the id, without making a string.
struct IdHash {
    using is_transparent = void;
    // The standard gives a string and a view of the same text the same hash, so both can be used
    // on one map; std::equal_to<> does the same for comparing.
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view> {}(id); }
};
using TargetIndex = std::unordered_map<std::string, std::vector<TutorialObject*>, IdHash, std::equal_to<>>;

// Everything runs on the main thread; the index only ever holds components that exist.
TargetIndex& Index()
{
    static TargetIndex index;
    return index;
}

void Unregister(const std::string& id, TutorialObject* target)
{
    // Empty ids are never put in the index, so there is nothing to remove.
    if (id.empty())
        return;
    auto& index = Index();
    auto entry = index.find(std::string_view(id));
    if (entry == index.end())
        return;
    std::erase(entry->second, target);
    // An id without targets leaves the index, so Registered returns null for it and not an empty
    // list.
    if (entry->second.empty())
        index.erase(entry);
}

} // namespace

TutorialObject::~TutorialObject()
{
    Unregister(tutorialPointerId_, this);
}

const std::vector<std::string>& TutorialObject::TutorialButtonsStrings()
{
    return TutorialButtons::GetValues();
}

// Leaves the old id's list before the id is overwritten; afterwards the old list could no longer
// be found and would keep this pointer. An empty id leaves the target unregistered.
void TutorialObject::SetId(std::string id)
{
    Unregister(tutorialPointerId_, this);
    tutorialPointerId_ = std::move(id);
    if (!tutorialPointerId_.empty())
        Index()[tutorialPointerId_].push_back(this);
}

// The result points into the index. SetId or the destruction of a target can change or erase that
// list, so it must not be kept across either.
const std::vector<TutorialObject*>* TutorialObject::Registered(std::string_view id)
{
    const auto& index = Index();
    const auto entry = index.find(id);
    return entry == index.end() ? nullptr : &entry->second;
}

// A destroyed object lingers until its removal, and its targets stay in the index until then; this
// tells them apart.
bool TutorialObject::IsLive() const
{
    return !GetGameObject().IsDestroyRequested();
}

// The walk starts at the target's own transform, so a target counts as being under itself.
bool TutorialObject::IsUnder(const engine::Transform& root) const
{
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent())
        if (t == &root)
            return true;
    return false;
}

void TutorialClickable::Init(std::string id)
{
    SetId(std::move(id));
    button_ = GetComponent<OrvaniButton>();
    if (!button_)
        engine::Log::Error("TutorialClickable '" + Id() + "' needs a button on its object");
}

void TutorialClickable::Activate()
{
    // A raycaster on the object means it is already raised or takes presses by itself, so a
    // repeated call changes nothing.
    if (!button_ || GetComponent<engine::GraphicRaycaster>())
        return;
    auto& object = GetGameObject();
    tutorialRaycaster_ = &object.AddComponent<engine::GraphicRaycaster>();
    auto* canvas = object.GetComponent<engine::Canvas>();
    // Remembers whether Deactivate has to remove the canvas or put back the three sorting values
    // saved below.
    canvasAdded_ = canvas == nullptr;
    if (canvasAdded_) {
        canvas = &object.AddComponent<engine::Canvas>();
    } else {
        previousOverride_ = canvas->OverrideSorting();
        previousLayer_ = canvas->SortingLayerName();
        previousOrder_ = canvas->SortingOrder();
    }
    tutorialCanvas_ = canvas;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(RaisedSortingLayer);
    canvas->SetSortingOrder(RaisedSortingOrder);
    // Added after the button's own listeners, so a press runs its action before the target drops.
    listener_ = button_->onClick.AddListener([this] { OnClick(); });
    // A raised target is there to be pressed, whatever its screen's rule made of it (the top bar
    // switches its counters off under any transparent screen, the overlay among them).
    switchedOn_ = !button_->Interactable();
    if (switchedOn_)
        button_->SetInteractable(true);
}

void TutorialClickable::OnClick()
{
    Deactivate();
}

// Undoes only what Activate recorded and clears each record as it goes, so a second call in a row
// does nothing. The button is switched off again only if Activate had switched it on.
void TutorialClickable::Deactivate()
{
    if (listener_ && button_)
        button_->onClick.RemoveListener(listener_);
    listener_ = 0;
    if (switchedOn_ && button_)
        button_->SetInteractable(false);
    switchedOn_ = false;
    if (auto* raycaster = tutorialRaycaster_.Get())
        engine::Destroy(*raycaster);
    tutorialRaycaster_.Reset();
    if (auto* canvas = tutorialCanvas_.Get()) {
        if (canvasAdded_) {
            // Drawn with its parent again at once, not only when the component goes at frame end.
            canvas->SetOverrideSorting(false);
            engine::Destroy(*canvas);
        } else {
            canvas->SetOverrideSorting(previousOverride_);
            canvas->SetSortingLayerName(previousLayer_);
            canvas->SetSortingOrder(previousOrder_);
        }
    }
    tutorialCanvas_.Reset();
}

void TutorialHighlight::Init(std::string id, engine::Animation* animation,
    std::shared_ptr<engine::AnimationClip> highlight, std::shared_ptr<engine::AnimationClip> off)
{
    SetId(std::move(id));
    animation_ = animation;
    highlightAnimmation_ = std::move(highlight);
    offAnimation_ = std::move(off);
}

void TutorialHighlight::Activate()
{
    // Does nothing when the animation or the clip is missing; Deactivate treats its own clip the
    // same way.
    if (auto* animation = animation_.Get(); animation && highlightAnimmation_)
        AnimationExtensions::PlayAnimationClip(*animation, highlightAnimmation_);
}

void TutorialHighlight::Deactivate()
{
    if (auto* animation = animation_.Get(); animation && offAnimation_)
        AnimationExtensions::PlayAnimationClip(*animation, offAnimation_);
}

void TutorialPointable::Init(std::string id, engine::Transform* targetTransform)
{
    SetId(std::move(id));
    // A null target means the component's own transform, which is what AddTutorialTarget relies
    // on.
    currentTransform_ = targetTransform ? targetTransform : &GetTransform();
}

// Falls back to the component's own transform when the handle no longer yields a target, so
// callers always get a valid one.
engine::Transform& TutorialPointable::Current() const
{
    auto* current = currentTransform_.Get();
    return current ? *current : GetTransform();
}

engine::Vector3 TutorialPointable::PointPositionWorld() const
{
    // A rectangle points from its centre as laid out, not from its pivot.
    if (auto* rect = Current().AsRect()) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their average is the centre: 100, 40 and
        // 300, 100 give 200, 70.
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z };
    }
    return Current().Position();
}

engine::Rect TutorialPointable::PointRectWorld() const
{
    if (auto* rect = Current().AsRect()) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Sorting the two corners keeps the size positive when the rectangle is mirrored: x values
        // of 300 and 100 still give 100 to 300.
        return engine::Rect::MinMax({ std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y) },
            { std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y) });
    }
    // A plain transform has no extent, so the result is an empty rectangle at its position.
    const auto at = Current().Position();
    return { at.x, at.y, 0, 0 };
}

void TutorialPointable::SetPointPositionWorld(engine::Vector3 position)
{
    Current().SetPosition(position);
}

// Both components go on the button's own object, because TutorialClickable::Init looks for the
// button there.
void AddTutorialTarget(OrvaniButton& button, const std::string& id)
{
    auto& object = button.GetGameObject();
    object.AddComponent<TutorialClickable>().Init(id);
    object.AddComponent<TutorialPointable>().Init(id);
}

} // namespace lumvale
