/*
 * Moves the player to a chosen postcard, forwards by completing postcards one at a time or
 * backwards by clearing records and reloading the scene. OnScreenLoading builds the buttons, and a
 * tap starts SetCurrentPostcard as a routine of the screen, with input blocked and jumping_ set
 * until it ends. Positions from the sorted previews decide the direction and drive both
 * JumpForward and ResetRecords. After either route the tutorials, experts, cutscene queue and
 * navigation are brought into line with the new postcard.
 */
#include "extras/DebugPostcardListScreen.h"

#include "board/PlayerModel.h"
#include "extras/DebugListView.h"
#include "extras/DebugOrdersListScreen.h"
#include "extras/ExtrasViews.h"
#include "extras/IApplicationControl.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "postcards/CutsceneManager.h"
#include "postcards/PostcardDownloader.h"
#include "progression/ExpertManager.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumvale {

namespace debug = orvani::ui::debugelements;

namespace {

// Locked when the target is at position 1 and unlocked for any other target, so the same list
// serves both directions.
const std::vector<std::string> LockedAtTheFirstPostcard { "inventory_feature", "shop_feature", "album_button_feature" };

engine::GameObject& BuildDebugPostcardListScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("DebugPostcardListScreen", parent);
    auto& screen = root.AddComponent<DebugPostcardListScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 980, 1800 });
    extrasviews::Text(panel, "Title", "<b>Set current postcard</b>", { 0, 830 }, { 900, 100 }, Theme::Type::Title);
    screen.listView = debug::DebugListView::Build(panel, { 0, 10 }, { 940, 1500 });
    extrasviews::Button(panel, "CloseButton", "Close", { 0, -820 }, { 360, 110 }).onClick.AddListener([&screen] {
        screen.Close();
    });
    return root;
}

// Sorts a copy, since auto drops the reference the service returns; the service's own list keeps
// its order.
std::vector<PostcardPreviewConfig> SortedPreviews(const DebugMenuServices& services)
{
    if (!services.postcardPreviews)
        return {};
    auto previews = services.postcardPreviews();
    std::stable_sort(previews.begin(), previews.end(),
        [](const PostcardPreviewConfig& a, const PostcardPreviewConfig& b) { return a.Position < b.Position; });
    return previews;
}

} // namespace

std::shared_ptr<const ScreenTemplate> DebugPostcardListScreen::Template()
{
    return ScreenTemplate::Of<DebugPostcardListScreen>("DebugPostcardListScreen", BuildDebugPostcardListScreen);
}

DebugPostcardListScreen::~DebugPostcardListScreen() = default;

void DebugPostcardListScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    rewardsToggle = DebugOrdersListScreen::MakeRewardsToggle();
    debug::ElementModels entries { rewardsToggle };
    const auto current = services_.album ? services_.album->GetCurrentPostcardId() : std::nullopt;
    for (const auto& preview : SortedPreviews(services_)) {
        // Without a downloader no postcard is listed, so the jump code reached from the buttons
        // can dereference it unchecked.
        if (!services_.postcardDownloader
            || services_.postcardDownloader->GetPostcardReachability(preview.Id) == PostcardReachability::NotReachable)
            continue;
        auto button = std::make_shared<debug::Button>();
        button->SetLabelText(preview.Id);
        button->SetInteractable(!current || preview.Id != *current);
        // The preview is captured by value because the tap comes long after the loop and its
        // temporary list have gone.
        button->OnClick = [this, preview] {
            // Input is blocked while a jump runs; this also covers a tap that came through before.
            if (!jumping_)
                routines_.Run(SetCurrentPostcard(preview));
        };
        entries.push_back(std::move(button));
    }
    listView->SetItems(std::move(entries));
}

// Returns -1 for an unknown id, which sorts below ordinary positions; the lookup the other way
// returns an empty id.
std::int32_t DebugPostcardListScreen::GetPostcardPosition(const std::string& postcardId) const
{
    for (const auto& preview : SortedPreviews(services_))
        if (preview.Id == postcardId)
            return preview.Position;
    engine::Log::Error("Can't find position for " + postcardId + " postcard id");
    return -1;
}

std::string DebugPostcardListScreen::GetPostcardIdFromPosition(std::int32_t position) const
{
    for (const auto& preview : SortedPreviews(services_))
        if (preview.Position == position)
            return preview.Id;
    engine::Log::Error(engine::Format("Can't find position for {0} postcard position", position));
    return {};
}

