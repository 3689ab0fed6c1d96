#pragma once

#include "PostcardTestSupport.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/device/Paths.h"
#include "platform/render/PlaceholderSprites.h"
#include "postcards/CutsceneManager.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/IPostcardForeground.h"
#include "postcards/IStoryFunnel.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/CharacterRegistry.h"
#include "progression/ExpertManager.h"
#include "progression/OrderTestSupport.h"
#include "screenkit/NavigationFixture.h"
#include "shell/EventsTestSupport.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/LocalStoragePrefs.h"
#include "support/TempDir.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cutscenetest {

using namespace lumvale;

// The default position 1 places the portrait at its side's anchor, without an offset.
inline CutsceneCharacterConfig Portrait(std::string id, CharacterSide side, int position = 1, bool speaking = false,
    CharacterDepth depth = CharacterDepth::Front)
{
    CutsceneCharacterConfig c;
    c.Id = std::move(id);
    c.Side = side;
    c.Position = position;
    c.Depth = depth;
    c.IsSpeaking = speaking;
    return c;
}

// The members are filled by position. Text and background are both strings, so exchanging them
// would compile and go unnoticed until a test fails.
inline CutsceneStageConfig Phrase(
    std::string text, std::vector<CutsceneCharacterConfig> characters = {}, std::string background = {})
{
    return { "", std::string(CutsceneStageConfig::TypePhrase), std::move(characters), std::move(text),
        std::move(background) };
}

inline CutsceneStageConfig Caption(std::string text)
{
    return { "", std::string(CutsceneStageConfig::TypeTimePass), {}, std::move(text), "" };
}

// Gives one "Hello." stage unless told otherwise, because a cutscene without stages closes at
// once. Each call creates a separate record, and the manager tells records apart by address, so
// calling it twice with one id gives two cutscenes.
inline std::shared_ptr<const CutsceneConfig> Cutscene(
    std::string id, std::string trigger, std::vector<CutsceneStageConfig> stages = { Phrase("Hello.") })
{
    return std::make_shared<const CutsceneConfig>(
        CutsceneConfig { std::move(id), std::move(trigger), "", std::move(stages) });
}

class NoLiveOps final : public PlayerModel::ILiveOps {
public:
    void SetAttribute(const std::string&, const nlohmann::json&) override { }
    void SetAttributes(const std::map<std::string, nlohmann::json>&) override { }
    void Trigger(const std::string&, const nlohmann::json&) override { }
};

// Every character's art ships with the game.
class NoBundles final : public ICharacterBundles {
public:
    // Neither cached nor failed, and the download below completes at once without delivering a
    // visual, so the characters' art comes from the collection asset.
    bool IsBundleCached(const std::string&) const override { return false; }
    bool IsBundleFailed(const std::string&) const override { return false; }
    engine::Task<> DownloadBundle(const std::string&) override { return engine::Task<>::CompletedTask(); }
    std::optional<CharacterAssetConfig> LoadCharacterVisual(const std::string&) override { return std::nullopt; }
};

class RecordingForeground final : public IPostcardForeground {
public:
    // Keeps the empty values too: an entry without a sprite means that the foreground was cleared.
    void SetPostcardForeground(const std::optional<std::string>& sprite) override { shown.push_back(sprite); }
    std::vector<std::optional<std::string>> shown;
};

class FixedFunnel final : public IStoryFunnel {
public:
    // A constant, so the funnel time does not vary between runs.
    std::int64_t FunnelTime() const override { return 42; }
};

// Each character has the single emotion "neutral" with two pictures, first the one facing right,
// then the one facing left: "anna_right" and "anna_left". The one known background is "garden"; a
// stage that names another gets no foreground.
inline CharacterCollectionAsset BuiltInCharacters()
{
    CharacterCollectionAsset asset;
    for (const char* id : { "anna", "ben", "cleo" })
        asset.Characters.push_back({ id, CharacterCategory::Family,
            { { "neutral", std::string(id) + "_right", std::string(id) + "_left" } }, "" });
    asset.Backgrounds = { { "garden", "garden_background" } };
    return asset;
}

