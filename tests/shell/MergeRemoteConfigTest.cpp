/*
 * Checks the getters for the game's remote values, against the defaults file in the content folder
 * and against values the tests push themselves. Source files are also read as text, so that the
 * keys used in code, the key table and the defaults can be compared; a key added in only one of
 * these places makes a test fail. The other fixture tests set values, or start an empty config,
 * and then call the static getters. The last test stands apart: it needs no fixture and checks
 * which URLs are accepted.
 */
#include "shell/MergeRemoteConfig.h"

#include "ShellTestSupport.h"
#include "support/LogCapture.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using lumvale::AlbumScreenState;
using lumvale::MergeRemoteConfig;

namespace {

// A file that cannot be opened gives an empty string and no error. The key scan asserts on that
// itself, while Defaults() fails on it because empty text is not valid JSON.
std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(LUMVALE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Defaults()
{
    return nlohmann::json::parse(ReadSource("content/resources/RemoteConfig.txt"));
}

class MergeRemoteConfigTest : public shelltest::ShellFixture { };

// A key found nowhere reads 0: a missing "cloud_save_time_log_update" would upload every frame.
TEST_F(MergeRemoteConfigTest, EveryKeyTheGettersReadIsInTheDefaults)
{
    const auto defaults = Defaults();
    for (const auto key : MergeRemoteConfig::Keys())
        EXPECT_TRUE(defaults.contains(std::string(key))) << key;

    // The key table is complete: every key a getter's source reads is in it.
    const std::set<std::string_view> table(MergeRemoteConfig::Keys().begin(), MergeRemoteConfig::Keys().end());
    for (const auto* file : { "src/shell/MergeRemoteConfig.cpp", "src/shell/MergeRemoteConfig.h" }) {
        const auto source = ReadSource(file);
        ASSERT_FALSE(source.empty()) << file;
        int found = 0;
        // Two ways of naming a key are recognised: a literal that is the sole argument of one of
        // the listed readers, which lands in group 1, and a constant whose name ends in Key, which
        // lands in group 2. A key passed in another way, or with a capital letter in it, is not
        // seen by the scan.
        const std::regex literal(
            "(?:Int|Float|Bool|Find|GetObject<\\w+>)\\(\"([a-z0-9_]+)\"\\)|Key = \"([a-z0-9_]+)\"");
        for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
             ++it) {
            const auto key = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            EXPECT_TRUE(table.contains(key)) << key << " in " << file;
            ++found;
        }
        // Keeps the check from passing on nothing: if the readers were renamed, the pattern would
        // match nowhere and the loop would test no key.
        EXPECT_GT(found, 0) << "no key read found in " << file;
    }
}

TEST_F(MergeRemoteConfigTest, DefaultsHoldUsableObjects)
{
    const auto world = MergeRemoteConfig::World();
    ASSERT_TRUE(world);
    // Presence is tested first, so a default without the address fails here instead of being
    // dereferenced.
    EXPECT_TRUE(world->ItemsUrl && lumvale::IsAcceptedConfigUrl(*world->ItemsUrl));
    EXPECT_FALSE(world->PostcardsUrls.empty());
    ASSERT_TRUE(world->CutscenesConfig);
    EXPECT_EQ(lumvale::WorldConfig::NestedId(world->BubbleConfig), 1);
    EXPECT_GT(MergeRemoteConfig::AutoSaveInterval(), 0);
    EXPECT_GT(MergeRemoteConfig::EnergyCapacity(), 0);
    EXPECT_TRUE(MergeRemoteConfig::LiveOpsAttributes());
    EXPECT_TRUE(MergeRemoteConfig::Settings<nlohmann::json>());
}

TEST_F(MergeRemoteConfigTest, KeysFoundNowhereReadAsZeroAndNone)
{
    testsupport::TempDir content;
    content.Write("resources/RemoteConfig.txt", "{}");
    // Points the content folder at one whose defaults are an empty object. It has to be set before
    // Init and is removed straight after, so that later tests in the process do not inherit it.
    setenv("LUMVALE_CONTENT_DIR", content.Path().c_str(), 1);
    orvani::SDK::SetRemoteConfig(std::make_shared<orvani::RemoteConfig>());
    orvani::SDK::RemoteConfig().Init();
    unsetenv("LUMVALE_CONTENT_DIR");

    EXPECT_EQ(MergeRemoteConfig::EnergyCapacity(), 0);
    EXPECT_EQ(MergeRemoteConfig::AutoSaveInterval(), 0);
    EXPECT_FALSE(MergeRemoteConfig::ShopDesign());
    EXPECT_EQ(MergeRemoteConfig::StartSessionNewOrderChance(), 0.0f);
    EXPECT_FALSE(MergeRemoteConfig::World());
    EXPECT_FALSE(MergeRemoteConfig::ShopConfig<nlohmann::json>());
}

TEST_F(MergeRemoteConfigTest, NewServerValuesShowAtTheNextRead)
{
    // The expected value comes from the defaults file, so changing the game's balance does not
    // break the test. It only has to differ from the 42 below for the second read to prove
    // anything.
    EXPECT_EQ(MergeRemoteConfig::EnergyCapacity(), Defaults()["energy_capacity"].get<int>());
    // The world is kept parsed: read once before, it must not outlive the values it came from.
    ASSERT_NE(MergeRemoteConfig::World()->Id, 9);
    SetRemote(
        { { "energy_capacity", 42 }, { "world", { { "world_id", 9 }, { "items_url", "https://cdn/items2.json" } } } });
    EXPECT_EQ(MergeRemoteConfig::EnergyCapacity(), 42);
    EXPECT_EQ(MergeRemoteConfig::World()->Id, 9);
    EXPECT_EQ(MergeRemoteConfig::World()->ItemsUrl, "https://cdn/items2.json");
}

TEST_F(MergeRemoteConfigTest, AlbumTabReadsAsNumberOrName)
{
    testsupport::LogCapture log;
    // A number and a name can select the same tab, as 2 and "Contacts" do. A number or name that
    // matches no tab, such as 7 or "Shelf", falls back to Stickers.
    const struct {
        nlohmann::json value;
        AlbumScreenState tab;
    } cases[] = {
        { 2, AlbumScreenState::Contacts },
        { "Contacts", AlbumScreenState::Contacts },
        { 1, AlbumScreenState::Albums },
        { "Stickers", AlbumScreenState::Stickers },
        { 7, AlbumScreenState::Stickers },
        { "Shelf", AlbumScreenState::Stickers },
    };
    for (const auto& c : cases) {
        SetRemote({ { "album_tab_default", c.value } });
        EXPECT_EQ(MergeRemoteConfig::AlbumDefaultTab(), c.tab) << c.value.dump();
    }
}

// A minimal reward type to instantiate the getter's template with. The order of the kinds matters:
// counted from 0, Gems is 3, the currency number the test below sends.
struct Reward {
    enum class Kind { Reputation, Energy, Coins, Gems } Type;
    int Amount;
    Reward(Kind type, int amount)
        : Type(type)
        , Amount(amount)
    { }
};

TEST_F(MergeRemoteConfigTest, ItemUnlockBaseRewardCombinesTheTwoStickerKeys)
{
    SetRemote({ { "stickers_currency", 3 }, { "stickers_variable", 11 } });
    const auto reward = MergeRemoteConfig::ItemUnlockBaseReward<Reward>();
    EXPECT_EQ(reward.Type, Reward::Kind::Gems);
    EXPECT_EQ(reward.Amount, 11);
}

TEST(ConfigUrlTest, OnlyNetworkAndBuiltInAddressesAreAccepted)
{
    // The scheme is matched without regard to case. A resources address may not leave its root, so
    // a ".." segment is refused at the start and in the middle, and so is a path that begins with
    // a slash. Plain paths, other schemes and a scheme with nothing after it are refused too.
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        { "https://cdn.example/items_3.json", true },
        { "HTTP://cdn.example/items.json.gz", true },
        { "resources://World/Items", true },
        { "/etc/passwd", false },
        { "file:///etc/passwd", false },
        { "../items.json", false },
        { "items.json", false },
        { "resources://../secrets", false },
        { "resources://World/../../x", false },
        { "resources:///abs", false },
        { "https://", false },
        { "ftp://cdn/items.json", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lumvale::IsAcceptedConfigUrl(c.url), c.accepted) << c.url;
}

} // namespace
