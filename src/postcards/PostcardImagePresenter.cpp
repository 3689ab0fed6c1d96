/*
 * Pans and zooms a postcard by moving its container before the camera, and plays the reveal of its
 * props. Initialize comes before Populate, which otherwise finds no prop's ids reached; Populate
 * also sets the two fit depths that Update waits for. After that, input, SetViewTarget and
 * RevealSequence move the target, while Update clamps it and eases the container after it. The
 * mode picks the easing times, and dragging_ widens the limits.
 */
#include "postcards/PostcardImagePresenter.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/ParallelGaussianBlur.h"
#include "progression/Order.h"
#include "progression/Postcard.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

float Distance(engine::Vector2 a, engine::Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Clock& GameClock()
{
    return engine::FrameLoop::Current().GetClock();
}

} // namespace

// Keeps only the address of the cutscene source, which must outlive this component; the postcard
// is shared.
void PostcardImagePresenter::Initialize(std::shared_ptr<const Postcard> postcard, const ICutsceneSource& cutscenes)
{
    postcard_ = std::move(postcard);
    cutscenes_ = &cutscenes;
    resolver_.emplace(postcard_);
    targetObject_ = target ? &target->GetGameObject() : nullptr;
    SetForeground(nullptr);
}

// Reads the cutscenes afresh on each call, so a reveal sees what has changed since Populate. Empty
// before Initialize.
std::unordered_set<std::string> PostcardImagePresenter::ResolvedChanges() const
{
    if (!resolver_ || !cutscenes_)
        return {};
    std::vector<PostcardTriggerResolver::Cutscene> read;
    if (const auto cutscenes = cutscenes_->GetCutscenes())
        for (const auto& cutscene : *cutscenes)
            read.push_back({ cutscene.Id, cutscene.TriggerType, cutscene.TriggerValue });
    return resolver_->GetAllResolvedTriggers(read);
}

// One rule for the start and the reveal: every id of the prop is a completed order, a scene change
// already reached, or the id being revealed now.
bool PostcardImagePresenter::AllReached(const MetagameItemPresenter& item,
    const std::unordered_set<std::string>& resolved, const std::string& revealing) const
{
    const auto& ids = item.GetIds();
    // all_of is true for an empty list, so a prop without ids needs this exit; Populate counts a
    // prop without HasId as awarded and does not ask here.
    if (ids.empty())
        return false;
    const auto& completed = postcard_ ? postcard_->Data().CompletedOrderIds : std::vector<std::string> {};
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
        return (!revealing.empty() && id == revealing) || resolved.contains(id)
            || std::find(completed.begin(), completed.end(), id) != completed.end();
    });
}

// Rebuilds the index, which holds plain pointers, so it must run again when props come or go. A
// prop with two ids is listed under both.
void PostcardImagePresenter::Populate()
{
    index_.clear();
    const auto resolved = ResolvedChanges();
    for (auto* item : GetComponentsInChildren<MetagameItemPresenter>(true)) {
        bool awarded = true;
        if (item->HasId()) {
            for (const auto& id : item->GetIds())
                index_[id].push_back(item);
            awarded = AllReached(*item, resolved, {});
        }
        item->Initialize(awarded);
    }
    if (metagameCamera) {
        // The depths at which the view is just as tall, or as wide, as the postcard. With a 60
        // degree field of view f is about 0.577: a height of 1440 fits at about 1247, and a width
        // of 1080 at aspect 0.5 fits at about 1871, farther back.
        const float f = std::tan(metagameCamera->fieldOfView / 2 * 0.017453292f);
        const auto width = static_cast<float>(postcardDimensions[0]);
        const auto height = static_cast<float>(postcardDimensions[1]);
        heightFitPosition_ = { 0, 0, height * 0.5f / f };
        widthFitPosition_ = { 0, 0, width / metagameCamera->Aspect() * 0.5f / f };
    }
    if (target)
        target->SetPosition({ 0, 0, heightFitPosition_.z * zoomOnScreenEnter });
    if (postcardContainer)
        postcardContainer->SetPosition(heightFitPosition_);
    if (parallelGaussianBlur)
        parallelGaussianBlur->SetEnabled(false);
    mode_ = Mode::Focusing;
}

void PostcardImagePresenter::SetForeground(std::shared_ptr<engine::Sprite> sprite)
{
    if (!foreground)
        return;
    // Tested before the move below, which leaves the parameter null.
    foreground->GetGameObject().SetActive(sprite != nullptr);
    foreground->sprite = std::move(sprite);
}

