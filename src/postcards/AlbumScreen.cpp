/*
 * Drives the album screen from opening to close. OnScreenLoading starts Populate, which builds the
 * rows over several frames and records the first row of each category, then SetPage shows the
 * starting page. SetPage and the end of Populate both go through BuildSideTabs, which copies the
 * open page's recorded rows into the list that ScrollTo and FollowScroll read. ScrollTo only sets
 * up a move of the shared scroll content, and Update carries it out. Initialize must come before
 * loading, since the services it stores are used throughout.
 */
#include "postcards/AlbumScreen.h"

#include "board/Collectable.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/AnimationExtensions.h"
#include "hud/UIItemLinePresenters.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Ease.h"
#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "postcards/IStoryFunnel.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardServices.h"
#include "progression/RewardConfig.h"
#include "screenkit/INavigation.h"
#include "services/analytics/Analytics.h"
#include "shell/AdditionalAnalyticsEventData.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumvale {

namespace {

// Events are dropped when no analytics instance exists, so callers need no check of their own.
void Log(const MergeEvent& event)
{
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event.ToEvent());
}

std::string_view CategoryName(ItemLineCategory category)
{
    switch (category) {
    case ItemLineCategory::None:
        return "None";
    case ItemLineCategory::ResourceChest:
        return "ResourceChest";
    case ItemLineCategory::OpenedChest:
        return "OpenedChest";
    case ItemLineCategory::Tree:
        return "Tree";
    case ItemLineCategory::Toolbox:
        return "Toolbox";
    case ItemLineCategory::Balloons:
        return "Balloons";
    case ItemLineCategory::KitchenCupboard:
        return "KitchenCupboard";
    case ItemLineCategory::Cake:
        return "Cake";
    case ItemLineCategory::Decorations:
        return "Decorations";
    }
    // Reached only by a value outside the cases above; with no default label, a compiler that
    // warns on unhandled enumerators can point out a new category here.
    return "Unknown";
}

std::string_view CategoryName(CharacterCategory category)
{
    switch (category) {
    case CharacterCategory::Family:
        return "Family";
    case CharacterCategory::Expert:
        return "Expert";
    case CharacterCategory::Client:
        return "Client";
    }
    return "Unknown";
}

// The sticker's pay: the configured resource (coins when the remote key names none) and the
// configured amount per item level, worked out in 64 bits and kept inside what a reward holds.
RewardConfig StickerReward(std::int32_t itemLevel)
{
    const auto base = MergeRemoteConfig::ItemUnlockBaseReward<Collectable>();
    auto type = base.Type;
    const auto value = static_cast<std::int32_t>(type);
    // The type comes from remote data, so its number is checked before use. The test is a plain
    // range from Reputation to Gems, so a payable resource has to keep its value between those
    // two.
    if (value < static_cast<std::int32_t>(ResourceType::Reputation)
        || value > static_cast<std::int32_t>(ResourceType::Gems)) {
        engine::Log::Error(
            fmt::format("Remote \"stickers_currency\" names no resource: {}; the sticker pays coins", value));
        type = ResourceType::Coins;
    }
    // Both factors are widened before the multiplication, so it cannot overflow 32 bits: an amount
    // of 5 at level 3 gives 15, while 2,000,000 at level 2,000 gives 4,000,000,000, which the
    // clamp below cuts to 2,147,483,647. A negative product becomes 0, and OnItemClicked then adds
    // no record for it.
    const std::int64_t amount = static_cast<std::int64_t>(base.Amount) * static_cast<std::int64_t>(itemLevel);
    RewardConfig config;
    config.Type = ResourceTypeHelper::ToRewardType(type);
    config.Quantity
        = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
    return config;
}

// A row's top edge in the content's space.
float TopInContent(const engine::RectTransform& row, const engine::RectTransform& content)
{
    // The row may sit several parents below the content, so its top centre point goes through
    // world space instead of adding up local offsets.
    const auto rect = row.GetRect();
    const auto world = row.TransformPoint({ rect.x + rect.width / 2, rect.YMax(), 0 });
    return content.InverseTransformPoint(world).y;
}

} // namespace

