#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>

namespace cloudsavetest {

inline std::string HmacHex(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
        text.size(), digest, &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

inline std::string B64(const std::string& bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
    return out;
}

inline std::string UnB64(const std::string& text)
{
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

// A fresh process: its own data folder, a manual clock with its frame loop and scene manager, and
// a facade that has not started.
class CloudSaveFixture : public ::testing::Test {
protected:
    CloudSaveFixture()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        orvani::SDK::Settings().DebugLogsEnabled = true;
    }
    ~CloudSaveFixture() override { orvani::SDK::Reset(); }

    static orvani::GameServerConfig Config(std::string url, std::string key)
    {
        orvani::GameServerConfig config;
        config.appId = "lumvale-test";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { std::move(url), std::move(key) };
        return config;
    }

    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 120, double dt = 0.05)
    {
        for (double t = 0; t <= maxSeconds; t += dt) {
            if (condition())
                return true;
            loop.RunFrames(1, dt);
        }
        return condition();
    }
    void RunSeconds(double seconds, double dt = 0.05)
    {
        for (double t = 0; t < seconds; t += dt)
            loop.RunFrames(1, dt);
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    testsupport::LogCapture log;
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    engine::SceneManager scenes { loop };
};

} // namespace cloudsavetest
