// The postcard downloader's per-frame question, IsPostcardAssetDownloaded, for a bundle postcard
// whose bundle and previews are cached, with 500 cutscenes in the applied lists (every tenth
// shown by the postcard) and its characters built in.
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/render/PlaceholderArt.h"
#include "postcards/PostcardDownloader.h"
#include "postcards/PostcardTestSupport.h"
#include "services/bundles/AssetBundleManifestManager.h"
#include "services/bundles/BundleFormat.h"
#include "services/core/SDK.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace lumvale;

namespace {

constexpr int Cutscenes = 500;
constexpr const char* BundleUrl = "http://art.test/bundles/postcard_2.bundle";
constexpr const char* PolaroidUrl = "http://art.test/postcards/postcard_2/polaroid.png";
constexpr const char* LogoUrl = "http://art.test/postcards/postcard_2/logo.png";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Scene {
    Scene()
    {
        // The answers must be scripted before the download below asks for them.
        ServeBundle();
        configs.AddPreview("postcard_2", "postcard_2", PolaroidUrl, LogoUrl);
        std::vector<std::string> storyOrders;
        auto values = nlohmann::json::array();
        for (int i = 0; i < Cutscenes; ++i) {
            const auto order = "order_" + std::to_string(i);
            // Picks orders 0, 10, 20 up to 490, so 50 of the 500 cutscenes hang on an order of
            // this postcard.
            if (i % 10 == 0)
                storyOrders.push_back(order);
            // Cutscene 12 gets character_5 and character_2; cutscene 0 names character_0 twice.
            // The ids stay within 0 to 6, the seven that BuiltIn provides.
            values.push_back(postcardtest::Cutscene("cutscene_" + std::to_string(i), "order_completed", order,
                { "character_" + std::to_string(i % 7), "character_" + std::to_string(i % 5) }));
        }
        configs.AddPostcard("postcard_2", storyOrders);
        cutscenes.AddFile({ { "values", values } });
        orvani::AssetBundleConfig config;
        config.items["postcard_2"] = { BundleUrl };
        bundles.MergeAssetBundleConfig(config);
        engine::TaskScope scope;
        scope.Run(downloader.DownloadPostcardAsset("postcard_2"));
        // The download advances as frames run. The loop ends when the scope has no task left, or
        // after 600 frames, ten seconds on the manual clock.
        for (int frame = 0; frame < 600 && scope.Count() > 0; ++frame)
            loop.RunFrames(1, 1.0 / 60.0);
        if (!downloader.IsPostcardAssetDownloaded("postcard_2"))
            throw std::runtime_error("the bench postcard did not download");
    }
    // A destructor's body runs before the members are destroyed, so the transport, loop and
    // folders still exist during both resets.
    ~Scene()
    {
        orvani::AssetBundleManifestManager::Reset();
        orvani::SDK::Reset();
    }

    // Static because it is called while the members are still being initialized.
    static CharacterCollectionAsset BuiltIn()
    {
        CharacterCollectionAsset asset;
        for (int i = 0; i < 7; ++i) {
            CharacterAssetConfig visual;
            visual.Id = "character_" + std::to_string(i);
            asset.Characters.push_back(visual);
        }
        return asset;
    }

    void ServeBundle()
    {
        // The names in this description must match the files written below it into the same
        // folder.
        content.Write("src/postcard.json",
            R"({"type": "postcard_asset", "id": "postcard_2", "template": "scene.json",
                "complete_sprite": "complete.png", "incomplete_sprite": "incomplete.png"})");
        content.Write("src/scene.json", "{}");
        // The polaroid and logo are packed with the rest and also served on their own, at the
        // preview addresses.
        for (const auto* name : { "complete", "incomplete", "polaroid", "logo" })
            engine::PlaceholderArt::Generate(name, 64)->SavePng(content / "src" / (std::string(name) + ".png"));
        // Packs whatever src holds at this moment, so all the writes above must come first. The
        // manifest read further down lies beside the packed file.
        orvani::bundles::PackFolder(content / "src", content / "out/postcard_2.bundle");
        const auto text = [](std::string bytes) { return testsupport::ScriptedAnswer::Text(std::move(bytes)); };
        transport->Answer(engine::WebMethod::Get, BundleUrl, text(ReadBytes(content / "out/postcard_2.bundle")));
        transport->Answer(engine::WebMethod::Get, std::string(BundleUrl) + ".manifest",
            text(ReadBytes(content / "out/postcard_2.bundle.manifest")));
        transport->Answer(engine::WebMethod::Get, PolaroidUrl, text(ReadBytes(content / "src/polaroid.png")));
        transport->Answer(engine::WebMethod::Get, LogoUrl, text(ReadBytes(content / "src/logo.png")));
        orvani::AssetBundleManifestManager::SetWebTransport(transport);
    }

    // Members are built in this order and destroyed in reverse, and the later ones take references
    // to the earlier. The data folder is redirected before any service is made, the loop exists
    // before the transport that runs on it, and the downloader comes last because it uses nearly
    // all of them.
    testsupport::TempDir data;
    testsupport::TempDir content;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    orvani::AssetBundleManager bundles { transport };
    orvani::FileDownloader files { transport };
    postcardtest::StandInArtConfigs configs;
    postcardtest::StandInCutscenes cutscenes;
    CutsceneCatalog catalog { cutscenes };
    postcardtest::StandInCharacterConfigs characterConfigs;
    postcardtest::ManagerCharacterBundles characterBundles { bundles };
    CharacterCollectionConfig characters { BuiltIn(), characterConfigs, characterBundles };
    PostcardCollectionConfig collection;
    PostcardDownloader downloader { configs, catalog, characters, collection, bundles, files };
};

void BM_IsPostcardAssetDownloaded(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.downloader.IsPostcardAssetDownloaded("postcard_2"));
}
BENCHMARK(BM_IsPostcardAssetDownloaded);

} // namespace
