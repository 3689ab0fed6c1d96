/*
 * Draws the tutorial's hand and arrows from plain images and keeps them on a board cell or a UI
 * element. The factory picks a template by the pointer's type, and Initialize then turns the
 * target into a fraction of the screen and starts a press clip or a drag coroutine. Cell and UI
 * positions alike go through Place, which converts that fraction into anchors within the parent.
 * For a point target Update follows the element as it moves, while cell and drag positions are
 * worked out once at the start.
 */
#include "onboarding/TutorialPointerPresenter.h"

#include "hud/AnimationExtensions.h"
#include "hud/BoardPresenter.h"
#include "hud/MainCanvas.h"
#include "hud/SetupCamera.h"
#include "hud/TutorialObject.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

namespace lumvale {

namespace {

std::shared_ptr<engine::AnimationClip> PressClip(const char* name, std::vector<float> pressedAt, float length)
{
    nlohmann::json keys = nlohmann::json::array({ { { "time", 0 }, { "value", { 1, 1, 1 } } } });
    for (float at : pressedAt) {
        keys.push_back({ { "time", at }, { "value", { 0.8, 0.8, 1 } } });
        keys.push_back({ { "time", at + 0.12f }, { "value", { 1, 1, 1 } } });
    }
    keys.push_back({ { "time", length }, { "value", { 1, 1, 1 } } });
    // The path has to match the name of the child that PointerRoot creates, since the curve drives
    // that child and not the root.
    return engine::AnimationClip::FromJson({ { "name", name }, { "length", length }, { "wrap", "loop" },
        { "curves",
            { { { "path", "Look" }, { "property", "scale" }, { "interpolation", "linear" }, { "keys", keys } } } } });
}

engine::Image& Part(engine::Transform& parent, const char* name, engine::Vector2 size, engine::Vector2 at,
    engine::Color color, float angle = 0)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    object.GetTransform().SetLocalEulerAngles({ 0, 0, angle });
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    // The pointer lies over the very thing the player should tap, so its images must not catch the
    // touch.
    image.raycastTarget = false;
    return image;
}

// The view's root: a point-sized rectangle whose look hangs off its point.
engine::GameObject& PointerRoot(const char* name, engine::Transform& parent, engine::Transform*& look)
{
    auto& root = engine::GameObject::Create(name, &parent);
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 0, 0 });
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    // Has to be the root's first child: LeanBesideCell and MeasureLook both take child 0 as the
    // look.
    auto& lookObject = engine::GameObject::Create("Look", &root.GetTransform());
    lookObject.AddComponent<engine::RectTransform>().SetSizeDelta({ 0, 0 });
    look = &lookObject.GetTransform();
    auto& presenter = root.AddComponent<TutorialPointerPresenter>();
    presenter.tapAnimation = PressClip("PointerTap", { 0.3f }, 1.0f);
    presenter.doubleTapAnimation = PressClip("PointerDoubleTap", { 0.3f, 0.55f }, 1.2f);
    root.AddComponent<engine::Animation>();
    return root;
}

// Where on a cell the tip rests, in cell sizes from its centre: the item's lower-left rim, clear
// of its picture and of the level badge at its lower right.
constexpr engine::Vector2 ItemRim { -0.3f, -0.3f };
// On a cell the look leans this far clockwise and shrinks to this share, so it rests in the
// corner between the cells rather than over the cell below.
constexpr float CellLean = -40;
constexpr float CellScale = 0.6f;

engine::GameObject& Hand(engine::Transform& parent)
{
    engine::Transform* look = nullptr;
    auto& root = PointerRoot("PointerHand", parent, look);
    // A finger whose tip is the point, and the palm below it.
    Part(*look, "FingerOutline", { 40, 110 }, { 0, -55 }, Theme::Palette::HandOutline());
    // Added after its outline so that it covers all but a rim: 30 against 40 wide leaves 5 on
    // either side.
    Part(*look, "Finger", { 30, 104 }, { 0, -55 }, Theme::Palette::HandSkin());
    Part(*look, "PalmOutline", { 110, 100 }, { 20, -140 }, Theme::Palette::HandOutline());
    Part(*look, "Palm", { 102, 92 }, { 20, -140 }, Theme::Palette::HandSkin());
    return root;
}

