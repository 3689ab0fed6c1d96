/*
 * Builds the strip of counters and buttons at the top of the screen and ties it to navigation, the
 * player's balances and the shop. Build makes the object tree and the click handlers without game
 * data; Initialize then stores the services and follows screen pushes and resumes; Update binds
 * the counters once the player record is loaded. Screen events decide whether the buttons respond
 * and, for screens that implement IAboveTopBar, where the bar's canvas sorts. Clicks on energy,
 * coins, gems and the buy button lead to OpenShop, which adds where the request came from.
 */
#include "hud/UITopBar.h"

#include "board/ItemAbilityServices.h"
#include "board/PlayerModel.h"
#include "hud/IAboveTopBar.h"
#include "hud/IHudScreens.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/LevelInfoPopup.h"
#include "hud/ProgressBar.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UIResourcePresenterReputation.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniValueLabel.h"
#include "screenkit/Theme.h"
#include "screenkit/UIScreenWithoutIntent.h"
#include "services/analytics/Analytics.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace lumvale {

namespace {

constexpr float BarHeight = 120, CounterHeight = 96, IconSize = 72, LevelBadge = 52;
// Seven digits with their separators are the most a counter shows legibly.
constexpr std::int64_t CompactCounterFrom = 1'000'000;

engine::RectTransform& Node(engine::Transform& parent, const std::string& name)
{
    auto& object = engine::GameObject::Create(name, &parent);
    return object.AddComponent<engine::RectTransform>();
}

// Counters and buttons share this row layout, with x and width given by the caller. Their spans
// leave gaps of 8: 12 to 212, 220 to 420, 428 to 643, 651 to 866, 874 to 946 and 954 to 1068, so
// widening one means moving those to its right.
void PlaceTopLeft(engine::RectTransform& rect, float x, float width)
{
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetSizeDelta({ width, CounterHeight });
    // (120 - 96) / 2 leaves 12 units above and below; the offset is negative because it runs down
    // from the bar's top edge.
    rect.SetAnchoredPosition({ x, -(BarHeight - CounterHeight) / 2 });
}

// A counter: its button with the resource's icon on the left, where flying copies land, and the
// value beside it.
template <class TCounter>
TCounter& BuildCounter(engine::Transform& parent, const std::string& name, float x, float width)
{
    auto& button = ControlTemplates::Button(parent, name, "", { width, CounterHeight });
    auto& object = button.GetGameObject();
    PlaceTopLeft(static_cast<engine::RectTransform&>(object.GetTransform()), x, width);
    object.GetComponent<engine::Image>()->color = Theme::Palette::Bar();

    auto& icon = Node(object.GetTransform(), "Icon");
    icon.SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    icon.SetPivot({ 0, 0.5f });
    icon.SetSizeDelta({ IconSize, IconSize });
    icon.SetAnchoredPosition({ 8, 0 });
    auto& iconImage = icon.GetGameObject().AddComponent<engine::Image>();
    // The icon lies over the button, so it must not take the taps meant for it.
    iconImage.raycastTarget = false;
    iconImage.preserveAspect = true;

    auto& counter = object.AddComponent<TCounter>();
    counter.button = &button;
    counter.buttonAnimation = object.GetComponent<engine::Animation>();
    counter.increaseAnimation = engine::ClipLibrary::Get("Hud/CounterIncrease");
    counter.outOfCurrencyAnimation = engine::ClipLibrary::Get("Hud/CounterOutOfCurrency");
    // ShowResourceIcon later finds the image to fill through this same transform, and
    // BuildReputation and BuildEnergy hang their badge and ring on it.
    counter.targetPosition = &icon.GetTransform();
    // The search runs before BuildReputation and BuildEnergy add labels of their own, so it finds
    // the one that came with the button.
    if (auto* label = object.GetComponentInChildren<engine::Label>()) {
        auto& rect = static_cast<engine::RectTransform&>(label->GetTransform());
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        // The label is 88 units narrower than the button: 72 for the icon and 16 for the space
        // around it. The shift right by half of that, 44, moves the freed space to the icon's
        // side.
        rect.SetSizeDelta({ -(IconSize + 16), 0 });
        rect.SetAnchoredPosition({ (IconSize + 16) / 2, 0 });
        label->SetFontSize(Theme::Type::Counter);
        auto& value = label->GetGameObject().AddComponent<OrvaniValueLabel>();
        value.useCommaSeparatorFormat = true;
        value.compactFrom = CompactCounterFrom;
        counter.valueLabel = &value;
    }
    return counter;
}

// Fills the image that BuildCounter left without a sprite, going from the resource type to its
// item id and on to the visual. If the config has no visual, the image stays as it is.
void ShowResourceIcon(UIResourcePresenter& counter, const ItemCollectionConfig& itemCollection, ResourceType type)
{
    auto* image
        = counter.targetPosition ? counter.targetPosition->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (!image)
        return;
    if (const auto* visual = itemCollection.GetItemVisual(itemCollection.GetResourceItemId(type)))
        image->sprite = visual->Sprite;
}

UIResourcePresenterReputation& BuildReputation(engine::Transform& parent)
{
    auto& counter = BuildCounter<UIResourcePresenterReputation>(parent, "ReputationCounter", 12, 200);
    auto& object = counter.GetGameObject();
    object.AddComponent<TutorialClickable>().Init(TutorialButtons::ReputationButton);
    object.AddComponent<TutorialPointable>().Init(TutorialButtons::ReputationButton);
    // The level sits on a badge over the icon, which reads whatever the icon's picture holds;
    // the bar runs under the experience.
    auto& level = Node(*counter.targetPosition, "Level");
    level.SetSizeDelta({ LevelBadge, LevelBadge });
    auto& badge = level.GetGameObject().AddComponent<engine::Image>();
    badge.color = Theme::Palette::BarTrack();
    badge.raycastTarget = false;
    auto& levelTextObject = engine::GameObject::Create("Value", &level.GetTransform());
    levelTextObject.AddComponent<engine::RectTransform>().Stretch();
    auto& levelText = levelTextObject.AddComponent<engine::Label>();
    levelText.SetFontSize(Theme::Type::Label);
    levelText.SetWrapping(false);
    levelText.SetMinFontSize(Theme::Type::Least);
    levelText.SetStyle(engine::FontStyle::Bold);
    levelText.SetAlignment(engine::TextAlignment::Center);
    levelText.raycastTarget = false;
    counter.currentLevelLabel = &levelTextObject.AddComponent<OrvaniValueLabel>();

    auto& bar = Node(object.GetTransform(), "ReputationBar");
    bar.SetAnchors({ 0, 0 }, { 1, 0 });
    bar.SetPivot({ 0, 0 });
    // On the 200-wide counter the bar is 200 - 96 = 104 wide and starts at 88, so it runs from 88
    // to 192: clear of the icon, with 8 left at the right edge.
    bar.SetSizeDelta({ -(IconSize + 24), 14 });
    bar.SetAnchoredPosition({ IconSize + 16, 8 });
    auto& track = bar.GetGameObject().AddComponent<engine::Image>();
    track.color = Theme::Palette::BarTrack();
    track.raycastTarget = false;
    auto& fill = Node(bar, "Fill");
    // Anchored to the track's left edge with no width, the fill starts out empty; ProgressBar is
    // handed it below to show the value.
    fill.SetAnchors({ 0, 0 }, { 0, 1 });
    fill.SetPivot({ 0, 0.5f });
    fill.SetSizeDelta({ 0, 0 });
    auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
    fillImage.color = Theme::Palette::Progress();
    fillImage.raycastTarget = false;
    auto& progress = bar.GetGameObject().AddComponent<ProgressBar>();
    progress.fill = &fill;
    counter.reputationBar = &progress;
    // The icon pulses while a level-up waits and when the level-up hint points at it.
    counter.animator = &counter.targetPosition->GetGameObject().AddComponent<engine::Animator>();
    counter.animator->controller = engine::AnimatorController::Load("ReputationCounter");
    return counter;
}

UIResourcePresenterEnergy& BuildEnergy(engine::Transform& parent)
{
    auto& counter = BuildCounter<UIResourcePresenterEnergy>(parent, "EnergyCounter", 220, 200);
    // The tick's progress rings the icon; the seconds to the next point sit under the value.
    auto& fill = Node(*counter.targetPosition, "Fill");
    fill.Stretch();
    auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
    // The presenter's SetProgress writes fillAmount, which needs the Filled type to show as a part
    // of the picture.
    fillImage.type = engine::Image::Type::Filled;
    fillImage.color = Theme::Palette::Tick();
    fillImage.raycastTarget = false;
    counter.fillIcon = &fillImage;

    auto& timer = Node(counter.GetGameObject().GetTransform(), "Timer");
    timer.SetAnchors({ 0, 0 }, { 1, 0 });
    timer.SetPivot({ 0.5f, 0 });
    // With the pivot in the middle, a width of 200 - 88 = 112 and a shift of 44 place the timer
    // from 88 to 200, beside the icon.
    timer.SetSizeDelta({ -(IconSize + 16), 34 });
    timer.SetAnchoredPosition({ (IconSize + 16) / 2, 2 });
    auto& text = timer.GetGameObject().AddComponent<engine::Label>();
    text.SetFontSize(Theme::Type::Small);
    text.SetAlignment(engine::TextAlignment::Center);
    text.raycastTarget = false;
    counter.timerText = &text;
    // The label's own object is the container, so ShowTimerFor hides the text with it and
    // SetTimerText skips its work while it is off.
    counter.timerContainer = &timer.GetGameObject();
    // The timer takes the heights from 2 to 36, so the value moves up by 12 to make room.
    if (counter.valueLabel)
        static_cast<engine::RectTransform&>(counter.valueLabel->GetTransform())
            .SetAnchoredPosition({ (IconSize + 16) / 2, 12 });
    return counter;
}

} // namespace