// This order decides more than the sequence of rows: Populate records categories as it builds
// them, so the side tabs follow it too, and the first recorded one is the category the sticker
// page opens at. A category left out of it gets no rows at all.
const std::vector<ItemLineCategory>& AlbumScreen::StickerCategoryOrder()
{
    static const std::vector<ItemLineCategory> order { ItemLineCategory::ResourceChest, ItemLineCategory::Toolbox,
        ItemLineCategory::Decorations, ItemLineCategory::KitchenCupboard, ItemLineCategory::Balloons,
        ItemLineCategory::Tree, ItemLineCategory::Cake };
    return order;
}

const std::vector<CharacterCategory>& AlbumScreen::ContactCategoryOrder()
{
    static const std::vector<CharacterCategory> order { CharacterCategory::Expert, CharacterCategory::Family,
        CharacterCategory::Client };
    return order;
}

std::string AlbumScreen::PageToString(AlbumScreenState page)
{
    switch (page) {
    case AlbumScreenState::Stickers:
        return LumvaleAnalyticEvents::TabArgumentStickersValue;
    case AlbumScreenState::Albums:
        return LumvaleAnalyticEvents::TabArgumentAlbumValue;
    case AlbumScreenState::Contacts:
        return LumvaleAnalyticEvents::TabArgumentContactsValue;
    }
    // An unlisted page still yields a string, an empty one, so the caller's event is sent with an
    // empty tab value.
    engine::Log::Error("Getting invalid tab value");
    return "";
}

void AlbumScreen::Initialize(std::shared_ptr<const Services> services)
{
    services_ = std::move(services);
}

void AlbumScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    // Without services nothing below can work, so loading stops before a listener is added or a
    // build is started.
    if (!services_) {
        engine::Log::Error("The album was opened without its services");
        return;
    }
    if (!services_->player.IsGatedFeatureUnlocked(std::string(GatedFeature::AlbumButton))) {
        // Once the push has finished, so its input lock is released and its close task completes.
        Tasks().Run([](AlbumScreen& self) -> engine::Task<> {
            co_await engine::NextFrame();
            if (self.Navigation)
                co_await self.Navigation->Pop(false);
        }(*this));
        return;
    }
    // Populate adds a category only when it is not yet recorded, so the lists must start empty or
    // they would keep pointers to rows of an earlier build.
    sideTabs_.clear();
    firstOfEachStickersCategory_.clear();
    firstOfEachContactsCategory_.clear();
    if (scrollRect) {
        if (auto* content = scrollRect->content.Get())
            contentLayout_ = content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
        // The returned id is kept because OnClose needs it to remove this listener, which captures
        // the screen.
        scrollListener_
            = scrollRect->onValueChanged.AddListener([this](engine::Vector2 position) { OnScroll(position); });
    }
    // SetPage does not wait for the build. If the open page has no recorded category yet, it gets
    // no side tabs for now, and the BuildSideTabs call at the end of Populate makes them.
    Tasks().Run(Populate(this));
    SetPage(MergeRemoteConfig::AlbumDefaultTab());
}

void AlbumScreen::OnClose()
{
    UIScreen<EmptyIntent>::OnClose();
    scroll_.active = false;
    if (scrollRect)
        scrollRect->onValueChanged.RemoveListener(scrollListener_);
    // A close while the pages build must not leave the game's input held.
    ReleaseInput();
}

// Works at most once per hold: the flag is cleared here, so when both OnClose and the end of
// Populate call it, the second call does nothing and cannot enable input that this screen no
// longer holds.
void AlbumScreen::ReleaseInput()
{
    if (inputHeld_ && Navigation)
        Navigation->EnableInput(AlbumScreenInputKey);
    inputHeld_ = false;
}

// Groups the lines by walking the catalogue once per category, which keeps the catalogue's order
// inside each group. The result holds pointers to the catalogue's own records, so it is valid only
// while those stay in place; Populate uses it across many frames.
std::vector<const ItemLineConfig*> AlbumScreen::GetSortedLineConfigs() const
{
    std::vector<const ItemLineConfig*> sorted;
    const auto& lines = services_->catalog.ItemLines();
    for (const auto category : StickerCategoryOrder()) {
        const auto before = sorted.size();
        for (const auto& line : lines)
            if (line.Category == category)
                sorted.push_back(&line);
        // The size did not grow, so no line had this category. The gap is logged and the other
        // categories are still returned.
        if (sorted.size() == before)
            engine::Log::Error(fmt::format("Couldn't find {0} category in remote config", CategoryName(category)));
    }
    return sorted;
}