engine::GameObject& Arrow(engine::Transform& parent, const char* name, float angle)
{
    engine::Transform* look = nullptr;
    auto& root = PointerRoot(name, parent, look);
    // The arrow is drawn pointing down, so -90 turns it clockwise to point left, with its stem
    // reaching out to the right of the point.
    look->SetLocalEulerAngles({ 0, 0, angle });
    // Drawn pointing down, the lowest corner of its turned head on the point, so no part of it
    // reaches past the point onto what it points at.
    Part(*look, "Stem", { 36, 90 }, { 0, 115 }, Theme::Palette::Arrow());
    // A square of 70 turned by 45 degrees has its corners about 49.5 from its centre, so at height
    // 50 the lowest one ends just above the point.
    Part(*look, "Head", { 70, 70 }, { 0, 50 }, Theme::Palette::Arrow(), 45);
    return root;
}

} // namespace

TutorialPointerPresenter::ConcreteFactory::Settings TutorialPointerPresenter::ConcreteFactory::Settings::BuiltIn()
{
    return { Hand,
        [](engine::Transform& parent) -> engine::GameObject& { return Arrow(parent, "PointerArrowDown", 0); },
        [](engine::Transform& parent) -> engine::GameObject& { return Arrow(parent, "PointerArrowLeft", -90); } };
}

TutorialPointerPresenter::ConcreteFactory::ConcreteFactory(
    Settings settings, BoardPresenter& boardPresenter, MainCanvas& mainCanvas)
    : settings_(std::move(settings))
    , boardPresenter_(boardPresenter)
    , mainCanvas_(mainCanvas)
{ }

// Falls back to the hand: an arrow is chosen only for a point pointer with IsArrow set, and
// Direction is ignored otherwise.
TutorialPointerPresenter* TutorialPointerPresenter::ConcreteFactory::Create(
    std::shared_ptr<const TutorialPointer> pointer, engine::Transform& parent) const
{
    const Template* chosen = &settings_.HandTemplate;
    if (const auto* point = dynamic_cast<const PointTutorialPointer*>(pointer.get()); point && point->IsArrow) {
        switch (point->Direction) {
        case PointPointerDirection::PointingLeft:
            chosen = &settings_.ArrowPointingLeftTemplate;
            break;
        case PointPointerDirection::PointingDown:
            chosen = &settings_.ArrowPointingDownTemplate;
            break;
        default:
            // Thrown before a template runs, so a bad direction leaves no half-made view in the
            // scene.
            throw std::out_of_range(
                "No arrow points in direction " + std::to_string(static_cast<int>(point->Direction)));
        }
    }
    auto& object = (*chosen)(parent);
    auto* presenter = object.GetComponent<TutorialPointerPresenter>();
    if (!presenter)
        presenter = &object.AddComponent<TutorialPointerPresenter>();
    presenter->Initialize(std::move(pointer), parent, boardPresenter_, mainCanvas_);
    return presenter;
}