// The returned bar is laid out but not yet connected: its click handlers check for the services
// that Initialize supplies, so a click before then does nothing.
UITopBar& UITopBar::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("UITopBar", &parent);
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    rootRect.SetAnchors({ 0, 1 }, { 1, 1 });
    rootRect.SetPivot({ 0.5f, 1 });
    rootRect.SetSizeDelta({ 0, BarHeight });
    // The canvas sits on the same object as the UITopBar, where PlaceAgainst and
    // RestoreOrderOnceClosed look for it. Overriding the sorting gives the bar an order of its
    // own, apart from its parent's.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(SortingOrder);
    root.AddComponent<engine::GraphicRaycaster>();
    auto& bar = root.AddComponent<UITopBar>();

    auto& container = Node(root.GetTransform(), "MainContainer");
    container.Stretch();
    // The content sits in a child so that FollowCutsceneFlow can hide it while the root, which
    // holds this component, stays active.
    bar.mainContainer = &container.GetGameObject();
    bar.reputationResourcePresenter = &BuildReputation(container);
    bar.energyResourcePresenter = &BuildEnergy(container);
    bar.coinsResourcePresenter = &BuildCounter<UIResourcePresenter>(container, "CoinsCounter", 428, 215);
    bar.gemsResourcePresenter = &BuildCounter<UIResourcePresenter>(container, "GemsCounter", 651, 215);

    bar.buyButton = &ControlTemplates::Button(container, "BuyButton", "+", { 72, CounterHeight });
    PlaceTopLeft(static_cast<engine::RectTransform&>(bar.buyButton->GetTransform()), 874, 72);
    bar.buyButton->onClick.AddListener([&bar] { bar.OnClickBuy(); });
    bar.settingsButton = &ControlTemplates::Button(container, "SettingsButton", "Settings", { 114, CounterHeight });
    PlaceTopLeft(static_cast<engine::RectTransform&>(bar.settingsButton->GetTransform()), 954, 114);
    if (auto* label = bar.settingsButton->GetGameObject().GetComponentInChildren<engine::Label>())
        label->SetFontSize(Theme::Type::Caption);
    bar.settingsButton->onClick.AddListener([&bar] { bar.OnClickSettings(); });

    bar.reputationResourcePresenter->button->onClick.AddListener([&bar] { bar.OnClickLevel(); });
    bar.energyResourcePresenter->button->onClick.AddListener([&bar] { bar.OnClickEnergy(); });
    bar.coinsResourcePresenter->button->onClick.AddListener([&bar] { bar.OnClickCoins(); });
    bar.gemsResourcePresenter->button->onClick.AddListener([&bar] { bar.OnClickGems(); });
    return bar;
}

