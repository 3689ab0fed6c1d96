/*
 * Builds the pieces of the item info display on a test canvas and checks their layout, the state
 * each icon shows and how taps travel. A small catalogue of nine berries and one bush feeds a
 * registry, and the registry's discovery levels decide what the icons and stickers look like.
 * Tests therefore discover items first and create the presenters afterwards, handing them the
 * registry through the shared services. Line groups are checked for rows, arrows and spacers, and
 * producer lists for their split over two lines. The last test also runs the frame loop to see the
 * collect animation through to its end.
 */
#include "board/ItemCatalog.h"
#include "board/ItemConfig.h"
#include "board/ItemRegistry.h"
#include "hud/UIItemLinePresenters.h"
#include "hud/UIItemMayProducePresenter.h"
#include "hud/UIItemPresenter.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "support/LogCapture.h"

#include "../platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace lumvale {
namespace {

// A line of nine berries and a bush that makes the first seven.
ItemCatalog BerryCatalog()
{
    ItemCatalogResponse response;
    for (int level = 1; level <= 9; ++level) {
        ItemConfig item;
        item.Id = "berry_" + std::to_string(level);
        item.Level = level;
        // The ninth berry merges into nothing, which ends the line.
        if (level < 9)
            item.MergeInto = "berry_" + std::to_string(level + 1);
        response.Items.push_back(item);
    }
    ItemConfig bush;
    bush.Id = "bush_1";
    bush.Level = 1;
    ProducerConfig producer;
    producer.Capacity = 1;
    producer.SpawnLimit = 1;
    // Seven products are more than the five that fit in the first row of a list, and they leave
    // berry_8 and berry_9 without a producer.
    for (int level = 1; level <= 7; ++level)
        producer.ProduceList.push_back({ "berry_" + std::to_string(level), 1, std::nullopt });
    bush.ActiveProducer = producer;
    response.Items.push_back(bush);
    // A line names only its first item; the MergeInto links above tie the other eight berries to
    // it.
    response.Lines
        = { { "berry", "berry_1", ItemLineCategory::Decorations }, { "bush", "bush_1", ItemLineCategory::Tree } };
    // A refused catalogue comes back empty. Throwing here stops the fixture from being built,
    // rather than letting the tests read a catalogue that is not there.
    auto catalog = ItemCatalog::Load(response);
    if (!catalog)
        throw std::runtime_error("fixture catalogue refused");
    return std::move(*catalog);
}

class ItemInfoPiecesTest : public engine::testing::UiFixture {
protected:
    // Runs once the members below exist, and before any test marks an item as discovered.
    ItemInfoPiecesTest() { registry.Load(); }

    template <class T> static int Count(const engine::Transform& under)
    {
        // Inactive objects are counted as well, so a hidden piece still shows up in the total.
        return static_cast<int>(under.GetGameObject().GetComponentsInChildren<T>(true).size());
    }
    // Turns a row's children into a list of numbers, so that one comparison checks both their
    // kinds and their order.
    static std::vector<int> ChildKinds(const engine::Transform& row)
    {
        // 1 an icon, 2 an arrow, 3 an expert.
        std::vector<int> kinds;
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            const auto& child = row.GetChild(i).GetGameObject();
            // Expert is what remains when a child is neither a sticker nor an arrow, so any new
            // kind of child would also read as 3 until it gets its own test.
            kinds.push_back(child.GetComponent<UIItemStickerPresenter>() ? 1
                    : child.GetComponent<UIArrowPresenter>()             ? 2
                                                                         : 3);
        }
        return kinds;
    }

    // The order of these members matters: the registry is built from the catalogue, and the
    // services point to the registry.
    ItemCatalog catalog = BerryCatalog();
    ItemRegistry registry { catalog, {} };
    UIItemPresenter::Services services { nullptr, &registry, nullptr };
    engine::Canvas& canvas = MakeCanvas("Canvas");
};