void TutorialPointerPresenter::Initialize(std::shared_ptr<const TutorialPointer> pointer, engine::Transform& parent,
    BoardPresenter& boardPresenter, MainCanvas& canvas)
{
    pointer_ = std::move(pointer);
    rectTransform_ = GetTransform().AsRect();
    boardPresenter_ = &boardPresenter;
    mainCanvas_ = &canvas;
    pointerAnimation_ = GetComponent<engine::Animation>();
    // Placing reads the parent's rectangle, which a screen opened this frame has not resolved yet.
    if (auto* ui = engine::UISystem::Current())
        ui->Layout();
    // Pointers aimed purely at cells get the leaning, smaller look; a drag that ends on a button
    // keeps its full size.
    if (dynamic_cast<const MergeTutorialPointer*>(pointer_.get())
        || dynamic_cast<const TapTutorialPointer*>(pointer_.get())
        || dynamic_cast<const DoubleTapTutorialPointer*>(pointer_.get()))
        LeanBesideCell();
    if (const auto* merge = dynamic_cast<const MergeTutorialPointer*>(pointer_.get())) {
        routines_.Run(DragLoop(this, CellViewport(merge->FromCell), CellViewport(merge->ToCell), routines_.Token()));
    } else if (const auto* tap = dynamic_cast<const TapTutorialPointer*>(pointer_.get())) {
        Place(CellViewport(tap->Cell));
        PlayClip(tapAnimation);
    } else if (const auto* doubleTap = dynamic_cast<const DoubleTapTutorialPointer*>(pointer_.get())) {
        Place(CellViewport(doubleTap->Cell));
        PlayClip(doubleTapAnimation);
    } else if (const auto* point = dynamic_cast<const PointTutorialPointer*>(pointer_.get())) {
        SetupPoint(*point);
    } else if (const auto* drag = dynamic_cast<const DragFromCellToButtonTutorialPointer*>(pointer_.get())) {
        SetupDragToButton(*drag);
    }
    GetTransform().SetParent(&parent, false);
    if (auto* own = GetComponent<engine::Canvas>()) {
        own->SetOverrideSorting(true);
        own->SetSortingLayerName(SortingLayer);
        own->SetSortingOrder(SortingOrder);
    }
}

// Returns the anchor that Place() set, which is a fraction of the parent's rectangle. It equals
// the screen fraction when the parent fills the screen and differs when the parent covers just the
// safe area.
engine::Vector2 TutorialPointerPresenter::ViewportPosition() const
{
    return rectTransform_ ? rectTransform_->AnchorMin() : engine::Vector2 {};
}

// The shift to the rim is made in world units before projecting, so it grows and shrinks with the
// cell on screen. A slot 2 units wide moves the point 0.6 to the left of its centre. Without a
// camera the result is zero, the screen's lower-left corner.
engine::Vector2 TutorialPointerPresenter::CellViewport(Cell cell) const
{
    const auto* camera = SetupCamera::Current();
    if (!camera || !camera->camera)
        return {};
    auto rim = boardPresenter_->GetSlotPosition(cell);
    rim.x += boardPresenter_->Layout().slotSize.x * ItemRim.x;
    rim.y += boardPresenter_->Layout().slotSize.y * ItemRim.y;
    const auto viewport = camera->camera->WorldToViewportPoint(rim);
    return { viewport.x, viewport.y };
}

engine::Vector2 TutorialPointerPresenter::UiViewport(engine::Vector3 world)
{
    // Canvas world units are screen pixels.
    const auto* ui = engine::UISystem::Current();
    // Guards the divisions below while the screen has no size yet.
    if (!ui || ui->Screen().width <= 0 || ui->Screen().height <= 0)
        return {};
    return { world.x / static_cast<float>(ui->Screen().width), world.y / static_cast<float>(ui->Screen().height) };
}

void TutorialPointerPresenter::Place(engine::Vector2 viewport)
{
    if (!rectTransform_)
        return;
    // The viewport spans the whole screen; the parent only its safe area on a notched phone.
    auto anchor = viewport;
    const auto* parent = GetTransform().Parent() ? GetTransform().Parent()->AsRect() : nullptr;
    const auto* ui = engine::UISystem::Current();
    if (parent && ui) {
        engine::Vector3 corners[4];
        parent->GetWorldCorners(corners);
        const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
        // Goes from screen fraction to pixels, then to a fraction of the parent. On a screen 1000
        // high with a parent from 0 to 800, a viewport height of 0.4 is pixel 400 and becomes
        // anchor 0.5. A parent without a size keeps the plain viewport value, which avoids
        // dividing by zero.
        if (width > 0 && height > 0)
            anchor = { (viewport.x * static_cast<float>(ui->Screen().width) - corners[0].x) / width,
                (viewport.y * static_cast<float>(ui->Screen().height) - corners[0].y) / height };
    }
    // Both anchors share one point and the offset is zero, so the view's point sits exactly there
    // and keeps its relative place if the parent is resized.
    rectTransform_->SetAnchors(anchor, anchor);
    rectTransform_->SetAnchoredPosition({ 0, 0 });
}

void TutorialPointerPresenter::PlayClip(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (pointerAnimation_ && clip)
        AnimationExtensions::PlayAnimationClip(*pointerAnimation_, clip);
}

