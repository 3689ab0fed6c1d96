/*
 * Keeps a button for a story order floating over a prop, and swaps it for an arrow when the prop
 * leaves the view. The Factory builds the object tree and calls Initialize; the caller then sets
 * the follower's target, without which neither LateUpdate does anything. Show writes the counter,
 * ring value and animator flags, while LateUpdate picks each frame which of the two containers is
 * on. Both depend on the animator's IsVisible flag, which Show sets and Hide clears.
 */
#include "postcards/MetagameOrderButton.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "progression/Order.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumvale {

void FollowWorldSpaceObject::LateUpdate()
{
    if (!target || !worldCamera)
        return;
    // The root canvas is in screen pixels, y up.
    const auto screen = worldCamera->WorldToScreenPoint(target->Position());
    GetTransform().SetPosition({ screen.x, screen.y, 0 });
    // The element stays whole inside its parent's rectangle, which leaves the screen's own controls free.
    auto* self = GetTransform().AsRect();
    auto* area = GetTransform().Parent() ? GetTransform().Parent()->AsRect() : nullptr;
    if (!self || !area)
        return;
    engine::Vector3 own[4], bounds[4];
    self->GetWorldCorners(own);
    area->GetWorldCorners(bounds);
    // Only the size is taken from the element's own corners; corner 0 is read as the lower left
    // and corner 2 as the upper right. The clamp below treats the position as the element's
    // centre.
    const float halfWidth = (own[2].x - own[0].x) / 2, halfHeight = (own[2].y - own[0].y) / 2;
    const auto clamp = [](float value, float low, float high) {
        // When the element is larger than the area the limits cross, which std::clamp does not
        // allow, so it is centred instead. An element 150 wide in an area from 0 to 1080 stays
        // between 75 and 1005; in an area from 0 to 100 it sits at 50.
        return low > high ? (low + high) / 2 : std::clamp(value, low, high);
    };
    GetTransform().SetPosition({ clamp(screen.x, bounds[0].x + halfWidth, bounds[2].x - halfWidth),
        clamp(screen.y, bounds[0].y + halfHeight, bounds[2].y - halfHeight), 0 });
}

// Needs the Animator and FollowWorldSpaceObject already on the object, and has to run before Show,
// which stops short of the animator flags without them. Both containers start off, and LateUpdate
// turns on the right one once the button is visible.
void MetagameOrderButton::Initialize(engine::Transform& parent, engine::Camera& mainCamera)
{
    mainCamera_ = &mainCamera;
    animator_ = GetComponent<engine::Animator>();
    follow_ = GetComponent<FollowWorldSpaceObject>();
    GetTransform().SetParent(&parent, false);
    if (normalButtonContainer)
        normalButtonContainer->SetActive(false);
    if (offScreenButtonContainer)
        offScreenButtonContainer->SetActive(false);
}

void MetagameOrderButton::Show(std::shared_ptr<lumvale::Order> order)
{
    // Kept even when it is null or has no tasks, so a later click reports this order although the
    // display below is left as it was.
    Order = std::move(order);
    if (!Order || Order->TaskCount() == 0)
        return;
    const int tasks = Order->TaskCount();
    const bool allDone = Order->AllTasksCompleted();
    // The counter names the task being worked on, starting at 1, and stays at the total when all
    // are done. With three tasks and index 1 it reads 2/3.
    const int n = allDone ? tasks : Order->CurrentTaskIndex() + 1;
    if (taskCounterLabel)
        taskCounterLabel->SetText(std::to_string(n) + "/" + std::to_string(tasks));
    percentage_ = static_cast<float>(n) / static_cast<float>(tasks);
    // The ring uses only the part from 0.13 to 0.87 of its circle: 2/3 gives about 0.62, and 3/3
    // gives 0.87.
    remapedValue_ = percentage_ * RingSpan + RingStart;
    if (auto* face = GetGameObject().GetComponent<engine::Image>())
        face->SetEnabled(true);
    if (!animator_)
        return;
    animator_->SetBool("IsVisible", true);
    // The current task is asked for only while one is left to do.
    const bool currentReady = !allDone && Order->CurrentTask().IsReady();
    // Full ready means that nothing remains after this task. A ready task with others behind it is
    // partial and fills the second ring instead.
    if (allDone || (n == tasks && currentReady)) {
        animator_->SetBool("IsPartial", false);
        animator_->SetBool("IsReady", true);
    } else if (currentReady) {
        animator_->SetBool("IsPartial", true);
        if (radialProgressReadyToCompleteIcon)
            radialProgressReadyToCompleteIcon->fillAmount = remapedValue_;
    } else {
        animator_->SetBool("IsReady", false);
        animator_->SetBool("IsPartial", false);
        if (radialProgressIcon)
            radialProgressIcon->fillAmount = remapedValue_;
    }
}

// Order is kept, so the button still knows what it showed. Clearing IsVisible also makes
// LateUpdate return early, or it would turn a container on again in the next frame.
void MetagameOrderButton::Hide()
{
    if (animator_)
        animator_->SetBool("IsVisible", false);
    // Nothing of a hidden button draws or takes a tap; the next frame after Show puts the right
    // part back.
    if (auto* face = GetGameObject().GetComponent<engine::Image>())
        face->SetEnabled(false);
    if (normalButtonContainer)
        normalButtonContainer->SetActive(false);
    if (offScreenButtonContainer)
        offScreenButtonContainer->SetActive(false);
}