TEST_F(ItemInfoPiecesTest, ALineOfNineLaysOutInRowsOfFourWithSpacersBetweenRowsAndArrowsBetweenNeighbours)
{
    // The inspected item is one the player has seen.
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { "berry_6" });
    auto* group = UIItemLineGroupPresenter::Create(
        UIItemLineGroupPresenter::Type::Popup, "berry_6", true, "berry_6", canvas.GetTransform(), services);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Category, ItemLineCategory::Decorations);
    EXPECT_EQ(group->GetGameObject().Name(), "ItemLineGroup_berry");
    // Nine items in rows of four give 4, 4 and 1.
    ASSERT_EQ(group->rows.size(), 3u);
    // Four icons have three arrows between them, seven children in all. The row ends with an icon,
    // so no arrow points on to the next row.
    EXPECT_EQ(ChildKinds(*group->rows[0]->contentContainer), (std::vector { 1, 2, 1, 2, 1, 2, 1 }));
    EXPECT_EQ(ChildKinds(*group->rows[1]->contentContainer), (std::vector { 1, 2, 1, 2, 1, 2, 1 }));
    EXPECT_EQ(ChildKinds(*group->rows[2]->contentContainer), (std::vector { 1 }));
    EXPECT_EQ(Count<UIItemLineSpacerPresenter>(*group->contentContainer), 2);
    // The spacers stand between the rows only.
    const auto& content = *group->contentContainer;
    for (std::size_t i = 0; i + 1 < content.ChildCount(); ++i) {
        if (content.GetChild(i).GetGameObject().GetComponent<UIItemLineSpacerPresenter>()) {
            // A spacer must be followed directly by a row, never by another spacer.
            EXPECT_TRUE(content.GetChild(i + 1).GetGameObject().GetComponent<UIItemLinePresenter>());
        }
    }
    // berry_6 has index 5 in the line: 5 / 4 is row 1, and 5 % 4 is place 1 in that row.
    EXPECT_EQ(group->rows[1]->stickers[1]->ItemId(), "berry_6");
    // Being inspected outranks the Silhouette level that was set above.
    EXPECT_EQ(group->rows[1]->stickers[1]->State(), UIItemState::CurrentlyInspected);

    std::string clicked;
    auto subscription
        = group->ItemClicked.Subscribe([&](UIItemStickerPresenter&, const std::string& id) { clicked = id; });
    // The tap is made on the innermost icon, so the id has to pass through the sticker and the row
    // before the group reports it.
    group->rows[1]->stickers[1]->Icon()->OnItemClicked();
    EXPECT_EQ(clicked, "berry_6") << "a row's click reaches the group";

    // Started just before the refused call, so the count covers that call alone.
    const testsupport::LogCapture log;
    // An item that belongs to no line gives a null group and one logged error, so callers have to
    // check the result.
    EXPECT_EQ(UIItemLineGroupPresenter::Create(
                  UIItemLineGroupPresenter::Type::Popup, "plum_1", true, "plum_1", canvas.GetTransform(), services),
        nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Could not find item line for plum_1"), 1);
}