void PostcardImagePresenter::ClampTarget()
{
    const float screenWidth = static_cast<float>(metagameCamera->PixelWidth());
    const float screenHeight = static_cast<float>(metagameCamera->PixelHeight());
    const auto dx = static_cast<float>(postcardDimensions[0]);
    const auto dy = static_cast<float>(postcardDimensions[1]);
    auto position = target->Position();
    // r is world units per pixel at the height fit; c is 0 there, 0.5 at half that depth and
    // negative beyond. ex and ey are the margins hidden past each screen edge at the fit: a 1080
    // by 2400 screen with the default postcard gives r 0.6 and ex 216.
    const float r = dy / screenHeight;
    const float c = 1 - position.z / heightFitPosition_.z;
    zoomValue_ = std::clamp(c, 0.0f, 1.0f);
    const float ex = (dx - screenWidth * r) / 2;
    const float ey = (dy - screenHeight * r) / 2;
    // Stops the view's edge at the postcard's edge. On that screen at c 0.5, lx is 270 + 108 =
    // 378: half the width, 540, less the 162 in view on each side. A negative limit becomes 0,
    // which centres the target.
    float lx = std::max(0.0f, dx / 2 * c + ex * (1 - c));
    float ly = std::max(0.0f, dy / 2 * c + ey * (1 - c));
    float nearest = heightFitPosition_.z;
    float farthest = widthFitPosition_.z;
    // A held drag may overshoot, at the fit to 648 sideways instead of 216. On release the narrow
    // limits return, and the next Update pulls the target back.
    if (dragging_) {
        lx += 2 * ex;
        ly += r * DragVerticalMarginFactor * ex;
        nearest = heightFitPosition_.z * maxZoomInZ;
        farthest = widthFitPosition_.z + 4 * ex;
    }
    position.x = std::clamp(position.x, -lx, lx);
    position.y = std::clamp(position.y, -ly, ly);
    if (position.z < nearest)
        position.z = nearest;
    else if (position.z > farthest)
        position.z = farthest;
    target->SetPosition(position);
}

void PostcardImagePresenter::Update()
{
    if (!target || !postcardContainer || !metagameCamera || heightFitPosition_.z <= 0)
        return;
    switch (mode_) {
    case Mode::Focusing:
        currentMoveTime_ = focusOnOrderMoveTime;
        currentZoomTime_ = focusOnOrderZoomTime;
        break;
    case Mode::PlayerControl:
        currentMoveTime_ = playerTouchMoveTime;
        currentZoomTime_ = playerTouchZoomTime;
        break;
    case Mode::OrderComplete:
        currentMoveTime_ = orderCompleteMoveTime;
        currentZoomTime_ = orderCompleteZoomTime;
        break;
    }
    // Clamped before the goal is read, so the container does not chase a point outside the limits.
    // The velocities are members because SmoothDamp carries them from frame to frame.
    ClampTarget();
    const float dt = GameClock().DeltaTime();
    const auto goal = target->Position();
    const auto now = postcardContainer->Position();
    postcardContainer->SetPosition({
        engine::SmoothDamp(now.x, goal.x, positionVelocity_.x, currentMoveTime_, dt),
        engine::SmoothDamp(now.y, goal.y, positionVelocity_.y, currentMoveTime_, dt),
        engine::SmoothDamp(now.z, goal.z, zoomVelocity_, currentZoomTime_, dt),
    });
}

// Uses the container's own depth, so that the postcard keeps pace with the finger at any zoom.
// Callers check the container and camera for null.
engine::Vector3 PostcardImagePresenter::WorldAtContainerDepth(engine::Vector2 screen) const
{
    const float depth = postcardContainer->Position().z - metagameCamera->GetTransform().Position().z;
    return metagameCamera->ScreenToWorldPoint({ screen.x, screen.y, depth });
}