// Same grouping as for the item lines, but the configs are copied: the list they come from is
// local here, and pointers into it would dangle after the return.
std::vector<CharacterAssetConfig> AlbumScreen::GetSortedContactsConfigs() const
{
    const auto visuals = services_->characterCollection.GetAvailableVisuals();
    std::vector<CharacterAssetConfig> sorted;
    for (const auto category : ContactCategoryOrder()) {
        const auto before = sorted.size();
        for (const auto& visual : visuals)
            if (visual.Category == category)
                sorted.push_back(visual);
        if (sorted.size() == before)
            engine::Log::Error(
                fmt::format("Couldn't find {0} category in character collection", CategoryName(category)));
    }
    return sorted;
}

engine::Task<> AlbumScreen::Populate(AlbumScreen* self)
{
    // A copy of the shared pointer in the coroutine's own frame keeps the services alive across
    // the waits below.
    const auto services = self->services_;
    const auto token = self->Tasks().Token();
    self->populating_ = true;
    // Input is held before the first wait, and the flag records that there is something to
    // release. ReleaseInput is called at the end of the build, or by OnClose if the screen closes
    // first.
    if (self->Navigation) {
        self->Navigation->DisableInput(AlbumScreenInputKey);
        self->inputHeld_ = true;
    }
    const auto lines = self->GetSortedLineConfigs();
    const auto contacts = self->GetSortedContactsConfigs();

    // Postcards are made in one go with no wait between them, ahead of the slower sticker rows.
    // Unreachable ones get no preview, so ScrollToCurrentPostCard may not find the current
    // postcard in this list.
    self->postcardsPreviews_.clear();
    for (const auto& preview : services->postcardConfigs.PostcardPreviews())
        if (services->downloader.GetPostcardReachability(preview.Id) != PostcardReachability::NotReachable)
            self->postcardsPreviews_.push_back(&services->previewFactory.Create(preview, *self->postcardPageContents));

    auto& stickers = *self->stickerPageContents;
    std::optional<ItemLineCategory> previous;
    for (const auto* line : lines) {
        if (line->Category == ItemLineCategory::OpenedChest)
            continue;
        // The lines arrive grouped, so a change of category marks a new section. Two chest lines
        // and a toolbox line give header, row, row, divider, header, row.
        if (!previous || *previous != line->Category) {
            // An empty page means this is the first section, which gets no divider above it.
            if (stickers.ChildCount() > 0)
                UIItemLineDividerPresenter::Create(stickers);
            auto& header = UIItemLineHeaderPresenter::Create(*line, stickers);
            const int category = static_cast<int>(line->Category);
            auto& recorded = self->firstOfEachStickersCategory_;
            // Only the first header of a category is recorded, as it is the one the side tab
            // scrolls to.
            if (std::none_of(recorded.begin(), recorded.end(),
                    [category](const SideTabGroup& group) { return group.CategoryIndex == category; }))
                recorded.push_back({ category, &static_cast<engine::RectTransform&>(header.GetTransform()) });
        }
        previous = line->Category;
        // The result can be null; the line then has no row, but its category header stays and the
        // loop goes on.
        if (auto* group = UIItemLineGroupPresenter::Create(
                UIItemLineGroupPresenter::Type::Normal, line->ItemId, false, "", stickers, services->items)) {
            static_cast<engine::RectTransform&>(group->GetTransform()).SetPivot({ 0.5f, 1 });
            self->stickerClicks_.push_back(group->ItemClicked.Subscribe(
                [self](UIItemStickerPresenter& sticker, const std::string& id) { self->OnItemClicked(sticker, id); }));
        }
        // Spreads the building over frames. The waits alone add up: 50 lines take at least 50 *
        // 0.02 = 1 second, during which input stays held.
        co_await engine::Delay(LineBuildSeconds, token);
    }
    engine::UISystem::NotifyLayoutChanged();
    if (auto* ui = engine::UISystem::Current())
        ui->Layout();

    auto& contactsPage = *self->contactsPageContents;
    std::optional<CharacterCategory> previousContact;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const auto category = contacts[i].Category;
        // The divider test uses the config's category, while the header test below uses the
        // card's, and the remembered value is the card's. The two must agree, or dividers and
        // recorded rows would no longer fall at the same place.
        if (contactsPage.ChildCount() > 0 && (!previousContact || *previousContact != category))
            UIItemLineDividerPresenter::Create(contactsPage);
        // The side alternates over the whole list and does not restart per category: cards 0, 1
        // and 2 go right, left, right, even if card 2 opens a new category.
        auto& card = services->contactFactory.Create(
            i % 2 == 0 ? AlbumContactsPosition::Right : AlbumContactsPosition::Left, contacts[i].Id, contactsPage);
        if (!previousContact || *previousContact != card.Category) {
            const int index = static_cast<int>(card.Category);
            auto& recorded = self->firstOfEachContactsCategory_;
            if (std::none_of(recorded.begin(), recorded.end(),
                    [index](const SideTabGroup& group) { return group.CategoryIndex == index; }))
                recorded.push_back({ index, &static_cast<engine::RectTransform&>(card.GetTransform()) });
        }
        previousContact = card.Category;
        co_await engine::NextFrame(token);
    }
    self->ReleaseInput();
    self->populating_ = false;
    // A page opened while it was being built has tabs only for what existed then.
    self->BuildSideTabs(false);
}

