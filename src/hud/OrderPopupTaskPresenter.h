#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class Order;

// One task of an order popup's strip: its number and the icon of its state.
class OrderPopupTaskItemPresenter : public engine::Component {
public:
    enum class TaskState { NotStarted = 0, InProgress = 1, ReadyToComplete = 2, Completed = 3 };

    // Builds a strip item from the template.
    class Factory {
    public:
        OrderPopupTaskItemPresenter& Create(
            TaskState state, const std::string& number, engine::Transform& parent) const;
    };

    engine::Animator* animController = nullptr;
    engine::GameObject* notStartedIcon = nullptr;
    engine::GameObject* inProgressIcon = nullptr;
    engine::GameObject* readyToCompleteIcon = nullptr;
    engine::GameObject* completeIcon = nullptr;
    engine::Label* taskLabel = nullptr;

    // Only shows; the template starts with every icon hidden.
    void Init(TaskState state, const std::string& number, engine::Transform& parent);
    void TriggerAnimation(std::string_view trigger);
    TaskState State() const { return state_; }

private:
    TaskState state_ = TaskState::NotStarted;
};

// The strip of an order's tasks, hidden for a one-task order.
class OrderPopupTaskPresenter : public engine::Component {
public:
    static constexpr std::string_view ProgressText = "Main Task Progress : {0}/{1}";

    engine::Label* progressText = nullptr;
    engine::Transform* orderTaskContainer = nullptr;

    void Init(const OrderPopupTaskItemPresenter::Factory& factory);
    void Populate(const Order& order, std::int32_t shownTaskIndex, bool shownTaskReady);
    void TriggerAnimation(std::int32_t taskIndex, std::string_view trigger);
    void ForceComplete(std::int32_t taskIndex);
    void UpdateProgressText(std::int32_t number);

    const std::vector<OrderPopupTaskItemPresenter*>& TaskPresenters() const { return taskPresenters_; }

private:
    void UpdateProgressTextOf(std::int32_t number, std::int32_t count);

    const OrderPopupTaskItemPresenter::Factory* factory_ = nullptr;
    std::vector<OrderPopupTaskItemPresenter*> taskPresenters_;
};

} // namespace lumvale
