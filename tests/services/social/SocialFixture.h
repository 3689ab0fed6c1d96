/*
 * Gives the social login tests a shared loopback game server, devices that talk to it over real
 * HTTP, and a recorder for analytics events. NewDevice builds a Device and runs frames until its
 * session is up; the init answer also starts that device's cloud save. Several devices can use the
 * same server, which lets a test play one account on two of them. The vendor SDKs are process-wide
 * and are reset around each test.
 */
#pragma once

#include "platform/device/Paths.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "platform/vendors/AppleSignInSdk.h"
#include "platform/vendors/FacebookLoginSdk.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/DevelopmentServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace socialtest {

// Keeps the analytics events of the login flows.
class RecordingAnalytics final : public orvani::IAnalytics {
public:
    // The optional fields keep a value that was not given apart from an empty one, and tests check
    // for both.
    struct Record {
        std::string name;
        std::optional<std::string> argumentValue;
        std::optional<std::string> screenName;
        std::optional<std::map<std::string, std::optional<std::string>>> payload;
    };

    void Init() override { }
    void LogAppStartTime(std::int64_t, std::int64_t, std::int64_t, bool) override { }
    void LogIfAppFirstStartup() override { }
    void LogAdTrackingStatus() override { }
    void LogIfAppUpdated() override { }
    // Only the login flows' events, whose argument type is "connection".
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string>, std::optional<std::string> screenName,
        std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime>) override
    {
        // An event without an argument type compares unequal and is skipped. That keeps the
        // records to login events, so tests can compare the whole list.
        if (argumentType == "connection")
            records.push_back({ name, std::move(argumentValue), std::move(screenName), std::move(payload) });
    }
    std::optional<std::string> GameType() const override { return "merge"; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& record : records)
            names.push_back(record.name);
        return names;
    }
    // Returns the first match, or null when there is none. The pointer goes into the records, so
    // it must not be used after another event is logged or the list is cleared.
    const Record* Find(const std::string& name) const
    {
        for (const auto& record : records)
            if (record.name == name)
                return &record;
        return nullptr;
    }

    std::vector<Record> records;
};

// One device: its own data folder, game-server session and cloud save, against a shared loopback server.
struct Device {
    explicit Device(testsupport::LoopbackGameServer& loopback, engine::FrameLoop& loop)
        : transport(std::make_shared<engine::CurlTransport>(loop))
        , server(std::make_shared<orvani::GameServer>(transport))
        , cloudSave(server.get())
    {
        // Subscribed before Init, so the answer cannot be missed. The handler captures this, so a
        // Device must stay at one address; NewDevice keeps it on the heap for that.
        initHandler = server->InitCallCompleted.Subscribe(
            [this](const orvani::gameserver::InitCallResponse& response) { cloudSave.Init(response.progress); });
        server->Init(testsupport::DevelopmentServerConfig(loopback.BaseUrl(), loopback.SignatureKey()));
    }

    // The member order matters: the data folder is switched before the transport, server and cloud
    // save are built, and switched back after they are gone.
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    std::shared_ptr<engine::CurlTransport> transport;
    std::shared_ptr<orvani::GameServer> server;
    orvani::CloudSave cloudSave;
    // Declared last and so destroyed first: no init answer can reach a cloud save that is already
    // gone.
    engine::Subscription initHandler;

    // Needs a finished init call whose answer carries an account; NewDevice waits for the call.
    std::string PublicId() { return server->InitCallTask().Result().account->public_id; }
};

class SocialFixture : public testsupport::ProcessFixture {
protected:
    SocialFixture()
    {
        engine::AndroidDevice::Instance().Reset();
        engine::FacebookLoginSdk::Instance().Reset();
        engine::AppleSignInSdk::Instance().Reset();
        orvani::IDFAHelper::Reset();
        // Turns the debug log on, so tests can also check what must stay out of it.
        orvani::SDK::Settings().DebugLogsEnabled = true;
        orvani::SDK::AnalyticsSlot().Set(analytics);
    }
    ~SocialFixture() override
    {
        engine::FacebookLoginSdk::Instance().Reset();
        engine::AppleSignInSdk::Instance().Reset();
        orvani::SDK::Reset();
    }

    std::unique_ptr<Device> NewDevice()
    {
        auto device = std::make_unique<Device>(loopback, loop);
        // EXPECT is used because the function returns a value; after a failed start the test still
        // gets the device.
        EXPECT_TRUE(RunReal([&] { return device->server->IsInitCallTaskCompleted(); }));
        return device;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::SceneManager scenes { loop };
    // Belongs to the fixture, while devices are local to the tests, so the server outlives
    // everything that talks to it.
    testsupport::LoopbackGameServer loopback;
};

} // namespace socialtest
