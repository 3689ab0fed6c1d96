#pragma once

#include "board/IOrderMatcher.h"
#include "board/PlayerModel.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "progression/IBoardPresenter.h"
#include "shell/IFunnelAttributes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class BoardLogic;
class Order;
class OrderTask;
class PostcardAlbum;

// Keeps the match state of every current order task in step with the board: a request only marks
// it dirty, and one matching pass and one highlight pass run on the next late tick. Matching is
// paused while a completed order is being delivered to its ribbon.
class OrderController final : public IOrderMatcher {
public:
    static constexpr const char* FunnelManagerOrderCreatedId = "order_ready_created";
    static constexpr std::int32_t FunnelOrderCount = 3;

    // boardPresenter may be null (no view: no highlights) and set later. The controller joins the
    // current frame loop's late ticks, after every late tick registered before it; create it after
    // the board service so that the board saves first.
    OrderController(BoardLogic& boardLogic, IBoardPresenter* boardPresenter, PostcardAlbum& postcardAlbum,
        IFunnelAttributes& funnelAttributes, PlayerModel::IAnalytics& analytics);
    OrderController(const OrderController&) = delete;
    OrderController& operator=(const OrderController&) = delete;

    void SetBoardPresenter(IBoardPresenter* boardPresenter) { boardPresenter_ = boardPresenter; }

    // Requests a pass unless paused.
    void Validate() override;
    void LateTick();
    // The player pulled a ready ribbon: pause and put out the glow of the order's current task.
    void CompleteOrderRibbonPulled(const Order& order);
    // The delivery and the reward flight are over: resume with a pass.
    void CompleteOrderAnimationFinished();

    bool IsInvalidated() const { return invalidated_; }
    bool IsPaused() const { return pauseUpdates_; }

    void UpdateOrderStates();
    void UpdateSlotHighlights();

private:
    struct IdCount {
        const std::string* id;
        std::int32_t count;
    };
    struct Need {
        const std::string* id;
        std::int32_t amount;
        bool ready;
    };

    static bool IsUsable(const Item& item);
    void CollectCurrentTasks();
    void CountBoard();
    std::int32_t BoardCount(const std::string& id) const;
    void ReportOrderReadyFunnel(const Order& order, const OrderTask& task);
    // With the tasks of the last collection.
    void HighlightSlots();

    BoardLogic& boardLogic_;
    IBoardPresenter* boardPresenter_;
    PostcardAlbum& postcardAlbum_;
    IFunnelAttributes& funnelAttributes_;
    PlayerModel::IAnalytics& analytics_;
    bool invalidated_ = false;
    bool pauseUpdates_ = false;
    // Scratch kept between passes so that a pass allocates nothing once warm.
    std::vector<std::shared_ptr<Order>> orders_;
    std::vector<OrderTask*> tasks_;
    std::vector<IdCount> boardCounts_;
    std::vector<Need> needs_;
    std::vector<engine::Subscription> subscriptions_;
    std::optional<engine::FrameLoop::Registration> lateTick_;
};

} // namespace lumvale
