/*
 * Builds the gift screen and, on Collect, claims the bag from the player model and starts its
 * flight to the board. Template supplies BuildScreen, which creates the controls and stores them
 * in the screen's fields. Initialize must supply the model, reward factory and flights before
 * Collect can do more than close the screen.
 */
#include "hud/GiftBagScreen.h"

#include "board/ItemAbilityServices.h"
#include "board/PlayerModel.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"

namespace lumvale {

namespace {

engine::GameObject& BuildScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("GiftBagScreen", parent);
    auto& screen = root.AddComponent<GiftBagScreen>();
    screen.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 860, 600 });

    screen.message = &ScreenPieces::Text(panel.GetTransform(), "Message", {}, { 800, 300 }, Theme::Type::Message);

    auto& collect = ControlTemplates::Button(panel.GetTransform(), "CollectButton", "Collect");
    // The cast is unchecked and relies on the button template using a RectTransform as its
    // transform.
    static_cast<engine::RectTransform&>(collect.GetTransform()).SetAnchoredPosition({ 0, -210 });
    collect.onClick.AddListener([&screen] { screen.OnClickCollect(); });
    auto& spawn = engine::GameObject::Create("ItemSpawnPosition", &panel.GetTransform());
    spawn.AddComponent<engine::RectTransform>().SetAnchoredPosition({ 0, 60 });
    screen.itemSpawnPosition = &spawn.GetTransform();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> GiftBagScreen::Template()
{
    return ScreenTemplate::Of<GiftBagScreen>("GiftBagScreen", BuildScreen);
}

// Only addresses are kept, so all three arguments must outlive the screen; a temporary factory
// would leave a dangling pointer.
void GiftBagScreen::Initialize(PlayerModel& playerModel, const Reward::Factory& rewardFactory, IBoardFlights& flights)
{
    playerModel_ = &playerModel;
    rewardFactory_ = &rewardFactory;
    flights_ = &flights;
}

void GiftBagScreen::OnScreenLoading()
{
    UIScreen<GiftBagScreenIntent>::OnScreenLoading();
    if (message)
        message->SetText("A gift for you!\nCollect it onto your item stack");
    // With no analytics instance the screen still loads and just logs no event.
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(
            lumvale::ScreenShownEvent("Gift_Bag", std::nullopt, std::nullopt, "config_change").ToEvent());
}

void GiftBagScreen::OnClickCollect()
{
    // The stack makes an empty top card now; the flight fills it when it lands.
    if (playerModel_ && rewardFactory_ && flights_ && Intent && playerModel_->CollectGiftBag()) {
        // The reward is built from the type and a quantity of one; the bag held in Intent is only
        // checked for presence, not read.
        RewardConfig giftBag;
        giftBag.Type = std::string(RewardConfig::TypeGiftBag);
        giftBag.Quantity = 1;
        const auto flight = rewardFactory_->Create(std::vector { giftBag });
        // Runs before Close because the start point belongs to this screen.
        flights_->SpawnRewardFlights(*flight, itemSpawnPosition->Position());
    }
    Close();
}

} // namespace lumvale