// The target is taken by value: the coroutine suspends while downloading, and a reference could
// outlive what it refers to.
engine::Task<> DebugPostcardListScreen::SetCurrentPostcard(PostcardPreviewConfig target)
{
    // However the jump ends (a failed step, the screen going with the scene), input comes back.
    struct InputBlock {
        DebugPostcardListScreen& screen;
        // Remembered at the start, so input is enabled again on the same navigation that blocked
        // it.
        INavigation* navigation;
        bool held = true;
        explicit InputBlock(DebugPostcardListScreen& owner)
            : screen(owner)
            , navigation(owner.Navigation)
        {
            screen.jumping_ = true;
            if (navigation)
                navigation->DisableInput(DisableInputKey);
        }
        ~InputBlock() { Release(); }
        void Release()
        {
            // Only the first call has an effect, so the explicit release and the destructor do not
            // enable input twice.
            if (!std::exchange(held, false))
                return;
            screen.jumping_ = false;
            if (navigation)
                navigation->EnableInput(DisableInputKey);
        }
        // A copy would carry its own held flag and release the block a second time.
        InputBlock(const InputBlock&) = delete;
        InputBlock& operator=(const InputBlock&) = delete;
    } block { *this };

    const auto currentId = services_.album->GetCurrentPostcardId();
    const std::int32_t start = GetPostcardPosition(currentId.value_or(std::string()));
    if (target.Position == 1)
        services_.player->LockGatedFeatures(LockedAtTheFirstPostcard);
    else
        services_.player->UnlockGatedFeatures(LockedAtTheFirstPostcard);

    // From position 3 to 5 the jump goes forward through the album; from 5 to 3 it takes the other
    // branch. An equal position goes forward with no steps.
    if (target.Position >= start) {
        co_await JumpForward(start, target.Position);
    } else {
        // Records are cleared before the target becomes current and the scene reloads. The
        // download is started as a separate routine and not awaited here.
        ResetRecords(start, target.Position);
        routines_.Run(DownloadPostcardIfNeeded(target));
        services_.album->SetCurrentPostcardId(target.Id);
        services_.application->ReloadScene(nullptr);
    }

    if (services_.showPostcardScene)
        services_.showPostcardScene();
    CompleteAllTutorials(services_);
    if (services_.experts)
        services_.experts->UnlockAllExpertsWithoutCutscenes();
    // Comes after the jump, the tutorials and the experts, so that cutscenes queued along the way
    // are dropped as well.
    if (services_.cutscenes)
        services_.cutscenes->ClearCutsceneQueue();
    // Released before leaving, because popping to the root can take this screen away; the
    // destructor then finds held false and touches neither the screen nor the navigation.
    block.Release();
    if (auto* navigation = Navigation)
        navigation->PopToRoot(true);
}

engine::Task<> DebugPostcardListScreen::JumpForward(std::int32_t from, std::int32_t to)
{
    auto& album = *services_.album;
    auto& downloader = *services_.postcardDownloader;
    // The lambda is itself a coroutine that reads this through its closure, so the closure must
    // live until each task finishes; it does, as a local of the awaiting frame.
    const auto loadNextPostcardFile = [this]() -> engine::Task<> {
        if (services_.initCurrentAndNextPostcardsLoaders)
            co_await services_.initCurrentAndNextPostcardsLoaders();
        if (services_.tryDownloadNextPostcard)
            co_await services_.tryDownloadNextPostcard();
    };
    // Whether the next postcard's art is all there can only be told once its file is loaded.
    if (from < to)
        co_await loadNextPostcardFile();
    // Each pass completes one postcard, so 3 to 5 makes two passes. The album decides which
    // postcard is next; step only counts, which relies on positions without gaps.
    for (std::int32_t step = from; step < to; ++step) {
        if (const auto next = album.GetNextPostcardId(); next
            && downloader.GetPostcardReachability(*next) == PostcardReachability::ReachableAssetBundle
            && !downloader.IsPostcardAssetDownloaded(*next)) {
            co_await downloader.DownloadPostcardAsset(*next);
            // A download already under way (the game's own for the next postcard) returns at once.
            std::function<bool()> settled
                = [&downloader, id = *next] { return !downloader.IsPostcardAssetDownloading(id); };
            // The screen's token ties the wait to routines_, and the predicate owns a copy of the
            // id.
            co_await engine::WaitUntil(std::move(settled), routines_.Token());
            // A download that settled without success ends the jump by exception. Postcards
            // completed so far stay completed, the steps after JumpForward are skipped, and
            // InputBlock gives input back.
            if (!downloader.IsPostcardAssetDownloaded(*next))
                throw std::runtime_error("Cannot download postcard " + *next + "; the postcard jump stops at "
                    + album.GetCurrentPostcardId().value_or(std::string()));
        }
        album.CompletePostcard(rewardsToggle && rewardsToggle->IsOn());
        // Completing a postcard changes which one is next, so its file must be loaded before the
        // following pass checks its art.
        co_await loadNextPostcardFile();
    }
}

// Both ends are included: from 5 to 3 clears 5, 4 and 3, so the target starts afresh too. A
// position without a record is passed over, and records are emptied in place, not removed.
void DebugPostcardListScreen::ResetRecords(std::int32_t from, std::int32_t to)
{
    auto& records = services_.album->Data().Postcards;
    for (std::int32_t position = from; position >= to; --position) {
        const auto id = GetPostcardIdFromPosition(position);
        const auto record
            = std::find_if(records.begin(), records.end(), [&](const auto& data) { return data && data->Id == id; });
        if (record == records.end())
            continue;
        (*record)->StartTime = 0;
        (*record)->CompleteTime = 0;
        (*record)->CompletedOrderIds.clear();
        (*record)->StoryOrders.clear();
    }
}

// Takes its own copy of the postcard because it runs detached from the caller. Only an asset
// bundle that is not yet downloaded causes any work; a built-in postcard returns at once.
engine::Task<> DebugPostcardListScreen::DownloadPostcardIfNeeded(PostcardPreviewConfig postcard)
{
    auto& downloader = *services_.postcardDownloader;
    switch (downloader.GetPostcardReachability(postcard.Id)) {
    case PostcardReachability::NotReachable:
        engine::Log::Error("Trying to set postcard which is unreachable");
        co_return;
    case PostcardReachability::ReachableBuiltIn:
        co_return;
    case PostcardReachability::ReachableAssetBundle:
        if (!downloader.IsPostcardAssetDownloaded(postcard.Id))
            co_await downloader.DownloadPostcardAsset(postcard.Id);
        co_return;
    }
}

} // namespace lumvale