TEST_F(ItemInfoPiecesTest, ListsPutFiveInTheFirstRowAndTheExpertAfterTheItems)
{
    const std::vector<std::string> seven { "berry_1", "berry_2", "berry_3", "berry_4", "berry_5", "berry_6",
        "berry_7" };
    // The expert takes the place after the last item: seven items fill the first row with five,
    // and the second holds two and the expert.
    auto& creators = UIItemMayProducePresenter::Create(seven, "gardener", true, canvas.GetTransform(), services,
        { UIItemMayProducePresenter::Type::ProducedBy, false, false }, nullptr);
    EXPECT_EQ(creators.nameLabel->Text(), "Created By:");
    EXPECT_EQ(ChildKinds(*creators.contentContainer), (std::vector { 1, 1, 1, 1, 1 }));
    EXPECT_EQ(ChildKinds(*creators.contentContainerSecondLine), (std::vector { 1, 1, 3 }));

    auto& three = UIItemMayProducePresenter::Create({ "berry_1", "berry_2", "berry_3" }, "gardener", true,
        canvas.GetTransform(), services, { UIItemMayProducePresenter::Type::ProducedBy, false, false }, nullptr);
    // Three items and the expert fit in the first row together, so the second row is switched off
    // rather than left empty on screen.
    EXPECT_EQ(ChildKinds(*three.contentContainer), (std::vector { 1, 1, 1, 3 }));
    EXPECT_FALSE(three.contentContainerSecondLine->GetGameObject().ActiveSelf());

    struct Case {
        // Apart from the type there are two flags. Either one changes the label from "Produces" to
        // "May Contain", but only the second brings up the question mark.
        UIItemMayProducePresenter::Data data;
        const char* label;
        bool questionMark;
    };
    const Case cases[] = {
        { { UIItemMayProducePresenter::Type::MayProduce, false, false }, "Produces", false },
        { { UIItemMayProducePresenter::Type::MayProduce, true, false }, "May Contain", false },
        { { UIItemMayProducePresenter::Type::MayProduce, false, true }, "May Contain", true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        // An empty expert id is passed, so no expert icon may be made.
        auto& list
            = UIItemMayProducePresenter::Create(seven, "", true, canvas.GetTransform(), services, test.data, nullptr);
        EXPECT_EQ(list.nameLabel->Text(), test.label);
        EXPECT_EQ(list.questionMarkImage->ActiveSelf(), test.questionMark);
        // A gift bag's content stays behind the question mark.
        EXPECT_EQ(list.stickers.size(), test.questionMark ? 0u : seven.size());
        EXPECT_EQ(list.expertIcon, nullptr);
    }
}

TEST_F(ItemInfoPiecesTest, IconsFollowTheDiscoveryLevelAndUndiscoveredOnesIgnoreTaps)
{
    // One berry is raised to each level, and berry_1 is left alone as the undiscovered one.
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { "berry_2" });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "berry_3" });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { "berry_4" });
    struct Case {
        const char* id;
        // Shows the item as Normal whatever the registry says, which also removes the sepia from
        // berry_2.
        bool ignoreDiscovery;
        UIItemState state;
        bool sepia;
    };
    const Case cases[] = {
        { "berry_1", false, UIItemState::Undiscovered, false },
        { "berry_2", false, UIItemState::Discovered, true },
        { "berry_3", false, UIItemState::ReadyForCollection, false },
        { "berry_4", false, UIItemState::Normal, false },
        { "berry_1", true, UIItemState::Normal, false },
        { "berry_2", true, UIItemState::Normal, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.id) + (test.ignoreDiscovery ? " ignoring discovery" : ""));
        auto& icon = UIItemPresenter::Create(UIItemPresenter::Data(test.id, test.ignoreDiscovery, true, "src", "btn"),
            canvas.GetTransform(), services, 100);
        EXPECT_EQ(icon.State(), test.state);
        EXPECT_EQ(icon.SepiaOn(), test.sepia);
        // Follows the state shown rather than the registry: berry_1 has no question mark when
        // discovery is ignored.
        EXPECT_EQ(icon.questionMark->ActiveSelf(), test.state == UIItemState::Undiscovered);
        int clicks = 0;
        auto subscription = icon.Clicked.Subscribe([&](UIItemPresenter&, const std::string&) { ++clicks; });
        icon.OnItemClicked();
        // The same holds for taps. Only an icon shown as Undiscovered swallows them; a silhouette
        // still reports its click.
        EXPECT_EQ(clicks, test.state == UIItemState::Undiscovered ? 0 : 1);
    }
}