void PostcardImagePresenter::OnPointerDown(int pointerId, engine::Vector2 screen)
{
    if (!target || !postcardContainer || !metagameCamera)
        return;
    // The first touch ends an automatic move: the goal becomes the container's present place, so
    // it does not glide on to the old one.
    if (mode_ == Mode::Focusing) {
        mode_ = Mode::PlayerControl;
        target->SetPosition(postcardContainer->Position());
    }
    if (std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == pointerId; }))
        touches_.push_back({ pointerId, screen });
    if (touches_.size() == 1) {
        const auto first = touches_.front().position;
        const bool doubleTap = GameClock().Time() - lastReleaseTime_ <= DoubleClickTime
            && !(lastReleasePosition_ == engine::Vector3 {})
            && Distance(first, { lastReleasePosition_.x, lastReleasePosition_.y }) < DoubleClickDistance;
        if (doubleTap) {
            // Toggles between the fits: from within 0.1 of the height fit's depth to the width
            // fit, otherwise to the height fit. Both have x and y 0, so a pan is undone too.
            const bool atHeightFit = std::abs(target->Position().z - heightFitPosition_.z) <= 0.1f;
            target->SetPosition(atHeightFit ? widthFitPosition_ : heightFitPosition_);
        }
        // OnDrag subtracts this offset, so the grabbed point stays under the finger.
        const auto world = WorldAtContainerDepth(first);
        const auto container = postcardContainer->Position();
        startOfDragPosition_ = { world.x - container.x, world.y - container.y };
    } else if (touches_.size() == 2) {
        // A previous distance of 0 tells OnDrag there is no sample yet. The cooldown holds back
        // the remaining finger after the other lifts.
        startPinchDistance_ = Distance(touches_[0].position, touches_[1].position);
        previousPinchDistance_ = 0;
        inputCooldown_ = PinchInputCooldown;
    }
}

void PostcardImagePresenter::OnPointerUp(int pointerId, engine::Vector2 screen)
{
    const auto held = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == pointerId; });
    if (held == touches_.end())
        return;
    // Order is kept, so the finger that stays down moves to the front for OnDrag. Only the last
    // release ends the drag and counts for a double tap.
    touches_.erase(held);
    if (touches_.empty()) {
        lastReleaseTime_ = GameClock().Time();
        lastReleasePosition_ = { screen.x, screen.y, 0 };
        dragging_ = false;
    }
}

void PostcardImagePresenter::OnDrag(int pointerId, engine::Vector2 screen)
{
    const auto held = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == pointerId; });
    if (held == touches_.end() || !target || !postcardContainer || !metagameCamera)
        return;
    held->position = screen;
    dragging_ = true;
    auto goal = target->Position();
    if (touches_.size() == 1) {
        // Runs down only in one-finger drag events: at 0.016 seconds a frame, 0.05 swallows four
        // of them.
        if (inputCooldown_ > 0) {
            inputCooldown_ = std::max(0.0f, inputCooldown_ - GameClock().DeltaTime());
            return;
        }
        const auto world = WorldAtContainerDepth(touches_.front().position);
        target->SetPosition({ world.x - startOfDragPosition_.x, world.y - startOfDragPosition_.y, goal.z });
        return;
    }
    const auto a = touches_[0].position;
    const auto b = touches_[1].position;
    const float d = Distance(a, b) - startPinchDistance_;
    // The first sample is its own predecessor, so the zoom does not leap.
    if (previousPinchDistance_ == 0)
        previousPinchDistance_ = d;
    deltaPinchDistance_ = d - previousPinchDistance_;
    // The focus is the first finger when the pinch closes, and reaches the midpoint when the
    // fingers part by 100 pixels in one event.
    const float s = std::clamp(deltaPinchDistance_ * 0.01f, 0.0f, 1.0f);
    const auto focus = a + ((a + b) / 2 - a) * s;
    const auto world = WorldAtContainerDepth(focus);
    goal.x = world.x - startOfDragPosition_.x;
    goal.y = world.y - startOfDragPosition_.y;
    // Parting fingers lower z and bring the postcard nearer. At zoomValue_ 0 and zoomSpeed 250, 10
    // pixels give 18.75 units; at 0.5, half that. The floor of 0.01 keeps a pinch working at full
    // zoom.
    goal.z += std::max(1 - zoomValue_, 0.01f) * deltaPinchDistance_ * -0.0075f * zoomSpeed;
    target->SetPosition(goal);
    previousPinchDistance_ = d;
}

void PostcardImagePresenter::OnApplicationFocus(bool focused)
{
    if (!focused)
        return;
    // A release made while the app was away may not arrive, and a leftover touch would turn the
    // next single finger into a pinch.
    touches_.clear();
    dragging_ = false;
}