// Keeps plain pointers to the services, so they must outlive the bar. No balance is read here,
// because the player record may still be loading; Update waits for that.
void UITopBar::Initialize(INavigation& navigation, PlayerModel& playerModel, ItemCollectionConfig& itemCollection,
    ResourceController& resourceController, IItemScreens& shopScreens, IHudScreens& hudScreens)
{
    navigation_ = &navigation;
    playerModel_ = &playerModel;
    shopScreens_ = &shopScreens;
    hudScreens_ = &hudScreens;
    // Whether the buttons respond is settled at once, but the screen's order is not known yet, so
    // a screen with a say in it is put aside for Update. A second such push before then replaces
    // the first.
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) {
        OnScreenChanged(screen);
        if (screen && dynamic_cast<const IAboveTopBar*>(screen))
            orderPending_ = screen;
    });
    // The order is put back first; then the buttons follow the screen now on top of the stack, not
    // the event's argument. With an empty stack they keep their state.
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent*) {
        RestoreOrderOnceClosed();
        const auto& stack = navigation_->Stack();
        if (!stack.empty() && stack.back())
            OnScreenChanged(&*stack.back());
    });
    itemCollection_ = &itemCollection;
    resourceController_ = &resourceController;
}

void UITopBar::FollowCutsceneFlow(engine::Event<>& started, engine::Event<>& ended)
{
    cutsceneStarted_ = started.Subscribe([this] { mainContainer->SetActive(false); });
    cutsceneEnded_ = ended.Subscribe([this] { mainContainer->SetActive(true); });
}

