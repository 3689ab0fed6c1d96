/*
 * Builds the update reward popup in code, shows one tile per reward entry and, on Collect, swaps
 * itself for the screen that pays. Initialize has to run before the screen loads, otherwise no
 * reward is created and no tile appears. The click handler and the waiting coroutine meet in a
 * shared state object: the handler records what happened, and the coroutine reads it once the
 * popup has closed.
 */
#include "hud/AppUpdateRewardPopup.h"

#include "hud/SoftUpdateRewardScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

#include <string>

namespace lumvale {

namespace {

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("AppUpdateRewardPopup", parent);
    auto& popup = root.AddComponent<AppUpdateRewardPopup>();
    popup.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 640 });
    panel.AddComponent<engine::Image>().color = Theme::Palette::Present();

    auto& title = ScreenPieces::Text(
        panel.GetTransform(), "Title", { 0, 220 }, { 800, 100 }, Theme::Type::Lead, "Thank you for updating!");
    title.color = Theme::Palette::OnAction();

    auto& rewards = engine::GameObject::Create("Rewards", &panel.GetTransform());
    auto& rewardsRect = rewards.AddComponent<engine::RectTransform>();
    rewardsRect.SetSizeDelta({ 800, 160 });
    rewardsRect.SetAnchoredPosition({ 0, 30 });
    auto& row = rewards.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    // The row places the tiles but leaves their sizes alone. With a spacing of 16, three tiles 100
    // wide take 332 of the 800 available.
    row.childControlWidth = false;
    row.childControlHeight = false;
    popup.rewardsContainer = &rewards.GetTransform();

    auto& collect = ControlTemplates::Button(panel.GetTransform(), "CollectButton", "Collect");
    static_cast<engine::RectTransform&>(collect.GetTransform()).SetAnchoredPosition({ 0, -220 });
    // The handler refers to the popup directly; the button sits in the popup's own object tree.
    collect.onClick.AddListener([&popup] { popup.OnCollectClick(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> AppUpdateRewardPopup::Template()
{
    return ScreenTemplate::Of<AppUpdateRewardPopup>("AppUpdateRewardPopup", BuildPopup);
}

void AppUpdateRewardPopup::Initialize(const Reward::Factory& rewardFactory, const ItemCollectionConfig& collection)
{
    // Only the address is kept, so the factory must outlive the popup.
    rewardFactory_ = &rewardFactory;
    rewardTiles_.emplace(OrderRewardItemPresenter::Factory::Settings::BuiltIn(), collection);
}

void AppUpdateRewardPopup::OnScreenLoading()
{
    UIScreen<AppUpdateRewardPopupIntent>::OnScreenLoading();
    // CreateRewardsVisual dereferences both the intent and the reward, so it is called only past
    // this check.
    if (!rewardFactory_ || !Intent)
        return;
    currentReward_ = rewardFactory_->Create(Intent->Rewards);
    CreateRewardsVisual();
}

void AppUpdateRewardPopup::CreateRewardsVisual()
{
    if (Intent->Rewards.empty() || !rewardsContainer || !rewardTiles_)
        return;
    // Create may return null for an entry; such an entry gets no tile and is not recorded.
    for (const auto& entry :
        OrderRewardItemPresenter::EntriesOf(*currentReward_, OrderRewardItemPresenter::EntryOrder::ItemsFirst))
        if (auto* tile = rewardTiles_->Create(OrderRewardItemPresenter::Type::SmallWhiteColor, entry.rewardType,
                entry.itemId, entry.quantity, *rewardsContainer))
            rewardItems_.push_back(tile);
}

void AppUpdateRewardPopup::OnCollectClick()
{
    // A second click must not open a second reward screen.
    if (state_->collectClicked)
        return;
    // Set before Replace, because the popup may close during that call and Wait reads this flag as
    // soon as the close completes. Set later, Collect could pass for a plain close.
    state_->collectClicked = true;
    auto* screen = Navigation ? Navigation->Replace<SoftUpdateRewardScreen>(Intent
                           ? SoftUpdateRewardScreenIntent { Intent->Rewards, Intent->OfferId }
                           : SoftUpdateRewardScreenIntent {})
                              : nullptr;
    if (!screen) {
        engine::Log::Error("Collect on the update reward popup opened no reward screen; nothing was paid");
        // Set before Close, so that the waiting coroutine ends instead of looping for a reward
        // screen that will not come.
        state_->replaceFailed = true;
        Close();
        return;
    }
    // Stored rather than awaited here; Wait picks it up on one of the next frames.
    state_->rewardScreenClosed = screen->Execute();
}

engine::Task<> AppUpdateRewardPopup::Execute() const
{
    // The close task and the state are taken while the popup still exists. Wait is static, so
    // nothing in it depends on this object afterwards.
    return Wait(CloseTask(), state_);
}

// Both parameters are by value because a coroutine keeps its own copies across suspension, whereas
// references could dangle.
engine::Task<> AppUpdateRewardPopup::Wait(engine::Task<bool> closed, std::shared_ptr<State> state)
{
    // The result of the close is ignored; the collect flag decides whether there is more to wait
    // for.
    co_await closed;
    if (!state->collectClicked)
        co_return;
    // The popup leaves the stack before the reward screen that replaces it joins it.
    while (!state->rewardScreenClosed && !state->replaceFailed)
        co_await engine::NextFrame();
    // The loop also ends on a failed replace, in which case there is no task to await.
    if (state->rewardScreenClosed)
        co_await std::move(*state->rewardScreenClosed);
}

} // namespace lumvale
