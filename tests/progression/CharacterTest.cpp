/*
 * Checks where a character's art comes from, how downloads end, how discovery levels are stored,
 * and how a contact card draws on all of this. The fixture sets up characters with built-in art,
 * with a bundle, or with both, and gives them distinct sprite prefixes so that a test can tell
 * which source won. Time moves only through RunFrame: a test finishes a download on the bundles
 * and then runs a frame for the collection to notice.
 */
#include "CharacterTestSupport.h"
#include "board/BoardTestSupport.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/CharacterRegistry.h"
#include "progression/ContactCard.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;
using charactertest::Visual;

namespace {

// Builds its texts from the id, so a test can tell a real name from the text shown for a character
// not yet met.
class Texts final : public ICharacterTexts {
public:
    std::string GetCharacterName(const std::string& id) const override { return "name of " + id; }
    std::string GetCharacterDescription(const std::string& id) const override { return "about " + id; }
};

class CharacterTest : public ::testing::Test {
protected:
    CharacterTest()
    {
        builtIn.Characters = { Visual("mom", CharacterCategory::Family, "builtin_mom"),
            Visual("baker", CharacterCategory::Client, "builtin_baker"),
            Visual("gardener", CharacterCategory::Expert, "builtin_gardener") };
        // The three contacts differ on purpose: the baker has both built-in art and a bundle, mom
        // has built-in art and no bundle, and the postman has a bundle but no art set up for it.
        configs.contacts = { { "baker", "bundle_baker" }, { "mom", "" }, { "postman", "bundle_postman" } };
        // The gardener has only built-in art, the smith only a bundle.
        configs.experts
            = { { "gardener", "p1", "p2", "", "garden" }, { "smith", "p2", "p3", "bundle_smith", "forge" } };
        bundles.visuals["bundle_baker"] = Visual("baker", CharacterCategory::Client, "bundle_baker");
        bundles.visuals["bundle_smith"] = Visual("smith", CharacterCategory::Expert, "bundle_smith");
    }

    // The clock moves before the loop runs, so the frame already sees the new time.
    void RunFrame()
    {
        time.clock.Advance(0.016);
        time.loop.RunFrame();
    }

    boardtest::ClockAndLoop time;
    // The registries are never handed this object, yet their saves arrive in its keys and writes.
    // That is how a second registry can load what the first one stored.
    boardtest::MemoryCloudKeys cloud;
    CharacterCollectionAsset builtIn;
    charactertest::StandInCharacterConfigs configs;
    charactertest::StandInBundles bundles;
    // Declared after the members it is built from, so it is destroyed before them.
    std::unique_ptr<CharacterCollectionConfig> collection;
    engine::Event<Expert&> expertUnlocked;