void PostcardImagePresenter::SetViewTarget(const Order& order)
{
    const auto it = index_.find(order.Id());
    if (order.Id().empty() || it == index_.end() || it->second.empty() || !target)
        return;
    const auto& items = it->second;
    // The first prop with a marker wins, else the last one listed. The target's depth is kept.
    const auto marked = std::find_if(items.begin(), items.end(), [](auto* item) { return item->HasPositionMarker(); });
    const auto* chosen = marked != items.end() ? *marked : items.back();
    const auto position = chosen->PostcardContainerPosition();
    target->SetPosition({ position.x, position.y, target->Position().z });
}

bool PostcardImagePresenter::SetOrderComplete(const std::string& id)
{
    const auto it = index_.find(id);
    if (id.empty() || it == index_.end() || it->second.empty())
        return false;
    // Props still waiting for another id are left out. The sequence and its events run even if
    // none remain.
    const auto resolved = ResolvedChanges();
    std::vector<MetagameItemPresenter*> revealed;
    for (auto* item : it->second)
        if (AllReached(*item, resolved, id))
            revealed.push_back(item);
    scope_.Run(RevealSequence(std::move(revealed), currentZoomTime_));
    return true;
}

// Takes the list by value because the coroutine outlives its caller's variables. The default
// delays add up to 2.3 seconds, plus zoomTime.
engine::Task<> PostcardImagePresenter::RevealSequence(std::vector<MetagameItemPresenter*> revealed, float zoomTime)
{
    mode_ = Mode::OrderComplete;
    const auto token = scope_.Token();
    co_await engine::Delay(delayBeforeSequenceStart, token);
    if (!revealed.empty() && target) {
        const auto marker = revealed.front()->PostcardContainerPosition();
        if (!(marker == engine::Vector3 {}))
            target->SetPosition(marker);
    }
    co_await engine::Delay(delayBeforeItemAnimation, token);
    ItemAnimationStart.Invoke(*this);
    for (auto* item : revealed)
        item->Collect();
    co_await engine::Delay(delayAfterItemAnimation, token);
    if (target) {
        const auto position = target->Position();
        target->SetPosition({ position.x, position.y, heightFitPosition_.z });
    }
    co_await engine::Delay(zoomTime, token);
    // Set before the event, so a listener can already call SetInteractable, which does nothing
    // during a reveal.
    mode_ = Mode::Focusing;
    ItemAnimationComplete.Invoke(*this);
}

void PostcardImagePresenter::SetInteractable(bool on)
{
    if (mode_ == Mode::OrderComplete)
        return;
    if (dragCollider)
        dragCollider->SetEnabled(on);
    mode_ = Mode::Focusing;
}

// Forgets held touches, so a finger still down moves nothing until pressed again. The target
// starts from the container's place, not the old goal.
float PostcardImagePresenter::ResetPosition()
{
    touches_.clear();
    dragging_ = false;
    mode_ = Mode::PlayerControl;
    if (target && postcardContainer) {
        const auto container = postcardContainer->Position();
        target->SetPosition({ container.x, container.y, heightFitPosition_.z });
    }
    return playerTouchMoveTime;
}

// Measures all three axes, so a container at the right depth but panned aside is not reset.
bool PostcardImagePresenter::PositionIsReset() const
{
    if (!postcardContainer)
        return false;
    const auto d = postcardContainer->Position() - heightFitPosition_;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.1f;
}

std::shared_ptr<engine::Texture> PostcardImagePresenter::GetBlurredImage()
{
    if (!metagameCamera || !cameraTarget) {
        engine::Log::Error("PostcardImagePresenter: no camera to take the snapshot with");
        return nullptr;
    }
    // A 1080 by 2400 screen gives 270 by 600. Without a blur component the snapshot is returned
    // sharp.
    auto snapshot = metagameCamera->RenderToTexture(
        metagameCamera->PixelWidth() / 4, metagameCamera->PixelHeight() / 4, *cameraTarget);
    if (snapshot && parallelGaussianBlur)
        parallelGaussianBlur->GaussianBlur(*snapshot);
    return snapshot;
}

void PostcardImagePresenter::OnDestroy()
{
    scope_.Cancel();
    // The handle gives null once the object is gone; a target on this very object is already being
    // destroyed with it.
    if (auto* object = targetObject_.Get(); object && object != &GetGameObject())
        engine::Destroy(*object);
}

} // namespace lumvale