TEST_F(ItemInfoPiecesTest, StickersFrameTheirItemByDiscoveryLevelAndACollectedOneIsFilled)
{
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { "berry_2" });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "berry_3" });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { "berry_4" });
    struct Case {
        const char* id;
        bool ignoreDiscovery;
        // Turns an unlocked item that would ask to be collected into a merely Discovered one, as
        // the two berry_3 cases show.
        bool ignoreReady;
        // Outranks the discovery level: berry_2 is a silhouette, but shows as CurrentlyInspected.
        bool inspected;
        UIItemState state;
    };
    const Case cases[] = {
        { "berry_1", false, false, false, UIItemState::Undiscovered },
        { "berry_2", false, false, false, UIItemState::Discovered },
        { "berry_3", false, false, false, UIItemState::ReadyForCollection },
        { "berry_3", false, true, false, UIItemState::Discovered },
        { "berry_4", false, false, false, UIItemState::Normal },
        { "berry_1", true, false, false, UIItemState::Normal },
        { "berry_2", false, false, true, UIItemState::CurrentlyInspected },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.id) + (test.ignoreDiscovery ? " ignoring discovery" : "")
            + (test.ignoreReady ? " ignoring ready" : "") + (test.inspected ? " inspected" : ""));
        auto& sticker = UIItemStickerPresenter::Create(UIItemStickerPresenter::Data(test.id, test.ignoreDiscovery,
                                                           test.ignoreReady, test.inspected, canvas.GetTransform()),
            services, 120);
        EXPECT_EQ(sticker.State(), test.state);
        // Undiscovered and Discovered share the empty frame. The other three states have one each,
        // so exactly one of the four backgrounds is active in every case.
        const bool empty = test.state == UIItemState::Undiscovered || test.state == UIItemState::Discovered;
        EXPECT_EQ(sticker.stickerEmptyBackground->ActiveSelf(), empty);
        EXPECT_EQ(sticker.stickerReadyToCollectBackground->ActiveSelf(), test.state == UIItemState::ReadyForCollection);
        EXPECT_EQ(sticker.stickerFilledBackground->ActiveSelf(), test.state == UIItemState::Normal);
        EXPECT_EQ(sticker.stickerCurrentItemBackground->ActiveSelf(), test.state == UIItemState::CurrentlyInspected);
        // The filled image belongs to Normal alone; an item that is ready or being inspected has
        // no sprite here yet.
        EXPECT_EQ(sticker.stickerImage->sprite != nullptr, test.state == UIItemState::Normal);
        // The animation is what invites the player to collect, so it plays only in the ready
        // state.
        EXPECT_EQ(sticker.stickerAnimationPlayer->IsPlaying(), test.state == UIItemState::ReadyForCollection);
    }

    // Collecting fills the sticker and draws it above its neighbours until the clip ends.
    auto& ready = UIItemStickerPresenter::Create(
        UIItemStickerPresenter::Data("berry_3", false, false, false, canvas.GetTransform()), services, 120);
    ready.Collect();
    // The state changes at once, while the animation is still running, so IsCollecting is the way
    // to tell whether the clip has ended.
    EXPECT_EQ(ready.State(), UIItemState::Normal);
    // The sticker gets a canvas of its own for the collect, because a separate sorting order is
    // what lifts it above its neighbours.
    const auto* raised = ready.GetGameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->OverrideSorting());
    EXPECT_EQ(raised->SortingOrder(), UIItemStickerPresenter::DefaultSortingOrderDuringCollect);
    EXPECT_TRUE(ready.IsCollecting());
    // Sixty frames of 1/60 s make one second, enough for the clip to finish.
    loop.RunFrames(60, 1.0 / 60);
    EXPECT_FALSE(ready.IsCollecting());
    // The extra canvas has to go with the clip, or the sticker would stay above its neighbours.
    EXPECT_EQ(ready.GetGameObject().GetComponent<engine::Canvas>(), nullptr);
}

} // namespace
} // namespace lumvale