// Switches the visible page. The order matters: the event reads the old page, then the new page is
// stored and activated, and BuildSideTabs comes last because it picks its rows by the stored page
// and measures them for scrolling.
void AlbumScreen::SetPage(AlbumScreenState page)
{
    // The source is the home screen on the first call and the previous page afterwards, so this
    // has to run before the two assignments below. Opening on Stickers and then choosing Contacts
    // logs home to stickers, then stickers to contacts.
    Log(lumvale::ScreenShownEvent(LumvaleAnalyticEvents::AlbumScreen, LumvaleAnalyticEvents::TabArgumentTypeValue,
        PageToString(page),
        firstTabOpen_ ? std::string(LumvaleAnalyticEvents::HomeScreen) : PageToString(currentPage_)));
    currentPage_ = page;
    firstTabOpen_ = false;
    if (stickerPageContents)
        stickerPageContents->GetGameObject().SetActive(page == AlbumScreenState::Stickers);
    if (postcardPageContents)
        postcardPageContents->GetGameObject().SetActive(page == AlbumScreenState::Albums);
    if (contactsPageContents)
        contactsPageContents->GetGameObject().SetActive(page == AlbumScreenState::Contacts);
    for (const auto& tab : tabs) {
        const bool shown = tab.page == page;
        for (auto* part : { tab.selected, tab.selectedSpacer })
            if (part)
                part->SetActive(shown);
        for (auto* part : { tab.unselected, tab.unselectedSpacer })
            if (part)
                part->SetActive(!shown);
    }
    BuildSideTabs(true);
}

