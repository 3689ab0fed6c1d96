/*
 * Builds the ribbon from a transparent root that catches drags and a visible child that lengthens
 * as it is pulled, carrying the counter, sockets and button. OnOrderStateChanged turns the task's
 * progress into colours, socket states and button visibility. A full pull and a button press both
 * end in OnClickComplete, which only raises an event; the order itself is not changed here. Update
 * advances the bounce, the delayed opening and the close from elapsed time, and the close ends by
 * destroying the object.
 */
#include "hud/CarouselOrderRibbonPresenter.h"

#include "hud/AnimationExtensions.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Ease.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progression/Order.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

namespace {

constexpr float RibbonWidth = 200, RibbonHeight = 330;

engine::Color RibbonColour(CarouselOrderRibbonPresenter::State state)
{
    return state == CarouselOrderRibbonPresenter::State::ReadyForCollection ? Theme::Palette::Highlight()
                                                                            : Theme::Palette::Paper();
}

} // namespace

// Both distances are negative, so the smaller number is the longer pull. A target of -300 with a
// maximum of -250 throws, while equal values pass because the clamp in OnDrag includes its limit.
void CarouselOrderRibbonPresenter::Settings::Validate() const
{
    if (dragTargetDistance < maximumDragDistance)
        throw std::invalid_argument("Order ribbon dragTargetDistance " + std::to_string(dragTargetDistance)
            + " lies beyond maximumDragDistance " + std::to_string(maximumDragDistance)
            + ": a pull could never complete");
}

CarouselOrderRibbonPresenter& CarouselOrderRibbonPresenter::Create(std::shared_ptr<lumvale::Order> order,
    engine::Transform& parent, std::int32_t index, engine::ScrollRect* scrollView,
    const ItemCollectionConfig& collection, const Settings& settings)
{
    auto& object = engine::GameObject::Create("Ribbon " + order->Id(), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ RibbonWidth, RibbonHeight });
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredWidth = RibbonWidth;
    layout.preferredHeight = RibbonHeight;
    // The whole ribbon takes the pull.
    object.AddComponent<engine::Image>().color = engine::Color::Clear();

    auto& stretchy = engine::GameObject::Create("Stretchy", &object.GetTransform());
    auto& stretchyRect = stretchy.AddComponent<engine::RectTransform>();
    stretchyRect.Stretch();
    auto& stretchyImage = stretchy.AddComponent<engine::Image>();
    // The visible image lets pointer events through, leaving the root's transparent image to
    // receive the drag.
    stretchyImage.raycastTarget = false;

    auto& ribbon = object.AddComponent<CarouselOrderRibbonPresenter>();
    ribbon.order_ = std::move(order);
    // The ribbon stays bound to this one task. When the order moves on, CurrentTask returns a
    // different address, which is how both the ribbon and its group notice.
    ribbon.task_ = &ribbon.order_->CurrentTask();
    ribbon.settings_ = settings;
    ribbon.scrollView_ = scrollView;
    ribbon.stretchyContainer_ = &stretchyRect;
    // Painted directly because currentState_ already starts as Normal, and SetState does nothing
    // when the state is unchanged.
    stretchyImage.color = RibbonColour(State::Normal);

    auto& counterObject = engine::GameObject::Create("TaskCount", &stretchy.GetTransform());
    auto& counterRect = counterObject.AddComponent<engine::RectTransform>();
    counterRect.SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    counterRect.SetSizeDelta({ 120, 36 });
    counterRect.SetAnchoredPosition({ 0, -24 });
    auto& counter = counterObject.AddComponent<engine::Label>();
    counter.SetFontSize(Theme::Type::Small);
    counter.color = Theme::Palette::Ink();
    counter.raycastTarget = false;
    const auto taskCount = ribbon.order_->TaskCount();
    // An order with a single task shows no counter. Index counts from zero, so index 1 of three
    // tasks reads "2/3".
    counterObject.SetActive(taskCount != 1);
    counter.SetText(std::to_string(ribbon.task_->Index() + 1) + "/" + std::to_string(taskCount));

    auto& socketsObject = engine::GameObject::Create("Sockets", &stretchy.GetTransform());
    auto& socketsRect = socketsObject.AddComponent<engine::RectTransform>();
    socketsRect.SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    socketsRect.SetPivot({ 0.5f, 1 });
    socketsRect.SetSizeDelta({ RibbonWidth - 20, 200 });
    socketsRect.SetAnchoredPosition({ 0, -48 });
    auto& socketsLayout = socketsObject.AddComponent<engine::HorizontalLayoutGroup>();
    socketsLayout.spacing = 4;
    socketsLayout.childAlignment = engine::ChildAlignment::MiddleCenter;
    std::int32_t k = 0;
    for (const auto& required : ribbon.task_->RequiredItems())
        ribbon.sockets_.push_back(&CarouselOrderRibbonSocketPresenter::Create(
            required, socketsObject.GetTransform(), index, k++, *ribbon.task_, collection));

    auto& buttonContainer = engine::GameObject::Create("CompleteButtonContainer", &stretchy.GetTransform());
    auto& buttonRect = buttonContainer.AddComponent<engine::RectTransform>();
    buttonRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    buttonRect.SetSizeDelta({ 170, 70 });
    buttonRect.SetAnchoredPosition({ 0, 50 });
    // Labelled as the order tutorial names it.
    ribbon.completeButton_ = &ControlTemplates::Button(buttonContainer.GetTransform(), "Complete", "Go", { 170, 70 });
    ribbon.completeButton_->onClick.AddListener([&ribbon] { ribbon.OnClickComplete(); });
    // The first story order's button is what the order tutorial raises and points at.
    if (ribbon.order_->Data().Type == OrderType::Story && ribbon.order_->Data().Config->Position == 1) {
        auto& button = ribbon.completeButton_->GetGameObject();
        button.AddComponent<TutorialClickable>().Init(TutorialButtons::StoryOrderRibbon);
        button.AddComponent<TutorialPointable>().Init(TutorialButtons::StoryOrderRibbon);
    }
    ribbon.completeButtonContainer_ = &buttonContainer;
    ribbon.hintAnimation_ = &buttonContainer.AddComponent<engine::Animation>();
    ribbon.hintAnimation_->playAutomatically = false;
    ribbon.hintClip_ = engine::ClipLibrary::Get("ItemHint");
    // Hidden until OnOrderStateChanged finds the task ready.
    buttonContainer.SetActive(false);

    // Ribbons open one after another: with a delay of 0.1, index 0 opens on its first update and
    // index 2 after 0.2 seconds.
    ribbon.openAt_ = settings.animationDelay * static_cast<float>(index);
    // Read after Stretch has set the offsets. Drags are measured from this resting value and the
    // bounce returns to it.
    ribbon.originalBottomPadding_ = stretchyRect.OffsetMin().y;
    ribbon.stateChanged_
        = ribbon.order_->StateChanged.Subscribe([&ribbon](const lumvale::Order&) { ribbon.OnOrderStateChanged(); });
    return ribbon;
}