// The game's navigation host with the cutscene screen's template, the queue and what both use,
// over a fresh data folder and a recording analytics service. The lobby's part is the test's:
// it opens what the queue requests.
class CutsceneFixture : public screenkittest::NavigationFixture<LumvaleNavigationScreen> {
protected:
    CutsceneFixture()
    {
        // The body runs after all members are built, so it may use the services, the manager and
        // the lists that are declared further down.
        factory->ScreenTemplates.push_back(CutsceneScreen::Template(services));
        subscriptions.push_back(
            manager.CutsceneRequested.Subscribe([this](auto config) { requested.push_back(config); }));
        subscriptions.push_back(manager.CutsceneFlowStarted.Subscribe([this] { flow.push_back("started"); }));
        subscriptions.push_back(manager.CutsceneFlowEnded.Subscribe([this] { flow.push_back("ended"); }));
    }
    // The body runs before the members are destroyed, so the SDK is reset while the services still
    // exist.
    ~CutsceneFixture() override { orvani::SDK::Reset(); }

    // Opens the last requested cutscene and lets its open animation run.
    CutsceneScreen& OpenRequested()
    {
        manager.InitiateCutscene(requested.back());
        RunFrames(30);
        // Requires that the cutscene stays open: one without stages has closed by now, and there
        // would be no screen to refer to.
        return *Top();
    }
    CutsceneScreen* Top() const
    {
        const auto& stack = host->Stack();
        // Null covers an empty stack, an entry whose screen is gone and a screen of another type
        // on top.
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<CutsceneScreen*>(stack.back().Get());
    }
    // Closes through the last tap of every stage.
    void PlayToEnd(CutsceneScreen& screen)
    {
        // Stops as soon as this screen is no longer on top; the pointer is compared before each
        // use, so a closed screen is not touched. A stage can take two taps, one to complete a
        // long text and one to move on.
        auto* open = &screen;
        while (Top() == open) {
            open->OnNextClick();
            RunFrames(30);
        }
    }
    std::vector<std::string> RequestedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& config : requested)
            ids.push_back(config ? config->Id : "<none>");
        return ids;
    }

    // The folder and its redirection stand before the services because members are built in this
    // order, and the preferences must find the temporary folder.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    eventstest::MemoryCloudStore cloud;
    eventstest::RecordingTracker& analytics = eventstest::InstallRecordingAnalytics();

    postcardtest::StandInCharacterConfigs characterConfigs;
    NoBundles bundles;
    NoLiveOps liveOps;
    CharacterCollectionConfig characterCollection { BuiltInCharacters(), characterConfigs, bundles };
    ordertest::UnloadedAlbum unloadedAlbum;
    ExpertManager expertManager { characterConfigs, bundles, liveOps, unloadedAlbum.album };
    CharacterRegistry characterRegistry { expertManager.ExpertUnlocked };
    LocalStoragePrefs prefs;
    FunnelAttributesManager funnelAttributes;
    RecordingForeground foreground;
    FixedFunnel funnel;
    engine::PlaceholderSprites sprites { 64 };
    CutsceneCharacterPresenter::Factory presenterFactory { {}, characterCollection, sprites };
    CutsceneScreen::Services services { presenterFactory, characterCollection, funnelAttributes, foreground, funnel };
    // Comes after the services it is given, so it is destroyed before them.
    CutsceneManager manager { *host, expertManager, characterRegistry, prefs, funnel };

    // In order of arrival; the last entry is the one OpenRequested opens, and entries stay after
    // their cutscene has closed.
    std::vector<std::shared_ptr<const CutsceneConfig>> requested;
    std::vector<std::string> flow;
};

} // namespace cutscenetest