// Replaces the side tabs with those of the open page. With scroll true, after a page change, it
// also picks the first category and moves the content; with false, after the build, it leaves the
// content where it is and only restores the selection on the new tabs.
void AlbumScreen::BuildSideTabs(bool scroll)
{
    // The tab pointers are dropped together with the objects, so GetSideTab cannot hand out a
    // destroyed tab.
    for (auto* tab : sideTabs_) {
        tab->GetGameObject().SetActive(false);
        engine::Destroy(tab->GetGameObject());
    }
    sideTabs_.clear();
    tabClicks_.clear();
    currentFirstOfEachCategory_.clear();

    // Stays null for the postcard page, but then the row list is empty too and the method returns
    // before the lookup below uses it.
    const std::vector<AlbumSideTabTemplate>* templates = nullptr;
    if (currentPage_ == AlbumScreenState::Stickers) {
        currentFirstOfEachCategory_ = firstOfEachStickersCategory_;
        templates = &stickerSideTabTemplates;
    } else if (currentPage_ == AlbumScreenState::Contacts) {
        currentFirstOfEachCategory_ = firstOfEachContactsCategory_;
        templates = &contactsSideTabTemplates;
    }
    // True for the postcard page, which has no categories, and for a page whose first row is not
    // built yet. Only the postcard page has a scroll target here.
    if (currentFirstOfEachCategory_.empty()) {
        if (scroll && currentPage_ == AlbumScreenState::Albums)
            Tasks().Run(ScrollToCurrentPostCardNextFrame(this));
        return;
    }
    for (const auto& group : currentFirstOfEachCategory_) {
        const auto found = std::find_if(templates->begin(), templates->end(),
            [&group](const AlbumSideTabTemplate& made) { return made.CategoryIndex == group.CategoryIndex; });
        AlbumSideTab* tab = nullptr;
        if (found != templates->end() && found->build) {
            tab = &found->build(*sideButtonsContainer);
        } else {
            engine::Log::Warning(fmt::format("No side tab template for category {}", group.CategoryIndex));
            if (!fallbackSideTabTemplate.build)
                continue;
            tab = &fallbackSideTabTemplate.build(*sideButtonsContainer);
            // The fallback is made for no particular category, so the index is set before the tab
            // is used: both GetSideTab and the click handler find the rows through it.
            tab->SetCategoryIndex(group.CategoryIndex);
        }
        tabClicks_.push_back(
            tab->Click.Subscribe([this](AlbumSideTab& clicked) { ScrollTo(clicked.CategoryIndex()); }));
        sideTabs_.push_back(tab);
    }
    if (scroll) {
        currentCategory_ = currentFirstOfEachCategory_.front().CategoryIndex;
        const auto top
            = std::find_if(tabs.begin(), tabs.end(), [this](const TopTab& tab) { return tab.page == currentPage_; });
        if (top != tabs.end() && top->resetScrollToTop) {
            // A move left over from the previous page would overwrite the reset position on the
            // next Update, so it is cancelled first. The jump itself is immediate.
            scroll_.active = false;
            if (scrollRect && scrollRect->content) {
                scrollRect->StopMovement();
                scrollRect->content->SetAnchoredPosition({ scrollRect->content->AnchoredPosition().x, 0 });
            }
        } else {
            ScrollTo(currentCategory_);
        }
    }
    SetSideButtonState(currentCategory_, true);
}

// The page was activated just before, so the measuring is put off by a frame.
engine::Task<> AlbumScreen::ScrollToCurrentPostCardNextFrame(AlbumScreen* self)
{
    co_await engine::NextFrame(self->Tasks().Token());
    self->ScrollToCurrentPostCard();
}

// Returns null for a category without a tab, which happens when neither its own template nor the
// fallback can build one.
AlbumSideTab* AlbumScreen::GetSideTab(int categoryIndex) const
{
    for (auto* tab : sideTabs_)
        if (tab->CategoryIndex() == categoryIndex)
            return tab;
    return nullptr;
}

float AlbumScreen::TopMargin() const
{
    return contentLayout_ ? contentLayout_->padding.top : 0.0f;
}

// The furthest offset at which the content still fills the view: content 2000 high in a view of
// 1200 gives 800. Content shorter than the view gives 0, never a negative number, which also keeps
// the upper bound of the callers' clamps from falling below their lower bound of 0.
float AlbumScreen::MaxScroll() const
{
    if (!scrollRect || !scrollRect->content)
        return 0;
    auto* view = scrollRect->viewport.Get();
    const float viewHeight = view ? view->GetRect().height
                                  : static_cast<engine::RectTransform&>(scrollRect->GetTransform()).GetRect().height;
    return std::max(0.0f, scrollRect->content->GetRect().height - viewHeight);
}

// Distance from the content's top edge down to the row's: with the content's top at 0 and the
// row's at -540, the offset is 540. It does not depend on the current scroll position. The caller
// must have checked that the scroll rect and its content exist.
float AlbumScreen::RowScrollOffset(const engine::RectTransform& row) const
{
    const auto& content = *scrollRect->content;
    return content.GetRect().YMax() - TopInContent(row, content);
}

// Starts from wherever the content is now, so a new target given halfway through a move continues
// without a jump. Leftover scroll velocity is stopped so that it does not pull against the move.
void AlbumScreen::TweenContentTo(engine::Vector2 target)
{
    scroll_.active = false;
    if (!scrollRect || !scrollRect->content)
        return;
    scrollRect->StopMovement();
    scroll_ = { scrollRect->content->AnchoredPosition(), target, 0, true };
}