// A screen at order 300 puts the bar at 299 when it goes above the bar and at 301 otherwise. A
// screen without a canvas leaves the bar where it is.
void UITopBar::PlaceAgainst(UIScreenWithoutIntent& screen)
{
    auto* own = GetComponent<engine::Canvas>();
    if (!own) {
        engine::Log::Error("Missing canvas component on topbar");
        return;
    }
    const auto* canvas = screen.GetComponent<engine::Canvas>();
    const auto* placed = dynamic_cast<const IAboveTopBar*>(&screen);
    if (!canvas || !placed)
        return;
    // A screen above the bar covers it; any other keeps the bar in front of it.
    own->SetSortingOrder(canvas->SortingOrder() + (placed->AboveTopBar() ? -1 : 1));
    // Remembers whose order the bar follows, so that RestoreOrderOnceClosed can tell when that
    // screen has left the stack.
    orderSetBy_ = screen;
    placed_ = true;
}

void UITopBar::RestoreOrderOnceClosed()
{
    // placed_ is kept apart from the handle because a destroyed screen leaves the handle empty,
    // which alone would look the same as the bar never having been placed.
    if (!placed_)
        return;
    const auto* placer = orderSetBy_.Get();
    const auto& stack = navigation_->Stack();
    // A screen that is still on the stack keeps its hold on the order, even when it is not the one
    // on top.
    if (placer && std::any_of(stack.begin(), stack.end(), [placer](const auto& open) { return open == placer; }))
        return;
    // The screen that placed the bar has gone: later screens find the bar in its own place.
    placed_ = false;
    orderSetBy_.Reset();
    if (auto* own = GetComponent<engine::Canvas>())
        own->SetSortingOrder(SortingOrder);
}

