/*
 * Gives bundle tests an isolated environment: temporary folders, a clock and frame loop moved by
 * hand, captured logs and a transport that answers from a script. Serve packs files into a real
 * bundle and scripts the answers for it and its manifest. The code under test then requests them
 * while RunFrames advances the loop, and BundleGets tells which bundles were fetched. The
 * process-wide SDK and manifest state is reset after each test.
 */
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "services/bundles/AssetBundleManifestManager.h"
#include "services/bundles/BundleFormat.h"
#include "services/core/SDK.h"
#include "support/LogCapture.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace bundletest {

// Binary mode keeps the bytes unchanged on every platform. A file that can't be opened gives an
// empty string rather than an error.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fresh data folder, a manual loop and a scripted content server for packed bundles.
class BundleFixture : public ::testing::Test {
protected:
    BundleFixture() { orvani::SDK::Settings().DebugLogsEnabled = true; }
    ~BundleFixture() override
    {
        // The destructor body runs before the members are destroyed, so both resets happen while
        // the data folder, the loop and the transport still exist.
        orvani::AssetBundleManifestManager::Reset();
        orvani::SDK::Reset();
    }

    struct Served {
        std::string url;
        orvani::bundles::PackedBundle packed;
        std::string bytes;
        std::string manifest;
    };

    // Packs the files into "<name>" and serves it and its manifest at url, each answer after
    // `frames` frames.
    Served Serve(const std::string& url, const std::map<std::string, std::string>& files, int frames = 1)
    {
        const auto name = url.substr(url.rfind('/') + 1);
        // The counter gives every call its own source and output folder, so serving the same name
        // twice never mixes old files into the new bundle.
        const auto folder = content / ("src-" + std::to_string(++packs));
        for (const auto& [file, bytes] : files)
            content.Write(folder.filename() / file, bytes);
        const auto output = content / ("out-" + std::to_string(packs)) / name;
        // PackFolder leaves the manifest beside the bundle, under the same name plus ".manifest";
        // both are read back as the bytes to serve.
        Served served { url, orvani::bundles::PackFolder(folder, output), ReadBytes(output),
            ReadBytes(output.string() + ".manifest") };
        transport->Answer(engine::WebMethod::Get, url + ".manifest",
            testsupport::ScriptedAnswer::Text(served.manifest).AfterFrames(frames));
        transport->Answer(
            engine::WebMethod::Get, url, testsupport::ScriptedAnswer::Text(served.bytes).AfterFrames(frames));
        return served;
    }

    std::vector<std::string> BundleGets() const
    {
        std::vector<std::string> urls;
        for (const auto& request : transport->Requests()) {
            // Manifests are requested too, so they are left out here; the bundle urls keep the
            // order in which they were requested.
            if (!request.url.ends_with(".manifest"))
                urls.push_back(request.url);
        }
        return urls;
    }

    void RunFrames(int n) { loop.RunFrames(n, 1.0 / 60.0); }

    // The order of the members matters: the data folder exists before it is made current, and the
    // clock, the loop and the transport each come after what they are built on. Destruction runs
    // the other way round.
    testsupport::TempDir data;
    testsupport::TempDir content;
    int packs = 0;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    testsupport::LogCapture log;
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
};

} // namespace bundletest