void AlbumScreen::Update()
{
    if (!scroll_.active)
        return;
    auto* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (!content) {
        scroll_.active = false;
        return;
    }
    scroll_.elapsed += engine::FrameLoop::Current().GetClock().DeltaTime();
    // Capped at 1, so a long frame lands exactly on the target. The easing is fast first: halfway
    // in time, t = 0.5 gives 0.75, so a move from 0 to 800 is already at 600.
    const float t = std::min(1.0f, scroll_.elapsed / ScrollTweenSeconds);
    const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
    content->SetAnchoredPosition(scroll_.from + (scroll_.to - scroll_.from) * eased);
    if (t >= 1)
        scroll_.active = false;
}

// Used by side tab clicks and by BuildSideTabs. It plays the click clip and starts the move but
// leaves the selected category alone; FollowScroll changes that as the rows pass.
void AlbumScreen::ScrollTo(int categoryIndex)
{
    if (auto* tab = GetSideTab(categoryIndex); tab && tab->animationPlayer) {
        tab->animationPlayer->Stop();
        AnimationExtensions::PlayAnimationClip(*tab->animationPlayer, sideTabClickAnimation);
    }
    const auto group = std::find_if(currentFirstOfEachCategory_.begin(), currentFirstOfEachCategory_.end(),
        [categoryIndex](const SideTabGroup& entry) { return entry.CategoryIndex == categoryIndex; });
    if (group == currentFirstOfEachCategory_.end() || !scrollRect || !scrollRect->content)
        return;
    // Row positions are read just below, so pending layout is settled first; stale rectangles
    // would give a wrong target.
    if (auto* ui = engine::UISystem::Current())
        ui->Layout();
    // The content cannot scroll past its end, so a row near the bottom stops where the view ends.
    const float y = std::clamp(RowScrollOffset(*group->RectTransform) - TopMargin(), 0.0f, MaxScroll());
    TweenContentTo({ scrollRect->content->AnchoredPosition().x, y });
}

void AlbumScreen::ScrollToCurrentPostCard()
{
    if (postcardsPreviews_.empty() || !scrollRect || !scrollRect->content)
        return;
    const auto current = services_->album.CurrentPostcardId();
    // The last preview is the fallback when the current postcard is not among those built.
    auto* card = postcardsPreviews_.back();
    for (auto* preview : postcardsPreviews_)
        if (preview->PostcardId == current) {
            card = preview;
            break;
        }
    if (auto* ui = engine::UISystem::Current())
        ui->Layout();
    auto& content = *scrollRect->content;
    const auto inContent = content.InverseTransformPoint(card->GetTransform().Position());
    // Measures to the card's own position, not its top edge as ScrollTo does. Y falls going down
    // the content, so a card at -900 asks for an offset of 900, limited to what can be scrolled.
    const float y = std::clamp(-inContent.y, 0.0f, std::min(content.GetRect().height, MaxScroll()));
    TweenContentTo({ -inContent.x, y });
}

void AlbumScreen::SetSideButtonState(int categoryIndex, bool selected)
{
    auto* tab = GetSideTab(categoryIndex);
    if (!tab)
        return;
    if (tab->animationPlayer) {
        tab->animationPlayer->Stop();
        AnimationExtensions::PlayAnimationClip(
            *tab->animationPlayer, selected ? sideTabSelectedAnimation : sideTabUnselectedAnimation);
    }
    // The selected tab cannot be pressed again; it becomes pressable when FollowScroll moves the
    // selection away.
    tab->Interactable(!selected);
}

void AlbumScreen::OnScroll(engine::Vector2)
{
    // Time adds up only in frames that report scrolling. At 0.016 seconds a frame, the seventh
    // call reaches 0.112 and passes the 0.1 limit, so the rows are not measured on each event.
    scrollElapsedTime_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    if (scrollElapsedTime_ < ScrollFollowSeconds)
        return;
    scrollElapsedTime_ = 0;
    FollowScroll();
}