void TutorialPointerPresenter::SetupPoint(const PointTutorialPointer& pointer)
{
    if (pointer.TutorialButtonTargetId.empty()) {
        engine::Log::Error("Can't create point pointer with empty id");
        return;
    }
    const auto found
        = TutorialObject::FindUnder<TutorialPointable>(mainCanvas_->RootRect(), pointer.TutorialButtonTargetId);
    if (found.empty())
        return;
    currentPointable_ = found.front();
    // Must run before ReAnchor: TipBeside needs the measured reach and length, and the angle read
    // here has to be the look's own, before TipBeside has turned it round.
    MeasureLook();
    ReAnchor();
    PlayClip(tapAnimation);
}

void TutorialPointerPresenter::ReAnchor()
{
    const auto* target = currentPointable_.Get();
    if (!target)
        return;
    // Remembers the target's own point, not the tip's place beside it, because Update compares
    // against that same point.
    currentPointerPosition_ = target->PointPositionWorld();
    Place(UiViewport(TipBeside(target->PointRectWorld())));
}

void TutorialPointerPresenter::LeanBesideCell()
{
    // The press clips animate the look's scale, so the root carries the smaller size.
    GetTransform().SetLocalScale({ CellScale, CellScale, 1 });
    if (GetTransform().ChildCount() > 0)
        GetTransform().GetChild(0).SetLocalEulerAngles({ 0, 0, CellLean });
}

// Finds which way the look hangs from its point and how long it is, from the box around its parts.
// For the down arrow the box runs from -35 to 35 across and 0 to 160 up, giving centre (0, 80) and
// length 160. The left arrow has the same box, but its -90 turn moves the centre to about (80, 0),
// so it hangs to the right. A part's own rotation is not counted.
void TutorialPointerPresenter::MeasureLook()
{
    look_ = GetTransform().ChildCount() > 0 ? &GetTransform().GetChild(0) : nullptr;
    if (!look_)
        return;
    lookAngle_ = look_->LocalEulerAngles().z;
    // The parts hang off the point at the centre of a point-sized look.
    float left = 0, right = 0, bottom = 0, top = 0;
    // The box starts from zero on all sides, so it includes the point itself even when the parts
    // lie wholly to one side of it.
    for (std::size_t i = 0; i < look_->ChildCount(); ++i) {
        const auto* part = look_->GetChild(i).AsRect();
        if (!part)
            continue;
        const auto at = part->AnchoredPosition();
        const auto size = part->SizeDelta();
        left = std::min(left, at.x - size.x / 2);
        right = std::max(right, at.x + size.x / 2);
        bottom = std::min(bottom, at.y - size.y / 2);
        top = std::max(top, at.y + size.y / 2);
    }
    const float radians = lookAngle_ * std::numbers::pi_v<float> / 180;
    const float cx = (left + right) / 2, cy = (bottom + top) / 2;
    lookReach_ = { cx * std::cos(radians) - cy * std::sin(radians), cx * std::sin(radians) + cy * std::cos(radians) };
    lookLength_ = std::max(right - left, top - bottom);
}