    // Builds the collection on the first call, which leaves a test free to adjust the configs
    // before that. Later calls return the same object.
    CharacterCollectionConfig& Collection()
    {
        if (!collection)
            collection = std::make_unique<CharacterCollectionConfig>(builtIn, configs, bundles);
        return *collection;
    }
};

TEST_F(CharacterTest, AVisualComesFromACachedBundleFirstThenFromTheBuiltInCollection)
{
    auto& characters = Collection();
    EXPECT_EQ(characters.GetVisual("baker")->SquareIcon, "builtin_baker_icon");
    EXPECT_FALSE(characters.IsContactLoaded("baker"));
    // Nothing tells the collection about this change, yet the next GetVisual answers from the
    // bundle, so the cache state is looked up again on each call.
    bundles.cached.insert("bundle_baker");
    EXPECT_EQ(characters.GetVisual("baker")->SquareIcon, "bundle_baker_icon");
    EXPECT_TRUE(characters.IsDownloadedOrLocal("baker"));

    // A contact without a bundle is not loaded as a contact; its built-in art still counts.
    EXPECT_FALSE(characters.IsContactLoaded("mom"));
    // Mom is not in the expert list, so the missing bundle does not count against her here. The
    // gardener, who is no contact, passes IsContactLoaded below in the same way.
    EXPECT_TRUE(characters.IsExpertLoaded("mom"));
    EXPECT_TRUE(characters.IsDownloadedOrLocal("mom"));
    // An expert whose art ships with the game but has no bundle is not loaded as an expert.
    EXPECT_FALSE(characters.IsExpertLoaded("gardener"));
    EXPECT_TRUE(characters.IsContactLoaded("gardener"));
    // One character without art is enough to fail the whole group.
    EXPECT_FALSE(characters.AreDownloadedOrLocal({ "mom", "postman" }));
    EXPECT_FALSE(characters.GetVisual("postman"));

    std::vector<std::string> available;
    for (const auto& visual : characters.GetAvailableVisuals())
        available.push_back(visual.Id);
    // The baker is listed once although two sources have him. The postman and the smith are absent
    // because their bundles are not cached.
    EXPECT_EQ(available, (std::vector<std::string> { "mom", "baker", "gardener" }));
}

TEST_F(CharacterTest, EmotionsFallBackToNeutralAndFaceTheMiddle)
{
    const auto visual = Visual("mom", CharacterCategory::Family, "m");
    // A character on the left gets the sprite ending in r and one on the right the sprite ending
    // in l, so the two look at each other.
    EXPECT_EQ(visual.GetCharacterEmotion("happy", CharacterSide::Left), "m_happy_r");
    EXPECT_EQ(visual.GetCharacterEmotion("happy", CharacterSide::Right), "m_happy_l");
    // There is no angry art, so neutral is used, still with the ending for the side.
    EXPECT_EQ(visual.GetCharacterEmotion("angry", CharacterSide::Left), "m_neutral_r");
    CharacterAssetConfig bare;
    EXPECT_FALSE(bare.GetCharacterEmotion("neutral", CharacterSide::Left));
}

TEST_F(CharacterTest, DownloadsAlwaysCompleteAndAnnounceTheirEnd)
{
    auto& characters = Collection();
    std::vector<std::string> downloaded;
    auto contact = characters.CharacterDownloaded.Subscribe([&](std::string id) { downloaded.push_back("c " + id); });
    auto expert = characters.ExpertDownloaded.Subscribe([&](std::string id) { downloaded.push_back("e " + id); });

    // Five ids start only two downloads: mom and the gardener have no bundle, and "nobody" is in
    // neither list.
    auto range = characters.DownloadRange({ "baker", "smith", "mom", "gardener", "nobody" });
    EXPECT_EQ(bundles.started, (std::vector<std::string> { "bundle_baker", "bundle_smith" }));
    // A failed download is announced like a successful one and no longer holds up the range, which
    // now waits for the baker alone.
    bundles.Finish("bundle_smith", false);
    RunFrame();
    EXPECT_EQ(downloaded, (std::vector<std::string> { "e smith" }));
    EXPECT_FALSE(range.IsCompleted());
    bundles.Finish("bundle_baker", true);
    RunFrame();
    EXPECT_TRUE(range.IsCompletedSuccessfully());
    EXPECT_EQ(downloaded, (std::vector<std::string> { "e smith", "c baker" }));

    // Cached bundles are not fetched again; DownloadAll covers the contacts only.
    bundles.started.clear();
    // The baker's bundle is cached by now, mom has none and the smith is an expert, which leaves
    // the postman.
    auto all = characters.DownloadAll();
    EXPECT_EQ(bundles.started, (std::vector<std::string> { "bundle_postman" }));
    bundles.Finish("bundle_postman", true);
    RunFrame();
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(CharacterTest, DiscoveryLevelsOnlyRiseAndSaveOnlyWhenTheyChange)
{
    CharacterRegistry registry { expertUnlocked };
    registry.Load();
    EXPECT_EQ(registry.GetDiscoveryLevel("mom"), CharacterRegistry::DiscoveryLevel::Silhouette);
    // Silhouette is already the level of an unknown character, so nothing changes and nothing is
    // written.
    registry.DiscoverCharacter("mom", CharacterRegistry::DiscoveryLevel::Silhouette);
    EXPECT_EQ(cloud.writes[CharacterRegistry::DiscoveryStorageKey], 0);

    registry.DiscoverCharacter("mom", CharacterRegistry::DiscoveryLevel::Full);
    registry.DiscoverCharacter("mom", CharacterRegistry::DiscoveryLevel::Silhouette);
    EXPECT_EQ(registry.GetDiscoveryLevel("mom"), CharacterRegistry::DiscoveryLevel::Full);
    EXPECT_EQ(cloud.writes[CharacterRegistry::DiscoveryStorageKey], 1);

    // The whole batch costs one write. Mom already has the full level and keeps her place, and the
    // newcomers follow in the order given, zed before baker.
    registry.DiscoverCharacters({ "zed", "baker", "mom" }, CharacterRegistry::DiscoveryLevel::Full);
    EXPECT_EQ(cloud.writes[CharacterRegistry::DiscoveryStorageKey], 2);
    EXPECT_EQ(registry.GetDiscoveredCharacters(), (std::vector<std::string> { "mom", "zed", "baker" }));
    EXPECT_EQ(
        cloud.keys[CharacterRegistry::DiscoveryStorageKey], nlohmann::json::parse(R"({"mom":1,"zed":1,"baker":1})"));

    CharacterRegistry reloaded { expertUnlocked };
    reloaded.Load();
    EXPECT_EQ(reloaded.GetDiscoveryLevel("zed"), CharacterRegistry::DiscoveryLevel::Full);
}

TEST_F(CharacterTest, AnUnreadableDiscoveryRecordIsNotOverwrittenByTheEmptyDefault)
{
    testsupport::LogCapture log;
    // An array, where the registry saves an object of ids and levels.
    const auto broken = nlohmann::json::array({ 1, 2 });
    cloud.keys[CharacterRegistry::DiscoveryStorageKey] = broken;
    CharacterRegistry registry { expertUnlocked };
    registry.Load();
    EXPECT_TRUE(registry.GetDiscoveredCharacters().empty());
    // Saving the empty default at this point would wipe out the stored record, so Load has to
    // leave the key alone.
    EXPECT_EQ(cloud.keys[CharacterRegistry::DiscoveryStorageKey], broken);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterTest, AContactCardShowsASilhouetteUntilTheCharacterIsMet)
{
    auto& characters = Collection();
    CharacterRegistry registry { expertUnlocked };
    registry.Load();
    Texts texts;

    auto card = ContactCard::Make(AlbumContactsPosition::Left, "baker", registry, characters, texts);
    EXPECT_EQ(card.Category, CharacterCategory::Client);
    // The sprite is filled in even while the card shows a silhouette; only the name and
    // description are withheld.
    EXPECT_EQ(card.Sprite, "builtin_baker_neutral_r");
    EXPECT_TRUE(card.Silhouette);
    EXPECT_EQ(card.Name, "?");
    EXPECT_EQ(card.Description, "You have not yet met this character.");

    registry.DiscoverCharacter("baker", CharacterRegistry::DiscoveryLevel::Full);
    card = ContactCard::Make(AlbumContactsPosition::Right, "baker", registry, characters, texts);
    EXPECT_EQ(card.Sprite, "builtin_baker_neutral_l");
    EXPECT_FALSE(card.Silhouette);
    EXPECT_EQ(card.Name, "name of baker");
    EXPECT_EQ(card.Description, "about baker");

    // The postman's bundle is not cached and he has no built-in art, so the card has no sprite.
    // The smith's icon is missing below for the same reason.
    EXPECT_FALSE(ContactCard::Make(AlbumContactsPosition::Left, "postman", registry, characters, texts).Sprite);
    EXPECT_EQ(ExpertIconSprite("gardener", characters), "builtin_gardener_icon");
    EXPECT_FALSE(ExpertIconSprite("smith", characters));
}

} // namespace