// The pending order is handled ahead of the binding check, because that check returns early once
// the counters are bound, while screens go on being pushed.
void UITopBar::Update()
{
    // The push gives the screen its order after announcing it.
    if (auto* pending = orderPending_.Get()) {
        // Cleared before use, so one push places the bar once. If the screen was destroyed in the
        // meantime, the handle gives null and the step is skipped.
        orderPending_.Reset();
        PlaceAgainst(*pending);
    }
    // The counters bind to the player's balances once the player record has loaded.
    if (countersBound_ || !playerModel_ || !playerModel_->IsLoaded())
        return;
    // InitializeAsReputation subscribes to the model, so the binding must not run again in later
    // frames.
    countersBound_ = true;
    // Initialize sets these pointers together with playerModel_, so the check above covers them
    // too.
    auto& itemCollection = *itemCollection_;
    auto& resourceController = *resourceController_;
    auto& playerModel = *playerModel_;
    reputationResourcePresenter->InitializeAsReputation(itemCollection, resourceController, playerModel);
    energyResourcePresenter->InitializeAsResource(
        playerModel.Energy, ResourceType::Energy, itemCollection, resourceController, playerModel);
    coinsResourcePresenter->InitializeAsResource(
        playerModel.Coins, ResourceType::Coins, itemCollection, resourceController, playerModel);
    gemsResourcePresenter->InitializeAsResource(
        playerModel.Gems, ResourceType::Gems, itemCollection, resourceController, playerModel);
    // The sprites come from the item config, which Build does not receive, so the icons get their
    // pictures here.
    ShowResourceIcon(*reputationResourcePresenter, itemCollection, ResourceType::Reputation);
    ShowResourceIcon(*energyResourcePresenter, itemCollection, ResourceType::Energy);
    ShowResourceIcon(*coinsResourcePresenter, itemCollection, ResourceType::Coins);
    ShowResourceIcon(*gemsResourcePresenter, itemCollection, ResourceType::Gems);
}

void UITopBar::OnScreenChanged(const UIScreenWithoutIntent* screen)
{
    if (!screen)
        return;
    // Over a transparent popup the bar shows but cannot be used.
    const bool usable = !screen->Transparent;
    reputationResourcePresenter->SetInteractable(usable);
    coinsResourcePresenter->SetInteractable(usable);
    gemsResourcePresenter->SetInteractable(usable);
    buyButton->SetInteractable(usable);
    settingsButton->SetInteractable(usable);
    // Energy has a further condition: its click leads to the shop, so it stays disabled until the
    // Shop feature is unlocked. The lock is read when a screen is pushed or resumed, not at the
    // moment of unlocking.
    energyResourcePresenter->SetInteractable(
        usable && playerModel_ && playerModel_->IsGatedFeatureUnlocked(GatedFeature::Shop));
}

// A purchase that was not refused for lack of resources, or one without a price type, needs no
// reply here. A price in another resource passes both branches without effect.
void UITopBar::OnShopPurchaseCompleted(std::optional<ResourceType> priceType, bool notEnoughResources)
{
    if (!notEnoughResources || !priceType)
        return;
    if (*priceType == ResourceType::Coins)
        coinsResourcePresenter->PlayOutOfCurrencyAnimation();
    else if (*priceType == ResourceType::Gems)
        gemsResourcePresenter->PlayOutOfCurrencyAnimation();
}

void UITopBar::OnClickLevel()
{
    if (navigation_)
        navigation_->Push<LevelInfoPopup>(true);
}

void UITopBar::OnClickSettings()
{
    if (hudScreens_)
        hudScreens_->OpenSettings();
}

// For a click on coins over Home, the intent carries Coins, Home, top_home and coins. The buy
// button goes through OnClickGems, so it arrives here as gems.
void UITopBar::OpenShop(ResourceType type, const char* button)
{
    if (!shopScreens_)
        return;
    const auto* analytics = orvani::Analytics::Instance();
    // Analytics may be absent or may not have recorded a screen yet. Both cases end in the error
    // branch below, which logs and still lets the shop open, without a source.
    const auto screenName = analytics ? analytics->LastShownScreenName.value_or("") : std::string();
    std::string source;
    if (screenName == "Game_Screen")
        source = "top_game_screen";
    else if (screenName == "Home")
        source = "top_home";
    else
        engine::Log::Error("Trying to open shop from unknown screen");
    shopScreens_->OpenShopScreen(IItemScreens::ShopIntent { type, screenName, source, button });
}

} // namespace lumvale