// Returns the spot on the target's edge where the tip rests, in screen pixels, and turns the look
// to suit. With no measured look, or one centred on its point, there is no side to choose and the
// target's centre is used.
engine::Vector3 TutorialPointerPresenter::TipBeside(const engine::Rect& target)
{
    const engine::Vector3 centre { target.x + target.width / 2, target.y + target.height / 2, 0 };
    const auto* ui = engine::UISystem::Current();
    if (!look_ || !ui || (lookReach_.x == 0 && lookReach_.y == 0))
        return centre;
    // The look lies beside the target on the side it hangs towards, so the target's label stays
    // readable; where the screen leaves no room there it turns round to the other side.
    const auto* canvas = GetComponent<engine::Canvas>();
    // The look was measured in canvas units while the target and the screen are in pixels, hence
    // the scale factor.
    const float length = lookLength_ * (canvas ? canvas->ScaleFactor() : 1);
    // The longer component of the reach decides the axis: the hand's centre at (20, -95) counts as
    // hanging down, not sideways.
    const bool vertical = std::abs(lookReach_.y) >= std::abs(lookReach_.x);
    const float reach = vertical ? lookReach_.y : lookReach_.x;
    const float low = vertical ? target.y : target.x;
    const float high = vertical ? target.YMax() : target.XMax();
    const float extent = static_cast<float>(vertical ? ui->Screen().height : ui->Screen().width);
    // Take the down arrow, 160 long at scale 1, on a screen 1000 high. A target whose top is at
    // 700 leaves room, as 860 fits, and the arrow stands above it. With the top at 900 the arrow
    // would reach 1060, so it turns round, hangs below and points up at the lower edge.
    const bool turned = reach < 0 ? low - length < 0 : high + length > extent;
    const bool towardsHigh = (reach > 0) != turned;
    // Set from the measured angle and not added to the current one, so repeated calls do not pile
    // up turns and the look swings back once there is room again.
    look_->SetLocalEulerAngles({ 0, 0, lookAngle_ + (turned ? 180.0f : 0.0f) });
    const float edge = towardsHigh ? high : low;
    return vertical ? engine::Vector3 { centre.x, edge, 0 } : engine::Vector3 { edge, centre.y, 0 };
}

void TutorialPointerPresenter::SetupDragToButton(const DragFromCellToButtonTutorialPointer& pointer)
{
    const auto start = CellViewport(pointer.FromCell);
    if (pointer.TutorialButtonTargetId.empty()) {
        engine::Log::Error("Can't create point pointer with empty id");
        return;
    }
    for (auto* target :
        TutorialObject::FindUnder<TutorialPointable>(mainCanvas_->RootRect(), pointer.TutorialButtonTargetId)) {
        // Several elements may share an id, so the first one active in the scene is taken as the
        // end of the drag.
        if (target->GetGameObject().ActiveInHierarchy()) {
            tutorialElement_ = target;
            break;
        }
    }
    if (!tutorialElement_) {
        engine::Log::Error("There is no tutorial button with " + pointer.TutorialButtonTargetId + " ID");
        return;
    }
    // The end point is read once, so the loop keeps its path even if the button moves later.
    routines_.Run(DragLoop(this, start, UiViewport(tutorialElement_->PointPositionWorld()), routines_.Token()));
}

void TutorialPointerPresenter::Update()
{
    // The handle is empty for the other pointer kinds and once the target is gone; the view then
    // stays where it was last placed.
    const auto* target = currentPointable_.Get();
    if (!target)
        return;
    const auto now = target->PointPositionWorld();
    const float dx = now.x - currentPointerPosition_.x, dy = now.y - currentPointerPosition_.y;
    // Compares the squared distance, so the threshold is in squared pixels. The distance is taken
    // from the last anchoring, not the last frame, so a slow drift adds up until it triggers a
    // move.
    if (dx * dx + dy * dy > updatePositionSreshold)
        ReAnchor();
}

// Repeats one cycle until its token is cancelled: rest half a second at the start, slide to the
// end in about one second, rest there half a second. The rests count real time, while the slide
// follows the frame clock's delta.
engine::Task<> TutorialPointerPresenter::DragLoop(
    TutorialPointerPresenter* self, engine::Vector2 start, engine::Vector2 end, engine::CancellationToken token)
{
    // The routine is owned by the view, so it ends with it.
    while (true) {
        self->Place(start);
        co_await engine::Delay(0.5, token, engine::TimeKind::Real);
        float t = 0;
        while (t <= 1) {
            t += static_cast<float>(engine::FrameLoop::Current().GetClock().DeltaTime());
            // The last step can overshoot: 0.98 plus a frame of 0.05 gives 1.03, and the cap keeps
            // the view from sliding past the end.
            const float k = std::min(t, 1.0f);
            self->Place({ start.x + (end.x - start.x) * k, start.y + (end.y - start.y) * k });
            // Hands control back after each placement; without it the whole slide would run within
            // a single frame.
            co_await engine::NextFrame(token);
        }
        self->Place(end);
        co_await engine::Delay(0.5, token, engine::TimeKind::Real);
    }
}

} // namespace lumvale
