/*
 * Creates the row of numbered task markers for an order and updates it as tasks finish. Init
 * supplies the marker factory, then Populate makes one marker per task and sets the progress text.
 * Later calls find a marker by its zero-based task index, which equals its place in the list,
 * while the numbers on screen start at 1.
 */
#include "hud/OrderPopupTaskPresenter.h"

#include "platform/anim/Animator.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "screenkit/Theme.h"

#include <fmt/format.h>

namespace lumvale {

namespace {

// Side of the square marker, used for both its rect and its preferred layout size so that the two
// agree.
constexpr float ItemSize = 64;

// Each state's icon is built up front but inactive; the marker's Init switches on the one that
// fits.
engine::GameObject& StateIcon(engine::Transform& parent, const std::string& name, engine::Color colour)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    object.SetActive(false);
    return object;
}

} // namespace

OrderPopupTaskItemPresenter& OrderPopupTaskItemPresenter::Factory::Create(
    TaskState state, const std::string& number, engine::Transform& parent) const
{
    auto& object = engine::GameObject::Create("Task " + number, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({ ItemSize, ItemSize });
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredWidth = ItemSize;
    layout.preferredHeight = ItemSize;
    auto& item = object.AddComponent<OrderPopupTaskItemPresenter>();
    item.animController = &object.AddComponent<engine::Animator>();
    item.notStartedIcon = &StateIcon(object.GetTransform(), "NotStarted", Theme::Palette::Track());
    item.inProgressIcon = &StateIcon(object.GetTransform(), "InProgress", Theme::Palette::Partial());
    item.readyToCompleteIcon = &StateIcon(object.GetTransform(), "ReadyToComplete", Theme::Palette::Ready());
    item.completeIcon = &StateIcon(object.GetTransform(), "Complete", Theme::Palette::Done());
    auto& labelObject = engine::GameObject::Create("Number", &object.GetTransform());
    labelObject.AddComponent<engine::RectTransform>().Stretch();
    auto& label = labelObject.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Amount);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    labelObject.SetActive(false);
    item.taskLabel = &label;
    // Comes last because Init works through the icon and label pointers assigned above and skips
    // those that are null.
    item.Init(state, number, parent);
    return item;
}

// Runs when a marker is created and again from ForceComplete. It only switches objects on, so a
// second call adds to what the earlier state already showed.
void OrderPopupTaskItemPresenter::Init(TaskState state, const std::string& number, engine::Transform& parent)
{
    state_ = state;
    GetTransform().SetParent(&parent, true);
    // Set after the reparenting, so the marker ends at scale 1 whatever local scale that step
    // left.
    GetTransform().SetLocalScale({ 1, 1, 1 });
    if (taskLabel)
        taskLabel->SetText(number);
    auto show = [](engine::GameObject* object) {
        if (object)
            object->SetActive(true);
    };
    engine::GameObject* label = taskLabel ? &taskLabel->GetGameObject() : nullptr;
    // The number is shown only for the task in focus, whether in progress or ready; completed and
    // not-started markers show just their icon.
    switch (state) {
    case TaskState::InProgress:
        show(inProgressIcon);
        show(label);
        break;
    case TaskState::ReadyToComplete:
        show(readyToCompleteIcon);
        show(label);
        break;
    case TaskState::Completed:
        show(completeIcon);
        break;
    case TaskState::NotStarted:
        show(notStartedIcon);
        break;
    }
}

// A marker whose animator has no controller ignores the trigger.
void OrderPopupTaskItemPresenter::TriggerAnimation(std::string_view trigger)
{
    if (animController && animController->controller)
        animController->SetTrigger(trigger);
}

// Keeps the factory's address, so the factory must outlive this presenter's use of it; the order
// popup holds it as a member.
void OrderPopupTaskPresenter::Init(const OrderPopupTaskItemPresenter::Factory& factory)
{
    factory_ = &factory;
    taskPresenters_.clear();
}

void OrderPopupTaskPresenter::Populate(const Order& order, std::int32_t shownTaskIndex, bool shownTaskReady)
{
    // Items of an earlier population stay on screen; only the list forgets them.
    taskPresenters_.clear();
    // A single task needs no strip, so it is hidden. The list stays empty, and later
    // TriggerAnimation or ForceComplete calls stop at their range checks.
    if (order.TaskCount() == 1) {
        if (orderTaskContainer)
            orderTaskContainer->GetGameObject().SetActive(false);
        GetGameObject().SetActive(false);
        return;
    }
    // Takes the count from the order, since the marker list is still empty here.
    UpdateProgressTextOf(shownTaskIndex + 1, order.TaskCount());
    if (!factory_ || !orderTaskContainer)
        return;
    for (std::int32_t index = 0; index < order.TaskCount(); ++index) {
        using State = OrderPopupTaskItemPresenter::TaskState;
        // With four tasks, shown index 1 and not ready, the markers are Completed, InProgress,
        // NotStarted, NotStarted, and the progress text gets 2 and 4.
        const auto state = index < shownTaskIndex ? State::Completed
            : index == shownTaskIndex             ? (shownTaskReady ? State::ReadyToComplete : State::InProgress)
                                                  : State::NotStarted;
        taskPresenters_.push_back(&factory_->Create(state, std::to_string(index + 1), *orderTaskContainer));
    }
}

void OrderPopupTaskPresenter::TriggerAnimation(std::int32_t taskIndex, std::string_view trigger)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Indexes out of range are ignored.
    if (taskIndex >= 0 && static_cast<std::size_t>(taskIndex) < taskPresenters_.size())
        taskPresenters_[static_cast<std::size_t>(taskIndex)]->TriggerAnimation(trigger);
}

// Reuses the existing marker instead of creating one, then moves the progress text to that task:
// index 1 of four gives 2 and 4. The markers after it keep their state.
void OrderPopupTaskPresenter::ForceComplete(std::int32_t taskIndex)
{
    if (taskIndex < 0 || static_cast<std::size_t>(taskIndex) >= taskPresenters_.size() || !orderTaskContainer)
        return;
    taskPresenters_[static_cast<std::size_t>(taskIndex)]->Init(
        OrderPopupTaskItemPresenter::TaskState::Completed, std::to_string(taskIndex + 1), *orderTaskContainer);
    UpdateProgressText(taskIndex + 1);
}

// The total is the number of markers, so it is meaningful only after Populate has created them.
void OrderPopupTaskPresenter::UpdateProgressText(std::int32_t number)
{
    UpdateProgressTextOf(number, static_cast<std::int32_t>(taskPresenters_.size()));
}

// The format is parsed at run time, with the task number as argument 0 and the total as argument
// 1.
void OrderPopupTaskPresenter::UpdateProgressTextOf(std::int32_t number, std::int32_t count)
{
    if (progressText)
        progressText->SetText(fmt::format(fmt::runtime(ProgressText), number, count));
}

} // namespace lumvale