void AlbumScreen::FollowScroll()
{
    const auto& groups = currentFirstOfEachCategory_;
    // With one category or none the selection cannot change, and the code below relies on a second
    // group existing.
    if (groups.size() <= 1 || !scrollRect || !scrollRect->content)
        return;
    const float p = TopMargin();
    const float y = scrollRect->content->AnchoredPosition().y;
    const auto& last = groups.back();
    std::optional<int> current;
    // At the bottom the last category counts even when its first row never reaches the top.
    if (std::abs(y - MaxScroll()) < 1.05f * last.RectTransform->GetRect().height) {
        current = last.CategoryIndex;
    } else {
        // Each band starts and ends this far before its row reaches the top. With a margin of 40
        // the lead is 80, so rows at 1000 and 1800 give the middle category the offsets above 920
        // up to 1720. ScrollTo stops at 1000 - 40 = 960, inside that band, so a clicked tab
        // becomes the selected one.
        const float e = 2 * p;
        for (std::size_t i = 0; i < groups.size() && !current; ++i) {
            float low = 0;
            float high = 0;
            if (i == 0) {
                high = RowScrollOffset(*groups[1].RectTransform);
            } else if (i + 1 == groups.size()) {
                low = RowScrollOffset(*groups[i].RectTransform);
                // No next row bounds the last group, so its band gets a fixed length: a row at
                // 1800 with a lead of 80 covers offsets above 1720 up to 1880. An offset in no
                // band leaves the selection as it was.
                high = low + 2 * e;
            } else {
                low = RowScrollOffset(*groups[i].RectTransform);
                high = RowScrollOffset(*groups[i + 1].RectTransform);
            }
            if (y > low - e && y <= high - e)
                current = groups[i].CategoryIndex;
        }
    }
    if (!current || *current == currentCategory_)
        return;
    // The old tab is released before the stored category changes, since that value is what
    // identifies it.
    SetSideButtonState(currentCategory_, false);
    SetSideButtonState(*current, true);
    currentCategory_ = *current;
}

void AlbumScreen::OnItemClicked(UIItemStickerPresenter& sticker, const std::string& itemId)
{
    auto& services = *services_;
    // Only the exact Unlocked level can be collected. An undiscovered item stops here, and so does
    // one already raised to Full by an earlier click.
    if (services.itemRegistry.GetDiscoveryLevel(itemId)
        != static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked))
        return;
    const auto* config = services.catalog.FindItemConfig(itemId);
    if (!config)
        engine::Log::Error("Sticker of item \"" + itemId + "\" has no catalogue record; it pays nothing");
    std::vector<RewardConfig> records;
    // A missing catalogue record counts as level 0, which makes the amount 0. The reward is then
    // created empty, and the claim and marking still go ahead.
    if (const auto record = StickerReward(config ? config->Level : 0); record.Quantity > 0)
        records.push_back(record);
    auto reward = services.rewardFactory.Create(std::move(records));
    AdditionalAnalyticsEventData analytics(LumvaleAnalyticEvents::AlbumScreen, "sticker", "", "");
    analytics.ItemId = itemId;
    reward->AdditionalAnalyticsEventData = analytics;
    // Paid with its id in one write; the registry's mark follows, and a start redoes a lost one.
    if (services.player.ClaimStickerReward(itemId, *reward, true) && reward->HasFlyingItems()) {
        // Items fly only after a successful claim, starting at the sticker. The stored pointer
        // keeps the reward alive beyond this call.
        reward->SpawnFlyingItems(sticker.GetTransform().Position());
        flyingRewards_.push_back(reward);
    }
    // Raised to Full even when nothing flies, so the sticker cannot be claimed again.
    services.itemRegistry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { itemId });
    sticker.Collect();
    Log(NewStickerEvent(itemId));
    // The attribute works as a once-only mark: at 0 the event "collection_1" is logged and the
    // value becomes 1, so later stickers skip this block.
    if (services.funnelAttributes.GetAttribute(CollectionFunnelAttribute) == 0) {
        Log(UserFunnelEvent(LumvaleAnalyticEvents::AlbumScreen, std::string(CollectionFunnelAttribute) + "1",
            services.funnel.FunnelTime()));
        services.funnelAttributes.SetAttribute(CollectionFunnelAttribute, 1);
    }
}

// Like the two handlers below, ignores a press on the page already open; SetPage would otherwise
// log another event and move the content again.
void AlbumScreen::OnClickStickersTab()
{
    if (currentPage_ != AlbumScreenState::Stickers)
        SetPage(AlbumScreenState::Stickers);
}

void AlbumScreen::OnClickAlbumTab()
{
    if (currentPage_ != AlbumScreenState::Albums)
        SetPage(AlbumScreenState::Albums);
}

void AlbumScreen::OnClickContactsTab()
{
    if (currentPage_ != AlbumScreenState::Contacts)
        SetPage(AlbumScreenState::Contacts);
}

} // namespace lumvale