const CarouselOrderRibbonSocketPresenter* CarouselOrderRibbonPresenter::FindSocket(const std::string& itemId) const
{
    // If two sockets share an item id the first one is returned, and an unknown id gives null.
    for (const auto* socket : sockets_)
        if (socket->ItemId() == itemId)
            return socket;
    return nullptr;
}

void CarouselOrderRibbonPresenter::Hint(const HintData&)
{
    // A ready task is not enough: before the ribbon opens, or while a parent is inactive, the
    // button may be hidden and there is nothing to wobble.
    if (task_ && task_->IsReady() && hintAnimation_ && completeButtonContainer_->ActiveInHierarchy())
        AnimationExtensions::QueueAnimationClip(*hintAnimation_, hintClip_);
}

void CarouselOrderRibbonPresenter::Update()
{
    const float delta = engine::FrameLoop::Current().GetClock().DeltaTime();
    if (bounceElapsed_ >= 0) {
        // Capped at the duration so that t ends on exactly 1. A duration of zero goes straight to
        // 1 and the ribbon snaps back in one frame.
        bounceElapsed_ = std::min(bounceElapsed_ + delta, settings_.bounceBackDuration);
        const float t = settings_.bounceBackDuration > 0 ? bounceElapsed_ / settings_.bounceBackDuration : 1;
        // From -250 to a rest of 0, an eased value of 0 gives -250 and 1 gives 0. The elastic
        // curve passes 1 on its way, so the ribbon briefly overshoots its rest.
        SetBottomOffset(
            bounceFrom_ + (originalBottomPadding_ - bounceFrom_) * engine::Evaluate(engine::Ease::OutElastic, t));
        if (t >= 1)
            bounceElapsed_ = -1;
    }
    if (!opened_) {
        elapsed_ += delta;
        if (elapsed_ >= openAt_) {
            opened_ = true;
            // No state event need arrive after creation, so the opening applies the task's present
            // state itself. A task that was ready from the start gets its button here.
            OnOrderStateChanged();
        }
    }
    if (!closing_ || closeAnimationComplete_)
        return;
    // One unfinished socket holds the whole ribbon open, and the closing time does not run
    // meanwhile. A ribbon with no sockets starts shrinking at once.
    for (const auto* socket : sockets_)
        if (!socket->CloseAnimationComplete())
            return;
    closeElapsed_ += delta;
    const float shown = std::clamp(1 - closeElapsed_ / settings_.closeDuration, 0.0f, 1.0f);
    GetTransform().SetLocalScale({ 1, shown, 1 });
    if (closeElapsed_ < settings_.closeDuration)
        return;
    closeAnimationComplete_ = true;
    engine::Destroy(GetGameObject());
}

