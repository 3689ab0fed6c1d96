#include "hud/MetagameScreen.h"

#include "board/PlayerModel.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"

namespace lumvale {

namespace {

engine::GameObject& BuildMetagameScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MetagameScreen", parent);
    auto& screen = root.AddComponent<MetagameScreen>();
    screen.AndroidBackClosesScreen = false;

    // Placeholder art for the postcard's picture.
    auto& picture = engine::GameObject::Create("Picture", &root.GetTransform());
    picture.AddComponent<engine::RectTransform>().Stretch();
    picture.AddComponent<engine::Image>().color = engine::Color::FromBytes(222, 176, 120);
    screen.picture = &picture;

    auto& titleObject = engine::GameObject::Create("Title", &root.GetTransform());
    auto& titleRect = titleObject.AddComponent<engine::RectTransform>();
    titleRect.SetSizeDelta({ 1000, 200 });
    titleRect.SetAnchoredPosition({ 0, 300 });
    auto& title = titleObject.AddComponent<engine::Label>();
    title.SetFontSize(80);
    title.SetAlignment(engine::TextAlignment::Center);
    title.raycastTarget = false;
    screen.title = &title;

    auto& play = ControlTemplates::Button(root.GetTransform(), "PlayButton", "Play", { 480, 160 });
    static_cast<engine::RectTransform&>(play.GetTransform()).SetAnchoredPosition({ 0, -500 });
    play.onClick.AddListener([&screen] { screen.PlayClicked(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> MetagameScreen::Template()
{
    return ScreenTemplate::Of<MetagameScreen>("MetagameScreen", BuildMetagameScreen);
}

void MetagameScreen::Initialize(PostcardAlbum& album, PlayerModel& player)
{
    album_ = &album;
    player_ = &player;
}

void MetagameScreen::PlayClicked()
{
    ClickedPlay.Invoke(*this, GameScreenTransitionArgs { "lobby" });
}

void MetagameScreen::OnScreenLoading()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoading();
    if (picture)
        picture->SetActive(!(showPostcardScene && showPostcardScene()));
    if (!title || !album_ || !Intent)
        return;
    const auto postcard = album_->GetPostcardById(Intent->PostcardId);
    title->SetText("<b>" + (postcard ? postcard->Id() : Intent->PostcardId) + "</b>");
    if (Intent->CompletedOrder)
        ClaimQueuedRewards();
}

void MetagameScreen::OnScreenLoaded()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoaded();
    if (revealInPostcardScene && Intent && Intent->CompletedOrder)
        revealInPostcardScene(Intent->CompletedOrder->Id());
    loaded_ = true;
    Loaded.Invoke();
}

void MetagameScreen::OnClose()
{
    UIScreen<MetagameScreenIntent>::OnClose();
    Closed.Invoke();
}

void MetagameScreen::ClaimQueuedRewards()
{
    if (!player_ || !album_)
        return;
    while (auto data = player_->PopUnclaimedOrderData()) {
        const auto id = data->value("id", std::string {});
        // The stored index is the one after the completed task.
        const auto taskIndex = data->value("task_index", 0) - 1;
        std::shared_ptr<Order> order;
        for (const auto& postcard : album_->Postcards())
            for (const auto& candidate : postcard->StoryOrders())
                if (candidate->Id() == id)
                    order = candidate;
        if (!order || taskIndex < 0 || taskIndex >= order->TaskCount()) {
            engine::Log::Error("A queued order reward names no task of a known story order: \"" + id + "\" task "
                + std::to_string(taskIndex));
            continue;
        }
        player_->ClaimReward(*order->Tasks()[static_cast<std::size_t>(taskIndex)]->Reward(), true);
    }
}

} // namespace lumvale
