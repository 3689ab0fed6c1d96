#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "platform/vendors/CloudAnalyticsSdk.h"
#include "platform/vendors/CrashReportMetadata.h"
#include "platform/vendors/PushSdk.h"
#include "services/core/SDK.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace servicestest {

// Points the built-in resources at a folder of the test's own while it lives.
class ScopedContentDir {
public:
    explicit ScopedContentDir(const std::filesystem::path& folder)
    {
        if (const char* old = std::getenv("LUMVALE_CONTENT_DIR"))
            previous_ = old;
        ::setenv("LUMVALE_CONTENT_DIR", folder.c_str(), 1);
    }
    ~ScopedContentDir()
    {
        if (previous_)
            ::setenv("LUMVALE_CONTENT_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("LUMVALE_CONTENT_DIR");
    }

private:
    std::optional<std::string> previous_;
};

// A fresh process as far as the services can tell: a new data folder, a manual clock with its frame
// loop and scene manager, a new phone and cloud SDK, and a facade that has not started.
class ServicesTest : public testsupport::ProcessFixture {
protected:
    ServicesTest()
    {
        engine::AndroidDevice::Instance().Reset();
        engine::CloudAnalyticsSdk::Instance().Reset();
        engine::PushSdk::Instance().Reset();
        engine::CrashReportMetadata::Clear();
    }
    ~ServicesTest() override { orvani::SDK::Reset(); }

    engine::SceneManager scenes { loop };
};

} // namespace servicestest