void CarouselOrderRibbonPresenter::OnOrderStateChanged()
{
    // A ribbon for an earlier task is about to be replaced by its group.
    if (order_->AllTasksCompleted() || &order_->CurrentTask() != task_)
        return;
    // A ready task marks all its sockets ready without counting matches item by item.
    if (task_->IsReady()) {
        SetState(State::ReadyForCollection);
        for (auto* socket : sockets_)
            socket->SetState(CarouselOrderRibbonSocketPresenter::State::ReadyForCollection);
        completeButtonContainer_->SetActive(true);
        return;
    }
    SetState(State::Normal);
    completeButtonContainer_->SetActive(false);
    for (const auto& required : task_->RequiredItems()) {
        const auto socket = std::find_if(sockets_.begin(), sockets_.end(),
            [&](const auto* candidate) { return candidate->ItemId() == required.Id; });
        if (socket == sockets_.end())
            continue;
        // With a required quantity of 3, a count of 0 gives Normal, 2 gives PartialCompletion, and
        // 3 or more gives ReadyForCollection.
        const auto matched = task_->GetMatchCount(required);
        using SocketState = CarouselOrderRibbonSocketPresenter::State;
        (*socket)->SetState(matched <= 0      ? SocketState::Normal
                : matched < required.Quantity ? SocketState::PartialCompletion
                                              : SocketState::ReadyForCollection);
    }
}

void CarouselOrderRibbonPresenter::SetState(State state)
{
    if (state == currentState_)
        return;
    currentState_ = state;
    if (auto* image = stretchyContainer_->GetComponent<engine::Image>())
        image->color = RibbonColour(state);
}

void CarouselOrderRibbonPresenter::OnClickComplete()
{
    // This one check covers both the button and the pull. Readiness is not tested here: the button
    // is shown only for a ready task, and OnEndDrag tests the state before calling.
    if (!isInteractable_)
        return;
    PlayerPulledCompletedOrderRibbon.Invoke(*order_);
}

float CarouselOrderRibbonPresenter::BottomOffset() const
{
    return stretchyContainer_->OffsetMin().y;
}

// Only the bottom edge moves, so a negative offset lengthens the ribbon downwards while its top
// stays in place.
void CarouselOrderRibbonPresenter::SetBottomOffset(float offset)
{
    auto min = stretchyContainer_->OffsetMin();
    min.y = offset;
    stretchyContainer_->SetOffsetMin(min);
}

void CarouselOrderRibbonPresenter::OnBeginDrag(engine::PointerEventData& data)
{
    // Drag events are passed on as well as used, so a swipe that begins on a ribbon can still
    // scroll the carousel.
    if (scrollView_)
        scrollView_->OnBeginDrag(data);
}

void CarouselOrderRibbonPresenter::OnDrag(engine::PointerEventData& data)
{
    const float scale = data.canvasScale > 0 ? data.canvasScale : 1;
    // Screen movement is divided by the canvas scale: 100 pixels down at scale 2 adds -50. From
    // -240 that makes -290, which is held at -250, and pulling up stops at 0.
    dragElapsedDistance_ = std::clamp(dragElapsedDistance_ + data.delta.y / scale, settings_.maximumDragDistance, 0.0f);
    // A new drag cancels a running bounce; otherwise Update would keep overwriting the offset set
    // here.
    bounceElapsed_ = -1;
    SetBottomOffset(originalBottomPadding_ + dragElapsedDistance_);
    if (scrollView_)
        scrollView_->OnDrag(data);
}

void CarouselOrderRibbonPresenter::OnEndDrag(engine::PointerEventData& data)
{
    // With the default settings the target equals the maximum, so only a pull to the very limit
    // counts and one released at -249 is incomplete.
    if (currentState_ == State::ReadyForCollection && dragElapsedDistance_ <= settings_.dragTargetDistance)
        OnClickComplete();
    else
        ++releaseIncompleteCount_;
    // The bounce starts from wherever the ribbon was let go, whether or not the pull succeeded.
    bounceFrom_ = BottomOffset();
    bounceElapsed_ = 0;
    dragElapsedDistance_ = 0;
    if (scrollView_)
        scrollView_->OnEndDrag(data);
}

void CarouselOrderRibbonPresenter::CloseThenDestroy(bool awaitBoardItems)
{
    // A second call is ignored, so the first call decides whether the sockets wait for board
    // items.
    if (closing_)
        return;
    closing_ = true;
    // From here on order changes no longer reach the ribbon, so it keeps its last look while it
    // closes.
    stateChanged_ = {};
    for (auto* socket : sockets_)
        socket->Close(awaitBoardItems);
}

} // namespace lumvale