void MetagameOrderButton::SetButtonInteractionState(bool interactable)
{
    if (button)
        button->SetInteractable(interactable);
}

void MetagameOrderButton::OnClick()
{
    Clicked.Invoke(Order);
}

void MetagameOrderButton::LateUpdate()
{
    if (!animator_ || !animator_->GetBool("IsVisible") || !mainCamera_ || !follow_ || !follow_->target)
        return;
    const auto world = follow_->target->Position();
    const auto viewport = mainCamera_->WorldToViewportPoint(world);
    // With an edge of 0.01 a prop at viewport x 0.995 already counts as off screen, since the
    // limit is 0.99.
    offScreen_ = viewport.x < ScreenEdge || viewport.y < ScreenEdge || viewport.x > 1 - ScreenEdge
        || viewport.y > 1 - ScreenEdge;
    if (normalButtonContainer)
        normalButtonContainer->SetActive(!offScreen_);
    if (offScreenButtonContainer)
        offScreenButtonContainer->SetActive(offScreen_);
    if (radialProgressIcon)
        radialProgressIcon->fillAmount = remapedValue_;
    if (!offScreen_ || !offScreenButtonContainer)
        return;
    // Up turned toward the prop about the view axis; the icon stays upright.
    const auto direction = world - mainCamera_->GetTransform().Position();
    // Angles run counterclockwise from up: a prop straight above gives 0, one to the right gives
    // -90 and one to the left gives 90. Depth plays no part, as only x and y are used.
    const float degrees = std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
    offScreenButtonContainer->GetTransform().SetLocalEulerAngles({ 0, 0, degrees });
    if (offScreenButtonIcon)
        offScreenButtonIcon->SetRotation(engine::Quaternion::Identity());
}

// The components come first and Initialize last, because it looks them up on the root and switches
// off the containers assigned here.
MetagameOrderButton& MetagameOrderButton::Factory::Create(engine::Transform& parent, engine::Camera& mainCamera) const
{
    auto& root = engine::GameObject::Create("MetagameOrderButton");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({ settings_.size, settings_.size });
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = engine::AnimatorController::Load("MetagameOrderButton");
    root.AddComponent<FollowWorldSpaceObject>().worldCamera = &mainCamera;
    auto& self = root.AddComponent<MetagameOrderButton>();
    auto& image = root.AddComponent<engine::Image>();
    image.color = Theme::Palette::Float();
    auto& click = root.AddComponent<engine::Button>();
    // The listener holds a reference to the presenter, which sits on the same object as the button
    // it listens to.
    click.onClick.AddListener([&self] { self.OnClick(); });
    self.button = &click;

    auto ring = [&](engine::Transform& under, const char* name, engine::Color color) -> engine::Image& {
        auto& object = engine::GameObject::Create(name, &under);
        object.AddComponent<engine::RectTransform>().Stretch();
        auto& fill = object.AddComponent<engine::Image>();
        fill.color = color;
        fill.type = engine::Image::Type::Filled;
        fill.fillMethod = engine::Image::FillMethod::Radial360;
        // Rings and label let taps through to the root, which carries the button.
        fill.raycastTarget = false;
        return fill;
    };
    auto& normal = engine::GameObject::Create("Normal", &root.GetTransform());
    normal.AddComponent<engine::RectTransform>().Stretch();
    self.normalButtonContainer = &normal;
    self.radialProgressIcon = &ring(normal.GetTransform(), "Progress", Theme::Palette::Action());
    self.radialProgressReadyToCompleteIcon = &ring(normal.GetTransform(), "ReadyToComplete", Theme::Palette::Claim());
    auto& counter = engine::GameObject::Create("Counter", &normal.GetTransform());
    counter.AddComponent<engine::RectTransform>().Stretch();
    auto& label = counter.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Body);
    label.SetAlignment(engine::TextAlignment::Center);
    label.raycastTarget = false;
    self.taskCounterLabel = &label;

    auto& offScreen = engine::GameObject::Create("OffScreen", &root.GetTransform());
    offScreen.AddComponent<engine::RectTransform>().Stretch();
    self.offScreenButtonContainer = &offScreen;
    auto& arrow = engine::GameObject::Create("Arrow", &offScreen.GetTransform());
    auto& arrowRect = arrow.AddComponent<engine::RectTransform>();
    arrowRect.SetSizeDelta({ settings_.size * 0.4f, settings_.size * 0.4f });
    // At size 150 the arrow is 60 wide with its centre 90 above the middle. Turning the container
    // in LateUpdate therefore swings it around the button.
    arrowRect.SetAnchoredPosition({ 0, settings_.size * 0.6f });
    arrow.AddComponent<engine::Image>().color = Theme::Palette::Action();
    auto& icon = engine::GameObject::Create("Icon", &offScreen.GetTransform());
    icon.AddComponent<engine::RectTransform>().SetSizeDelta({ settings_.size * 0.6f, settings_.size * 0.6f });
    icon.AddComponent<engine::Image>().raycastTarget = false;
    self.offScreenButtonIcon = &icon.GetTransform();

    self.Initialize(parent, mainCamera);
    return self;
}

} // namespace lumvale
