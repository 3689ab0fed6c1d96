#pragma once

#include "board/ItemConfig.h"
#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/scene/Handle.h"
#include "postcards/AlbumSideTab.h"
#include "postcards/CharacterPresenter.h"
#include "postcards/PostcardPreviewPresenter.h"
#include "progression/CharacterRecords.h"
#include "progression/Reward.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "shell/MergeRemoteConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
class VerticalLayoutGroup;
} // namespace engine

namespace lumvale {

class FunnelAttributesManager;
class IPostcardConfigs;
class IStoryFunnel;
class ItemCatalog;
class ItemRegistry;
class PlayerModel;
class PostcardAlbum;
class UIItemStickerPresenter;

// The collection book: every item line as stickers by category (a ready sticker is collected for a
// reward), a card per reachable postcard, and the characters as contact cards. The sticker and
// contact pages have a side tab per category that scrolls to it and follows the scrolling. The
// pages are built over several frames with the input held.
class AlbumScreen : public UIScreen<EmptyIntent> {
public:
    static constexpr const char* AlbumScreenInputKey = "album_input";
    static constexpr const char* CollectionFunnelAttribute = "collection_";
    static constexpr double LineBuildSeconds = 0.02;
    static constexpr float ScrollFollowSeconds = 0.1f;
    static constexpr float ScrollTweenSeconds = 1;

    struct TopTab {
        AlbumScreenState page = AlbumScreenState::Stickers;
        engine::GameObject* selected = nullptr;
        engine::GameObject* selectedSpacer = nullptr;
        engine::GameObject* unselected = nullptr;
        engine::GameObject* unselectedSpacer = nullptr;
        bool resetScrollToTop = false;
    };
    struct SideTabGroup {
        int CategoryIndex = 0;
        engine::RectTransform* RectTransform = nullptr;
    };

    // The scene's services and view factories every album is built with.
    struct Services {
        UIItemPresenter::Services items;
        ItemRegistry& itemRegistry;
        const ItemCatalog& catalog;
        PlayerModel& player;
        const CharacterCollectionConfig& characterCollection;
        CharacterPresenter::Factory contactFactory;
        PostcardPreviewPresenter::Factory previewFactory;
        FunnelAttributesManager& funnelAttributes;
        const IStoryFunnel& funnel;
        IPostcardDownloader& downloader;
        const Reward::Factory& rewardFactory;
        PostcardAlbum& album;
        const IPostcardConfigs& postcardConfigs;
    };

    static std::shared_ptr<const ScreenTemplate> Template();
    static const std::vector<ItemLineCategory>& StickerCategoryOrder();
    static const std::vector<CharacterCategory>& ContactCategoryOrder();
    static std::string PageToString(AlbumScreenState page);

    void Initialize(std::shared_ptr<const Services> services);

    // Set by the template.
    engine::ScrollRect* scrollRect = nullptr;
    engine::Transform* sideButtonsContainer = nullptr;
    engine::Transform* stickerPageContents = nullptr;
    engine::Transform* postcardPageContents = nullptr;
    engine::Transform* contactsPageContents = nullptr;
    std::vector<TopTab> tabs;
    AlbumSideTabTemplate fallbackSideTabTemplate;
    std::vector<AlbumSideTabTemplate> stickerSideTabTemplates;
    std::vector<AlbumSideTabTemplate> contactsSideTabTemplates;
    std::shared_ptr<engine::AnimationClip> sideTabClickAnimation;
    std::shared_ptr<engine::AnimationClip> sideTabUnselectedAnimation;
    std::shared_ptr<engine::AnimationClip> sideTabSelectedAnimation;

    void SetPage(AlbumScreenState page);
    void ScrollTo(int categoryIndex);
    void ScrollToCurrentPostCard();
    void SetSideButtonState(int categoryIndex, bool selected);
    AlbumSideTab* GetSideTab(int categoryIndex) const;
    void OnScroll(engine::Vector2 position);
    // The part of OnScroll that runs once the scroll has gone on long enough: picks the category
    // whose rows are at the top and selects its side tab.
    void FollowScroll();
    void OnItemClicked(UIItemStickerPresenter& sticker, const std::string& itemId);
    void OnClickStickersTab();
    void OnClickAlbumTab();
    void OnClickContactsTab();
    std::vector<const ItemLineConfig*> GetSortedLineConfigs() const;
    std::vector<CharacterAssetConfig> GetSortedContactsConfigs() const;

    AlbumScreenState CurrentPage() const { return currentPage_; }
    int CurrentCategory() const { return currentCategory_; }
    bool IsPopulating() const { return populating_; }
    const std::vector<AlbumSideTab*>& SideTabs() const { return sideTabs_; }
    const std::vector<PostcardPreviewPresenter*>& PostcardsPreviews() const { return postcardsPreviews_; }
    // The scroll offset that brings a row to the top of the view (the layout's margin not taken off).
    float RowScrollOffset(const engine::RectTransform& row) const;

protected:
    void OnScreenLoading() override;
    void OnClose() override;
    void Update() override;

private:
    static engine::Task<> Populate(AlbumScreen* self);
    static engine::Task<> ScrollToCurrentPostCardNextFrame(AlbumScreen* self);
    void BuildSideTabs(bool scroll);
    void TweenContentTo(engine::Vector2 target);
    float TopMargin() const;
    float MaxScroll() const;
    void ReleaseInput();

    std::shared_ptr<const Services> services_;
    engine::VerticalLayoutGroup* contentLayout_ = nullptr;
    std::uint64_t scrollListener_ = 0;
    std::vector<AlbumSideTab*> sideTabs_;
    std::vector<SideTabGroup> firstOfEachStickersCategory_;
    std::vector<SideTabGroup> firstOfEachContactsCategory_;
    std::vector<SideTabGroup> currentFirstOfEachCategory_;
    std::vector<engine::Subscription> tabClicks_;
    std::vector<engine::Subscription> stickerClicks_;
    std::vector<PostcardPreviewPresenter*> postcardsPreviews_;
    std::vector<std::shared_ptr<Reward>> flyingRewards_;
    AlbumScreenState currentPage_ = AlbumScreenState::Stickers;
    int currentCategory_ = 0;
    bool firstTabOpen_ = true;
    bool populating_ = false;
    bool inputHeld_ = false;
    float scrollElapsedTime_ = 0;
    // The content's eased move to a page position (out-quad over ScrollTweenSeconds).
    struct ScrollAnimation {
        engine::Vector2 from;
        engine::Vector2 to;
        float elapsed = 0;
        bool active = false;
    };
    ScrollAnimation scroll_;
};

} // namespace lumvale
